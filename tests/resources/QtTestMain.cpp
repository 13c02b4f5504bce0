// The font album, the drawing tests and the info panels need a Qt application with widgets; one
// serves the whole program.
#include "platform/user/Wnd.h"
#include "support/QtTestApplication.h"

namespace {
// The window wrappers made for handles the tests asked about go at the end.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(
    new QtTestApplication("test_resources", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }));
} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
