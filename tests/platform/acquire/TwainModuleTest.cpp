/*
 * These tests cover copying text into fixed-size fields, choosing a source through a properties
 * record, and when an acquire asks the settings dialog. The module tests run against the sources
 * of an AcquireSandbox. The chosen source and the dialog callback live in the module between
 * calls, so the tests put them back before they remove the sandbox. An acquired picture arrives as
 * a global memory handle that the caller frees.
 */
#include "platform/acquire/TwainModule.h"

#include "platform/base/GlobalMemory.h"

#include "AcquireSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TwainTextField, LongTextIsCutToTheFieldWithoutSplittingACharacter)
{
    struct Case
    {
        const char* what;
        std::string text;
        int field;
        std::string expected;
    } cases[] = {
        {"fits", "test:0", 8, "test:0"},
        {"exactly the room", "1234567", 8, "1234567"},
        {"one byte over", "12345678", 8, "1234567"},
        {"umlaut across the end", "123456\xC3\xA4", 8, "123456"}, // ä would need bytes 6 and 7
        {"umlaut before the end", "12345\xC3\xA4xyz", 8, "12345\xC3\xA4"},
        {"euro sign across the end", "12345\xE2\x82\xAC", 8, "12345"},
        {"empty", "", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 0xEE fill makes both effects visible: the zeros up to the end of the field and the
        // untouched byte behind it.
        BYTE buf[16];
        std::memset(buf, 0xEE, sizeof buf);
        // A field of 8 holds 7 bytes of text and the final zero. The euro sign needs three bytes
        // after "12345", 8 in all, so the whole character is dropped.
        TwainCopyTextField(buf, c.field, c.text.c_str());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf)), c.expected);
        for (int i = static_cast<int>(c.expected.size()); i < c.field; ++i) EXPECT_EQ(buf[i], 0);
        EXPECT_EQ(buf[c.field], 0xEE); // nothing written past the field
    }
}

TEST(TwainModule, PropertiesSelectAListedSourceOnly)
{
    AcquireSandbox sandbox;
    sandbox.Create(2);
    BYTE record[kTwainPropertiesSize] = {};
    const DWORD size = kTwainPropertiesSize;
    // The record starts with its own size in four bytes, which must be set before each call that
    // takes it.
    std::memcpy(record, &size, 4);
    TwainCopyTextField(record + kTwainSourceNameOffset, kTwainSourceNameLength, "test:1");
    EXPECT_EQ(TwainSetProperties(nullptr, record, TWAIN_PROPERTIES_SOURCE), TWAIN_SUCCESS);
    EXPECT_EQ(TwainGetCurrentSource(), "test:1");

    TwainCopyTextField(record + kTwainSourceNameOffset, kTwainSourceNameLength, "gone:0");
    EXPECT_EQ(TwainSetProperties(nullptr, record, TWAIN_PROPERTIES_SOURCE), TWAIN_FAILURE);
    EXPECT_EQ(TwainGetCurrentSource(), "test:1");
    // A second buffer is needed because record now holds the refused name.
    BYTE read[kTwainPropertiesSize] = {};
    std::memcpy(read, &size, 4);
    ASSERT_EQ(TwainGetProperties(read), TWAIN_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(read + kTwainSourceNameOffset), "test:1");

    // a record smaller than its kind is refused
    const DWORD small = 100;
    std::memcpy(read, &small, 4);
    EXPECT_EQ(TwainGetProperties(read), TWAIN_FAILURE);

    TwainClose(nullptr);
    EXPECT_EQ(TwainGetCurrentSource(), "");
    sandbox.Remove();
}

namespace {
// The callbacks get no context argument, so they count in a global that the test resets first.
int g_dialogCalls = 0;
BOOL CancelDialog(HWND, const char*, ScanOptions*)
{
    ++g_dialogCalls;
    return FALSE;
}
// The options come in filled with the device's settings, here 50 dpi. Changes made in place take
// effect when the dialog returns TRUE.
BOOL SmallAreaDialog(HWND, const char* source, ScanOptions* o)
{
    ++g_dialogCalls;
    EXPECT_STREQ(source, "test:0");
    EXPECT_EQ(o->resolution, 50);
    o->resolution = 100;
    o->left = o->top = 0;
    o->right = o->bottom = 10;
    return TRUE;
}
} // namespace

TEST(TwainModule, SettingsDialogIsAskedOnlyWhenTheUserInterfaceIsWanted)
{
    AcquireSandbox sandbox;
    sandbox.Create(1);
    g_dialogCalls = 0;
    HGLOBAL dib = nullptr;
    TwainSetOptionsDialog(CancelDialog);
    EXPECT_EQ(TwainAcquireDib(nullptr, &dib, TWAIN_SHOW_USER_INTERFACE | TWAIN_MODAL_USER_INTERFACE), TWAIN_FAILURE);
    EXPECT_EQ(dib, nullptr);
    EXPECT_EQ(TwainGetLastScanResult(), ScanResult::Cancelled);
    EXPECT_EQ(g_dialogCalls, 1);

    TwainSetOptionsDialog(SmallAreaDialog);
    ASSERT_EQ(TwainAcquireDib(nullptr, &dib, 3), TWAIN_SUCCESS);
    const auto* b = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(b->biWidth, 39); // 10 mm at 100 dpi
    GlobalUnlock(dib);
    GlobalFree(dib);
    EXPECT_EQ(g_dialogCalls, 2);

    // without the flag the device's settings are used as they are
    ASSERT_EQ(TwainAcquireDib(nullptr, &dib, 0), TWAIN_SUCCESS);
    // 157 pixels at 50 dpi are just under 80 mm, so the 10 mm area from the dialog did not carry
    // over to this scan.
    EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib))->biWidth, 157);
    GlobalUnlock(dib);
    GlobalFree(dib);
    EXPECT_EQ(g_dialogCalls, 2);
    // The callback would otherwise stay set for later tests.
    TwainSetOptionsDialog(nullptr);
    TwainClose(nullptr);
    sandbox.Remove();
}
