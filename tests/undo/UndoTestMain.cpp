// The undo tests run with a Qt application (the draw objects need one) and a profile of their own.
#include "platform/base/Registry.h"
#include "support/QtTestApplication.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ProfileHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
        RegCloseStore();
    }
    void TearDown() override { RegCloseStore(); }

private:
    TempDir m_dir{"orvik-undo"};
};

const auto* const kHome = ::testing::AddGlobalTestEnvironment(new ProfileHome);
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_undo"));

} // namespace
