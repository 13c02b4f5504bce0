/*
 * Drives the scanner object against a sandbox that offers a chosen number of test devices. A test
 * calls Start first, then builds a CTwainAcquire, lists the sources, selects the stored one and
 * acquires. The object announces itself through g_pTwainAcquire, while the source list and the
 * profile outlive it. The fixture therefore empties the list and closes the registry store both
 * before and after a test.
 */
#include "core/TwainAcquire.h"

#include "platform/acquire/TwainModule.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"

#include "tests/platform/acquire/AcquireSandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

// Message boxes shown since Start; the tests expect 0, because failures are handed back to the
// caller instead of being shown.
int g_messages = 0;
int CountMessage(const MessageBoxRequest&)
{
    ++g_messages;
    return IDOK;
}

class TwainAcquireTest : public ::testing::Test
{
protected:
    AcquireSandbox sandbox;
    // Called by the tests themselves rather than from SetUp, since the number of devices differs
    // from test to test.
    void Start(int devices)
    {
        sandbox.Create(devices);
        AfxSetAppName("Papyrel CD-Label");
        RegCloseStore();
        g_TwainSourceList.RemoveAll();
        g_messages = 0;
        SetMessageBoxHandler(CountMessage);
    }
    void TearDown() override
    {
        // The handler and the source list are global, so a leftover would reach the next test.
        SetMessageBoxHandler(nullptr);
        g_TwainSourceList.RemoveAll();
        RegCloseStore();
        sandbox.Remove();
    }
};

} // namespace

TEST_F(TwainAcquireTest, SourceNameIsKeptInTheProfile)
{
    Start(1);
    {
        CTwainAcquire twain;
        EXPECT_EQ(g_pTwainAcquire, &twain);
        EXPECT_TRUE(twain.ReadSettings());
        EXPECT_EQ(twain.GetSourceName(), "");
        twain.SetSourceName("test:0");
        EXPECT_TRUE(twain.SaveSettings());
    }
    EXPECT_EQ(g_pTwainAcquire, nullptr);
    EXPECT_EQ(ProfileGetString("Settings", "TwainSource", ""), "test:0");
    // A second object starts without the name and gets it from the profile by ReadSettings.
    CTwainAcquire again;
    again.ReadSettings();
    EXPECT_EQ(again.GetSourceName(), "test:0");
}

TEST_F(TwainAcquireTest, TheOnlySourceBecomesTheChosenOneButIsNotStored)
{
    Start(1);
    CTwainAcquire twain;
    twain.ReadSettings();
    EXPECT_TRUE(twain.IsSessionReady());
    ASSERT_TRUE(twain.EnumerateSources());
    ASSERT_EQ(g_TwainSourceList.GetCount(), 1);
    EXPECT_EQ(g_TwainSourceList.GetHead(), "test:0");
    EXPECT_EQ(twain.GetSourceName(), "test:0");
    // The default "-" coming back shows that the value is missing, not stored as an empty string.
    EXPECT_EQ(ProfileGetString("Settings", "TwainSource", "-"), "-");

    // the list is kept: a second enumeration asks nobody, even when the device has gone
    sandbox.Create(0);
    EXPECT_TRUE(twain.EnumerateSources());
    EXPECT_EQ(g_TwainSourceList.GetCount(), 1);
}

TEST_F(TwainAcquireTest, TwoSourcesLeaveTheChoiceEmptyAndAStoredNameStays)
{
    Start(2);
    CTwainAcquire twain;
    ASSERT_TRUE(twain.EnumerateSources());
    EXPECT_EQ(g_TwainSourceList.GetCount(), 2);
    EXPECT_EQ(twain.GetSourceName(), "");

    // Without emptying the list the next enumeration would keep the two old sources and not see
    // the new sandbox.
    g_TwainSourceList.RemoveAll();
    sandbox.Create(1);
    twain.SetSourceName("elsewhere:3");
    ASSERT_TRUE(twain.EnumerateSources());
    EXPECT_EQ(twain.GetSourceName(), "elsewhere:3");
}

