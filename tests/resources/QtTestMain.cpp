// The font album and the drawing tests need a Qt application; one serves the whole program.
#include "support/QtGuiEnvironment.h"

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment("test_resources"));
} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
