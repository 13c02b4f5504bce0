// The round-text dialog without a display: its lists, the values it shows, the changes it makes
// to the object and when it asks the view to repaint.
#include "drawing/DrawRoundText.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/FFTextPropertiesDlg.h"
#include "editor/TemplatesView.h"
#include "platform/user/ClientDC.h"
#include "platform/user/ComboBox.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test works on a live dialog window, bound by the fixture to one round-text object and one
// view. A test that makes a change sets a control, sends the WM_COMMAND that a user's action would
// cause, and reads the object back. Repaint requests are seen as the view's update region, which
// is emptied after set-up and again by each query, so a query covers only what happened since. The
// enumeration callback here collects face names with a TrueType flag, against which the dialog's
// face list is compared.
int CALLBACK collect(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM lp)
{
    auto* all = reinterpret_cast<std::vector<std::pair<std::string, bool>>*>(lp);
    all->emplace_back(lf->lfFaceName, (type & TRUETYPE_FONTTYPE) != 0);
    // A non-zero return keeps the enumeration going; zero would end it after the first face.
    return 1;
}

std::vector<std::string> itemsOf(CComboBox& box)
{
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString s;
        box.GetLBText(i, s);
        out.push_back(s.str());
    }
    return out;
}

struct DialogFixture : ::testing::Test
{
    // Views delete themselves when their window goes.
    CTemplatesView* view = new CTemplatesView;
    // Declared before the dialog, which holds a plain pointer to it, so member destruction also
    // removes the dialog first.
    std::unique_ptr<CDrawRoundText> text;
    std::unique_ptr<CFFTextPropertiesDlg> dlg;

    void SetUp() override
    {
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
        text = std::make_unique<CDrawRoundText>(CRect(100, 100, 500, 500), "Rund");
        dlg = std::make_unique<CFFTextPropertiesDlg>(text.get(), view);
        ASSERT_TRUE(dlg->Create(IDD_ROUNDTEXT_PROPERTIES, view));
        // Creating the windows may leave an update region on the view; cleared here, it cannot be
        // mistaken for a request caused by the test.
        view->ValidateRect(nullptr);
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        view->DestroyWindow();
    }
    // A failed assertion in here leaves only this helper; the calling test runs on.
    void command(int id, int code)
    {
        HWND item = ::GetDlgItem(dlg->m_hWnd, id);
        ASSERT_NE(item, nullptr);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)item);
    }
    // CheckDlgButton sends no notification, so the state is set first and the click is sent after
    // it, when a handler can read the new state.
    void click(int id, bool check)
    {
        ::CheckDlgButton(dlg->m_hWnd, id, check ? BST_CHECKED : BST_UNCHECKED);
        command(id, BN_CLICKED);
    }
    // Asking also resets: the region is validated before returning, so a second call gives false
    // unless something was invalidated in between.
    bool repaintAsked()
    {
        RECT r;
        const bool asked = view->GetUpdateRect(&r, FALSE) && r.right > r.left;
        view->ValidateRect(nullptr);
        return asked;
    }
    CComboBox& combo(int id) { return *static_cast<CComboBox*>(dlg->GetDlgItem(id)); }
};

TEST_F(DialogFixture, ListsOnlyScalableFacesSortedAndSizesInTheirOrder)
{
    std::vector<std::pair<std::string, bool>> all;
    {
        CClientDC screen(nullptr);
        ::EnumFontFamilies(screen.m_hDC, nullptr, &collect, reinterpret_cast<LPARAM>(&all));
    }
    std::vector<std::string> scalable;
    for (const auto& [name, truetype] : all)
        if (truetype) scalable.push_back(name);
    const std::vector<std::string> faces = itemsOf(combo(IDC_RT_FACE));
    ASSERT_FALSE(faces.empty());
    // Equal counts together with the membership check below catch both a missing scalable face and
    // an extra one.
    EXPECT_EQ(faces.size(), scalable.size());
    for (const std::string& f : faces) EXPECT_NE(std::find(scalable.begin(), scalable.end(), f), scalable.end()) << f;
    std::vector<std::string> sorted = faces;
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return Utf8CompareNoCase(a, b) < 0; });
    EXPECT_EQ(faces, sorted);
    const std::vector<std::string> sizes = itemsOf(combo(IDC_RT_SIZE));
    // The sizes stay in numeric order; sorted as text, "10" would come before "8".
    EXPECT_EQ(sizes, (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                                               "28", "36", "48", "72"}));
}

