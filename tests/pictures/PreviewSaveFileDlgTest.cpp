// The picture editor's save dialog as the user meets it: the child template below the file
// dialog, the depths and quality of the raster plug-in's types, new sizes and the colour question.
#include "core/PicturePluginManager.h"
#include "pictures/PreviewSaveFileDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/user/CommonControls.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Runs the save dialog without a user. A handler takes the place of the system's file dialog and
// calls the test's step, which works the child template through messages; another one records the
// message boxes and answers them.
struct PreviewSaveFileDlgTest : ::testing::Test
{
    CPicturePluginManager plugins;
    TempDir dir{"orvik-savepic"};
    std::vector<std::string> boxes;
    int boxAnswer = IDYES;
    MessageBoxHandler oldBoxes;
    FileDialogHandler oldDialogs;

    void SetUp() override
    {
        // The plug-ins must be loaded before Make, which asks them for the default extension and
        // the filter text.
        plugins.LoadPlugins();
        oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            // boxAnswer is read at the moment of the question, so a step can change the answer
            // while the dialog is open.
            return boxAnswer;
        });
    }
    void TearDown() override
    {
        SetFileDialogHandler(oldDialogs);
        SetMessageBoxHandler(oldBoxes);
        CWnd::DeleteTempMap();
    }
    // The 0-based filter whose patterns name the extension: Qt's "*.[pP][nN][gG]".
    static int FilterOf(const FileDialogRequest& r, const std::string& ext)
    {
        std::string pattern = "*.";
        // Builds the pattern for both cases: "png" becomes "*.[pP][nN][gG]". Clearing bit 0x20
        // gives the capital only for lower-case ASCII letters, so ext must consist of those.
        for (char c : ext) pattern += std::string("[") + c + char(c & ~0x20) + "]";
        // The pattern must be followed by a bracket or a space. That way "tif" does not match a
        // longer "tiff", whose pattern goes on with another "[".
        for (size_t i = 0; i < r.filters.size(); ++i)
            if (r.filters[i].find(pattern + ")") != std::string::npos ||
                r.filters[i].find(pattern + " ") != std::string::npos)
                return int(i);
        return -1;
    }
    // Runs the dialog; the step plays the user and answers the name (or cancels with nullopt).
    INT_PTR Run(CPreviewSaveFileDlg& dlg,
                const std::function<std::optional<std::string>(const FileDialogRequest&)>& step)
    {
        oldDialogs = SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            EXPECT_NE(r.child, nullptr);
            // The step may run several times in one DoModal: when the dialog refuses the answer,
            // the handler is called again.
            std::optional<std::string> name = step(r);
            if (!name) return std::nullopt;
            // nFilterIndex counts from 1 and the answer from 0, hence the minus 1.
            return FileDialogAnswer{{dir.File(*name)}, int(dlg.m_ofn.nFilterIndex) - 1};
        });
        return dlg.DoModal();
    }
    static void Select(HWND child, int id, int index)
    {
        HWND box = GetDlgItem(child, id);
        // CB_SETCURSEL sends no notification, so CBN_SELCHANGE follows by hand; the dialog would
        // otherwise not learn of the choice.
        SendMessage(box, CB_SETCURSEL, index, 0);
        SendMessage(child, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)box);
    }
    static int Selected(HWND child, int id)
    {
        HWND box = GetDlgItem(child, id);
        // Returns the entry's data, such as the 24 of a depth, not its position in the list.
        return (int)SendMessage(box, CB_GETITEMDATA, SendMessage(box, CB_GETCURSEL, 0, 0), 0);
    }
    static int Index(HWND child, int id, int data)
    {
        // The reverse of Selected: looks for the entry with this data and gives its position.
        // Without one the result is -1, which as a selection clears the box.
        HWND box = GetDlgItem(child, id);
        for (int i = 0; i < (int)SendMessage(box, CB_GETCOUNT, 0, 0); ++i)
            if ((int)SendMessage(box, CB_GETITEMDATA, i, 0) == data) return i;
        return -1;
    }
    static int Number(HWND child, int id) { return (int)GetDlgItemInt(child, id, nullptr, TRUE); }
    std::unique_ptr<CPreviewSaveFileDlg> Make(int w, int h, int colours)
    {
        auto dlg = std::make_unique<CPreviewSaveFileDlg>(FALSE, plugins.GetDefaultSaveExtension(), nullptr,
                                                         OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                                         plugins.GetSaveFilter(FALSE), nullptr);
        dlg->SetWidth(w);
        dlg->SetHeight(h);
        dlg->SetColorCount(colours);
        // The cast keeps the fraction, so 300 by 200 gives 1.5 and not 1. h must not be 0.
        dlg->SetAspectRatio(double(w) / h);
        return dlg;
    }
};

