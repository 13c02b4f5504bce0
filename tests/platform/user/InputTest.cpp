/*
 * Turns Qt mouse and key events into input for Win32-style windows and checks which window
 * procedure hears which message, with what parameters. The window procedures note messages in the
 * shared list behind RecordedMessages(), so tests clear it before the input they want to judge and
 * then count entries or read the last one. Most mouse tests send events straight to a window's
 * widget and look at the record at once, while the capture test feeds the top-level QWindow and
 * has to pump the loop first. Globals steer the window procedures from outside: one sets the
 * hit-test answer, another names the window that gets the capture. Capture, focus and these
 * globals outlive a single event, so tests put them back before they end.
 */
#include "UserTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Read by hitProc at the moment of the hit test, so a test must set it before it sends the press.
LRESULT g_hitAnswer = HTCLIENT;

// Notes the message before answering, so hit tests are in the record too. Messages from window
// creation also land there, which is why the test looks for one particular id instead of comparing
// the whole list.
LRESULT hitProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    RecordedMessages().push_back({h, m, w, l});
    if (m == WM_NCHITTEST) return g_hitAnswer;
    return DefWindowProc(h, m, w, l);
}

// Registers the class on the first call only, since a class name can be registered just once per
// process, and returns the name so that the call can stand directly in CreateWindowEx.
LPCSTR hitClass()
{
    static bool done = false;
    if (!done) {
        WNDCLASS wc{};
        wc.lpfnWndProc = hitProc;
        wc.lpszClassName = "HitTester";
        RegisterClass(&wc);
        done = true;
    }
    return "HitTester";
}

// Delivers synchronously to the widget of h, bypassing the top-level window; sendEvent takes no
// ownership, so the event can live on the stack. As usual in Qt, buttons is the state after the
// event: a left press passes LeftButton, its release NoButton.
void sendMouse(HWND h, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::NoButton,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    QWidget* w = WidgetOf(h);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct HitCase
{
    LRESULT hit;
    bool child;
    int expectedRequest; // 0: none
};

TEST(HitTesting, CaptionAndBorderCodesOfTopLevelWindowsStartSystemMovesAndResizes)
{
    // HTCAPTION stands here twice: on the top-level window it must ask for a move, on a child it
    // must not. HTERROR yields neither a request nor a client press, HTCLIENT only the press.
    const HitCase cases[] = {
        {HTCAPTION, false, HTCAPTION}, {HTBOTTOM, false, HTBOTTOM}, {HTBOTTOMRIGHT, false, HTBOTTOMRIGHT},
        {HTLEFT, false, HTLEFT},       {HTERROR, false, 0},         {HTCLIENT, false, 0},
        {HTCAPTION, true, 0},
    };
    std::vector<std::pair<HWND, int>> requests;
    // The call hands back the hook it replaces, which is kept to be reinstalled after the last
    // case.
    SystemMoveHook old = SetSystemMoveHook([&](HWND h, int code) { requests.push_back({h, code}); });
    for (const HitCase& c : cases) {
        requests.clear();
        RecordedMessages().clear();
        g_hitAnswer = c.hit;
        HWND top = CreateWindowEx(0, hitClass(), "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
        // The child covers 0..50 in both directions, so the press at (5, 5) lies inside it. It
        // shares hitProc with its parent and so gives the same hit answer.
        HWND target = c.child ? CreateWindowEx(0, hitClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr,
                                               nullptr, nullptr)
                              : top;
        sendMouse(target, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        if (c.expectedRequest) {
            // Must stop the test on failure, because the next lines index requests[0].
            ASSERT_EQ(requests.size(), 1u) << c.hit;
            EXPECT_EQ(requests[0].first, top);
            EXPECT_EQ(requests[0].second, c.expectedRequest);
        } else {
            EXPECT_TRUE(requests.empty()) << c.hit;
        }
        auto ids = RecordedIds(target);
        bool clientDown = std::find(ids.begin(), ids.end(), (UINT)WM_LBUTTONDOWN) != ids.end();
        EXPECT_EQ(clientDown, c.hit == HTCLIENT) << c.hit;
        DestroyWindow(top);
    }
    g_hitAnswer = HTCLIENT;
    SetSystemMoveHook(old);
}

// The two children split the 200 wide top-level window: a covers x 0..99 and b covers 100..199. A
// point in b is therefore 100 further right in a's coordinates.
class Mouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                             nullptr);
        a = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, (HMENU)1, nullptr,
                           nullptr);
        b = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top, (HMENU)2, nullptr,
                           nullptr);
        // Drops what creating the windows recorded, so counts start at zero for the test's own
        // input.
        RecordedMessages().clear();
    }
    void TearDown() override { DestroyWindow(top); }
    // Counts since the record was last cleared, not since the previous call, so expected numbers
    // add up within a test.
    int count(HWND h, UINT msg)
    {
        int n = 0;
        for (auto& m : RecordedMessages())
            if (m.hwnd == h && m.message == msg) ++n;
        return n;
    }
    HWND top, a, b;
};

