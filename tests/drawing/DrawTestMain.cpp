// The draw-object tests run with a Qt application (drawing, fonts and windows need one; the
// round-text dialog needs widgets).
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_drawing"));

} // namespace
