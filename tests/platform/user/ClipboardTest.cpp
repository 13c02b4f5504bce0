/*
 * Puts data on the clipboard through the Windows calls and checks it on two ways out: read back
 * through the same calls, and as an image through Qt's clipboard. Each access is bracketed by
 * OpenClipboard and CloseClipboard.
 */
#include "UserTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// Copies n bytes into a movable global block, the form SetClipboardData takes. The block must be
// unlocked before it is handed over.
HGLOBAL block(const void* p, size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(h), p, n);
    GlobalUnlock(h);
    return h;
}

TEST(Clipboard, APrivateFormatCarriesItsBytesThroughTheDesktopClipboard)
{
    UINT fmt = RegisterClipboardFormat("Papyrel Objekte");
    EXPECT_GE(fmt, 0xC000u);
    // Format names are compared without regard to case, so both spellings share one number.
    EXPECT_EQ(RegisterClipboardFormat("papyrel objekte"), fmt);
    EXPECT_NE(RegisterClipboardFormat("Anderes Format"), fmt);

    const unsigned char bytes[] = {1, 0, 2, 0, 0xFF, 'x'};
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_TRUE(SetClipboardData(fmt, block(bytes, sizeof bytes)));
    EXPECT_TRUE(SetClipboardData(CF_TEXT, block("Grüße", strlen("Grüße") + 1)));
    CloseClipboard();

    EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Anderes Format")));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(fmt);
    ASSERT_TRUE(h);
    ASSERT_EQ(GlobalSize(h), sizeof bytes);
    EXPECT_EQ(memcmp(GlobalLock(h), bytes, sizeof bytes), 0);
    GlobalUnlock(h);
    HANDLE t = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(t);
    EXPECT_STREQ((const char*)GlobalLock(t), "Grüße");
    GlobalUnlock(t);
    CloseClipboard();
    EXPECT_EQ(GetClipboardData(fmt), nullptr); // only while open
}

TEST(Clipboard, DibsBecomeImagesForOtherPrograms)
{
    struct
    {
        BITMAPINFOHEADER h;
        // Two pixels in blue, green, red order: 0, 0, 255 is red and 255, 0, 0 is blue. The row's
        // 6 bytes are padded to 8.
        unsigned char bits[8];
    } dib{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 8, 0, 0, 0, 0}, {0, 0, 255, 255, 0, 0, 0, 0}};
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, block(&dib, sizeof dib));
    CloseClipboard();
    QImage img = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    ASSERT_EQ(img.width(), 2);
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(1, 0) & 0xFFFFFF, 0x0000FFu);
}

} // namespace
