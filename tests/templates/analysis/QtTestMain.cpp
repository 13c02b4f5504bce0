// Page rendering draws text and shapes through Qt; one GUI application serves the program.
#include "platform/user/Wnd.h"
#include "support/QtTestApplication.h"

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(
    new QtTestApplication("test_templates_analysis", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }));
} // namespace

// The leak suppressions come with the window test kit.
