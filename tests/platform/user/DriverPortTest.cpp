// The driver port over its socket: the window list in screen coordinates, idle after posted work,
// the items of list views.
#include "UserTestSupport.h"

#include "platform/user/DriverPort.h"
#include "platform/user/ListCtrl.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The test is the port's client in the same process. Replies come only while the message queue
// runs, so a test must go through ask rather than read the socket itself.
class Port : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(port.Listen(path));
        // Non-blocking, so that recv in ask returns -1 when nothing has arrived and PumpUntil gets
        // its turn to run the queue; a blocking read would hold up the thread.
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        // A connection to a listening Unix socket completes once it is in the backlog, so the
        // queue need not run here.
        ASSERT_EQ(::connect(fd, (sockaddr*)&addr, sizeof addr), 0);
    }
    // Runs even when an assertion in SetUp failed; fd may then still be -1, and close merely
    // returns an error.
    void TearDown() override
    {
        ::close(fd);
        port.Close();
    }
    // Sends a request and runs the queue until the reply line is there.
    QJsonObject ask(const QJsonObject& q, int ms = 5000)
    {
        QByteArray line = QJsonDocument(q).toJson(QJsonDocument::Compact) + '\n';
        // MSG_NOSIGNAL turns a broken connection into a failed expectation instead of a SIGPIPE
        // that ends the whole test program.
        EXPECT_EQ(::send(fd, line.constData(), line.size(), MSG_NOSIGNAL), line.size());
        std::string in;
        // The buffer starts empty on each call, so only one request may be outstanding: two reply
        // lines read together would not parse as one object.
        PumpUntil(
            [&] {
                char buf[65536];
                ssize_t n;
                while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) in.append(buf, (size_t)n);
                return in.find('\n') != std::string::npos;
            },
            ms);
        // After a timeout the text is empty or cut short and parses to an empty object, so a
        // missing reply shows up as missing fields.
        return QJsonDocument::fromJson(QByteArray::fromStdString(in)).object();
    }
    QJsonObject windowEntry(HWND h)
    {
        // Asks anew on each call, so the entry shows the window's present state. An empty object
        // means that the window is not in the list.
        for (const QJsonValue& v : ask({{"op", "windows"}}).value("windows").toArray())
            if ((uintptr_t)v.toObject().value("hwnd").toInteger() == (uintptr_t)h) return v.toObject();
        return {};
    }

    // Declared first because path is made from it; members are destroyed in reverse, so the port
    // goes before its directory.
    TempDir tmp{"orvik-driverport"};
    std::string path = tmp.File("port.sock");
    CDriverPort port;
    int fd = -1;
};

