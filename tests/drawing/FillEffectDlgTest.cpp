// The fill-effects dialog without a display: its list, the preview's colour indexes, the values
// it hands back and the colour buttons with an intercepted colour dialog.
#include "drawing/FillEffectDlg.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/ComboBox.h"
#include "platform/user/WindowInternal.h"
#include "res/resource.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <optional>

namespace {

// The tests open the dialog with a type and two colours, drive it with WM_COMMAND messages and
// read the results through its getters. The list position is the type less one, and the type
// decides whether the preview index runs across the width or up the height. That index, 0 to 255,
// picks an entry of a colour ramp, which is tested separately. Colour choices go through a
// replaceable handler, so no modal dialog opens.
struct FillEffectDlgTest : ::testing::Test
{
    std::unique_ptr<CFillEffectDlg> dlg;

    void Open(int type, COLORREF c1, COLORREF c2)
    {
        dlg = std::make_unique<CFillEffectDlg>(type, c1, c2);
        ASSERT_TRUE(dlg->Create(IDD_FILL_EFFECT, nullptr));
    }
    // A test may have destroyed the window already, hence the handle check. The temporary wrappers
    // that GetDlgItem may have created are dropped afterwards.
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        CWnd::DeleteTempMap();
    }
    void Command(int id, int code)
    {
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(dlg->m_hWnd, id));
    }
    CComboBox& List() { return *static_cast<CComboBox*>(dlg->GetDlgItem(IDC_FE_LIST)); }
    CSize PreviewSize()
    {
        CRect r;
        dlg->GetDlgItem(IDC_FE_PREVIEW)->GetClientRect(&r);
        return r.Size();
    }
};

} // namespace

TEST_F(FillEffectDlgTest, ListAndPreviewBothWays)
{
    Open(2, RGB(255, 0, 0), RGB(0, 0, 255));
    CString caption;
    dlg->GetWindowText(caption);
    EXPECT_EQ(caption, "Fülleffekte Dialog");
    ASSERT_EQ(List().GetCount(), 2);
    CString s;
    List().GetLBText(0, s);
    EXPECT_EQ(s, "Effect1- Horiz");
    List().GetLBText(1, s);
    EXPECT_EQ(s, "Effect1- Vert");
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_FALSE(dlg->GetDlgItem(IDC_FE_PREVIEW)->IsWindowVisible());

    const CSize size = PreviewSize();
    // The lower bounds keep column 5 inside the preview and the divisor size - 1 above zero.
    ASSERT_GT(size.cx, 10);
    ASSERT_GT(size.cy, 10);
    // Vertical: stored row 0 (the bottom) is index 0, colour 2; the top row 255, colour 1.
    EXPECT_EQ(dlg->PreviewIndexAt(0, 0), 0);
    EXPECT_EQ(dlg->PreviewIndexAt(size.cx - 1, size.cy - 1), 255);
    // Integer division truncates: with a height of 101, row 50 gives 50 * 255 / 100 = 127.
    EXPECT_EQ(dlg->PreviewIndexAt(5, size.cy / 2), (size.cy / 2) * 255 / (size.cy - 1));

    List().SetCurSel(0);
    // SetCurSel sends no notification, so the selection change has to be sent by hand.
    Command(IDC_FE_LIST, CBN_SELCHANGE);
    EXPECT_EQ(dlg->GetType(), 1);
    EXPECT_EQ(dlg->PreviewIndexAt(0, 3), 0);
    EXPECT_EQ(dlg->PreviewIndexAt(size.cx - 1, 3), 255);
    EXPECT_EQ(dlg->PreviewIndexAt(size.cx / 3, 0), (size.cx / 3) * 255 / (size.cx - 1));
    Command(IDOK, BN_CLICKED);
    // The getters still answer after OK has closed the dialog, which is how a caller collects the
    // result.
    EXPECT_EQ(dlg->GetType(), 1);
    EXPECT_EQ(dlg->GetColor1(), RGB(255, 0, 0));
    EXPECT_EQ(dlg->GetColor2(), RGB(0, 0, 255));

    // A type outside 1 and 2 selects nothing.
    dlg->DestroyWindow();
    Open(0, 0, 0);
    EXPECT_EQ(List().GetCurSel(), -1);
}

TEST_F(FillEffectDlgTest, RampRunsFromColourTwoToColourOne)
{
    RGBQUAD ramp[256];
    CFillEffectDlg::BuildRamp(RGB(200, 100, 0), RGB(0, 50, 255), ramp);
    EXPECT_EQ(ramp[0].rgbRed, 0);
    EXPECT_EQ(ramp[0].rgbBlue, 255);
    EXPECT_EQ(ramp[255].rgbRed, 200);
    EXPECT_EQ(ramp[255].rgbGreen, 100);
    EXPECT_EQ(ramp[128].rgbRed, 200 * 128 / 255);
    // Entry i weighs colour 1 by i and colour 2 by 255 - i, and divides only once, after adding:
    // (12800 + 6350) / 255 = 75.
    EXPECT_EQ(ramp[128].rgbGreen, (100 * 128 + 50 * 127) / 255);
    CFillEffectDlg::BuildRamp(0x123456, 0x123456, ramp);
    // With equal colours the weights add up to 255, so no entry loses anything to rounding.
    for (int i : {0, 77, 255}) EXPECT_EQ(RGB(ramp[i].rgbRed, ramp[i].rgbGreen, ramp[i].rgbBlue), COLORREF(0x123456));
}

TEST_F(FillEffectDlgTest, ColourButtonsWithInterceptedColourDialog)
{
    Open(1, RGB(255, 0, 0), RGB(0, 0, 255));
    // An empty answer stands for a cancelled colour dialog. The handler captures it by reference,
    // so setting it later changes the next reply.
    std::optional<COLORREF> answer;
    COLORREF initial = 0;
    ColorDialogHandler previous = SetColorDialogHandler([&](ColorDialogRequest& r) {
        initial = r.initial;
        return answer;
    });
    Command(IDC_FE_COLOR1, BN_CLICKED); // cancelled: nothing changes
    EXPECT_EQ(initial, RGB(255, 0, 0));
    EXPECT_EQ(dlg->GetColor1(), RGB(255, 0, 0));
    answer = RGB(0, 255, 0);
    Command(IDC_FE_COLOR2, BN_CLICKED);
    // The second button starts from colour 2, so each button passes its own colour as the initial
    // one.
    EXPECT_EQ(initial, RGB(0, 0, 255));
    EXPECT_EQ(dlg->GetColor2(), RGB(0, 255, 0));
    EXPECT_EQ(dlg->GetColor1(), RGB(255, 0, 0));
    EXPECT_EQ(dlg->GetType(), 1);
    // The handler refers to locals of this test and must not stay installed after they are gone.
    SetColorDialogHandler(previous);
    Command(IDCANCEL, BN_CLICKED);
}

// With ORVIK_SCREENSHOT set to a file name the dialog is saved as a picture (run under Xvfb).
TEST_F(FillEffectDlgTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT not set";
    Open(1, RGB(255, 0, 0), RGB(0, 0, 255));
    dlg->ShowWindow(SW_SHOW);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QWidget* top = WidgetOf(dlg->m_hWnd);
    ASSERT_NE(top, nullptr);
    // A child of a hidden window also counts as invisible; with the dialog shown, this result
    // comes from the preview control itself.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg->m_hWnd, IDC_FE_PREVIEW)));
    EXPECT_TRUE(top->grab().save(QString::fromUtf8(out), "PNG"));
}