TEST_F(DialogFixture, ShowsTheObjectsValues)
{
    CString size;
    combo(IDC_RT_SIZE).GetWindowText(size);
    TextRendering::DesktopDC desk;
    const TEXTMETRIC tm = TextRendering::MeasureFont(desk, *text->GetLogFont());
    // The character height without internal leading is converted at 254 units and 72 points to the
    // inch, then rounded: 67 * 72 / 254 is 18.99, plus 0.5 and truncated gives 19.
    EXPECT_EQ(size.str(), std::to_string(int((tm.tmHeight - tm.tmInternalLeading) * 72.0 / 254.0 + 0.5)));
    // The metrics depend on the installed fonts, so the literal is checked only where they give
    // exactly 67.
    if (tm.tmHeight - tm.tmInternalLeading == 67) {
        EXPECT_EQ(size.str(), "19");
    }
    char text1060[64] = {};
    ::GetDlgItemText(dlg->m_hWnd, IDC_RT_TEXT, text1060, sizeof text1060);
    EXPECT_STREQ(text1060, "Rund");
    EXPECT_EQ(::IsDlgButtonChecked(dlg->m_hWnd, IDC_RT_ORIENTATION), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dlg->m_hWnd, IDC_RT_PREVIEW), BST_CHECKED);
    EXPECT_EQ(dlg->GetText().str(), "Rund");
}

// The colour button of the template is a plain push button until the picker takes it over: on
// screen (the dialog grabbed with its children) and in the button's own image it shows the
// object's colour as a swatch left of the drop-down arrow.
TEST_F(DialogFixture, ColourButtonShowsTheObjectsColour)
{
    for (COLORREF color : {RGB(0, 128, 0), RGB(200, 30, 160)}) {
        // The dialog is rebuilt for each colour, so what is checked is the colour it picks up from
        // the object when it is created.
        dlg->DestroyWindow();
        text->SetTextColor(color);
        dlg = std::make_unique<CFFTextPropertiesDlg>(text.get(), view);
        ASSERT_TRUE(dlg->Create(IDD_ROUNDTEXT_PROPERTIES, view));
        dlg->ShowWindow(SW_SHOW);
        HWND button = ::GetDlgItem(dlg->m_hWnd, IDC_RT_COLOR);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(NativeOf(button), nullptr); // no Qt push button painting over the swatch
        ::UpdateWindow(button);
        PumpFor(50);
        RECT client;
        ::GetClientRect(button, &client);
        const int arrow = std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE));
        const int edge = ::GetSystemMetrics(SM_CXEDGE);
        // Centre of the area left between the border and the arrow. With a client width of 60, an
        // edge of 2 and an arrow of 10, x is 2 + (60 - 4 - 10) / 2 = 25.
        const POINT swatch{edge + (client.right - 2 * edge - arrow) / 2, client.bottom / 2};
        const POINT inArrow{client.right - edge - arrow / 2, edge + 2};

        const WindowPicture own(button);
        ASSERT_FALSE(own.IsNull());
        EXPECT_EQ(own.Pixel(swatch.x, swatch.y), color);
        // The first pixel inside the border has the colour too, so the swatch must reach the left
        // edge and not just cover the centre.
        EXPECT_EQ(own.Pixel(edge + 1, swatch.y), color);
        EXPECT_NE(own.Pixel(inArrow.x, inArrow.y), color);

        // The grab below covers the whole dialog, so the point has to be moved from button to
        // dialog coordinates.
        POINT at = swatch;
        ::MapWindowPoints(button, dlg->m_hWnd, &at, 1);
        const QImage screen = InputWidgetOf(dlg->m_hWnd)->grab().toImage();
        const QRgb seen = screen.pixel(at.x, at.y);
        // QRgb and COLORREF order their channels differently, so the value is rebuilt channel by
        // channel before comparing.
        EXPECT_EQ(RGB(qRed(seen), qGreen(seen), qBlue(seen)), color);
    }
}