TEST_F(TwainAcquireTest, StoredSourceIsSelectedAndAcquiresAPictureOfItsSize)
{
    Start(2);
    ProfileWriteString("Settings", "TwainSource", "test:1");
    CTwainAcquire twain;
    twain.ReadSettings();
    ASSERT_TRUE(twain.EnumerateSources());
    ASSERT_TRUE(twain.SelectStoredSource());
    EXPECT_EQ(TwainGetCurrentSource(), "test:1");

    // The size is asked from the device directly, so the expected picture does not depend on the
    // code under test.
    CSaneScanner probe;
    ASSERT_TRUE(probe.Open("test:1"));
    int w = 0, h = 0;
    probe.GetPictureSize(w, h);
    probe.Close();

    std::unique_ptr<CPictureInfo> picture(twain.Acquire(3));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), w);
    EXPECT_EQ(picture->GetHeight(), h);
    EXPECT_TRUE(picture->Is24Bit());
    // Rows are padded to a multiple of four bytes: a width of 157 gives 471 bytes of pixels and
    // (471 + 3) & ~3 = 472 bytes a row.
    EXPECT_EQ(picture->GetSize(), 40u + static_cast<DWORD>((w * 3 + 3) & ~3) * h);
    EXPECT_EQ(g_messages, 0);
}

TEST_F(TwainAcquireTest, OverlongSourceNameIsCutToItsField)
{
    Start(1);
    CTwainAcquire twain;
    ASSERT_TRUE(twain.EnumerateSources());
    // 150 letters and a two-byte character make 152 bytes. Only the name used for selecting is
    // cut; GetSourceName still returns the whole.
    std::string name(150, 'x');
    name += "\xC3\xA4";
    twain.SetSourceName(name.c_str());
    EXPECT_TRUE(twain.SelectStoredSource());
    // the cut name names no device: the current source stays as it was
    EXPECT_EQ(TwainGetCurrentSource(), "");
    EXPECT_EQ(twain.GetSourceName(), name.c_str());
}

TEST_F(TwainAcquireTest, WithoutAnyDeviceEveryAnswerIsTheCallersToReport)
{
    Start(0);
    CTwainAcquire twain;
    twain.ReadSettings();
    EXPECT_FALSE(twain.AttachMainWindow(nullptr));
    EXPECT_FALSE(twain.IsSessionReady());
    EXPECT_TRUE(twain.EnumerateSources());
    EXPECT_TRUE(g_TwainSourceList.IsEmpty());
    EXPECT_EQ(twain.GetSourceName(), "");
    // Selecting with an empty name counts as success; the missing device shows only when Acquire
    // returns null.
    EXPECT_TRUE(twain.SelectStoredSource());
    EXPECT_EQ(twain.Acquire(3), nullptr);
    EXPECT_EQ(g_messages, 0);
}

TEST_F(TwainAcquireTest, DeviceFailingMidScanGivesNoPicture)
{
    Start(1);
    sandbox.SetTestConf("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
    CTwainAcquire twain;
    ASSERT_TRUE(twain.EnumerateSources());
    ASSERT_TRUE(twain.SelectStoredSource());
    EXPECT_EQ(twain.Acquire(3), nullptr);
    EXPECT_EQ(TwainGetLastScanResult(), ScanResult::Failed);
}

// A scanner backend that never answers: the sources listed in the background wait on SANE's
// configuration. Deleting the object, as shut-down does, returns all the same; the listing ends on
// its own once the backend answers.
TEST_F(TwainAcquireTest, DeletingDoesNotWaitForAListingThatHangs)
{
    Start(1);
    ASSERT_NO_FATAL_FAILURE(sandbox.HoldBackends());
    auto* twain = new CTwainAcquire;
    twain->ListSourcesInBackground(nullptr, 0x8000);
    // Preset to TRUE, so the FALSE checked below must have been written by SourcesOffered.
    BOOL known = TRUE;
    twain->SourcesOffered(&known);
    ASSERT_FALSE(known);
    // Deleting on another thread lets the test limit its wait; twain must not be used from here
    // on.
    auto deleted = std::async(std::launch::async, [twain] { delete twain; });
    const bool returned = deleted.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // The backends are released before the unlimited wait. If the delete did hang on the listing,
    // waiting first would never end, and the result is checked only after that.
    sandbox.ReleaseBackends();
    deleted.wait();
    EXPECT_TRUE(returned);
    EXPECT_EQ(g_pTwainAcquire, nullptr);
    // SANE is free again once the listing has ended.
    std::vector<ScanDeviceInfo> devices;
    EXPECT_TRUE(CSaneScanner::ListDevices(devices));
    EXPECT_EQ(devices.size(), 1u);
}

// The test device keeps its read buffer when a scan ends early; that is its own, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test.so\n"; }
