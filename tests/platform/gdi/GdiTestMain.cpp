// Fonts need a Qt application; one is created for the whole test program.
#include "support/QtTestApplication.h"

namespace {
const auto* const kEnv =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_platform_gdi", QtTestApplication::GuiOnly));
} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
