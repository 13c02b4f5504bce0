// The counter, playlist and folder-list tests run with a Qt application (fonts need one).
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_specials"));

} // namespace

// The leaks of the libraries that keep their caches to the end are those of the window test kit.
