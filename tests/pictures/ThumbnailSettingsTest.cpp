// The thumbnail settings dialog from the program's resources and the insert-picture preview.
#include "core/PicturePluginManager.h"
#include "pictures/PicturePreviewStatic.h"
#include "pictures/ThumbnailSettingsDlg.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Profile.h"
#include "platform/user/CommonControls.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

namespace {

// The dialog gets this section as m_strSection in Open, so what the save button writes lands here
// and nowhere the other settings are kept.
const char kSection[] = "Settings\\Thumbnails\\Test";

struct ThumbnailSettings : ::testing::Test
{
    CThumbnailSettingsDlg dlg;
    // The save test needs the section empty at its start: it expects thumbcx to be absent until
    // the save button is pressed, so a value left by an earlier run would make it fail.
    void SetUp() override { ProfileWriteString(kSection, nullptr, nullptr); }
    void TearDown() override
    {
        // Tests may have destroyed the window themselves, hence the check. GetDlgItem makes
        // temporary CWnd objects for the controls, which MFC otherwise frees when idle; no message
        // loop idles here, so they are dropped by hand.
        if (dlg.m_hWnd) dlg.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The members are set before Create because the sliders take their positions from them while
    // the dialog is being created. A failed ASSERT_TRUE leaves only this helper, not the calling
    // test.
    void Open(int cx, int cy, int sx, int sy)
    {
        dlg.m_nThumbWidth = cx;
        dlg.m_nThumbHeight = cy;
        dlg.m_nSpacingWidth = sx;
        dlg.m_nSpacingHeight = sy;
        dlg.m_strSection = kSection;
        dlg.m_crBackground = RGB(1, 2, 3);
        dlg.m_crText = RGB(4, 5, 6);
        ASSERT_TRUE(dlg.Create(IDD_THUMBNAIL_SETTINGS, nullptr));
    }
    int Pos(int id) { return (int)dlg.GetDlgItem(id)->SendMessage(TBM_GETPOS); }
    // Moves a slider as a drag does: the control's position, then its notice to the dialog.
    void Drag(int id, int pos)
    {
        CWnd* slider = dlg.GetDlgItem(id);
        slider->SendMessage(TBM_SETPOS, TRUE, pos);
        // TBM_SETPOS alone does not tell the parent, so the scroll message has to follow. A
        // vertical slider reports by WM_VSCROLL and a horizontal one by WM_HSCROLL; the position
        // travels in the high word and the slider's handle in lParam.
        const bool vertical = slider->GetStyle() & TBS_VERT;
        dlg.SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, pos), (LPARAM)slider->m_hWnd);
    }
};

TEST_F(ThumbnailSettings, ValuesOutsideTheRangesOpenAtTheLimits)
{
    // Each row holds thumbnail width and height, then spacing width and height. Thumbnails are
    // limited to 32..100 and spacings to 20..50, each value by itself: 200 and 10 open as 100 and
    // 32, so opening does not make them square. The last row also steps just one past the limits,
    // with 101, 51 and 19.
    struct
    {
        int in[4], out[4];
    } cases[] = {
        {{200, 10, 5, 90}, {100, 32, 20, 50}},
        {{64, 64, 30, 40}, {64, 64, 30, 40}},
        {{-5, 101, 51, 19}, {32, 100, 50, 20}},
    };
    const int ids[] = {IDC_TS_WIDTH, IDC_TS_HEIGHT, IDC_TS_SPACING_WIDTH, IDC_TS_SPACING_HEIGHT};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in[0]);
        Open(c.in[0], c.in[1], c.in[2], c.in[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Pos(ids[i]), c.out[i]) << ids[i];
        EXPECT_EQ(dlg.GetDlgItem(IDC_TS_WIDTH)->SendMessage(TBM_GETRANGEMIN), 32);
        EXPECT_EQ(dlg.GetDlgItem(IDC_TS_SPACING_HEIGHT)->SendMessage(TBM_GETRANGEMAX), 50);
        // The next row calls Create on the same dialog object, so the old window must be gone
        // first.
        dlg.DestroyWindow();
    }
}

TEST_F(ThumbnailSettings, ThumbnailsStaySquareWhileTheSpacingMovesAlone)
{
    Open(50, 50, 25, 25);
    Drag(IDC_TS_WIDTH, 80);
    EXPECT_EQ(Pos(IDC_TS_HEIGHT), 80);
    // The member follows during the drag already, without OK being pressed, and for the slider
    // that was only pulled along too.
    EXPECT_EQ(dlg.m_nThumbHeight, 80);
    Drag(IDC_TS_HEIGHT, 40);
    EXPECT_EQ(Pos(IDC_TS_WIDTH), 40);
    Drag(IDC_TS_SPACING_WIDTH, 45);
    EXPECT_EQ(Pos(IDC_TS_SPACING_HEIGHT), 25);
    Drag(IDC_TS_SPACING_HEIGHT, 33);
    EXPECT_EQ(Pos(IDC_TS_SPACING_WIDTH), 45);
}

