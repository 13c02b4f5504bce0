/*
 * Runs CSaneScanner against SANE's software test device and compares what it reports with the
 * bitmaps it delivers. Each test first sets up the sandbox, which decides how many devices SANE
 * sees. Most then go through ScanWith, which rewrites the device's configuration, opens test:0,
 * asks for the picture size, scans, and hands back the header and pixels. The others drive a
 * scanner directly to check the device list and the options. TearDown empties the sandbox, so no
 * device list reaches the next test.
 */
#include "platform/acquire/SaneScanner.h"

#include "platform/base/GlobalMemory.h"

#include "AcquireSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SaneScannerTest : public ::testing::Test
{
protected:
    AcquireSandbox sandbox;
    void TearDown() override { sandbox.Remove(); }

    // Scans test:0 with the given test-device configuration; the block's header and bytes.
    ScanResult ScanWith(const std::string& conf, BITMAPINFOHEADER* header, std::vector<BYTE>* pixels = nullptr,
                        int* reportedWidth = nullptr, int* reportedHeight = nullptr)
    {
        // The lines go behind the sandbox's defaults, so a "mode Color" given here takes the place
        // of the default Gray. They must be written before Open, and each call uses a new scanner
        // so that no options carry over.
        sandbox.SetTestConf(conf);
        CSaneScanner scanner;
        EXPECT_TRUE(scanner.Open("test:0"));
        int w = 0, h = 0;
        scanner.GetPictureSize(w, h);
        if (reportedWidth) *reportedWidth = w;
        if (reportedHeight) *reportedHeight = h;
        // A handle that is not null on purpose: a failed scan passes the check below only if Scan
        // itself sets it to null.
        HGLOBAL dib = reinterpret_cast<HGLOBAL>(1);
        const ScanResult r = scanner.Scan(&dib);
        if (r != ScanResult::Ok) {
            EXPECT_EQ(dib, nullptr);
            return r;
        }
        EXPECT_NE(dib, nullptr);
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(dib));
        *header = *reinterpret_cast<const BITMAPINFOHEADER*>(p);
        // A 24-bit DIB has no colour table, so the pixels begin right after the 40-byte header.
        // The length comes from the block, which lets a test notice surplus or missing bytes.
        if (pixels) pixels->assign(p + 40, p + GlobalSize(dib));
        GlobalUnlock(dib);
        GlobalFree(dib);
        return r;
    }
};

} // namespace

TEST_F(SaneScannerTest, ListsOnlyTheConfiguredDevices)
{
    sandbox.Create(2);
    std::vector<ScanDeviceInfo> devices;
    ASSERT_TRUE(CSaneScanner::ListDevices(devices));
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "test:0");
    EXPECT_EQ(devices[1].name, "test:1");
    EXPECT_EQ(devices[0].vendor, "Noname");

    sandbox.Remove();
    sandbox.Create(0);
    // Having no devices counts as success, not failure, and the two entries from the first listing
    // must be cleared from the reused vector.
    ASSERT_TRUE(CSaneScanner::ListDevices(devices));
    EXPECT_TRUE(devices.empty());
    CSaneScanner scanner;
    EXPECT_FALSE(scanner.Open("nosuch:0"));
    HGLOBAL dib = nullptr;
    // After a failed Open, Scan reports the lack of a device as its own result instead of a failed
    // scan.
    EXPECT_EQ(scanner.Scan(&dib), ScanResult::NoDevice);
}

TEST_F(SaneScannerTest, ScansAPictureOfTheReportedSizeAtTheDeviceResolution)
{
    sandbox.Create(1);
    BITMAPINFOHEADER b{};
    std::vector<BYTE> pixels;
    int w = 0, h = 0;
    ASSERT_EQ(ScanWith("", &b, &pixels, &w, &h), ScanResult::Ok);
    // 80 × 100 mm at 50 dpi
    EXPECT_EQ(w, 157);
    EXPECT_EQ(h, 196);
    EXPECT_EQ(b.biWidth, w);
    EXPECT_EQ(b.biHeight, h);
    EXPECT_EQ(b.biBitCount, 24);
    EXPECT_EQ(b.biXPelsPerMeter, 1968); // 50 dpi
    // Rows are padded to four bytes: 157 * 3 = 471 becomes 472, and 196 rows make 92512 bytes. The
    // device is in Gray mode here, yet the DIB is 24-bit.
    EXPECT_EQ(pixels.size(), static_cast<size_t>((w * 3 + 3) & ~3) * h);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](BYTE v) { return v == 0; })); // solid black
}