TEST_F(PreviewSaveFileDlgTest, PreselectsTheSmallestDepthAboveTheColoursAndAsksOnlyWhenTooFewAreChosen)
{
    // 256 colours among 1, 4, 8 and 24 bits: 8 bits hold exactly 256, which is not above.
    auto dlg = Make(300, 200, 256);
    // Kept outside the step because the second dialog below uses the index again.
    int png = -1;
    int asked = 0;
    EXPECT_EQ(Run(*dlg,
                  [&](const FileDialogRequest& r) -> std::optional<std::string> {
                      ++asked;
                      if (asked == 1) {
                          png = FilterOf(r, "png");
                          EXPECT_GE(png, 0);
                          r.selectFilter(png);
                          EXPECT_EQ(Selected(r.child, IDC_SV_COLOR_DEPTH), 24);
                          EXPECT_EQ(dlg->m_nBitsPerPixel, 24);
                          // 4 bits: asked, and No keeps the dialog open.
                          Select(r.child, IDC_SV_COLOR_DEPTH, Index(r.child, IDC_SV_COLOR_DEPTH, 4));
                          // 4 bits hold 16 colours, fewer than 256, so the question comes. With No
                          // the dialog stays open and the step runs a second time.
                          boxAnswer = IDNO;
                      } else if (asked == 2) {
                          EXPECT_EQ(boxes.size(), 1u);
                          // 8 bits: no question.
                          Select(r.child, IDC_SV_COLOR_DEPTH, Index(r.child, IDC_SV_COLOR_DEPTH, 8));
                      }
                      return std::string("bild.png");
                  }),
              IDOK);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("geringer ist als die Anzahl der Farben"), std::string::npos) << boxes[0];
    // 8 bits hold exactly 256 colours. That is not enough for the preselection, which wants more
    // than the picture has, but it raises no question, which comes only for fewer.
    EXPECT_EQ(dlg->m_nBitsPerPixel, 8);
    EXPECT_EQ(dlg->GetPathName(), CString(dir.File("bild.png").c_str()));

    // Yes goes on with 4 bits; a picture of colours beyond 31 bits is compared without wrapping.
    boxes.clear();
    boxAnswer = IDYES;
    auto big = Make(300, 200, 0x7FFFFFFF);
    EXPECT_EQ(Run(*big,
                  [&](const FileDialogRequest& r) -> std::optional<std::string> {
                      r.selectFilter(png);
                      // Nothing holds them all: the first depth is taken.
                      EXPECT_EQ(big->m_nBitsPerPixel, Selected(r.child, IDC_SV_COLOR_DEPTH));
                      // Even 24 bits hold only 16,777,216 colours, far below 0x7FFFFFFF. No depth
                      // is enough, so entry 0 is selected, and choosing 24 bits still brings up
                      // the one question counted below.
                      EXPECT_EQ(SendDlgItemMessage(r.child, IDC_SV_COLOR_DEPTH, CB_GETCURSEL, 0, 0), 0);
                      Select(r.child, IDC_SV_COLOR_DEPTH, Index(r.child, IDC_SV_COLOR_DEPTH, 24));
                      return std::string("gross.png");
                  }),
              IDOK);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(PreviewSaveFileDlgTest, TheQualitySwitchAndTheDepthsFollowTheFileType)
{
    auto dlg = Make(300, 200, 0);
    dlg->m_nBitsPerPixel = 24; // the picture's own
    EXPECT_EQ(Run(*dlg,
                  [&](const FileDialogRequest& r) -> std::optional<std::string> {
                      const int jpg = FilterOf(r, "jpg"), png = FilterOf(r, "png");
                      EXPECT_GE(jpg, 0);
                      r.selectFilter(jpg);
                      HWND quality = GetDlgItem(r.child, IDC_SV_QUALITY);
                      EXPECT_TRUE(IsWindowEnabled(quality));
                      EXPECT_EQ(SendMessage(quality, CB_GETCOUNT, 0, 0), 6);
                      Select(r.child, IDC_SV_QUALITY, 3);
                      r.selectFilter(png);
                      EXPECT_FALSE(IsWindowEnabled(quality));
                      // Changing the type only disables the quality box; the selection in it is
                      // kept.
                      EXPECT_EQ(SendMessage(quality, CB_GETCURSEL, 0, 0), 3) << "the step stays";
                      // No colour count: the first depth offered.
                      EXPECT_EQ(SendDlgItemMessage(r.child, IDC_SV_COLOR_DEPTH, CB_GETCURSEL, 0, 0), 0);
                      Select(r.child, IDC_SV_METHOD, 2);
                      return std::nullopt;
                  }),
              IDCANCEL);
    // The dialog was cancelled, yet both choices are there: they are stored when they are made,
    // not on OK. The method's entry at position 2 stands for the value 4.
    EXPECT_EQ(dlg->m_nQuality, 3);
    EXPECT_EQ(dlg->GetResizeMethod(), 4);
}

