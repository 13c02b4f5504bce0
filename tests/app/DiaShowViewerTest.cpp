// The slide show without a display: stepping through an album with the arrow keys, the fitting
// of small and large pictures, a picture that does not load, and the ways it closes.
#include "AppTestSupport.h"
#include "support/WindowTestKit.h"

#include "app/DiaShowViewer.h"
#include "core/PicturePluginManager.h"
#include "platform/mfc/Profile.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/Picture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes an uncompressed 24-bit bitmap: a 54-byte header (14 for the file, 40 for the picture),
// then rows whose bytes are all 90, a uniform grey.
void WriteBmp(const fs::path& path, int width, int height)
{
    // Rows are padded to a multiple of four bytes, as the format demands: a width of 50 gives 150
    // bytes of pixels and a stride of 152, a width of 40 exactly 120.
    const int stride = (3 * width + 3) & ~3, size = 54 + height * stride;
    std::vector<unsigned char> b(size, 90);
    // Stores the low n bytes of v, lowest first, since the format is little-endian whatever the
    // host is.
    auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = (unsigned char)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    put(34, height * stride, 4);
    put(38, 2835, 4);
    put(42, 2835, 4);
    put(46, 0, 4);
    put(50, 0, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

// An album of four pictures, numbered from 1 in the order they are added; the tests count on that
// order.
struct DiaShowTest : ::testing::Test
{
    UiTempDir dir;
    std::unique_ptr<CDataManager> data;
    CPicturePluginManager plugins;
    COVAlbum album;
    CRect desktop;

    void SetUp() override
    {
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        data = std::make_unique<CDataManager>();
        plugins.LoadPlugins();
        // Picture sizes and expected rectangles are derived from the screen's size, so the tests
        // hold on any screen large enough.
        desktop = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        // Small, wide (larger than the screen), missing, tall.
        WriteBmp(dir.path / "klein.bmp", 40, 30);
        WriteBmp(dir.path / "breit.bmp", desktop.Width() * 2, 50);
        WriteBmp(dir.path / "hoch.bmp", 20, desktop.Height() * 3);
        // fehlt.bmp is never written, so entry 3 names a file that does not exist.
        for (const char* name : {"klein.bmp", "breit.bmp", "fehlt.bmp", "hoch.bmp"})
            album.GetObjectList().AddTail(new CPicture((dir.path / name).string().c_str()));
    }
    // The album and the starting object are set before the window is created. With null the show
    // starts at the first picture. Don't delete the returned viewer: it deletes itself when its
    // window closes.
    CDiaShowViewer* Open(COVObj* first)
    {
        auto* viewer = new CDiaShowViewer;
        viewer->SetAlbum(&album);
        if (first) viewer->SetCurrentObject(first);
        EXPECT_TRUE(viewer->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     CRect(0, 0, 0, 0), nullptr, 0));
        return viewer;
    }
    // SendMessage returns after the key has been handled, so the result can be checked at once.
    // After VK_ESCAPE use only a saved window handle, not the viewer.
    static void Key(CDiaShowViewer* v, UINT key) { v->SendMessage(WM_KEYDOWN, key, 0); }
};

TEST_F(DiaShowTest, StepsAndFits)
{
    CDiaShowViewer* v = Open(nullptr);
    HWND h = v->m_hWnd;
    CRect r;
    v->GetWindowRect(&r);
    EXPECT_EQ(r, desktop); // full screen
    EXPECT_EQ(v->GetNumber(), 1);
    // The small picture in its own size, centred in the area above the band.
    const int areaTop = 10, areaBottom = desktop.Height() - 30;
    EXPECT_EQ(v->GetDrawnRect().Size(), CSize(40, 30));
    EXPECT_EQ(v->GetDrawnRect().left, (desktop.Width() - 40) / 2);
    // On a 1280 x 1024 screen the area runs from 10 to 994, so the top is 10 + (984 - 30) / 2 =
    // 487.
    EXPECT_EQ(v->GetDrawnRect().top, areaTop + (areaBottom - areaTop - 30) / 2);

    // The ends don't wrap: left stays on 1 and right on 4. Up jumps to the first picture, down to
    // the last.
    struct Step
    {
        UINT key;
        int number;
        bool loaded;
    } steps[] = {{VK_LEFT, 1, true},  {VK_RIGHT, 2, true}, {VK_RIGHT, 3, false}, {VK_RIGHT, 4, true},
                 {VK_RIGHT, 4, true}, {VK_UP, 1, true},    {VK_DOWN, 4, true},   {VK_LEFT, 3, false}};
    for (const Step& s : steps) {
        Key(v, s.key);
        EXPECT_EQ(v->GetNumber(), s.number) << s.key;
        // The missing picture still takes its number; only GetPicture() is null there.
        EXPECT_EQ(v->GetPicture() != nullptr, s.loaded) << s.key;
    }
    Key(v, VK_UP);
    Key(v, VK_RIGHT);
    // The wide picture shrunk to the width, aspect kept.
    const CRect wide = v->GetDrawnRect();
    EXPECT_EQ(wide.Width(), desktop.Width());
    // The picture is twice as wide as the screen, so its height of 50 is halved too.
    EXPECT_EQ(wide.Height(), 25);
    Key(v, VK_DOWN);
    EXPECT_EQ(v->GetDrawnRect().Height(), areaBottom - areaTop);
    // The height limits here; the width is cut to whole pixels. With a screen height of 1024: 20 *
    // 984 / 3072 = 6.4, so 6.
    EXPECT_EQ(v->GetDrawnRect().Width(), (int)(20 * (areaBottom - areaTop) / (double)(desktop.Height() * 3)));

    // Escape closes it; the viewer deletes itself.
    Key(v, VK_ESCAPE);
    PumpFor(20);
    EXPECT_FALSE(::IsWindow(h));
}

TEST_F(DiaShowTest, OpensOnTheGivenObjectAndAClickCloses)
{
    // FindIndex counts from 0, so index 3 is the picture with number 4.
    POSITION pos = album.GetObjectList().FindIndex(3);
    CDiaShowViewer* v = Open(album.GetObjectList().GetAt(pos));
    HWND h = v->m_hWnd;
    EXPECT_EQ(v->GetNumber(), 4);
    v->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PumpFor(20);
    EXPECT_FALSE(::IsWindow(h));

    // Without an album the keys do nothing.
    auto* lone = new CDiaShowViewer;
    lone->SetCurrentObject(album.GetObjectList().GetHead());
    ASSERT_TRUE(lone->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), nullptr, 0));
    Key(lone, VK_RIGHT);
    EXPECT_EQ(lone->GetCurrentObject(), album.GetObjectList().GetHead());
    // Numbers start at 1; 0 means the object has no place in an album.
    EXPECT_EQ(lone->GetNumber(), 0);
    lone->DestroyWindow();
}

