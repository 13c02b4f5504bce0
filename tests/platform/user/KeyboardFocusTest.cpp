// The keyboard where the user left it, with input entered as the window system gives it (Qt's
// events on the top-level QWindow) while the program's loop runs: keys typed after a click go to
// the window the click gave the focus, a window gets the focus back after a modal dialog, a
// dialog takes the keys typed as it opens, and the dialog manager's keyboard moves show the
// controls' focus cues.
#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/DataExchange.h"
#include "platform/user/Dialog.h"
#include "platform/user/QtMessageBox.h"
#include "support/WindowSystemInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr UINT WM_TEST_STEP = WM_APP + 7;

std::string textOf(HWND h)
{
    char buf[128] = {};
    ::GetWindowText(h, buf, sizeof buf);
    return buf;
}

// A view: keys it hears are noted; a press takes the focus (or hands it to g_handTo).
std::vector<std::pair<HWND, WPARAM>> g_keys;
HWND g_handTo = nullptr;
LRESULT viewProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_KEYDOWN || m == WM_CHAR) g_keys.push_back({h, m == WM_CHAR ? 0x10000 | w : w});
    if (m == WM_LBUTTONDOWN) ::SetFocus(g_handTo ? g_handTo : h);
    return DefWindowProc(h, m, w, l);
}

LPCSTR viewClass()
{
    static bool done = false;
    if (!done) {
        WNDCLASS wc{};
        wc.lpfnWndProc = viewProc;
        wc.lpszClassName = "KeyboardFocusView";
        RegisterClass(&wc);
        done = true;
    }
    return "KeyboardFocusView";
}

// A top-level window with a view and, after it, an edit (the zoom box of the program's toolbar).
struct ViewAndEdit : ::testing::Test
{
    void SetUp() override
    {
        UseControlTestResources();
        top = CreateWindowEx(0, viewClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 360, 120, nullptr, nullptr, nullptr,
                             nullptr);
        view = CreateWindowEx(0, viewClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 120, top, (HMENU)1, nullptr,
                              nullptr);
        edit = CreateWindowEx(0, "EDIT", "30 %", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 220, 10, 120,
                              22, top, (HMENU)2, nullptr, nullptr);
        ASSERT_TRUE(top && view && edit);
        ::SetActiveWindow(top); // the user works in it
        ASSERT_TRUE(PumpUntil([&] { return QGuiApplication::focusWindow() == windowOf(top); }));
        g_keys.clear();
        g_handTo = nullptr;
    }
    void TearDown() override
    {
        g_handTo = nullptr;
        DestroyWindow(top);
    }
    // Input on the top-level window, all of it given by Qt before the loop takes the first.
    void enterAndWait(const std::vector<Input>& events)
    {
        Marker marker;
        enter(windowOf(top), events, marker);
        ASSERT_TRUE(PumpUntil([&] { return marker.seen && MessageQueueQuiet(); }));
    }
    bool viewHeard(WPARAM what)
    {
        for (const auto& [h, w] : g_keys)
            if (h == view && w == what) return true;
        return false;
    }

    HWND top = nullptr, view = nullptr, edit = nullptr;
};

// A key typed right after a click goes where the click put the focus, though Qt gave it while
// the old focus was still in place: Delete after a click into the view is the view's and leaves
// the edit's text alone; "3" typed after a click whose handler hands the focus to the edit is
// typed into the edit.
TEST_F(ViewAndEdit, KeysTypedAfterAClickGoWhereTheClickPutTheFocus)
{
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0, 0);
    ASSERT_EQ(QApplication::focusWidget(), NativeOf(edit));
    enterAndWait(click(centreOf(view)) + keyStroke(Qt::Key_Delete));
    EXPECT_EQ(::GetFocus(), view);
    EXPECT_TRUE(viewHeard(VK_DELETE));
    EXPECT_EQ(textOf(edit), "30 %");

    g_keys.clear();
    ::SetWindowText(edit, "");
    g_handTo = edit;
    enterAndWait(click(centreOf(view)) + keyStroke(Qt::Key_3, "3"));
    EXPECT_EQ(::GetFocus(), edit);
    EXPECT_EQ(textOf(edit), "3");
    EXPECT_TRUE(g_keys.empty());
}

