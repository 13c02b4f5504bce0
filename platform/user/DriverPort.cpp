/*
 * Lets another process look at the running user interface through a Unix domain socket, with one
 * JSON object per line in each direction. A new connection gets a client entry; its bytes are
 * collected until a line is complete, and serve answers the lines in order. Most requests are
 * answered at once by Answer, which describes windows, items, menus or the focus. An idle request
 * starts an IdleWait instead, and later lines of that client wait until it reports. Socket
 * notifiers and timers of the Qt event loop drive all of it, so the shared maps need no locks.
 */
#include "platform/user/DriverPort.h"

#include "platform/user/Controls.h"
#include "platform/user/Menu.h"
#include "platform/user/StatusBar.h"
#include "platform/user/ToolBar.h"
#include "platform/user/WindowInternal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTreeView>
#include <QWidgetAction>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>

#include <deque>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Qt widgets without a window record of their own (message boxes, file dialogs and their
// children) get handles above every window handle.
constexpr uint64_t kWidgetHandleBase = uint64_t(1) << 40;
std::map<const QObject*, uint64_t> g_widgetHandles;
// Only counts up, so a handle is not given to a second widget after the first has gone.
uint64_t g_nextWidgetHandle = kWidgetHandleBase;

// A widget with a window record answers with its HWND; another gets a number when first asked for
// and keeps it for life, so a client can recognise it in later replies.
uint64_t handleOfWidget(const QWidget* w)
{
    if (!w) return 0;
    if (auto* ww = dynamic_cast<const WindowWidget*>(w)) return (uint64_t)(uintptr_t)ww->hwnd();
    auto it = g_widgetHandles.find(w);
    if (it != g_widgetHandles.end()) return it->second;
    uint64_t h = g_nextWidgetHandle++;
    g_widgetHandles[w] = h;
    // The entry must go with the widget: a new widget could be allocated at the same address and
    // would inherit the old handle.
    QObject::connect(const_cast<QWidget*>(w), &QObject::destroyed, [w] { g_widgetHandles.erase(w); });
    return h;
}

bool isRecordWidget(const QWidget* w) { return dynamic_cast<const WindowWidget*>(w) != nullptr; }

// The key names are parameters so that one entry can hold two rectangles, the outer one (x, y, w,
// h) and the client area (cx, cy, cw, ch).
QJsonObject rectFields(QJsonObject o, const QRect& r, const char* px, const char* py, const char* pw, const char* ph)
{
    o[px] = r.x();
    o[py] = r.y();
    o[pw] = r.width();
    o[ph] = r.height();
    return o;
}

// What a widget shows as its text.
QString widgetText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    // Widgets of other kinds fall back to their window title, which is often empty for a child.
    return w->windowTitle();
}

QJsonObject recordEntry(HWND h)
{
    QJsonObject o;
    WindowRecord* r = FindWindowRecord(h);
    // An empty object stands for "no such window"; windowList leaves it out.
    if (!r) return o;
    o["hwnd"] = (qint64)(uintptr_t)h;
    o["parent"] = (qint64)(uintptr_t)r->parent;
    o["owner"] = (qint64)(uintptr_t)r->owner;
    o["class"] = QString::fromUtf8(r->cls ? r->cls->name.c_str() : "");
    // The ID is reported for child windows; others get 0.
    o["id"] = r->isChild() ? (qint64)r->id : 0;
    QString text = QString::fromUtf8(r->text.c_str());
    // For text fields and combo boxes the text is read from the Qt widget that the user types
    // into, not from the record.
    if (r->widget && r->widget->nativeChild()) {
        QWidget* n = r->widget->nativeChild();
        if (qobject_cast<QLineEdit*>(n) || qobject_cast<QPlainTextEdit*>(n) || qobject_cast<QTextEdit*>(n) ||
            qobject_cast<QComboBox*>(n))
            text = widgetText(n);
    }
    o["text"] = text;
    o["visible"] = IsWindowVisible(h) != FALSE;
    o["enabled"] = IsWindowEnabled(h) != FALSE;
    POINT wo = WindowOriginOnScreen(h);
    POINT co = ClientOriginOnScreen(h);
    o = rectFields(o, QRect(wo.x, wo.y, r->width(), r->height()), "x", "y", "w", "h");
    o = rectFields(o, QRect(co.x, co.y, r->client.right - r->client.left, r->client.bottom - r->client.top), "cx", "cy",
                   "cw", "ch");
    return o;
}

