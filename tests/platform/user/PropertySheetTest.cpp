#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/DataExchange.h"
#include "platform/user/PropertySheet.h"

#include <QTabBar>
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
        DDV_MaxChars(pDX, m_title, 5);
    }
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

constexpr UINT WM_TEST_ACT = WM_APP + 2;

class Sheet : public CPropertySheet
{
public:
    Sheet() : CPropertySheet("Eigenschaften") {}
    std::function<void(Sheet&)> act;
    BOOL OnInitDialog() override
    {
        CPropertySheet::OnInitDialog();
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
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
    auto* bar = static_cast<QTabBar*>(NativeOf(s.GetTabControl()->m_hWnd));
    Click(bar, bar->tabRect(i).center());
}

TEST(PropertySheets, TwoPagesExchangeTheirDataAndOkReachesTheShownPages)
{
    UseControlTestResources();
    std::vector<std::string> boxes;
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

} // namespace
