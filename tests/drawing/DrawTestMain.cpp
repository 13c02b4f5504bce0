// The draw-object tests run with a Qt application (drawing, fonts and windows need one).
#include "support/QtGuiEnvironment.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment("test_drawing"));

} // namespace
