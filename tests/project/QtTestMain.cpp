// Page rendering draws text and shapes through Qt; one GUI application serves the program.
#include "platform/user/Wnd.h"
#include "support/QtTestApplication.h"

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(
    new QtTestApplication("test_project", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }));
} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