QJsonObject widgetEntry(QWidget* w)
{
    QJsonObject o;
    o["hwnd"] = (qint64)handleOfWidget(w);
    uint64_t parent = 0, owner = 0;
    // A window of its own has an owner and no parent; a widget inside a window has a parent and no
    // owner. The unused one of the two is 0.
    if (w->isWindow()) {
        if (QWidget* p = w->parentWidget()) owner = handleOfWidget(p->window());
    } else {
        parent = handleOfWidget(w->parentWidget());
    }
    o["parent"] = (qint64)parent;
    o["owner"] = (qint64)owner;
    o["class"] = QString::fromUtf8(w->metaObject()->className());
    o["id"] = 0;
    o["text"] = widgetText(w);
    o["visible"] = w->isVisible();
    o["enabled"] = w->isEnabled();
    QPoint at = w->mapToGlobal(QPoint(0, 0));
    // For a window the outer rectangle includes the title bar and borders; for a child it equals
    // the client area.
    QRect frame = w->isWindow() ? w->frameGeometry() : QRect(at, w->size());
    o = rectFields(o, frame, "x", "y", "w", "h");
    o = rectFields(o, QRect(at, w->size()), "cx", "cy", "cw", "ch");
    return o;
}

QJsonArray windowList()
{
    QJsonArray out;
    for (HWND h : AllWindowHandles())
        if (QJsonObject o = recordEntry(h); !o.isEmpty()) out.append(o);
    // Qt's own windows: the top-levels without a record, with every visible widget inside them.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Windows with a record were listed above, and leaving them out here avoids listing them
        // twice.
        if (isRecordWidget(top) || !top->isVisible()) continue;
        out.append(widgetEntry(top));
        for (QWidget* c : top->findChildren<QWidget*>())
            if (c->isVisible() && !isRecordWidget(c)) out.append(widgetEntry(c));
    }
    return out;
}

uint64_t focusHandle()
{
    // Inside a Qt window of its own (a file dialog, a message box) the focus is Qt's widget.
    QWidget* f = QApplication::focusWidget();
    // The test is on the window around the focused widget: inside a window with a record the
    // answer comes from GetFocus, even when Qt's focus is on an inner widget.
    if (f && !isRecordWidget(f->window())) return handleOfWidget(f);
    return (uint64_t)(uintptr_t)GetFocus();
}

uint64_t activeHandle()
{
    QWidget* a = QApplication::activeWindow();
    if (a && !isRecordWidget(a)) return handleOfWidget(a);
    return (uint64_t)(uintptr_t)GetActiveWindow();
}

// ---- items of controls ----------------------------------------------------------------------------
QString plainMenuText(QString t)
{
    // Mnemonics go; a doubled ampersand is one.
    t.replace("&&", QString(QChar(0xE000)));
    // Doubled ampersands were first parked as a private-use character, so this removes only the
    // mnemonic marks. "R&&D &List" becomes "R&D List".
    t.remove('&');
    t.replace(QChar(0xE000), '&');
    int tab = t.indexOf('\t');
    // The part after the tab is the shortcut text and is cut off.
    return tab >= 0 ? t.left(tab) : t;
}

QJsonObject itemEntry(int index, const QString& text, const QRect& screen)
{
    QJsonObject o;
    o["index"] = index;
    o["text"] = text;
    return rectFields(o, screen, "x", "y", "w", "h");
}

QRect onScreen(const QWidget* w, const QRect& r)
{
    // A null rectangle stays null instead of being moved to the widget's corner, so an item
    // without a place on screen reports zeros.
    return r.isNull() ? r : QRect(w->mapToGlobal(r.topLeft()), r.size());
}

