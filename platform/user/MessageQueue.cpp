// The thread's message queue over Qt's event loop: sent and posted messages, input taken from Qt
// events, WM_PAINT for invalid windows, timers, and the loops that take messages.
//
// Posted messages sit in our own queue, in order; posting from any thread also posts a Qt event
// that wakes the UI thread. Whoever runs the loop takes them: a GetMessage/PeekMessage loop of the
// program, or, while Qt runs a loop of its own (a modal Qt dialog), the wake event itself.
// Input from Qt goes into the queue while a program loop waits for messages, and straight through
// pre-translation and the window procedure otherwise.
#include "platform/user/WindowInternal.h"

#include "platform/base/Sync.h"
#include "platform/mfc/String.h"

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace {

const QEvent::Type WakeEvent = (QEvent::Type)(QEvent::User + 0x7A1);

std::mutex g_qMutex;
std::deque<MSG> g_queue; // posted messages, queued input, timer ticks
std::deque<MSG> g_chars; // WM_CHAR from TranslateMessage, taken first
bool g_quit = false;
int g_quitCode = 0;
bool g_wakePending = false;
bool g_waiting = false; // a program loop waits in Qt's event processing (UI thread only)
MSG g_current{};        // the message last taken
BOOL (*g_preTranslate)(MSG*) = nullptr;
int g_sendDepth = 0;

std::set<HWND> g_paintSet; // windows that may need WM_PAINT

struct TimerEntry
{
    QTimer* timer = nullptr;
    TIMERPROC proc = nullptr;
    bool pending = false;
};
std::map<std::pair<HWND, UINT_PTR>, TimerEntry> g_timers;
UINT_PTR g_nextThreadTimer = 0x7F00;

std::map<DWORD, std::pair<std::string, bool>> g_typed;
DWORD g_nextTyped = 1;
DWORD g_nextQueuedMouse = 1; // tells the queued mouse entries apart

std::map<std::string, UINT> g_registered;
UINT g_nextRegistered = 0xC000;

class Dispatcher : public QObject
{
public:
    void customEvent(QEvent* e) override;
};
Dispatcher* g_dispatcher = nullptr;
std::once_flag g_dispatcherOnce;

Dispatcher* dispatcher()
{
    std::call_once(g_dispatcherOnce, [] {
        g_dispatcher = new Dispatcher;
        if (QCoreApplication::instance()) g_dispatcher->moveToThread(QCoreApplication::instance()->thread());
    });
    return g_dispatcher;
}

bool onUiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void wake()
{
    {
        std::lock_guard<std::mutex> lock(g_qMutex);
        if (g_wakePending) return;
        g_wakePending = true;
    }
    if (QCoreApplication::instance()) QCoreApplication::postEvent(dispatcher(), new QEvent(WakeEvent));
}

POINT cursorPoint()
{
    if (!QCoreApplication::instance()) return POINT{0, 0};
    QPoint p = QCursor::pos();
    return POINT{p.x(), p.y()};
}

bool matches(const MSG& m, HWND hwnd, UINT lo, UINT hi)
{
    if (hwnd == (HWND)-1) {
        if (m.hwnd) return false;
    } else if (hwnd && m.hwnd != hwnd) {
        return false;
    }
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

void timerTaken(const MSG& m)
{
    if (m.message != WM_TIMER) return;
    auto it = g_timers.find({m.hwnd, (UINT_PTR)m.wParam});
    if (it != g_timers.end()) it->second.pending = false;
}

bool isInputMessage(UINT msg)
{
    return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMOUSEMOVE + 9) || msg == kQueuedMouseInput || msg == kQueuedKeyInput;
}

bool undecided(UINT msg) { return msg == kQueuedMouseInput || msg == kQueuedKeyInput; }

// Takes the next message that passes the filter; false when there is none. Queued mouse and key
// input takes its window when the scan reaches it, in the order the input came: not while input
// the filter leaves comes before it.
bool takeMessage(MSG* out, HWND hwnd, UINT lo, UINT hi, UINT remove, bool withQuit = true)
{
    const bool ui = onUiThread();
    for (int round = 0; round < 100000; ++round) {
        MSG raw{};
        bool decide = false, taken = false;
        {
            std::lock_guard<std::mutex> lock(g_qMutex);
            bool inputLeft = false;
            for (std::deque<MSG>* q : {&g_chars, &g_queue}) {
                for (auto it = q->begin(); it != q->end(); ++it) {
                    if (undecided(it->message)) {
                        if (inputLeft || !ui) {
                            inputLeft = true;
                            continue;
                        }
                        raw = *it;
                        decide = true;
                        break;
                    }
                    if (!matches(*it, hwnd, lo, hi)) {
                        inputLeft = inputLeft || isInputMessage(it->message);
                        continue;
                    }
                    *out = *it;
                    if (remove & PM_REMOVE) q->erase(it);
                    taken = true;
                    break;
                }
                if (decide || taken) break;
            }
            if (!decide && !taken && withQuit && g_quit &&
                (lo == 0 && hi == 0 ? true : (WM_QUIT >= lo && WM_QUIT <= hi))) {
                *out = MSG{nullptr, WM_QUIT, (WPARAM)g_quitCode, 0, ::GetTickCount(), cursorPoint(), 0};
                if (remove & PM_REMOVE) g_quit = false;
                return true;
            }
        }
        if (taken) {
            if (remove & PM_REMOVE) timerTaken(*out);
            return true;
        }
        if (!decide) break;
        // Outside the lock: deciding sends messages (the hit test), which may post.
        MSG decided = raw;
        const bool comes =
            raw.message == kQueuedKeyInput ? DecideQueuedKey(&decided) : DecideQueuedMouse(&decided);
        std::lock_guard<std::mutex> lock(g_qMutex);
        auto it = std::find_if(g_queue.begin(), g_queue.end(), [&](const MSG& m) {
            return m.message == raw.message && m.lPrivate == raw.lPrivate;
        });
        if (it == g_queue.end()) continue; // its window went away meanwhile
        if (comes)
            *it = decided;
        else
            g_queue.erase(it);
    }
    if (lo == 0 && hi == 0 ? true : (WM_PAINT >= lo && WM_PAINT <= hi)) {
        std::vector<HWND> stale;
        for (HWND h : g_paintSet) {
            WindowRecord* w = FindWindowRecord(h);
            if (!w || !NeedsPaint(*w)) {
                stale.push_back(h);
                continue;
            }
            if (hwnd && hwnd != (HWND)-1 && h != hwnd) continue;
            for (HWND s : stale) g_paintSet.erase(s);
            *out = MSG{h, WM_PAINT, 0, 0, ::GetTickCount(), cursorPoint(), 0};
            return true;
        }
        for (HWND s : stale) g_paintSet.erase(s);
    }
    return false;
}

// Lets Qt deliver what it has, with the program's loop marked as waiting.
void processQtEvents(bool block)
{
    if (!QCoreApplication::instance() || !onUiThread()) return;
    bool saved = g_waiting;
    g_waiting = true;
    QCoreApplication::processEvents(block ? QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents
                                          : QEventLoop::AllEvents);
    g_waiting = saved;
    if (g_sendDepth == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void dispatchNow(MSG& m)
{
    if (!RunPreTranslate(&m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

// Runs what is queued while Qt runs a loop of its own.
void drainQueue()
{
    MSG m;
    int guard = 0;
    // WM_QUIT stays for the program's loop, once it runs again.
    while (takeMessage(&m, nullptr, 0, 0, PM_REMOVE, false) && guard++ < 100000) {
        g_current = m;
        if (m.message == WM_PAINT) {
            DispatchMessage(&m);
            // A window that did not validate would be painted forever.
            if (WindowRecord* w = FindWindowRecord(m.hwnd); w && NeedsPaint(*w)) ValidateRect(m.hwnd, nullptr);
            continue;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

void Dispatcher::customEvent(QEvent* e)
{
    if (e->type() != WakeEvent) return;
    {
        std::lock_guard<std::mutex> lock(g_qMutex);
        g_wakePending = false;
    }
    // A program loop that waits below takes the messages itself.
    if (!g_waiting) drainQueue();
}

void post(const MSG& m, bool front = false)
{
    {
        std::lock_guard<std::mutex> lock(g_qMutex);
        if (front)
            g_chars.push_back(m);
        else
            g_queue.push_back(m);
    }
    wake();
}

} // namespace

NotWaitingScope::NotWaitingScope() : saved(g_waiting)
{
    g_waiting = false;
    ++g_sendDepth;
}

NotWaitingScope::~NotWaitingScope()
{
    g_waiting = saved;
    --g_sendDepth;
}

void SetPreTranslateHook(BOOL (*hook)(MSG*)) { g_preTranslate = hook; }
BOOL RunPreTranslate(MSG* m) { return g_preTranslate ? g_preTranslate(m) : FALSE; }
DWORD CurrentMessageTime() { return g_current.time; }

namespace {

std::string windowName(HWND h)
{
    WindowRecord* w = FindWindowRecord(h);
    if (!w) return "window " + std::to_string((uintptr_t)h) + " (gone)";
    return (w->cls ? w->cls->name : std::string("?")) + " " + std::to_string(w->id) + " \"" + w->text.substr(0, 40) +
           "\"";
}

} // namespace

bool MessageQueueQuiet(std::string* why)
{
    {
        std::lock_guard<std::mutex> lock(g_qMutex);
        if (!g_chars.empty() || g_quit) {
            if (why) *why = g_quit ? "the program is quitting" : "typed characters queued";
            return false;
        }
        // A repeating timer's tick is not work waiting.
        for (const MSG& m : g_queue)
            if (m.message != WM_TIMER) {
                if (why) *why = "message " + std::to_string(m.message) + " queued for " + windowName(m.hwnd);
                return false;
            }
    }
    for (HWND h : g_paintSet)
        if (WindowRecord* w = FindWindowRecord(h); w && NeedsPaint(*w)) {
            if (why) *why = "paint pending for " + windowName(h);
            return false;
        }
    // A wake-up still on its way carries only what the checks above saw: a timer's wake-up is no
    // work waiting either.
    return true;
}

bool KeyInputWaiting()
{
    std::lock_guard<std::mutex> lock(g_qMutex);
    return !g_chars.empty() || std::any_of(g_queue.begin(), g_queue.end(), [](const MSG& m) {
        return m.message == kQueuedKeyInput || (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST);
    });
}

void RemoveMessagesOf(HWND hwnd)
{
    {
        std::lock_guard<std::mutex> lock(g_qMutex);
        // Typed keys stay: they go to whichever window has the focus when the loop takes them.
        for (MSG& m : g_queue)
            if (m.message == kQueuedKeyInput && m.hwnd == hwnd) m.hwnd = nullptr;
        for (std::deque<MSG>* q : {&g_chars, &g_queue})
            q->erase(std::remove_if(q->begin(), q->end(), [&](const MSG& m) { return m.hwnd == hwnd; }), q->end());
    }
    g_paintSet.erase(hwnd);
}

DWORD StoreTypedText(const std::string& utf8, bool sys, bool keep)
{
    if (utf8.empty() && !keep) return 0;
    if (g_typed.size() > 256) g_typed.erase(g_typed.begin());
    DWORD key = g_nextTyped++;
    if (g_nextTyped == 0) g_nextTyped = 1;
    g_typed[key] = {utf8, sys};
    return key;
}

bool QueueMouseInput(const MSG& raw)
{
    WindowWidget* ww = WidgetOf(raw.hwnd);
    if (!g_waiting || (ww && ww->nativeChild())) return false;
    std::lock_guard<std::mutex> lock(g_qMutex);
    const auto kind = [](const MSG& m) { return (m.wParam >> 16) & 0xF; };
    const auto button = [](const MSG& m) { return (m.wParam >> 20) & 0xF; };
    // Qt gives the second press of a double click twice, as a press and then as a double click:
    // the press not taken yet becomes the double click, so the window hears one message of it.
    if (kind(raw) == 3)
        for (auto it = g_queue.rbegin(); it != g_queue.rend(); ++it) {
            if (it->message != kQueuedMouseInput) continue;
            if (kind(*it) == 1 && button(*it) == button(raw) && it->hwnd == raw.hwnd) {
                const DWORD id = it->lPrivate, time = it->time;
                *it = raw;
                it->time = time;
                it->lPrivate = id;
                return true;
            }
            break;
        }
    // A move replaces the move before it that has not been taken yet.
    const bool move = kind(raw) == 0;
    if (move && !g_queue.empty()) {
        MSG& last = g_queue.back();
        if (last.message == kQueuedMouseInput && last.hwnd == raw.hwnd && kind(last) == 0) {
            const DWORD id = last.lPrivate;
            last = raw;
            last.time = ::GetTickCount();
            last.lPrivate = id;
            return true;
        }
    }
    g_queue.push_back(raw);
    g_queue.back().time = ::GetTickCount();
    g_queue.back().lPrivate = g_nextQueuedMouse++;
    if (g_nextQueuedMouse == 0) g_nextQueuedMouse = 1;
    return true;
}

bool QueueKeyInput(HWND hwnd, DWORD id, bool onlyBehindOthers)
{
    if (!g_waiting) return false;
    std::lock_guard<std::mutex> lock(g_qMutex);
    // With nothing but timer ticks waiting, the loop would take the key next: it goes through now.
    if (onlyBehindOthers && g_chars.empty() &&
        std::all_of(g_queue.begin(), g_queue.end(), [](const MSG& m) { return m.message == WM_TIMER; }))
        return false;
    g_queue.push_back(MSG{hwnd, kQueuedKeyInput, 0, 0, ::GetTickCount(), cursorPoint(), id});
    return true;
}

void DispatchCharsOf(HWND hwnd)
{
    MSG c;
    while (true) {
        {
            std::lock_guard<std::mutex> lock(g_qMutex);
            if (g_chars.empty() || g_chars.front().hwnd != hwnd) break;
            c = g_chars.front();
            g_chars.pop_front();
        }
        g_current = c;
        if (!RunPreTranslate(&c)) DispatchMessage(&c);
    }
}

void DeliverInputMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD charsKey)
{
    MSG m{hwnd, msg, wParam, lParam, ::GetTickCount(), cursorPoint(), charsKey};
    WindowWidget* ww = WidgetOf(hwnd);
    if (g_waiting && !(ww && ww->nativeChild())) {
        std::lock_guard<std::mutex> lock(g_qMutex);
        if (msg == WM_MOUSEMOVE && !g_queue.empty() && g_queue.back().message == WM_MOUSEMOVE &&
            g_queue.back().hwnd == hwnd)
            g_queue.back() = m;
        else
            g_queue.push_back(m);
        return;
    }
    NotWaitingScope scope;
    g_current = m;
    dispatchNow(m);
    // Characters of a key go right after it.
    MSG c;
    while (true) {
        {
            std::lock_guard<std::mutex> lock(g_qMutex);
            if (g_chars.empty()) break;
            c = g_chars.front();
            g_chars.pop_front();
        }
        g_current = c;
        if (!RunPreTranslate(&c)) DispatchMessage(&c);
    }
}

// ---- sending and posting ---------------------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hwnd)) return 0;
    if (!onUiThread() && QCoreApplication::instance()) {
        // Another thread: run it on the UI thread and wait for the answer.
        LRESULT r = 0;
        QMetaObject::invokeMethod(
            dispatcher(), [&] { r = CallWindowProcOf(hwnd, msg, wParam, lParam); }, Qt::BlockingQueuedConnection);
        return r;
    }
    return CallWindowProcOf(hwnd, msg, wParam, lParam);
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!onUiThread()) return PostMessage(hwnd, msg, wParam, lParam);
    SendMessage(hwnd, msg, wParam, lParam);
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    post(MSG{hwnd, msg, wParam, lParam, ::GetTickCount(), POINT{0, 0}, 0});
    return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT msg, WPARAM wParam, LPARAM lParam)
{
    post(MSG{nullptr, msg, wParam, lParam, ::GetTickCount(), POINT{0, 0}, 0});
    return TRUE;
}

void PostQuitMessage(int code)
{
    {
        std::lock_guard<std::mutex> lock(g_qMutex);
        g_quit = true;
        g_quitCode = code;
    }
    wake();
}

void ProcessQtEventsNow() { processQtEvents(false); }

BOOL PeekMessage(LPMSG m, HWND hwnd, UINT lo, UINT hi, UINT remove)
{
    if (!m) return FALSE;
    processQtEvents(false);
    if (!takeMessage(m, hwnd, lo, hi, remove)) return FALSE;
    if (remove & PM_REMOVE) g_current = *m;
    return TRUE;
}

BOOL GetMessage(LPMSG m, HWND hwnd, UINT lo, UINT hi)
{
    if (!m) return -1;
    while (!takeMessage(m, hwnd, lo, hi, PM_REMOVE)) {
        if (!QCoreApplication::instance() || !onUiThread()) return -1; // nothing could ever come
        processQtEvents(true);
    }
    g_current = *m;
    return m->message != WM_QUIT;
}

BOOL WaitMessage()
{
    MSG m;
    if (!takeMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) processQtEvents(true);
    return TRUE;
}

DWORD GetQueueStatus(UINT)
{
    MSG m;
    return takeMessage(&m, nullptr, 0, 0, PM_NOREMOVE) ? QS_POSTMESSAGE : 0;
}

BOOL TranslateMessage(const MSG* m)
{
    if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN) || !m->lPrivate) return FALSE;
    auto it = g_typed.find(m->lPrivate);
    if (it == g_typed.end()) return FALSE;
    std::string text = it->second.first;
    bool sys = it->second.second;
    g_typed.erase(it);
    if (text.empty()) return FALSE;
    // The system code page is UTF-8: a character of several bytes comes as one WM_CHAR per byte,
    // lead byte first, as characters of a multi-byte code page do.
    std::lock_guard<std::mutex> lock(g_qMutex);
    for (unsigned char ch : text)
        g_chars.push_back(MSG{m->hwnd, (UINT)(sys ? WM_SYSCHAR : WM_CHAR), (WPARAM)ch, m->lParam, m->time, m->pt, 0});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* m)
{
    if (!m) return 0;
    if (m->message == WM_TIMER && m->lParam) {
        auto proc = (TIMERPROC)m->lParam;
        if (m->hwnd && !IsWindow(m->hwnd)) return 0;
        NotWaitingScope scope;
        proc(m->hwnd, WM_TIMER, (UINT_PTR)m->wParam, m->time);
        return 0;
    }
    if (!m->hwnd) return 0;
    if (LRESULT r = 0; DispatchKeyOfControl(m, &r)) return r;
    return CallWindowProcOf(m->hwnd, m->message, m->wParam, m->lParam);
}

BOOL InSendMessage() { return FALSE; }
DWORD GetMessageTime() { return g_current.time; }
DWORD GetMessagePos() { return (DWORD)MAKELONG((WORD)(short)g_current.pt.x, (WORD)(short)g_current.pt.y); }

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name) return 0;
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    std::string key = Utf8ToLower(name);
    auto it = g_registered.find(key);
    if (it != g_registered.end()) return it->second;
    return g_registered[key] = g_nextRegistered++;
}

DWORD GetWindowThreadProcessId(HWND, LPDWORD pid)
{
    if (pid) *pid = (DWORD)getpid();
    return 1;
}

// ---- painting requests --------------------------------------------------------------------------------
void MarkNeedsPaint(HWND hwnd)
{
    g_paintSet.insert(hwnd);
    wake();
}

// ---- timers --------------------------------------------------------------------------------------------
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    if (hwnd && !IsWindow(hwnd)) return 0;
    if (!QCoreApplication::instance()) return 0;
    if (!hwnd) id = g_nextThreadTimer++;
    auto key = std::make_pair(hwnd, id);
    TimerEntry& e = g_timers[key];
    if (!e.timer) {
        e.timer = new QTimer(dispatcher());
        QObject::connect(e.timer, &QTimer::timeout, [key] {
            auto it = g_timers.find(key);
            if (it == g_timers.end() || it->second.pending) return;
            it->second.pending = true;
            post(MSG{key.first, WM_TIMER, (WPARAM)key.second, (LPARAM)it->second.proc, ::GetTickCount(), cursorPoint(),
                     0});
        });
    }
    e.proc = proc;
    e.timer->start((int)std::max<UINT>(ms, 1));
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto it = g_timers.find({hwnd, id});
    if (it == g_timers.end()) return FALSE;
    delete it->second.timer;
    g_timers.erase(it);
    std::lock_guard<std::mutex> lock(g_qMutex);
    g_queue.erase(
        std::remove_if(g_queue.begin(), g_queue.end(),
                       [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; }),
        g_queue.end());
    return TRUE;
}

void KillTimersOf(HWND hwnd)
{
    std::vector<UINT_PTR> ids;
    for (auto& [k, e] : g_timers)
        if (k.first == hwnd) ids.push_back(k.second);
    for (UINT_PTR id : ids) KillTimer(hwnd, id);
}
