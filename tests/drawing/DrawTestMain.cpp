// The draw-object tests run with a Qt application (drawing, fonts and windows need one).
#include "support/QtGuiEnvironment.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment("test_drawing"));

} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