// Walks the model depth first and lists the rows in the order a tree shows them. The index is a
// running number over all levels, not the row within the parent: a root with two children open,
// followed by a second root, gives the indexes 0, 1, 2, 3 and the levels 0, 1, 1, 0.
void viewItems(QAbstractItemView* v, QJsonArray& out)
{
    QAbstractItemModel* m = v->model();
    if (!m) return;
    auto* tree = qobject_cast<QTreeView*>(v);
    int index = 0;
    // A std::function because the lambda calls itself for the child rows.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int level) {
        for (int r = 0, n = m->rowCount(parent); r < n; ++r) {
            QModelIndex i = m->index(r, 0, parent);
            QRect rect = v->visualRect(i);
            if (tree && !rect.isNull()) {
                // A report row spans its columns.
                for (int c = 1; c < m->columnCount(parent); ++c) rect |= v->visualRect(m->index(r, c, parent));
            }
            QJsonObject o = itemEntry(index++, i.data(Qt::DisplayRole).toString(), onScreen(v->viewport(), rect));
            o["level"] = level;
            // A view may have no selection model; its rows then count as not selected.
            o["selected"] = v->selectionModel() && v->selectionModel()->isSelected(i);
            QVariant check = i.data(Qt::CheckStateRole);
            o["checked"] = check.isValid() && check.toInt() == Qt::Checked;
            o["enabled"] = (m->flags(i) & Qt::ItemIsEnabled) != 0;
            out.append(o);
            // Rows under a collapsed branch are left out; a client has to expand the branch before
            // it sees them.
            if (tree && tree->isExpanded(i)) walk(i, level + 1);
        }
    };
    walk(QModelIndex(), 0);
}

QJsonArray itemsOf(uint64_t handle)
{
    QJsonArray out;
    HWND h = (HWND)(uintptr_t)handle;
    WindowRecord* r = FindWindowRecord(h);
    if (!r) return out;
    POINT co = ClientOriginOnScreen(h);
    // Tool bars and status bars are found by the type of their window object and listed through
    // its methods; the other controls are read from the native Qt widget or by window messages.
    if (auto* bar = dynamic_cast<CToolBar*>(r->wnd)) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            UINT style = bar->GetButtonStyle(i);
            // Separators are skipped, but the index still counts them, so it stays the button's
            // position in the bar.
            if (style & TBBS_SEPARATOR) continue;
            RECT rc{};
            bar->GetItemRect(i, &rc);
            // The item rectangles are in client coordinates; adding the client origin turns them
            // into screen coordinates.
            QJsonObject o = itemEntry(i, QString::fromUtf8(bar->GetButtonText(i).GetString()),
                                      QRect(co.x + rc.left, co.y + rc.top, rc.right - rc.left, rc.bottom - rc.top));
            o["id"] = (qint64)bar->GetItemID(i);
            o["checked"] = (style & TBBS_CHECKED) != 0;
            o["enabled"] = (style & TBBS_DISABLED) == 0;
            out.append(o);
        }
        return out;
    }
    if (auto* bar = dynamic_cast<CStatusBar*>(r->wnd)) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            RECT rc{};
            bar->GetItemRect(i, &rc);
            QJsonObject o = itemEntry(i, QString::fromUtf8(bar->GetPaneText(i).GetString()),
                                      QRect(co.x + rc.left, co.y + rc.top, rc.right - rc.left, rc.bottom - rc.top));
            o["id"] = (qint64)bar->GetItemID(i);
            out.append(o);
        }
        return out;
    }
    QWidget* n = r->widget ? r->widget->nativeChild() : nullptr;
    if (!n) return out;
    if (auto* combo = qobject_cast<QComboBox*>(n)) {
        QAbstractItemView* list = combo->view();
        // The entries of a combo box have places only while its list is open. A closed one still
        // reports texts and selection, with empty rectangles.
        bool dropped = list && list->isVisible();
        for (int i = 0; i < combo->count(); ++i) {
            QRect rect = dropped ? onScreen(list->viewport(), list->visualRect(combo->model()->index(i, 0))) : QRect();
            QJsonObject o = itemEntry(i, combo->itemText(i), rect);
            o["selected"] = i == combo->currentIndex();
            out.append(o);
        }
        return out;
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(n)) {
        viewItems(v, out);
        return out;
    }
    char cls[32] = {};
    GetClassName(h, cls, sizeof cls);
    // A tab control is asked by messages, as a program would do it. Its labels can carry
    // mnemonics, so they go through plainMenuText.
    if (strcmp(cls, WC_TABCONTROL) == 0) {
        const int count = (int)SendMessage(h, TCM_GETITEMCOUNT, 0, 0), chosen = (int)SendMessage(h, TCM_GETCURSEL, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            TCITEM it{TCIF_TEXT, 0, 0, text, sizeof text, 0, 0};
            SendMessage(h, TCM_GETITEM, (WPARAM)i, (LPARAM)&it);
            RECT rc{};
            SendMessage(h, TCM_GETITEMRECT, (WPARAM)i, (LPARAM)&rc);
            QJsonObject o = itemEntry(i, plainMenuText(QString::fromUtf8(text)),
                                      QRect(co.x + rc.left, co.y + rc.top, rc.right - rc.left, rc.bottom - rc.top));
            o["selected"] = i == chosen;
            o["enabled"] = true;
            out.append(o);
        }
        return out;
    }
    if (auto* header = qobject_cast<QHeaderView*>(n)) {
        for (int i = 0; i < header->count(); ++i) {
            int pos = header->sectionViewportPosition(i), size = header->sectionSize(i);
            QRect rect = header->orientation() == Qt::Horizontal ? QRect(pos, 0, size, header->height())
                                                                 : QRect(0, pos, header->width(), size);
            out.append(itemEntry(
                i, header->model() ? header->model()->headerData(i, header->orientation()).toString() : QString(),
                onScreen(header->viewport(), rect)));
        }
    }
    return out;
}

