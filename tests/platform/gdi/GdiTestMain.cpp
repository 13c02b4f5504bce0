// Fonts need a Qt application; one is created for the whole test program.
#include "support/QtGuiEnvironment.h"

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment("test_platform_gdi"));
} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
