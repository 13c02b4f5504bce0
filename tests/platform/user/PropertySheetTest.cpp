/*
 * Runs modal property sheets and drives them from inside. Sheet posts itself a message while it is
 * being set up; when the modal loop delivers it, the test's act turns pages by click or key and
 * ends with OK or Cancel, which lets DoModal return. The pages move their fields through
 * DoDataExchange and count their OnOK calls, so the checks after DoModal see which pages were
 * asked and what they took over.
 */
#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/DataExchange.h"
#include "platform/user/PropertySheet.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

class TitlePage : public CPropertyPage
{
public:
    TitlePage() : CPropertyPage(IDD_TEST_PAGE1) {}
    CString m_title = "Karte";
    int applied = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TITLE, m_title);
        // Has to follow the DDX call for the same control, because it checks the value just read
        // and reports against that control. "Karte" with 5 characters just passes, "Etikett" with
        // 7 does not.
        DDV_MaxChars(pDX, m_title, 5);
    }
    // Only counts the call. The title has to arrive through DoDataExchange, as nothing is
    // exchanged here.
    void OnOK() override { ++applied; }
};

class ColorPage : public CPropertyPage
{
public:
    ColorPage() : CPropertyPage(IDD_TEST_PAGE2) {}
    int m_color = 0;
    int applied = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_COLOR, m_color); }
    void OnOK() override { ++applied; }
};

// Lies in the range from WM_APP up that is left to applications, so it meets no system message.
constexpr UINT WM_TEST_ACT = WM_APP + 2;