// The popups on show (QMenu), each with its actions.
QJsonArray menuList()
{
    QJsonArray out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(top);
        if (!menu || !menu->isVisible()) continue;
        QJsonArray items;
        int index = 0;
        for (QAction* a : menu->actions()) {
            // Hidden actions and separators are skipped before the index is raised, so it counts
            // the entries a user can see. In menuBarOf the index is the position in the menu
            // instead, separators included.
            if (a->isSeparator() || !a->isVisible()) continue;
            QJsonObject o = itemEntry(index++, plainMenuText(a->text()), onScreen(menu, menu->actionGeometry(a)));
            o["id"] = (qint64)a->data().toUInt();
            o["enabled"] = a->isEnabled();
            o["checked"] = a->isChecked();
            o["popup"] = a->menu() != nullptr;
            items.append(o);
        }
        out.append(QJsonObject{{"items", items}});
    }
    return out;
}

// A window's menu bar: its items without places (the bar is not drawn by the window system).
QJsonArray menuBarOf(uint64_t handle)
{
    QJsonArray items;
    HMENU m = GetMenu((HWND)(uintptr_t)handle);
    // A window without a menu gives a count of 0 and so an empty list.
    for (int i = 0, n = m ? GetMenuItemCount(m) : 0; i < n; ++i) {
        char text[512] = "";
        GetMenuString(m, (UINT)i, text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(m, (UINT)i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        QJsonObject o = itemEntry(i, plainMenuText(QString::fromUtf8(text)), QRect());
        o["id"] = (qint64)GetMenuItemID(m, i);
        // Grayed and disabled entries both count as not enabled.
        o["enabled"] = !(state & (MF_GRAYED | MF_DISABLED));
        o["checked"] = (state & MF_CHECKED) != 0;
        o["popup"] = GetSubMenu(m, i) != nullptr;
        items.append(o);
    }
    return items;
}

// Compact JSON contains no raw line break, as those in texts are escaped, so the newline added
// here marks the end of the reply.
QByteArray line(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n'; }

// CPU time the calling thread has used, in milliseconds.
qint64 ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits for the program to be quiet: the queue empty but for timer ticks, no paint pending, Qt's
// posted events delivered (a marker posted at the lowest priority came back), and the UI thread
// not held up by work (the check's own timer fires on time, or fires late while the thread used
// no CPU time: on a machine whose cores are all busy the thread waits its turn, which is no work
// of the program's).
class IdleWait : public QObject
{
public:
    // Calls done once: with true after quietMs without a busy tick, or with false and the reasons
    // when timeoutMs runs out first. The object then deletes itself; if its parent is destroyed
    // earlier, done is not called.
    IdleWait(int quietMs, int timeoutMs, std::function<void(bool, const std::string&)> done)
        : m_quiet(quietMs), m_timeout(timeoutMs), m_done(std::move(done))
    {
        m_total.start();
        m_since.start();
        m_last.start();
        m_timer.setInterval(kTick);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
        postMarker();
    }

protected:
    void customEvent(QEvent* e) override
    {
        if (e->type() == kMarker) m_markerBack = true;
    }

private:
    static constexpr int kTick = 10;
    static constexpr QEvent::Type kMarker = QEvent::Type(QEvent::User + 0x7A3);

    void postMarker()
    {
        m_markerBack = false;
        // Qt delivers posted events by priority, so the marker returns only after the pending
        // events of higher priority have been delivered.
        QCoreApplication::postEvent(this, new QEvent(kMarker), Qt::LowEventPriority - 100);
    }

    void tick()
    {
        const qint64 cpu = ThreadCpuMs();
        const qint64 late = m_last.restart();
        // Both conditions must hold: more than 40 ms since the last tick and more than 20 ms of
        // CPU time in that span. A tick after 55 ms with 30 ms of CPU time is work; the same gap
        // with 5 ms is a thread that was not given a core.
        const bool heldUp = late > 4 * kTick && cpu - m_cpu > 2 * kTick;
        std::string why;
        if (heldUp)
            why = "the UI thread at work (" + std::to_string(cpu - m_cpu) + " ms of CPU time in " +
                  std::to_string(late) + " ms)";
        else if (!m_markerBack)
            why = "Qt's posted events not yet delivered";
        // The message queue is asked only when no reason was found yet, and it then fills in the
        // reason itself.
        const bool busy = !why.empty() || !MessageQueueQuiet(&why);
        m_cpu = cpu;
        // A new marker is posted only when the last one is back, so at most one is under way.
        if (m_markerBack) postMarker();
        if (busy) {
            // One busy tick starts the quiet period over.
            m_since.restart();
            // The same reason on successive busy ticks raises a counter instead of adding an
            // entry, and only the last eight entries are kept. The report thus stays short however
            // long the wait was.
            if (m_why.empty() || m_why.back().first != why) m_why.emplace_back(why, 0);
            ++m_why.back().second;
            if (m_why.size() > 8) m_why.pop_front();
        }
        // Checked before the timeout, so a tick on which both are due still reports idle.
        if (!busy && m_since.elapsed() >= m_quiet) return finish(true);
        if (m_total.elapsed() >= m_timeout) return finish(false);
    }

    void finish(bool idle)
    {
        m_timer.stop();
        // The callback is moved out and called last. deleteLater is used because this code runs
        // inside a signal of the object's own timer.
        auto done = std::move(m_done);
        deleteLater();
        std::string why;
        for (const auto& [what, ticks] : m_why)
            why += (why.empty() ? "" : "; ") + what + " (" + std::to_string(ticks) + ")";
        if (done) done(idle, idle ? std::string() : why);
    }

    int m_quiet, m_timeout;
    std::function<void(bool, const std::string&)> m_done;
    std::deque<std::pair<std::string, int>> m_why; // what last kept the program busy, and for how many ticks
    QTimer m_timer;
    QElapsedTimer m_total, m_since, m_last;
    // Starts at the CPU time of the construction, so the first tick does not count the work done
    // before the wait.
    qint64 m_cpu = ThreadCpuMs();
    bool m_markerBack = false;
};

} // namespace

// Everything that exists while the port is listening. Destroying it closes the connections,
// removes the socket file and, through life, cancels the waits whose callbacks point back to it.
struct CDriverPort::Impl
{
    struct Client
    {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        // Bytes received but not yet served; it may hold several lines and an unfinished one at
        // the end.
        std::string in;
        bool waiting = false; // an idle request is in progress; later lines wait for it
    };

    std::string path;
    int listenFd = -1;
    QSocketNotifier* listenNotifier = nullptr;
    std::map<int, std::unique_ptr<Client>> clients;
    QObject life; // owns the idle waits and ends the callbacks still due when the port closes

    ~Impl()
    {
        for (auto& [fd, c] : clients) {
            // The notifier goes before its descriptor is closed, since it must not watch a closed
            // one.
            delete c->notifier;
            ::close(fd);
        }
        delete listenNotifier;
        if (listenFd >= 0) {
            ::close(listenFd);
            ::unlink(path.c_str());
        }
    }

    void accept()
    {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        // The listening socket does not block, so a connection that has vanished in the meantime
        // ends here without harm.
        if (fd < 0) return;
        // A reader that stops reading does not hold the program for long.
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        auto c = std::make_unique<Client>();
        c->fd = fd;
        c->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        // The callback keeps the descriptor and not the client, and readFrom looks it up again, so
        // it holds no pointer that drop could leave dangling.
        QObject::connect(c->notifier, &QSocketNotifier::activated, [this, fd] { readFrom(fd); });
        clients[fd] = std::move(c);
    }

    void drop(int fd)
    {
        auto it = clients.find(fd);
        if (it == clients.end()) return;
        // Disabled at once, so it does not fire for the closed descriptor, but deleted later: drop
        // may be running inside this notifier's own signal.
        it->second->notifier->setEnabled(false);
        it->second->notifier->deleteLater();
        ::close(fd);
        clients.erase(it);
    }

    void readFrom(int fd)
    {
        auto it = clients.find(fd);
        if (it == clients.end()) return;
        char buf[4096];
        // Reads until the socket is empty and only then serves the complete lines. An interrupted
        // call is simply repeated.
        for (;;) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                it->second->in.append(buf, (size_t)n);
                // A client that piles up more than 1 MiB (1 << 20 bytes) of unserved input is
                // disconnected. Lines held back during an idle wait count too.
                if (it->second->in.size() > (1u << 20)) return drop(fd);
                continue;
            }
            // The end of the stream drops the client at once, so a client must keep its sending
            // side open until it has its replies.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return drop(fd);
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        }
        serve(fd);
    }

    void send(int fd, const std::string& reply)
    {
        // The socket is non-blocking for reading; the reply goes out whole.
        int flags = fcntl(fd, F_GETFL);
        // Blocking mode is also what makes the send timeout set in accept take effect. The old
        // flags come back below, as readFrom depends on non-blocking reads.
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        size_t off = 0;
        while (off < reply.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
            // would end the program.
            ssize_t n = ::send(fd, reply.data() + off, reply.size() - off, MSG_NOSIGNAL);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                break;
            }
            off += (size_t)n;
        }
        fcntl(fd, F_SETFL, flags);
    }

    void serve(int fd)
    {
        for (;;) {
            // Looked up again for each line, and left while an idle wait is running. This keeps
            // the replies in the order of the requests.
            auto it = clients.find(fd);
            if (it == clients.end() || it->second->waiting) return;
            Client& c = *it->second;
            size_t nl = c.in.find('\n');
            // An unfinished line stays in the buffer until more bytes arrive.
            if (nl == std::string::npos) return;
            std::string request = c.in.substr(0, nl);
            c.in.erase(0, nl + 1);
            QJsonObject q = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
            // Handled here and not in Answer, because the reply comes only when the wait has
            // finished.
            if (q.value("op").toString() == "idle") {
                c.waiting = true;
                // Without values the wait asks for 300 ms of quiet within 60 seconds; negative
                // values count as 0.
                int quiet = std::max(0, q.value("quiet").toInt(300));
                int timeout = std::max(0, q.value("timeout").toInt(60000));
                auto* wait = new IdleWait(quiet, timeout, [this, fd](bool idle, const std::string& why) {
                    // The client may have disconnected during the wait, so it is looked up again
                    // before the reply.
                    auto it = clients.find(fd);
                    if (it == clients.end()) return;
                    QJsonObject r;
                    r["idle"] = idle;
                    if (!idle) r["busy"] = QString::fromStdString(why);
                    send(fd, line(r).toStdString());
                    // Cleared before serve is scheduled, as serve returns at once for a waiting
                    // client. The lines held back are then taken up in a later turn of the event
                    // loop, bound to life so that a closed port cancels it.
                    it->second->waiting = false;
                    // Requests that came in meanwhile.
                    QTimer::singleShot(0, &life, [this, fd] { serve(fd); });
                });
                wait->setParent(&life);
                return;
            }
            send(fd, Answer(request));
        }
    }
};

