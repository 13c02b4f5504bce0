/*
 * Prepares what the tests of this program share through two global environments registered before
 * main: first a temporary profile folder, then the Qt application. gtest tears them down in
 * reverse order.
 */
#include "platform/Afx.h"
#include "platform/mfc/Profile.h"
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The tests keep their profile in a folder of their own.
class ProfileEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static char tmpl[] = "/tmp/orvik-pictures-config-XXXXXX";
        // mkdtemp writes the final name into tmpl, so this must be a writable array. If it fails,
        // m_dir stays empty and TearDown removes nothing.
        if (mkdtemp(tmpl)) {
            m_dir = tmpl;
            setenv("XDG_CONFIG_HOME", tmpl, 1);
        }
        AfxSetAppName("Orvik Pictures Test");
        ProfileSetRoot(nullptr, nullptr);
    }
    void TearDown() override
    {
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir;
};

const auto* const kProfile = ::testing::AddGlobalTestEnvironment(new ProfileEnvironment);
const auto* const kQt = ::testing::AddGlobalTestEnvironment(
    new QtTestApplication("test_pictures", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }));

} // namespace