TEST_F(Port, ListsWindowsWithClassIdTextAndScreenRects)
{
    struct stat st
    {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits; what is left lets only the socket's owner read or write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    HWND top = CreateWindowEx(0, RecorderClass(), "Oben", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 120, 200, 150,
                              nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control's id, here 42.
    HWND child = CreateWindowEx(0, "Button", "Weiter", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 20, 60, 25, top,
                                (HMENU)42, nullptr, nullptr);
    POINT origin{0, 0};
    // The child's position counts from the parent's client area, so its expected screen x is
    // origin.x + 10, not 100 + 10.
    ClientToScreen(top, &origin);
    QJsonObject t = windowEntry(top), c = windowEntry(child);
    ASSERT_FALSE(t.isEmpty());
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(t.value("class").toString(), "Recorder");
    EXPECT_EQ(t.value("text").toString(), "Oben");
    EXPECT_EQ(t.value("x").toInt(), 100);
    EXPECT_EQ(t.value("w").toInt(), 200);
    EXPECT_EQ(t.value("cx").toInt(), origin.x);
    EXPECT_GT(t.value("cx").toInt(), 100); // the border lies outside the client area
    EXPECT_EQ(c.value("class").toString(), "Button");
    EXPECT_EQ(c.value("id").toInt(), 42);
    EXPECT_EQ(c.value("text").toString(), "Weiter");
    EXPECT_EQ((uintptr_t)c.value("parent").toInteger(), (uintptr_t)top);
    EXPECT_EQ(c.value("x").toInt(), origin.x + 10);
    EXPECT_EQ(c.value("y").toInt(), origin.y + 20);
    EXPECT_EQ(c.value("h").toInt(), 25);
    EXPECT_TRUE(c.value("visible").toBool());
    EXPECT_FALSE(c.value("enabled").toBool());

    ShowWindow(top, SW_HIDE);
    // The child keeps its own visible style; it counts as hidden because its parent is.
    EXPECT_FALSE(windowEntry(child).value("visible").toBool());
    DestroyWindow(top);
    EXPECT_TRUE(windowEntry(child).isEmpty());
    EXPECT_TRUE(ask({{"op", "nonsense"}}).contains("error"));
}

TEST_F(Port, IdleComesAfterPostedWorkIsDone)
{
    HWND w = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // Drops what creating the window recorded, so that the list below holds the posted message
    // alone.
    RecordedMessages().clear();
    PostMessage(w, WM_USER + 7, 0, 0);
    // The wait's own timeout of 3000 is below the 5000 ask allows, so a port that never gets idle
    // can still answer.
    QJsonObject r = ask({{"op", "idle"}, {"quiet", 50}, {"timeout", 3000}});
    EXPECT_TRUE(r.value("idle").toBool());
    EXPECT_EQ(RecordedIds(w), (std::vector<UINT>{WM_USER + 7}));
    // A request sent while the idle wait runs is answered after it, in order.
    QJsonObject f = ask({{"op", "focus"}});
    EXPECT_TRUE(f.contains("focus"));
    // A timer's tick is no work waiting, not even while its wake-up is on the way.
    PostMessage(w, WM_TIMER, 1, 0);
    // Nothing has run the queue since the line above, so the posted WM_TIMER is still waiting when
    // this is asked.
    EXPECT_TRUE(MessageQueueQuiet());
    SetTimer(w, 1, 10, nullptr);
    // A quiet time of 300 with a tick every 10 leaves room for about 30 ticks; more than 10 are
    // demanded below, which allows for a slow machine.
    r = ask({{"op", "idle"}, {"quiet", 300}, {"timeout", 3000}}, 8000);
    EXPECT_TRUE(r.value("idle").toBool()) << r.value("busy").toString().toStdString();
    const std::vector<UINT> ids = RecordedIds(w);
    EXPECT_GT(std::count(ids.begin(), ids.end(), UINT(WM_TIMER)), 10);
    KillTimer(w, 1);
    DestroyWindow(w);
}

TEST_F(Port, ItemsOfAListViewWithTextsSelectionAndScreenRects)
{
    RecordingOwner o;
    CListCtrl list;
    list.Attach(o.create(WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS, 8, 10, 10, 300, 200));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    // The two columns are 120 and 80 wide, which gives the 200 that each row must at least span.
    list.InsertColumn(1, "Größe", LVCFMT_RIGHT, 80);
    for (const char* n : {"Vorlage 1", "Grüße", "Vorlage 3"}) list.InsertItem(list.GetItemCount(), n);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ShowWindow(o.hwnd(), SW_SHOW);
    QJsonObject w = windowEntry(list.m_hWnd);
    QJsonArray items = ask({{"op", "items"}, {"hwnd", (qint64)(uintptr_t)list.m_hWnd}}).value("items").toArray();
    ASSERT_EQ(items.size(), 3);
    int lastY = -1;
    for (int i = 0; i < 3; ++i) {
        QJsonObject it = items[i].toObject();
        EXPECT_EQ(it.value("index").toInt(), i);
        EXPECT_EQ(it.value("selected").toBool(), i == 1);
        // Rows lie below each other inside the control, across both columns.
        EXPECT_GT(it.value("y").toInt(), lastY);
        lastY = it.value("y").toInt();
        EXPECT_GE(it.value("x").toInt(), w.value("x").toInt());
        EXPECT_LE(it.value("y").toInt() + it.value("h").toInt(), w.value("y").toInt() + w.value("h").toInt());
        EXPECT_GE(it.value("w").toInt(), 200);
    }
    EXPECT_EQ(items[1].toObject().value("text").toString(), QString::fromUtf8("Grüße"));
    EXPECT_TRUE(ask({{"op", "items"}, {"hwnd", 12345}}).value("items").toArray().isEmpty());
    // Gives up the handle before list goes out of scope, since the window was created through the
    // owner.
    list.Detach();
}

} // namespace
