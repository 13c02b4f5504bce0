/*
 * Runs a real modal dialog and plays its user from inside the modal loop. Each test sets `act`,
 * then calls DoModal; OnInitDialog posts a message whose handler calls `act`, so the script types,
 * clicks and closes while the dialog is up. Message boxes are diverted into the fixture's `boxes`,
 * which shows what was refused. Once DoModal has returned, the tests compare its result and the
 * dialog's members with what the user did.
 */
#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/DataExchange.h"
#include "platform/user/Dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

constexpr UINT WM_TEST_ACT = WM_APP + 1;

// The form of the test script; `act` plays the user once the dialog is up.
class FormDialog : public CDialog
{
public:
    explicit FormDialog(CWnd* pParent = nullptr) : CDialog(IDD_TEST_FORM, pParent) {}
    // The starting values pass both checks (4 of at most 10 characters, 5 within 1 to 99), so a
    // refusal in a test comes from what the script entered.
    CString m_name = "Anna";
    int m_count = 5;
    int m_agree = 1;
    // Zero-based index into the combo box's entries; -1 would mean no selection.
    int m_kind = 1;
    // May stay empty. It runs while DoModal is on the stack, so it can capture a test's locals by
    // reference.
    std::function<void(FormDialog&)> act;

    // Serves both directions; pDX says which. Each check directly follows the transfer of its own
    // field, because a refusal puts the focus on the control transferred last. The first refusal
    // ends the exchange, so one pass gives at most one message.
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
        // The entries must exist before the base class call, which moves the members into the
        // controls: selecting index 1 in an empty list would fail.
        for (const char* s : {"Karte", "Etikett", "Hülle"}) SendDlgItemMessage(IDC_KIND, CB_ADDSTRING, 0, (LPARAM)s);
        CDialog::OnInitDialog();
        // Posted rather than sent, so that `act` runs from the modal loop after this method has
        // returned and not in the middle of the initialisation.
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    // Calls `act` for each WM_TEST_ACT, so a script that posts the message again gets a second
    // turn.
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
        // Answering IDOK at once keeps a message box from waiting for a user who isn't there.
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { SetMessageBoxHandler(m_old); }
    std::vector<std::string> boxes;
    MessageBoxHandler m_old;
};

// Reads at most 255 characters and the terminator; longer text would be cut.
CString itemText(HWND dlg, int id)
{
    char buf[256];
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

TEST_F(DialogTest, TemplateDialogExchangesDataBothWaysAndRefusesOutOfRange)
{
    FormDialog dlg;
    // Set by the script: non-null proves that the script ran, and the kept handle shows afterwards
    // that the window was destroyed.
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
        // Typing replaces a selection; without this the digits would be added to the 5 already
        // there.
        count->selectAll();
        TypeInto(count, "100");
        // Return presses the default button, which takes the values over. 100 is one above the
        // limit, so the exchange fails, the text stays as typed and the focus is on the count
        // again.
        PressKey(count, Qt::Key_Return);
        EXPECT_EQ(itemText(d, IDC_COUNT), "100");
        EXPECT_TRUE(::IsWindowVisible(d)); // refused: the dialog stays
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, IDC_COUNT));
        // Corrected, confirmed with the default button.
        count->selectAll();
        TypeInto(count, "42");
        // The box starts checked, so one click clears it and m_agree ends as 0.
        Click(NativeOf(::GetDlgItem(d, IDC_AGREE)));
        PressKey(count, Qt::Key_Return);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    // Exactly one message: 100 was refused, and 42 went through without another.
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
    // "Bernd" reached the edit control only; cancelling runs no exchange back into the members.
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
    // The order matters because both cases share one dialog. The selection starts at 1; Down moves
    // to 2 and Escape drops that, leaving 1. From there Down and Return give 2.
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
            // While the list is open the keys belong to whichever widget has the focus, so they
            // are sent there and not to the combo box.
            QWidget* list = QApplication::focusWidget();
            ASSERT_NE(list, nullptr);
            PressKey(list, Qt::Key_Down);
            PressKey(list, c.key);
            EXPECT_TRUE(PumpUntil([&] { return !combo->view()->isVisible(); }));
            EXPECT_FALSE(::IsDialogEnded(d.m_hWnd));
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            chosen.push_back((int)::SendMessage(kind, CB_GETCURSEL, 0, 0));
        }
        // The list is closed by now, so this Escape ends the dialog and lets DoModal return.
        PressKey(InputWidgetOf(kind), Qt::Key_Escape);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    // The combo box showed 2 at the end, but Cancel leaves the member at 1.
    EXPECT_EQ(dlg.m_kind, 1);
}