TEST_F(PreviewSaveFileDlgTest, NewSizesByPercentAndByPixels)
{
    auto dlg = Make(300, 200, 0);
    EXPECT_EQ(Run(*dlg,
                  [&](const FileDialogRequest& r) -> std::optional<std::string> {
                      HWND c = r.child;
                      EXPECT_EQ(Number(c, IDC_SV_PERCENT), 100);
                      EXPECT_EQ(Number(c, IDC_SV_WIDTH), 300);
                      EXPECT_EQ(Number(c, IDC_SV_HEIGHT), 200);
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(c, IDC_SV_PERCENT)));
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(c, IDC_SV_WIDTH)));
                      EXPECT_EQ(dlg->GetNewSize(300, 200), CSize(300, 200));
                      SetDlgItemText(c, IDC_SV_PERCENT, "50");
                      // 50 percent of 301 and 201 would be 150.5 and 100.5; the fractions are cut
                      // off.
                      EXPECT_EQ(dlg->GetNewSize(301, 201), CSize(150, 100));
                      // Pixels with the proportions kept: the height follows the width.
                      SendMessage(GetDlgItem(c, IDC_SV_PIXEL_MODE), BM_CLICK, 0, 0);
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(c, IDC_SV_WIDTH)));
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(c, IDC_SV_PERCENT)));
                      // Setting the text of an edit field does notify the dialog, unlike a combo
                      // box selection, so nothing is sent by hand. With the ratio 1.5 a width of
                      // 150 gives the height 100, and a height of 90 gives the width 135.
                      SetDlgItemText(c, IDC_SV_WIDTH, "150");
                      EXPECT_EQ(Number(c, IDC_SV_HEIGHT), 100);
                      EXPECT_EQ(Number(c, IDC_SV_WIDTH), 150) << "the typed width stays";
                      SetDlgItemText(c, IDC_SV_HEIGHT, "90");
                      EXPECT_EQ(Number(c, IDC_SV_WIDTH), 135);
                      // Puts the width back, so that the dialog closes with 150 by 100, the size
                      // checked after it.
                      SetDlgItemText(c, IDC_SV_WIDTH, "150");
                      if (const char* out = std::getenv("ORVIK_SAVE_DIALOG_SCREENSHOT")) {
                          RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                          PumpFor(50);
                          QWidget* w = InputWidgetOf(c);
                          EXPECT_TRUE(w && w->grab().save(out, "PNG"));
                      }
                      // Enter in the template neither confirms nor closes.
                      SendMessage(c, WM_COMMAND, IDOK, 0);
                      EXPECT_TRUE(IsWindow(c));
                      return std::string("klein");
                  }),
              IDOK);
    EXPECT_FALSE(dlg->IsPercentMode());
    EXPECT_EQ(dlg->GetNewSize(300, 200), CSize(150, 100));
    // The height is worked out from the width again, 150 * 200 / 300 = 100, so the 37 has no
    // effect.
    dlg->m_nHeight = 37; // the proportions win over a changed height
    EXPECT_EQ(dlg->GetNewSize(300, 200), CSize(150, 100));

    struct
    {
        // Mode 0 reckons by percent and mode 1 by pixels; w and h are the picture's size. 1
        // percent of 50 would be 0 and is raised to 1. With keep set, a height of 77 gives way to
        // 100. For a picture of width 0 there is no ratio, so the typed sizes are used as they
        // are.
        int mode, percent, width, height, keep, w, h;
        CSize expected;
    } cases[] = {
        {0, 100, 0, 0, 1, 300, 200, {300, 200}},
        {0, 50, 0, 0, 1, 301, 201, {150, 100}},
        {0, 1, 0, 0, 1, 50, 50, {1, 1}},                      // never below one pixel
        {0, 3000, 0, 0, 1, 40000, 40000, {1200000, 1200000}}, // in 64 bits
        {1, 100, 150, 77, 0, 300, 200, {150, 77}},
        {1, 100, 150, 77, 1, 300, 200, {150, 100}},
        {1, 100, 150, 77, 1, 0, 0, {150, 77}}, // no picture width: no division
    };
    for (const auto& t : cases) {
        // The dialog is never run here: GetNewSize works from the members alone, so each row can
        // set them directly.
        CPreviewSaveFileDlg d(FALSE, nullptr, nullptr, 0, nullptr, nullptr);
        d.m_nSizeMode = t.mode;
        d.m_nPercent = t.percent;
        d.m_nWidth = t.width;
        d.m_nHeight = t.height;
        d.m_bKeepProportions = t.keep;
        EXPECT_EQ(d.GetNewSize(t.w, t.h), t.expected) << t.mode << " " << t.percent << " " << t.w;
    }
}