TEST_F(Mouse, ClientMessagesCarryClientCoordinatesAndButtonFlags)
{
    sendMouse(a, QEvent::MouseButtonPress, QPoint(7, 9), Qt::LeftButton, Qt::LeftButton);
    // Refers into the record, so it is read before the next event appends to it; the later checks
    // call back() again.
    auto& m = RecordedMessages().back();
    EXPECT_EQ(m.message, (UINT)WM_LBUTTONDOWN);
    EXPECT_EQ(m.lParam, MAKELPARAM(7, 9));
    EXPECT_EQ(m.wParam, (WPARAM)MK_LBUTTON);
    // The high bit of the key state means the key is down.
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    sendMouse(a, QEvent::MouseButtonRelease, QPoint(7, 9), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(RecordedMessages().back().message, (UINT)WM_LBUTTONUP);
    EXPECT_EQ(RecordedMessages().back().wParam, 0u);
    sendMouse(a, QEvent::MouseButtonDblClick, QPoint(7, 9), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(RecordedMessages().back().message, (UINT)WM_LBUTTONDBLCLK); // the class has CS_DBLCLKS
    sendMouse(a, QEvent::MouseButtonRelease, QPoint(7, 9), Qt::LeftButton, Qt::NoButton);
}

TEST_F(Mouse, CaptureSendsEveryMouseMessageToTheCapturingWindow)
{
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    sendMouse(b, QEvent::MouseMove, QPoint(10, 10));
    ASSERT_EQ(count(a, WM_MOUSEMOVE), 1);
    EXPECT_EQ(count(b, WM_MOUSEMOVE), 0);
    // b starts at x = 100, so 10 in b becomes 100 + 10 = 110 in a; y is the same for both.
    EXPECT_EQ(RecordedMessages().back().lParam, MAKELPARAM(110, 10)); // in a's client coordinates
    SetCapture(b);
    EXPECT_EQ(count(a, WM_CAPTURECHANGED), 1);
    // The window losing the capture is told which window gains it.
    EXPECT_EQ(RecordedMessages().back().lParam, (LPARAM)b);
    ReleaseCapture();
    EXPECT_EQ(count(b, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A window whose press hands the mouse to another (an album panel starting a placement in the
// editing view): the press captures the mouse for the placer, the placer's release ends it.
HWND g_placer = nullptr;
// Records only the four mouse messages, so that the test can compare the complete sequence.
// Capture changes hands while the press is being handled, hence before the loop takes the
// following message.
LRESULT starterProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_LBUTTONDBLCLK || m == WM_MOUSEMOVE)
        RecordedMessages().push_back({h, m, w, l});
    if (m == WM_LBUTTONDOWN && g_placer) SetCapture(g_placer);
    if (m == WM_LBUTTONUP && h == g_placer && GetCapture() == h) ReleaseCapture();
    return DefWindowProc(h, m, w, l);
}

LPCSTR starterClass()
{
    static bool done = false;
    if (!done) {
        WNDCLASS wc{};
        // Without this style the second press would arrive as another WM_LBUTTONDOWN instead of
        // WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = starterProc;
        wc.lpszClassName = "CaptureStarter";
        RegisterClass(&wc);
        done = true;
    }
    return "CaptureStarter";
}

// Qt's events enter through the top-level window, as the window system gives them, and the
// program's loop takes the messages: all of a click (or a double click) may have come from Qt
// before the loop takes the press. Each message takes its window as it is taken, so the release
// reaches the window the press captured the mouse for, the second press of a double click the
// window under the pointer again, and neither capture nor Qt's grab is left behind.
TEST(MouseCapture, EachMessageGoesWhereTheCaptureStandsWhenTheLoopTakesIt)
{
    HWND top = CreateWindowEx(0, starterClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    HWND panel = CreateWindowEx(0, starterClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, (HMENU)1, nullptr,
                                nullptr);
    HWND view = CreateWindowEx(0, starterClass(), "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top, (HMENU)2,
                               nullptr, nullptr);
    QWindow* window = WidgetOf(top)->windowHandle();
    ASSERT_NE(window, nullptr);
    using E = QEvent::Type;
    // In the double click, the first press goes to the panel and captures for the view, whose
    // release ends the capture. The second press is WM_LBUTTONDBLCLK, for which starterProc sets
    // no capture, so the last release stays with the panel: five Qt events, four messages.
    struct
    {
        const char* what;
        bool posted; // all of Qt's events come before the loop takes one
        std::vector<E> events;
        std::vector<std::pair<HWND*, UINT>> expected;
    } cases[] = {
        {"click, sent", false, {E::MouseButtonPress, E::MouseButtonRelease},
         {{&panel, WM_LBUTTONDOWN}, {&view, WM_LBUTTONUP}}},
        {"click, posted", true, {E::MouseButtonPress, E::MouseButtonRelease},
         {{&panel, WM_LBUTTONDOWN}, {&view, WM_LBUTTONUP}}},
        {"press, move, release, posted", true, {E::MouseButtonPress, E::MouseMove, E::MouseButtonRelease},
         {{&panel, WM_LBUTTONDOWN}, {&view, WM_MOUSEMOVE}, {&view, WM_LBUTTONUP}}},
        // Qt gives the second press as a press and then as a double click.
        {"double click, posted", true,
         {E::MouseButtonPress, E::MouseButtonRelease, E::MouseButtonPress, E::MouseButtonDblClick,
          E::MouseButtonRelease},
         {{&panel, WM_LBUTTONDOWN}, {&view, WM_LBUTTONUP}, {&panel, WM_LBUTTONDBLCLK}, {&panel, WM_LBUTTONUP}}},
    };
    const QPoint at(30, 40); // on the panel
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_placer = view;
        RecordedMessages().clear();
        for (E type : c.events) {
            const bool down = type == E::MouseButtonPress || type == E::MouseButtonDblClick;
            const Qt::MouseButton button = type == E::MouseMove ? Qt::NoButton : Qt::LeftButton;
            auto* e = new QMouseEvent(type, QPointF(at), QPointF(window->mapToGlobal(at)), button,
                                      down || type == E::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // A posted event belongs to Qt's queue, which deletes it, so it must come from the
            // heap; a sent one remains the caller's to delete.
            if (c.posted) {
                QCoreApplication::postEvent(window, e);
            } else {
                QCoreApplication::sendEvent(window, e);
                delete e;
            }
        }
        PumpUntil([&] { return RecordedMessages().size() >= c.expected.size(); });
        // Cleared only after pumping, because starterProc reads it when a message is taken, not
        // when the event is posted.
        g_placer = nullptr;
        std::vector<std::pair<HWND, UINT>> got, want;
        for (const auto& m : RecordedMessages()) got.push_back({m.hwnd, m.message});
        for (const auto& [h, m] : c.expected) want.push_back({*h, m});
        EXPECT_EQ(got, want);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    DestroyWindow(top);
}

TEST_F(Mouse, TrackedWindowsHearOnceWhenTheMouseLeaves)
{
    // Puts the mouse over a first; a request made while it is elsewhere is answered with an
    // immediate leave, as the end of the test shows.
    sendMouse(a, QEvent::MouseMove, QPoint(10, 10));
    TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, a, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&t));
    sendMouse(a, QEvent::MouseMove, QPoint(20, 10));
    PumpFor(5);
    EXPECT_EQ(count(a, WM_MOUSELEAVE), 0);
    sendMouse(b, QEvent::MouseMove, QPoint(5, 10));
    sendMouse(b, QEvent::MouseMove, QPoint(6, 10));
    PumpFor(5);
    EXPECT_EQ(count(a, WM_MOUSELEAVE), 1);
    EXPECT_EQ(count(b, WM_MOUSELEAVE), 0); // b never asked
    // Asked while the mouse is elsewhere: the leave comes at once.
    ASSERT_TRUE(TrackMouseEvent(&t));
    PumpFor(5);
    EXPECT_EQ(count(a, WM_MOUSELEAVE), 2);
    // The structure size of 8 is wrong, so the call must refuse. The temporary array lives until
    // the full expression ends, which keeps the pointer valid during the call.
    EXPECT_FALSE(TrackMouseEvent(std::array<TRACKMOUSEEVENT, 1>{{{8, TME_LEAVE, a, 0}}}.data()));
}

TEST_F(Mouse, KeysBecomeVirtualKeysAndTypedTextComesAsUtf8Bytes)
{
    SetFocus(a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(count(a, WM_SETFOCUS), 1);
    RecordedMessages().clear();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"));
    // Sent to the top-level widget, yet expected at a, because a holds the focus.
    QApplication::sendEvent(WidgetOf(top), &down);
    auto ids = RecordedIds(a);
    ASSERT_EQ(ids, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_CHAR}));
    auto& v = RecordedMessages();
    EXPECT_EQ(v[0].wParam, (WPARAM)VK_OEM_7);
    // "ä" is the two bytes C3 A4 in UTF-8, so one key press gives two WM_CHAR messages, one byte
    // in each.
    EXPECT_EQ(v[1].wParam, 0xC3u);
    EXPECT_EQ(v[2].wParam, 0xA4u);
    // The low word is the repeat count; bit 31 is clear for a press and set for a release.
    EXPECT_EQ(v[0].lParam & 0xFFFF, 1);
    EXPECT_FALSE(v[0].lParam & (1 << 31));

    RecordedMessages().clear();
    QKeyEvent left(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(WidgetOf(top), &left);
    ASSERT_EQ(RecordedIds(a), (std::vector<UINT>{WM_KEYUP}));
    EXPECT_EQ(RecordedMessages()[0].wParam, (WPARAM)VK_LEFT);
    EXPECT_TRUE((DWORD)RecordedMessages()[0].lParam & (1u << 24)); // an extended key
    EXPECT_TRUE((DWORD)RecordedMessages()[0].lParam & (1u << 31));

    SetFocus(b);
    EXPECT_EQ(count(a, WM_KILLFOCUS), 1);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Mouse, AltF4InAChildClosesTheTopLevelWindow)
{
    // The close request is recorded, then the default procedure closes the window.
    SendMessage(a, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(top); }));
    // The record keeps entries by handle, so they can still be counted after the window is gone.
    EXPECT_EQ(count(top, WM_SYSCOMMAND), 1);
    // Gives TearDown a live window to destroy in place of the closed one.
    top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

} // namespace