bool CDriverPort::Listen(const std::string& path)
{
    Close();
    sockaddr_un addr{};
    // The path must leave one byte of sun_path for the terminating zero, hence the refusal at
    // equal length too.
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    addr.sun_family = AF_UNIX;
    // The address was zeroed, so the copied path is terminated. A socket file left from an earlier
    // run is then removed, because bind fails on an existing name.
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    ::unlink(path.c_str());
    // The mask makes bind create the file for the owner alone, with no moment in between when
    // others could open it. It applies to the whole process, so it is put back right after.
    mode_t old = ::umask(0077);
    bool ok = ::bind(fd, (sockaddr*)&addr, sizeof addr) == 0;
    ::umask(old);
    if (!ok || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        // The file is removed only if bind created it.
        if (ok) ::unlink(path.c_str());
        return false;
    }
    m_impl = std::make_unique<Impl>();
    m_impl->path = path;
    m_impl->listenFd = fd;
    m_impl->listenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    Impl* impl = m_impl.get();
    QObject::connect(impl->listenNotifier, &QSocketNotifier::activated, [impl] { impl->accept(); });
    return true;
}

// Does nothing when the port is not open, which lets Listen call it every time.
void CDriverPort::Close() { m_impl.reset(); }

CDriverPort::CDriverPort() = default;
// Defined here, where Impl is a complete type, as the unique_ptr needs it to delete the object.
CDriverPort::~CDriverPort() = default;