TEST(DiaShowFit, ShrinksNeverEnlarges)
{
    struct Case
    {
        CSize picture;
        CRect area, drawn;
    } cases[] = {{{4000, 3000}, {0, 10, 1280, 994}, {0, 22, 1280, 982}},
                 {{100, 50}, {0, 10, 1280, 994}, {590, 477, 690, 527}},
                 {{0, 50}, {0, 10, 1280, 994}, {}}};
    for (const Case& c : cases) EXPECT_EQ(CDiaShowViewer::FitRect(c.picture, c.area), c.drawn);
}

} // namespace

// The path in the bottom band is shown with the system's separators: a picture stored with "\\"
// shows the same band as the one stored with "/".
TEST_F(DiaShowTest, PathIsShownWithTheSystemsSeparators)
{
    fs::create_directories(dir.path / "bilder");
    WriteBmp(dir.path / "bilder" / "klein.bmp", 40, 30);
    std::vector<QImage> bands;
    for (const std::string& path : {dir.path.string() + "\\bilder\\klein.bmp", dir.path.string() + "/bilder/klein.bmp"}) {
        COVAlbum one;
        auto* picture = new CPicture(path.c_str());
        // The same title in both rounds leaves the path as the only text that could differ.
        picture->SetTitle("Klein");
        one.GetObjectList().AddTail(picture);
        auto* viewer = new CDiaShowViewer;
        viewer->SetAlbum(&one);
        ASSERT_TRUE(viewer->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     CRect(0, 0, 0, 0), nullptr, 0));
        viewer->UpdateWindow();
        const WindowPicture shot(viewer->m_hWnd);
        ASSERT_FALSE(shot.IsNull());
        // Only the middle half of the band is compared: at a width of 1280, the 640 columns from
        // 320 on.
        const int quarter = desktop.Width() / 4;
        bands.push_back(shot.Image().copy(quarter, desktop.Height() - 30, desktop.Width() - 2 * quarter, 30));
        HWND h = viewer->m_hWnd;
        Key(viewer, VK_ESCAPE);
        // The viewer was given the address of this round's album, so its window must be gone
        // before the album goes out of scope.
        PumpUntil([h] { return !::IsWindow(h); });
    }
    EXPECT_EQ(bands[0], bands[1]);
}