TEST_F(DialogFixture, ChangesReachTheObject)
{
    CComboBox& sizes = combo(IDC_RT_SIZE);
    sizes.SetCurSel(4); // "12"
    command(IDC_RT_SIZE, CBN_SELCHANGE);
    // 12 points are 12 * 254 / 72 = 42.3 units, cut to 42; the negative sign asks for character
    // height, without internal leading.
    EXPECT_EQ(text->GetLogFont()->lfHeight, -42);
    EXPECT_TRUE(repaintAsked());

    ::SetDlgItemText(dlg->m_hWnd, IDC_RT_ROTATION, "5000");
    command(IDC_RT_ROTATION, EN_CHANGE);
    // Angles are in tenths of a degree. The object's angle is reduced to one turn, 5000 - 3600 =
    // 1400, while the font's escapement and the dialog keep the 5000 as typed.
    EXPECT_EQ(text->GetAngle(), 1400);
    EXPECT_EQ(text->GetLogFont()->lfEscapement, 5000);
    EXPECT_EQ(dlg->GetRotation(), 5000);

    click(IDC_RT_ORIENTATION, false);
    EXPECT_FALSE(text->GetOrientation());
    click(IDC_RT_UNDERLINE, true);
    EXPECT_TRUE(text->IsUnderline());
    const int face = combo(IDC_RT_FACE).FindStringExact(-1, "Liberation Serif");
    // The search gives a negative index when the face is not installed, and the face change is
    // then left out.
    if (face >= 0) {
        combo(IDC_RT_FACE).SetCurSel(face);
        command(IDC_RT_FACE, CBN_SELCHANGE);
        EXPECT_EQ(text->GetFontFaceName().str(), "Liberation Serif");
    }
}

TEST_F(DialogFixture, PreviewOffAsksNoRepaintUntilTickedAgain)
{
    click(IDC_RT_PREVIEW, false);
    EXPECT_FALSE(repaintAsked());
    click(IDC_RT_BOLD, !text->IsBold());
    // Read after the click, to show at the end that ticking the preview again leaves the changed
    // object as it is.
    const bool bold = text->IsBold();
    click(IDC_RT_ITALIC, true);
    EXPECT_TRUE(text->IsItalic());
    // With the preview off, both style clicks still alter the object; only the repaint is held
    // back.
    EXPECT_FALSE(repaintAsked());
    click(IDC_RT_PREVIEW, true);
    EXPECT_TRUE(repaintAsked());
    EXPECT_EQ(text->IsBold(), bold);
}

TEST_F(DialogFixture, CancelThenRestoreFromTheBackup)
{
    std::unique_ptr<CDrawObj> backup(text->Clone());
    ::SetDlgItemText(dlg->m_hWnd, IDC_RT_TEXT, "Anders");
    command(IDC_RT_TEXT, EN_CHANGE);
    click(IDC_RT_ITALIC, true);
    // The edit is in the object before the dialog is closed, so undoing it takes a copy made
    // beforehand, as the caller does here.
    EXPECT_EQ(text->GetText().str(), "Anders");
    command(IDCANCEL, BN_CLICKED);
    text->CopyFrom(static_cast<CDrawRoundText*>(backup.get()));
    EXPECT_EQ(text->GetText().str(), "Rund");
    EXPECT_FALSE(text->IsItalic());
}

} // namespace

namespace {

// Writes the dialog on a round text to the PNG named by ORVIK_DRAW_SCREENSHOT (run under Xvfb).
TEST_F(DialogFixture, Screenshot)
{
    const char* out = std::getenv("ORVIK_DRAW_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_DRAW_SCREENSHOT not set";
    dlg->ShowWindow(SW_SHOW);
    ::RedrawWindow(dlg->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Up to 30 rounds of about 10 ms each give pending paint events time to run before the grab.
    for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    QWidget* w = InputWidgetOf(dlg->m_hWnd);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->window()->grab().save(out));
}

} // namespace