// The form of the test script; each step runs from the dialog's own loop, after the input the
// step before entered has been taken.
class StepDialog : public CDialog
{
public:
    explicit StepDialog(CWnd* pParent) : CDialog(IDD_TEST_FORM, pParent) {}
    CString m_name = "Anna";
    std::vector<std::function<void(StepDialog&)>> steps;
    size_t next = 0;
    Marker marker;

    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
    BOOL OnInitDialog() override
    {
        for (const char* s : {"Karte", "Etikett", "Hülle"}) SendDlgItemMessage(IDC_KIND, CB_ADDSTRING, 0, (LPARAM)s);
        CDialog::OnInitDialog();
        PostMessage(WM_TEST_STEP);
        return TRUE;
    }
    // Input for a window, then the next step once the loop has taken it.
    void enterThenStep(HWND top, const std::vector<Input>& events)
    {
        HWND self = m_hWnd;
        marker.then = [self] { ::PostMessage(self, WM_TEST_STEP, 0, 0); };
        enter(windowOf(top), events, marker);
    }
    LRESULT OnStep(WPARAM, LPARAM)
    {
        if (next < steps.size())
            steps[next++](*this);
        else
            EndDialog(IDABORT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StepDialog, CDialog)
    ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

// After a modal dialog ended with OK, and after a message box, the keyboard is back in the view
// that had it before (not in the edit Qt would pick): Delete is the view's.
TEST_F(ViewAndEdit, TheFocusComesBackToTheViewAfterADialog)
{
    const MessageBoxHandler previous = SetMessageBoxHandler(&ShowQtMessageBox);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    struct
    {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"modal dialog",
         [&] {
             StepDialog dlg(CWnd::FromHandle(top));
             dlg.steps = {[](StepDialog& d) {
                 d.enterThenStep(d.m_hWnd, click(centreOf(::GetDlgItem(d.m_hWnd, IDOK))));
             }};
             EXPECT_EQ(dlg.DoModal(), IDOK);
         }},
        {"message box",
         [&] {
             closer.start(0);
             ::MessageBox(top, "Frage", "Test", MB_OK);
             closer.stop();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetFocus(view);
        g_keys.clear();
        c.open();
        ASSERT_TRUE(PumpUntil([&] { return QGuiApplication::focusWindow() == windowOf(top) && MessageQueueQuiet(); }));
        EXPECT_EQ(::GetFocus(), view);
        enterAndWait(keyStroke(Qt::Key_Delete));
        EXPECT_TRUE(viewHeard(VK_DELETE));
        EXPECT_EQ(textOf(edit), "30 %");
    }
    SetMessageBoxHandler(previous);
}

// A dialog takes the keyboard as it shows: "3" typed at once, while the display still gives the
// keys to the window that had them (no window manager activates the dialog), is typed into its
// first field, and the dialog is the active window.
TEST_F(ViewAndEdit, ADialogTakesTheKeysTypedAsItOpens)
{
    ::SetFocus(view);
    StepDialog dlg(CWnd::FromHandle(top));
    std::string typed;
    bool active = false;
    dlg.steps = {
        [&](StepDialog& d) { d.enterThenStep(top, keyStroke(Qt::Key_3, "3")); },
        [&](StepDialog& d) {
            typed = textOf(::GetDlgItem(d.m_hWnd, IDC_NAME));
            active = PumpUntil([&] { return QGuiApplication::focusWindow() == windowOf(d.m_hWnd); });
            d.EndDialog(IDCANCEL);
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(typed, "3");
    EXPECT_TRUE(active);
    EXPECT_TRUE(g_keys.empty());
}

// Tab and Shift+Tab in the dialog move the focus by the keyboard: the check box, the drop-down
// list and the (not default) button each show their focus cue when Tab reaches them, as they do
// not when the program itself puts the focus there.
TEST_F(ViewAndEdit, TabShowsTheFocusCueOfEachControlItReaches)
{
    StepDialog dlg(CWnd::FromHandle(top));
    struct Seen
    {
        int id;
        QImage byProgram, byTab;
    };
    std::vector<Seen> seen{{IDC_AGREE, {}, {}}, {IDC_KIND, {}, {}}, {IDCANCEL, {}, {}}};
    auto grab = [](HWND dlgWnd, int id) { return NativeOf(::GetDlgItem(dlgWnd, id))->grab().toImage(); };
    std::vector<int> focusAfterTab;
    dlg.steps.push_back([&](StepDialog& d) {
        for (Seen& s : seen) {
            ::SetFocus(::GetDlgItem(d.m_hWnd, s.id));
            s.byProgram = grab(d.m_hWnd, s.id);
        }
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_NAME));
        d.enterThenStep(d.m_hWnd, keyStroke(Qt::Key_Tab, "\t"));
    });
    // Name -> Anzahl -> Einverstanden -> list -> OK -> Abbrechen, then back to OK with Shift+Tab.
    for (int i = 0; i < 5; ++i)
        dlg.steps.push_back([&, i](StepDialog& d) {
            HWND f = ::GetFocus();
            focusAfterTab.push_back(::GetDlgCtrlID(f));
            for (Seen& s : seen)
                if (f == ::GetDlgItem(d.m_hWnd, s.id)) s.byTab = grab(d.m_hWnd, s.id);
            d.enterThenStep(d.m_hWnd, i < 4 ? keyStroke(Qt::Key_Tab, "\t")
                                            : keyStroke(Qt::Key_Backtab, QString(), Qt::ShiftModifier));
        });
    dlg.steps.push_back([&](StepDialog& d) {
        focusAfterTab.push_back(::GetDlgCtrlID(::GetFocus()));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const std::vector<int> order{IDC_COUNT, IDC_AGREE, IDC_KIND, IDOK, IDCANCEL, IDOK};
    EXPECT_EQ(focusAfterTab, order);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.id);
        ASSERT_FALSE(s.byTab.isNull());
        EXPECT_NE(s.byTab, s.byProgram) << "no focus cue after Tab";
    }
}

} // namespace