TEST_F(ThumbnailSettings, OnlySaveWritesTheProfileAndOkReturnsTheValues)
{
    Open(50, 50, 25, 25);
    Drag(IDC_TS_WIDTH, 90);
    Drag(IDC_TS_SPACING_HEIGHT, 44);
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(dlg.m_nThumbWidth, 90);
    EXPECT_EQ(dlg.m_nThumbHeight, 90);
    EXPECT_EQ(dlg.m_nSpacingHeight, 44);
    // The default comes back only when the key is missing, which shows that OK stored nothing. The
    // cast matches the unsigned result.
    EXPECT_EQ(ProfileGetInt(kSection, "thumbcx", -1), UINT(-1));
    dlg.DestroyWindow();

    Open(70, 70, 22, 48);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TS_SAVE, BN_CLICKED), (LPARAM)dlg.GetDlgItem(IDC_TS_SAVE)->m_hWnd);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd)); // the dialog stays open
    const std::pair<const char*, UINT> stored[] = {{"thumbcx", 70},           {"thumbcy", 70},
                                                   {"spacingcx", 22},         {"spacingcy", 48},
                                                   {"bkcolor", RGB(1, 2, 3)}, {"textcolor", RGB(4, 5, 6)}};
    // No stored value equals the default of -1, so a key that was not written fails here. The
    // colours are compared as whole COLORREF numbers: RGB(1, 2, 3) is 197121.
    for (const auto& [key, value] : stored) EXPECT_EQ(ProfileGetInt(kSection, key, -1), value) << key;
}

TEST(PicturePreview, SmallPicturesKeepTheirSizeLargerOnesAreFitted)
{
    // A picture smaller than the area both ways is centred: 50x20 starts at (100-50)/2 = 25 and
    // (80-20)/2 = 30. Others are scaled in proportion: 400x100 shrinks to 100x25, and its top,
    // 27.5, is cut to 27. Reaching the area in one direction is enough, as 99x80 shows.
    const CRect area(0, 0, 100, 80);
    struct
    {
        CSize picture;
        CRect placed;
    } cases[] = {
        {{50, 20}, {25, 30, 75, 50}}, {{400, 100}, {0, 27, 100, 52}},
        {{100, 80}, {0, 0, 100, 80}}, // the area's own size is fitted, not centred
        {{99, 80}, {0, 0, 99, 80}},   {{20, 400}, {48, 0, 52, 80}},
        {{1, 1}, {49, 39, 50, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.cx << "x" << c.picture.cy);
        EXPECT_EQ(CPicturePreviewStatic::PlacePicture(area, c.picture), c.placed);
    }
    // An area that does not start at the origin shifts the result by its own corner: 25+5 and
    // 30+5.
    EXPECT_EQ(CPicturePreviewStatic::PlacePicture(CRect(5, 5, 105, 85), CSize(50, 20)), CRect(30, 35, 80, 55));
}

TEST(PicturePreview, DrawsTheLoadedPictureOrACross)
{
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    TempDir dir;
    ToolkitBitmap bitmap;
    ASSERT_EQ(ImgCreate(&bitmap, 50, 20, 24), IMG_SUCCESS);
    ImgFill(&bitmap, RGB(255, 0, 0));
    ASSERT_EQ(ImgSaveFile(dir.File("red.bmp").c_str(), &bitmap, IMG_FILE_BMP, 24, 0), IMG_SUCCESS);
    ImgFreeBitmap(&bitmap);
    WriteFileBytes(dir.File("kaputt.jpg"), "no picture at all");

    CThumbnailSettingsDlg parent; // any dialog serves as the preview's parent
    ASSERT_TRUE(parent.Create(IDD_THUMBNAIL_SETTINGS, nullptr));
    // A child of a hidden window is not painted, so the parent has to be visible before pixels are
    // read.
    parent.ShowWindow(SW_SHOW);
    CPicturePreviewStatic preview;
    ASSERT_TRUE(preview.Create("", WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 102, 82), &parent, 105));
    // The order matters: the unreadable file follows the good one, so its load must also let go of
    // the picture already held. The missing file then fails with nothing loaded.
    struct
    {
        std::string file;
        bool loaded;
        COLORREF centre, corner;
    } cases[] = {
        {dir.File("red.bmp"), true, RGB(255, 0, 0), RGB(255, 255, 255)},
        {dir.File("kaputt.jpg"), false, RGB(0, 0, 0), RGB(255, 255, 255)},
        {dir.File("missing.png"), false, RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        preview.LoadPicture(c.file.c_str());
        EXPECT_EQ(preview.GetPicture() != nullptr, c.loaded);
        // Painting happens through messages, so they are pumped before the pixels are read.
        PumpFor(20);
        EXPECT_EQ(WindowPixel(preview.m_hWnd, 51, 41), c.centre); // on the cross, inside the picture
        EXPECT_EQ(WindowPixel(preview.m_hWnd, 51, 10), c.corner); // above the picture, off the cross
        // This point lies within the centred 50x20 picture but off the cross, so red here means
        // that the picture itself was drawn.
        EXPECT_EQ(WindowPixel(preview.m_hWnd, 30, 35) == RGB(255, 0, 0), c.loaded);
    }
    parent.DestroyWindow();
    CWnd::DeleteTempMap();
}

} // namespace
