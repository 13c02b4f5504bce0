// The project tests draw pages with texts: they run with one Qt application.
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_project"));

} // namespace