TEST_F(DialogTest, BadNumbersAndLongTextsAreRefusedInGerman)
{
    // Each row breaks one rule only: no number at all, 15 characters where 10 are allowed, and 0
    // just below the lower limit.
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
            // Runs the exchange directly, without the OK button; FALSE reports the refusal.
            EXPECT_FALSE(d.UpdateData(TRUE));
            // The controls still hold the refused value, so the dialog is closed by a way that
            // doesn't exchange data.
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
        // In dialog units, the size the template is expected to have. Horizontal units are a
        // quarter of the average character width, vertical ones an eighth of the height: a cell of
        // 6 by 13 pixels gives 200 * 6 / 4 = 300 and 120 * 13 / 8 = 195.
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

// The user clicks, double-clicks and turns the wheel over a window of the dialog's owner while
// the dialog runs (a second double click on a thumbnail that opened it): neither the owner nor
// its windows hear it, so nothing there acts behind the dialog. After the dialog the same click
// reaches the window again.
TEST_F(DialogTest, TheOwnersWindowsHearNoMouseWhileItsModalDialogRuns)
{
    HWND owner = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    HWND view = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 200, owner, (HMENU)1,
                               nullptr, nullptr);
    HWND inner =
        CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, view, (HMENU)2, nullptr, nullptr);
    using E = QEvent::Type;
    // Sends the event straight to the window's widget, with no hit test. The point (20, 20) of the
    // owner is covered by the view, yet the owner's own widget gets the event.
    auto mouse = [](HWND at, E type, Qt::MouseButtons held) {
        QWidget* w = WidgetOf(at);
        const QPoint p(20, 20);
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)),
                      type == E::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // `held` is the button state after the event, so it is empty for the move and for both
    // releases.
    auto doubleClick = [&](HWND at) {
        for (E type : {E::MouseMove, E::MouseButtonPress, E::MouseButtonRelease, E::MouseButtonPress,
                       E::MouseButtonDblClick, E::MouseButtonRelease})
            mouse(at, type,
                  type == E::MouseButtonPress || type == E::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton);
    };
    // Counts client and non-client mouse messages; the first range includes the wheel.
    auto heardMouse = [](HWND at) {
        int n = 0;
        for (const LoggedMessage& m : RecordedMessages())
            if (m.hwnd == at && ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                                 (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONUP)))
                ++n;
        return n;
    };
    FormDialog dlg(CWnd::FromHandle(owner));
    int round = 0;
    bool ownerDisabled = false;
    dlg.act = [&](FormDialog& d) {
        // The first turn plays the mouse and posts WM_TEST_ACT again; the second turn only closes
        // the dialog.
        if (round++ > 0) {
            d.EndDialog(IDCANCEL);
            return;
        }
        ownerDisabled = !::IsWindowEnabled(owner);
        // Drops what the windows logged while they were created and the dialog opened.
        RecordedMessages().clear();
        for (HWND at : {inner, view, owner}) {
            doubleClick(at);
            QWidget* w = WidgetOf(at);
            // An angle delta of 120 is one notch of the wheel.
            QWheelEvent wheel(QPointF(20, 20), QPointF(w->mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
        }
        // Input the loop has queued is taken before this.
        d.PostMessage(WM_TEST_ACT);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(heardMouse(inner), 0);
    EXPECT_EQ(heardMouse(view), 0);
    EXPECT_EQ(heardMouse(owner), 0);

    // The counts above must be read before the log is emptied for the click after the dialog.
    RecordedMessages().clear();
    doubleClick(inner);
    EXPECT_TRUE(PumpUntil([&] {
        const std::vector<UINT> ids = RecordedIds(inner);
        return std::find(ids.begin(), ids.end(), (UINT)WM_LBUTTONDBLCLK) != ids.end();
    }));
    // Takes the view and the inner window with it, as they are its descendants.
    DestroyWindow(owner);
}

} // namespace