TEST_F(SaneScannerTest, OptionsAreReadAndSet)
{
    sandbox.Create(1);
    CSaneScanner scanner;
    ASSERT_TRUE(scanner.Open("test:0"));
    ScanOptions o;
    ASSERT_TRUE(scanner.GetOptions(o));
    EXPECT_EQ(o.resolution, 50);
    EXPECT_EQ(o.mode, "Gray");
    EXPECT_NE(std::find(o.modes.begin(), o.modes.end(), CString("Color")), o.modes.end());
    ASSERT_TRUE(o.hasArea);
    EXPECT_DOUBLE_EQ(o.right, 80.0);
    EXPECT_DOUBLE_EQ(o.bottom, 100.0);

    o.mode = "Color";
    o.resolution = 100;
    o.left = 10;
    o.top = 20;
    o.right = 30;
    o.bottom = 40;
    ASSERT_TRUE(scanner.SetOptions(o));
    ScanOptions now;
    scanner.GetOptions(now);
    EXPECT_EQ(now.mode, "Color");
    EXPECT_EQ(now.resolution, 100);
    EXPECT_DOUBLE_EQ(now.left, 10.0);
    EXPECT_DOUBLE_EQ(now.bottom, 40.0);
    int w = 0, h = 0;
    scanner.GetPictureSize(w, h);
    // The new area and resolution count at once, before a scan: 20 / 25.4 * 100 is 78.74, cut to
    // 78.
    EXPECT_EQ(w, 78); // 20 mm at 100 dpi
    EXPECT_EQ(h, 78);

    o.mode = "NoSuchMode";
    EXPECT_FALSE(scanner.SetOptions(o));
}

TEST_F(SaneScannerTest, FrameKindsOfTheDeviceAreConverted)
{
    sandbox.Create(1);
    // Whatever the device sends ends up as 24-bit pixels: three separate colour passes are merged,
    // 16-bit samples are reduced to eight bits, and single bits become 0 or 255. In SANE's one-bit
    // frames a set bit means black, so the values have to be inverted.
    struct Case
    {
        const char* what;
        const char* conf;
        BYTE expected;
    } cases[] = {
        {"three-pass colour", "mode Color\nthree-pass true\ntest-picture \"Solid white\"\n", 255},
        {"one-pass colour 16 bit", "mode Color\ndepth 16\ntest-picture \"Solid white\"\n", 255},
        {"line art black", "depth 1\n", 0},
        {"line art white", "depth 1\ntest-picture \"Solid white\"\n", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BITMAPINFOHEADER b{};
        std::vector<BYTE> pixels;
        int w = 0, h = 0;
        ASSERT_EQ(ScanWith(c.conf, &b, &pixels, &w, &h), ScanResult::Ok);
        EXPECT_EQ(b.biWidth, w);
        EXPECT_EQ(b.biHeight, h);
        // every pixel byte (not the row padding) has the expected value
        const int stride = (w * 3 + 3) & ~3;
        // Gathered in one flag, so a wrong picture gives one failure instead of one per byte.
        bool all = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 3; ++x) all = all && pixels[static_cast<size_t>(y) * stride + x] == c.expected;
        EXPECT_TRUE(all);
    }
}

TEST_F(SaneScannerTest, HandScannerWithoutKnownHeightGivesItsLines)
{
    sandbox.Create(1);
    BITMAPINFOHEADER b{};
    int w = 0, h = 0;
    ASSERT_EQ(ScanWith("hand-scanner true\n", &b, nullptr, &w, &h), ScanResult::Ok);
    // The height is unknown until the hand scanner stops, so -1 is reported beforehand; the
    // finished header carries the lines that really arrived.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(b.biWidth, w);
    EXPECT_GT(b.biHeight, 0);
}

TEST_F(SaneScannerTest, FailingDeviceGivesNoPicture)
{
    sandbox.Create(1);
    // Opening still succeeds in these cases; the fault shows only when data is read. An end before
    // any line counts as damaged, not as an empty picture, and a cancel stays distinct from a
    // failure. ScanWith also checks that no handle comes back.
    struct Case
    {
        const char* what;
        const char* conf;
        ScanResult expected;
    } cases[] = {
        {"device gone", "read-status-code \"SANE_STATUS_IO_ERROR\"\n", ScanResult::Failed},
        {"jammed", "read-status-code \"SANE_STATUS_JAMMED\"\n", ScanResult::Failed},
        {"ends before the first line", "read-status-code \"SANE_STATUS_EOF\"\n", ScanResult::Damaged},
        {"cancelled", "read-status-code \"SANE_STATUS_CANCELLED\"\n", ScanResult::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BITMAPINFOHEADER b{};
        EXPECT_EQ(ScanWith(c.conf, &b), c.expected);
    }
}

// The test device keeps its read buffer when a scan ends early; that is its own, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test.so\n"; }