class Sheet : public CPropertySheet
{
public:
    Sheet() : CPropertySheet("Eigenschaften") {}
    std::function<void(Sheet&)> act;
    BOOL OnInitDialog() override
    {
        CPropertySheet::OnInitDialog();
        // Posted, so that act runs from the modal loop once the sheet is set up; a sent message
        // would run it in the middle of OnInitDialog.
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        // The test must set act before DoModal, since calling an empty std::function throws.
        act(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Sheet, CPropertySheet)
    ON_MESSAGE(WM_TEST_ACT, OnAct)
END_MESSAGE_MAP()

void clickTab(Sheet& s, int i)
{
    RECT r;
    s.GetTabControl()->GetItemRect(i, &r);
    // GetItemRect answers in the tab control's own client coordinates, so the middle of the tab
    // can be used as the click point directly.
    Click(NativeOf(s.GetTabControl()->m_hWnd), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

TEST(PropertySheets, TwoPagesExchangeTheirDataAndOkReachesTheShownPages)
{
    UseControlTestResources();
    std::vector<std::string> boxes;
    // Answers in place of a real message box, which would wait for a user. The lambda refers to
    // the local boxes, so the old handler is put back before the test ends.
    MessageBoxHandler old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    TitlePage title;
    ColorPage color;
    Sheet sheet;
    sheet.AddPage(&title);
    sheet.AddPage(&color);
    sheet.act = [&](Sheet& s) {
        ASSERT_EQ(s.GetTabControl()->GetItemCount(), 2);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(color.m_hWnd, nullptr); // made when first shown
        char text[32];
        ::GetDlgItemText(title, IDC_TITLE, text, sizeof text);
        EXPECT_STREQ(text, "Karte");
        // Too long: the page cannot be left.
        title.SetDlgItemText(IDC_TITLE, "Etikett");
        clickTab(s, 1);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(boxes.size(), 1u);
        // Five characters, though the umlaut takes two bytes in UTF-8, so the limit must count
        // characters for the page to be left.
        title.SetDlgItemText(IDC_TITLE, "Hülle");
        clickTab(s, 1);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        ASSERT_NE(color.m_hWnd, nullptr);
        EXPECT_FALSE(title.IsWindowVisible());
        EXPECT_TRUE(color.IsWindowVisible());
        // The page sits inside the tab's display area.
        RECT tab, page;
        ::GetWindowRect(s.GetTabControl()->m_hWnd, &tab);
        color.GetWindowRect(&page);
        EXPECT_GT(page.top, tab.top);
        EXPECT_LE(page.bottom, tab.bottom);
        ::CheckDlgButton(color, IDC_COLOR, BST_CHECKED);
        color.SetModified();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(s, ID_APPLY_NOW)));
        ::SendMessage(::GetDlgItem(s, IDOK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(title.m_title, "Hülle");
    EXPECT_EQ(color.m_color, 1);
    // Both pages have been shown by now, so OK reaches each of them once.
    EXPECT_EQ(title.applied, 1);
    EXPECT_EQ(color.applied, 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Bitte geben Sie höchstens 5 Zeichen ein."}));

    // Cancelled, a page never shown is not asked.
    ColorPage again;
    Sheet second;
    TitlePage first;
    second.AddPage(&first);
    second.AddPage(&again);
    second.act = [](Sheet& s) { ::SendMessage(::GetDlgItem(s, IDCANCEL), BM_CLICK, 0, 0); };
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(first.applied, 0);
    EXPECT_EQ(again.m_hWnd, nullptr);
    SetMessageBoxHandler(old);
}


// A strip's picture as the user sees it.
QImage StripPicture(CTabCtrl* tabs)
{
    QWidget* strip = NativeOf(tabs->m_hWnd);
    // Lets pending layout and painting run first, so the grabbed picture shows the present
    // selection and focus.
    strip->update();
    QApplication::processEvents();
    return strip->grab().toImage();
}

QRect TabRect(CTabCtrl* tabs, int i)
{
    RECT r{};
    tabs->GetItemRect(i, &r);
    // RECT's right and bottom are exclusive, while QRect's corner points belong to it. A tab from
    // 0 to 50 becomes a QRect with right() 49 and width 50.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Four captions too long for one row: the tabs go into two rows, each caption whole; the chosen
// tab stands raised in the row next to the page and shows the focus mark while the strip has the
// keyboard. A click on a tab of the other row and the arrow keys turn the page and bring the
// chosen tab's row next to the page.
TEST(PropertySheets, TabsThatDoNotFitGoIntoRowsAndTheChosenOneStandsOut)
{
    UseControlTestResources();
    const char* captions[] = {"Twain Einstellungen", "Interface Einstellungen", "Projekt-Modus Einstellungen",
                              "Holidays settings"};
    ColorPage pages[4];
    Sheet sheet;
    for (int i = 0; i < 4; ++i) {
        // All four pages use the same template, so the flag and the title here are what give each
        // tab its own caption.
        pages[i].m_psp.dwFlags |= PSP_USETITLE;
        pages[i].m_psp.pszTitle = captions[i];
        sheet.AddPage(&pages[i]);
    }
    sheet.act = [&](Sheet& s) {
        CTabCtrl* tabs = s.GetTabControl();
        ASSERT_NE(tabs, nullptr);
        QWidget* strip = NativeOf(tabs->m_hWnd);
        ASSERT_NE(strip, nullptr);
        EXPECT_GE(tabs->SendMessage(TCM_GETROWCOUNT), 2);
        const QFontMetrics fm(strip->font());
        // The tabs stand above the page, so its neighbouring row is the one reaching furthest
        // down. It is worked out at each call because the rows change places when another tab is
        // chosen.
        auto rowNextToPage = [&] {
            int bottom = 0;
            for (int i = 0; i < 4; ++i) bottom = std::max(bottom, TabRect(tabs, i).bottom());
            return bottom;
        };
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(captions[i]);
            const QRect r = TabRect(tabs, i);
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.right(), strip->width() - 1);
            EXPECT_GE(r.width(), fm.horizontalAdvance(captions[i]) + 8);
        }
        // The page lies below the tabs, whole.
        RECT page, strip0;
        pages[0].GetWindowRect(&page);
        tabs->GetWindowRect(&strip0);
        EXPECT_GE(page.top - strip0.top, rowNextToPage());
        EXPECT_GE(page.bottom - page.top, 60 * 13 / 8 - 2);

        struct Case
        {
            const char* what;
            std::function<void()> act;
            // A code, not an index: -1 accepts whichever tab was clicked as long as it differs
            // from the one before, -2 expects the next tab, and -3 the previous one.
            int chosen;
        };
        // The order matters, as each case starts from the tab the last one left. If the click
        // chooses tab 2, the left arrow goes to 1 and the right arrow back to 2.
        const Case cases[] = {
            {"a click on a tab of the other row",
             [&] {
                 int other = -1;
                 // Counting down leaves the lowest index among the tabs whose row is not next to
                 // the page.
                 for (int i = 3; i >= 0; --i)
                     if (TabRect(tabs, i).bottom() < rowNextToPage()) other = i;
                 ASSERT_GE(other, 0);
                 ClickThroughWindow(strip, TabRect(tabs, other).center());
             },
             -1},
            {"the left arrow", [&] { PressKey(InputWidgetOf(::GetFocus()), Qt::Key_Left); }, -3},
            {"the right arrow", [&] { PressKey(InputWidgetOf(::GetFocus()), Qt::Key_Right); }, -2},
        };
        int expected = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const int before = s.GetActiveIndex();
            c.act();
            if (c.chosen == -1) {
                expected = tabs->GetCurSel();
                EXPECT_NE(expected, before);
            } else {
                expected = c.chosen == -2 ? before + 1 : before - 1;
            }
            EXPECT_EQ(tabs->GetCurSel(), expected);
            EXPECT_EQ(s.GetActiveIndex(), expected);
            EXPECT_TRUE(pages[expected].IsWindowVisible());
            // The next case sends its key to whichever window has the focus, so the strip must
            // keep it after the page turns.
            EXPECT_EQ(::GetFocus(), tabs->m_hWnd);
            // The chosen tab's row is next to the page; the chosen tab is raised over it.
            const QRect chosen = TabRect(tabs, expected);
            EXPECT_EQ(chosen.bottom(), rowNextToPage());
            const QImage shown = StripPicture(tabs);
            const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT);
            // COLORREF keeps red in its lowest byte and QRgb in its third, so the colour is taken
            // apart and rebuilt before comparing.
            const QRgb light = qRgb(GetRValue(hi), GetGValue(hi), GetBValue(hi));
            // The raised tab reaches above its own item rectangle: two pixels over its top the
            // highlight colour shows, but not over its neighbours in the same row.
            EXPECT_EQ(shown.pixel(chosen.center().x(), chosen.top() - 2), light);
            for (int i = 0; i < 4; ++i) {
                if (i != expected && TabRect(tabs, i).bottom() == chosen.bottom()) {
                    EXPECT_NE(shown.pixel(TabRect(tabs, i).center().x(), chosen.top() - 2), light) << i;
                }
            }
            // The focus mark goes with the keyboard.
            ::SetFocus(::GetDlgItem(s, IDOK));
            // Only the focus has moved between the two pictures, so a difference inside the tab is
            // the focus mark. The focus then goes back to the strip for the next case.
            const QImage unfocused = StripPicture(tabs);
            EXPECT_NE(shown.copy(chosen), unfocused.copy(chosen));
            ::SetFocus(tabs->m_hWnd);
        }
        // Under Xvfb, with ORVIK_SCREENSHOT_TABS set to a file name, the sheet is kept as a picture.
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_TABS")) {
            QApplication::processEvents();
            EXPECT_TRUE(WidgetOf(s.m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
        }
        ::SendMessage(::GetDlgItem(s, IDCANCEL), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

} // namespace
