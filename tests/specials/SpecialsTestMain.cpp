// The counter, playlist and folder-list tests run with a Qt application (fonts need one).
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_specials"));

} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