// Null when the variable is unset or empty, or when the socket cannot be set up; the program then
// runs without a port.
std::unique_ptr<CDriverPort> CDriverPort::StartFromEnvironment()
{
    const char* path = std::getenv("ORVIK_DRIVER");
    if (!path || !*path) return nullptr;
    auto port = std::make_unique<CDriverPort>();
    if (!port->Listen(path)) return nullptr;
    // An exit that skips the unwinding still takes the socket away.
    static std::string s_path;
    // Static because a handler for atexit cannot capture. The string is constructed before the
    // handler is registered, so it is still alive when the handler runs.
    s_path = path;
    std::atexit([] { ::unlink(s_path.c_str()); });
    return port;
}

// Answers one request without needing a connection. A line that is not a JSON object yields an
// empty one and so the "unknown op" reply, and so does "idle", which serve handles itself.
std::string CDriverPort::Answer(const std::string& requestLine)
{
    QJsonObject q = QJsonDocument::fromJson(QByteArray::fromStdString(requestLine)).object();
    QString op = q.value("op").toString();
    QJsonObject r;
    if (op == "windows") {
        r["windows"] = windowList();
    } else if (op == "items") {
        r["items"] = itemsOf((uint64_t)q.value("hwnd").toInteger());
    } else if (op == "menus") {
        QJsonArray menus = menuList();
        // With a window handle in the request, that window's menu bar follows the open popups,
        // marked with "bar" to tell it apart.
        if (q.contains("hwnd"))
            menus.append(QJsonObject{{"items", menuBarOf((uint64_t)q.value("hwnd").toInteger())}, {"bar", true}});
        r["menus"] = menus;
    } else if (op == "focus") {
        r["focus"] = (qint64)focusHandle();
        r["active"] = (qint64)activeHandle();
    } else {
        r["error"] = QStringLiteral("unknown op");
    }
    return line(r).toStdString();
}
