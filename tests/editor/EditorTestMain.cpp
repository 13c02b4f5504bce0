// The editor tests run with a Qt application (dialogs, fonts and windows need one).
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_editor"));

} // namespace
