#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/DataExchange.h"
#include "platform/user/Dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr UINT WM_TEST_ACT = WM_APP + 1;

// The form of the test script; `act` plays the user once the dialog is up.
class FormDialog : public CDialog
{
public:
    FormDialog() : CDialog(IDD_TEST_FORM) {}
    CString m_name = "Anna";
    int m_count = 5;
    int m_agree = 1;
    int m_kind = 1;
    std::function<void(FormDialog&)> act;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Check(pDX, IDC_AGREE, m_agree);
        DDX_CBIndex(pDX, IDC_KIND, m_kind);
    }
    BOOL OnInitDialog() override
    {
        for (const char* s : {"Karte", "Etikett", "Hülle"}) SendDlgItemMessage(IDC_KIND, CB_ADDSTRING, 0, (LPARAM)s);
        CDialog::OnInitDialog();
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        if (act) act(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FormDialog, CDialog)
    ON_MESSAGE(WM_TEST_ACT, OnAct)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseControlTestResources();
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_old); }
    std::vector<std::string> boxes;
    MessageBoxHandler m_old;
};

CString itemText(HWND dlg, int id)
{
    char buf[256];
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

TEST_F(DialogTest, TemplateDialogExchangesDataBothWaysAndRefusesOutOfRange)
{
    FormDialog dlg;
    HWND seen = nullptr;
    dlg.act = [&](FormDialog& d) {
        seen = d.m_hWnd;
        // The members reached the controls.
        EXPECT_EQ(itemText(d, IDC_NAME), "Anna");
        EXPECT_EQ(itemText(d, IDC_COUNT), "5");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_AGREE), (UINT)BST_CHECKED);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_KIND, CB_GETCURSEL), 1);
        // The user types a count out of range and presses Enter.
        auto* count = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(d, IDC_COUNT)));
        ASSERT_NE(count, nullptr);
        ::SetFocus(::GetDlgItem(d, IDC_COUNT));
        count->selectAll();
        TypeInto(count, "100");
        PressKey(count, Qt::Key_Return);
        EXPECT_EQ(itemText(d, IDC_COUNT), "100");
        EXPECT_TRUE(::IsWindowVisible(d)); // refused: the dialog stays
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, IDC_COUNT));
        // Corrected, confirmed with the default button.
        count->selectAll();
        TypeInto(count, "42");
        Click(NativeOf(::GetDlgItem(d, IDC_AGREE)));
        PressKey(count, Qt::Key_Return);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Bitte geben Sie eine ganze Zahl zwischen 1 und 99 ein."}));
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(dlg.m_agree, 0);
    EXPECT_EQ(dlg.m_name, "Anna");
}

TEST_F(DialogTest, EscapeCancelsWithoutTakingTheValues)
{
    FormDialog dlg;
    dlg.act = [](FormDialog& d) {
        auto* name = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(d, IDC_NAME)));
        ::SetFocus(::GetDlgItem(d, IDC_NAME));
        name->selectAll();
        TypeInto(name, "Bernd");
        PressKey(name, Qt::Key_Escape);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name, "Anna");
}

// Return and Escape in a combo box's open list close the list, not the dialog: Escape keeps the
// entry chosen before, Return takes the one the user moved to. With the list closed Escape is the
// dialog's Cancel again.
TEST_F(DialogTest, ReturnAndEscapeInAnOpenListCloseTheListOnly)
{
    struct Case
    {
        int key;
        int chosen; // the combo box's selection afterwards
    };
    const Case cases[] = {{Qt::Key_Escape, 1}, {Qt::Key_Return, 2}};
    FormDialog dlg;
    std::vector<int> chosen;
    dlg.act = [&](FormDialog& d) {
        HWND kind = ::GetDlgItem(d, IDC_KIND);
        auto* combo = qobject_cast<QComboBox*>(NativeOf(kind));
        ASSERT_NE(combo, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key == Qt::Key_Escape ? "Escape" : "Return");
            ::SetFocus(kind);
            Click(combo);
            ASSERT_TRUE(PumpUntil([&] { return combo->view()->isVisible(); }));
            QWidget* list = QApplication::focusWidget();
            ASSERT_NE(list, nullptr);
            PressKey(list, Qt::Key_Down);
            PressKey(list, c.key);
            EXPECT_TRUE(PumpUntil([&] { return !combo->view()->isVisible(); }));
            EXPECT_FALSE(::IsDialogEnded(d.m_hWnd));
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            chosen.push_back((int)::SendMessage(kind, CB_GETCURSEL, 0, 0));
        }
        PressKey(InputWidgetOf(kind), Qt::Key_Escape);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(dlg.m_kind, 1);
}

TEST_F(DialogTest, BadNumbersAndLongTextsAreRefusedInGerman)
{
    struct Case
    {
        const char* name;
        const char* count;
        const char* message;
    } cases[] = {
        {"Anna", "zwölf", "Bitte geben Sie eine ganze Zahl ein."},
        {"Annabella Maria", "3", "Bitte geben Sie höchstens 10 Zeichen ein."},
        {"Anna", "0", "Bitte geben Sie eine ganze Zahl zwischen 1 und 99 ein."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        FormDialog dlg;
        dlg.act = [&](FormDialog& d) {
            d.SetDlgItemText(IDC_NAME, c.name);
            d.SetDlgItemText(IDC_COUNT, c.count);
            EXPECT_FALSE(d.UpdateData(TRUE));
            d.EndDialog(IDCANCEL);
        };
        dlg.DoModal();
        EXPECT_EQ(boxes, (std::vector<std::string>{c.message})) << c.name << " / " << c.count;
    }
}

TEST_F(DialogTest, DialogUnitsFollowTheDialogFont)
{
    FormDialog dlg;
    dlg.act = [](FormDialog& d) {
        RECT r{0, 0, 200, 120};
        d.MapDialogRect(&r);
        RECT client;
        d.GetClientRect(&client);
        EXPECT_EQ(client.right, r.right);
        EXPECT_EQ(client.bottom, r.bottom);
        // Liberation Sans stands in for MS Sans Serif 8 with about the same character cell.
        EXPECT_NEAR(r.right, 300, 40);
        EXPECT_NEAR(r.bottom, 195, 30);
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
}

} // namespace
