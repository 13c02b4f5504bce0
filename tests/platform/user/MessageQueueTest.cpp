/*
 * Checks the message queue and the loop on top of it: the order of sent and posted messages, posts
 * from another thread, filtered peeking, timers, quitting, idle work and pre-translation. Most
 * tests post to a window whose class records each message it gets, pump the queue, and read the
 * record back. That record is shared, so the fixture empties it before each test.
 */
#include "UserTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Keeps this window's messages from WM_USER to WM_APP + 99, which leaves out window management and
// timer messages. The result is a copy, so it has to be fetched again after pumping.
std::vector<LoggedMessage> userMessages(HWND h)
{
    std::vector<LoggedMessage> v;
    for (auto& m : RecordedMessages())
        if (m.hwnd == h && m.message >= WM_USER && m.message < WM_APP + 100) v.push_back(m);
    return v;
}

class Queue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hwnd = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        // Creating the window is itself recorded, so the record is emptied only afterwards.
        RecordedMessages().clear();
    }
    void TearDown() override { DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
};

TEST_F(Queue, SentMessagesRunAtOncePostedOnesAfterTheSenderReturnsInOrder)
{
    // Posted first, yet handled second: the log reads + 2 (sent), then + 1 and + 3 once the queue
    // runs.
    PostMessage(hwnd, WM_USER + 1, 1, 0);
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 2, 2, 0), 0);
    PostMessage(hwnd, WM_APP + 3, 3, 0);
    ASSERT_EQ(userMessages(hwnd).size(), 1u);
    EXPECT_EQ(userMessages(hwnd)[0].message, (UINT)WM_USER + 2);
    ASSERT_TRUE(PumpUntil([&] { return userMessages(hwnd).size() == 3; }));
    auto v = userMessages(hwnd);
    EXPECT_EQ(v[1].message, (UINT)WM_USER + 1);
    EXPECT_EQ(v[2].message, (UINT)WM_APP + 3);
}

TEST_F(Queue, PostsFromAnotherThreadArriveOnTheWindowThreadInOrder)
{
    std::thread worker([h = hwnd] {
        for (int i = 0; i < 200; ++i) PostMessage(h, WM_USER + 10, (WPARAM)i, 0);
    });
    // The thread ends before anything is pumped, so all 200 posts must wait in the queue and lose
    // neither number nor order.
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return userMessages(hwnd).size() == 200; }));
    auto v = userMessages(hwnd);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(v[(size_t)i].wParam, (WPARAM)i);
}

TEST_F(Queue, PeekMessageFiltersAndCanLeaveTheMessage)
{
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_APP + 1, 0, 0);
    MSG m;
    // The filter reaches past the older WM_USER + 1 to the message in its range. PM_NOREMOVE
    // leaves that message in place, so the next call finds it again and only the third finds
    // nothing.
    ASSERT_TRUE(PeekMessage(&m, hwnd, WM_APP, WM_APP + 10, PM_NOREMOVE));
    EXPECT_EQ(m.message, (UINT)WM_APP + 1);
    ASSERT_TRUE(PeekMessage(&m, hwnd, WM_APP, WM_APP + 10, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&m, hwnd, WM_APP, WM_APP + 10, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_USER + 1);
}

TEST_F(Queue, TimersTickByIdUntilKilled)
{
    SetTimer(hwnd, 1, 5, nullptr);
    SetTimer(hwnd, 2, 5, nullptr);
    auto ticks = [&](WPARAM id) {
        int n = 0;
        for (auto& m : RecordedMessages())
            if (m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id) ++n;
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return ticks(1) >= 2 && ticks(2) >= 2; }));
    EXPECT_TRUE(KillTimer(hwnd, 1));
    // The timer is already gone, so a second kill reports failure.
    EXPECT_FALSE(KillTimer(hwnd, 1));
    int one = ticks(1);
    int two = ticks(2);
    // 40 ms is several periods of 5 ms: enough for the second timer to tick again and for a first
    // timer still alive to be noticed.
    PumpFor(40);
    EXPECT_EQ(ticks(1), one);
    EXPECT_GT(ticks(2), two);
    KillTimer(hwnd, 2);

    // Static because the callback is a plain function pointer, and a lambda with captures could
    // not be converted to one.
    static int procTicks = 0;
    // Without a window the system picks the ID, so the returned value is the one to pass to
    // KillTimer.
    UINT_PTR id = SetTimer(nullptr, 0, 5, [](HWND, UINT, UINT_PTR, DWORD) { ++procTicks; });
    ASSERT_TRUE(PumpUntil([] { return procTicks > 0; }));
    KillTimer(nullptr, id);
}

TEST_F(Queue, QuitEndsGetMessage)
{
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostQuitMessage(3);
    MSG m;
    // A message posted before the quit is still delivered. Only then does GetMessage return FALSE,
    // with the exit code 3 in wParam.
    EXPECT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, (UINT)WM_USER + 1);
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 3u);
}

// A thread whose idle work posts a message once, then ends the loop on the next idle run.
class IdleThread : public CWinThread
{
public:
    std::vector<LONG> counts;
    HWND target = nullptr;
    BOOL OnIdle(LONG lCount) override
    {
        counts.push_back(lCount);
        BOOL more = CWinThread::OnIdle(lCount);
        // The first idle round posts a message, which makes the loop start counting from 0 again;
        // the second round then finds posted set and quits.
        if (lCount == 1 && !posted) {
            posted = true;
            PostMessage(target, WM_USER + 9, 0, 0);
        } else if (lCount == 1) {
            PostQuitMessage(0);
        }
        return more;
    }
    // Differs from the quit code 0, which shows that Run returns what ExitInstance gives.
    int ExitInstance() override { return 17; }
    bool posted = false;
};

TEST_F(Queue, RunCallsOnIdleWhileTheQueueIsEmptyAndAgainAfterAMessage)
{
    IdleThread t;
    // The thread object lives on the stack, so it must not delete itself when Run ends.
    t.m_bAutoDelete = FALSE;
    t.target = hwnd;
    EXPECT_EQ(t.Run(), 17);
    // 0, 1 (no more idle work), the message, then 0, 1 again.
    EXPECT_EQ(t.counts, (std::vector<LONG>{0, 1, 0, 1}));
    EXPECT_EQ(userMessages(hwnd).size(), 1u);
}

// Swallows WM_USER + 5 by returning TRUE and lets everything else through.
class Filter : public CWnd
{
public:
    int filtered = 0;
    BOOL PreTranslateMessage(MSG* m) override
    {
        if (m->message == WM_USER + 5) {
            ++filtered;
            return TRUE;
        }
        return FALSE;
    }
};

TEST_F(Queue, PreTranslateWalksFromTheWindowUpItsParents)
{
    Filter parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // The child is made without a CWnd of its own, so the filtering has to come from its parent.
    HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, nullptr, nullptr, nullptr);
    CWinThread t;
    t.m_bAutoDelete = FALSE;
    MSG m{child, WM_USER + 5, 0, 0, 0, {0, 0}, 0};
    EXPECT_TRUE(t.PreTranslateMessage(&m));
    m.message = WM_USER + 6;
    EXPECT_FALSE(t.PreTranslateMessage(&m));
    // One, not two: WM_USER + 6 also passed through the filter but was not taken.
    EXPECT_EQ(parent.filtered, 1);
    parent.DestroyWindow();
}

} // namespace