TEST_F(PreviewSaveFileDlgTest, ATypeWithoutDepthsKeepsThePicturesOwn)
{
    // The filter's pattern names no type a plug-in saves.
    CPreviewSaveFileDlg dlg(FALSE, "xyz", nullptr, OFN_OVERWRITEPROMPT, "Eigen (*.xyz)|*.xyz||", nullptr);
    dlg.SetColorCount(1000);
    dlg.m_nBitsPerPixel = 24;
    // The extension is already known before the dialog is shown.
    EXPECT_EQ(dlg.GetCurrentExtension(), CString("xyz"));
    EXPECT_EQ(Run(dlg,
                  [&](const FileDialogRequest& r) -> std::optional<std::string> {
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(r.child, IDC_SV_COLOR_DEPTH)));
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(r.child, IDC_SV_QUALITY)));
                      return std::string("x");
                  }),
              IDOK);
    // With no depths on offer, the colour count of 1000 leads to no preselection, and the 24 set
    // before stays.
    EXPECT_EQ(dlg.m_nBitsPerPixel, 24);
    EXPECT_TRUE(boxes.empty());
    // The step answered only "x"; the dialog added the default extension.
    EXPECT_EQ(dlg.GetPathName(), CString(dir.File("x.xyz").c_str()));
}

} // namespace
