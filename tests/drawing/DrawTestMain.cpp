// The draw-object tests run with a Qt application (drawing, fonts and windows need one).
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_drawing"));

} // namespace
