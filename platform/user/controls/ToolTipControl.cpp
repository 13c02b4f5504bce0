// Tooltips: tools by window or by rectangle, texts given, from resources or asked for with
// TTN_GETDISPINFO; shown after the initial delay when the relayed mouse rests on a tool.
// Date and time pickers on QDateTimeEdit.
#include "platform/user/controls/ControlInternal.h"
#include "platform/user/Resource.h"

#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QToolTip>

namespace {

// Both timers run on the tooltip's own window and are told apart in WM_TIMER by these ids: one
// waits before showing, the other limits how long the tip stays.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;

// The text is held apart from info, whose lpszText still has the caller's pointer, which may not
// last, or a resource id. With callback set the text is empty and the owner is asked whenever it
// is needed.
struct Tool
{
    TOOLINFO info{};
    std::string text;
    bool callback = false;
};

// The mouse over a tool window, relayed to its tooltip at the point of the event itself.
class ToolWatcher : public QObject
{
public:
    // Being a child of the watched object, the watcher is deleted together with it.
    ToolWatcher(QObject* target, HWND tip, HWND tool) : QObject(target), m_tip(tip), m_tool(tool)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A press takes the tip away, as with an owner that relays its messages.
        const UINT message = e->type() == QEvent::MouseMove           ? WM_MOUSEMOVE
                             : e->type() == QEvent::MouseButtonPress ? WM_LBUTTONDOWN
                                                                      : 0;
        // The tooltip may be destroyed before the window it watches, so its handle is checked for
        // each event. Returning false on every path leaves the event to its normal receiver.
        if (!message || !IsWindow(m_tip)) return false;
        const QPoint g = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        POINT pt{g.x(), g.y()};
        // The event may come from the window's widget or from its native child, whose local
        // coordinates can differ. Going through the screen position gives client coordinates of
        // the tool window in both cases.
        ScreenToClient(m_tool, &pt);
        MSG m{m_tool, message, 0, MAKELPARAM(pt.x, pt.y), 0, POINT{g.x(), g.y()}, 0};
        SendMessage(m_tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
        return false;
    }

private:
    HWND m_tip, m_tool;
};

class ToolTipControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;
    // QToolTip is shared by the whole application, so a tip still showing would outlast this
    // control.
    ~ToolTipControl() override { hideTip(); }

    // A tool is known by the pair of owner window and id; the id alone may occur under several
    // windows. Gives -1 when there is none.
    int find(HWND hwnd, UINT_PTR id) const
    {
        for (size_t i = 0; i < m_tools.size(); ++i)
            if (m_tools[i].info.hwnd == hwnd && m_tools[i].info.uId == id) return (int)i;
        return -1;
    }

    void storeText(Tool& t, const TOOLINFO& ti)
    {
        // This must be tested before the pointer is used: LPSTR_TEXTCALLBACK is a marker value and
        // not the address of a string.
        t.callback = ti.lpszText == LPSTR_TEXTCALLBACK;
        if (t.callback)
            t.text.clear();
        else if (ti.lpszText && IS_INTRESOURCE(ti.lpszText)) {
            char buf[512];
            // A small integer in place of a pointer names a string resource. If it cannot be
            // loaded the text is empty, and showTip() then shows nothing.
            t.text = LoadString(ti.hinst, (UINT)(UINT_PTR)ti.lpszText, buf, sizeof buf) ? buf : "";
        } else {
            t.text = ti.lpszText ? ti.lpszText : "";
        }
    }

    // The tool under a point of the relayed window.
    int toolAt(HWND hwnd, POINT pt) const
    {
        // The first match in the order of adding wins where tools overlap. With TTF_IDISHWND the
        // id is the tool's window and its rectangle is ignored; the others need both the window
        // and the rectangle to fit.
        for (size_t i = 0; i < m_tools.size(); ++i) {
            const TOOLINFO& ti = m_tools[i].info;
            if (ti.uFlags & TTF_IDISHWND) {
                if ((HWND)ti.uId == hwnd) return (int)i;
                continue;
            }
            if (ti.hwnd == hwnd && PtInRect(&ti.rect, pt)) return (int)i;
        }
        return -1;
    }

    QString textOf(int i)
    {
        Tool& t = m_tools[(size_t)i];
        if (!t.callback) return QtText(t.text.c_str());
        NMTTDISPINFO di{};
        di.hdr.hwndFrom = m_hwnd;
        di.hdr.idFrom = t.info.uId;
        di.hdr.code = TTN_GETDISPINFO;
        di.uFlags = t.info.uFlags;
        di.lParam = t.info.lParam;
        // The owner is asked synchronously and may answer in three ways: by filling szText, by a
        // resource id or by a string pointer.
        SendMessage(t.info.hwnd, WM_NOTIFY, (WPARAM)t.info.uId, (LPARAM)&di);
        // Null must be dealt with first, because it would also pass IS_INTRESOURCE as id 0.
        if (!di.lpszText) return QtText(di.szText);
        if (IS_INTRESOURCE(di.lpszText)) {
            char buf[512];
            return LoadString(di.hinst, (UINT)(UINT_PTR)di.lpszText, buf, sizeof buf) ? QtText(buf) : QString();
        }
        return QtText(di.lpszText);
    }

    void showTip()
    {
        // Window timers repeat until killed; this makes the show timer fire once for each wait.
        KillTimer(m_hwnd, kShowTimer);
        if (m_current < 0 || !m_active) return;
        QString text = textOf(m_current);
        if (text.isEmpty()) return;
        // The ampersands mark mnemonics in texts shared with menus and buttons; TTS_NOPREFIX keeps
        // them.
        if (!(style() & TTS_NOPREFIX)) text.remove(QChar('&'));
        // Rich text makes QToolTip break lines at the given width. The text is escaped first so
        // that characters such as < are shown as written, and pre-wrap keeps its own line breaks.
        if (m_maxWidth > 0)
            text = "<p style='white-space:pre-wrap; max-width:" + QString::number(m_maxWidth) + "px'>" +
                   text.toHtmlEscaped() + "</p>";
        POINT pt;
        GetCursorPos(&pt);
        // Kept so that TTM_TRACKPOSITION can move the tip without asking the owner for the text
        // again.
        m_shownText = text;
        QToolTip::showText(QPoint(pt.x, pt.y + 20), text);
        m_shown = true;
        NMHDR h{m_hwnd, m_tools[(size_t)m_current].info.uId, TTN_SHOW};
        SendMessage(m_tools[(size_t)m_current].info.hwnd, WM_NOTIFY, (WPARAM)h.idFrom, (LPARAM)&h);
        // Setting a timer whose id is already running restarts it, so showing the tip anew gives
        // it the full time again.
        SetTimer(m_hwnd, kPopTimer, (UINT)m_autoPop, nullptr);
    }

    void hideTip()
    {
        KillTimer(m_hwnd, kShowTimer);
        KillTimer(m_hwnd, kPopTimer);
        if (!m_shown) return;
        // Cleared before the owner hears of it, so a call back into hideTip() from its TTN_POP
        // handler ends above. m_current is kept: after a timeout or a press, the tip stays away
        // until the mouse has left the tool.
        m_shown = false;
        QToolTip::hideText();
        if (m_current >= 0 && m_current < (int)m_tools.size()) {
            NMHDR h{m_hwnd, m_tools[(size_t)m_current].info.uId, TTN_POP};
            SendMessage(m_tools[(size_t)m_current].info.hwnd, WM_NOTIFY, (WPARAM)h.idFrom, (LPARAM)&h);
        }
    }

    void relay(const MSG& m)
    {
        if (!m_active) return;
        switch (m.message) {
        case WM_MOUSEMOVE: {
            POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            int t = toolAt(m.hwnd, pt);
            // Moving within one tool changes nothing, so the delay counts from entering the tool
            // and is not started again by each move.
            if (t == m_current) return;
            // The old tip must go before m_current changes, because hideTip() sends TTN_POP to the
            // owner of the tool that m_current names.
            hideTip();
            m_current = t;
            if (t >= 0) SetTimer(m_hwnd, kShowTimer, (UINT)m_initial, nullptr);
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MOUSELEAVE:
            hideTip();
            // Forgetting the tool lets the tip come again when the mouse returns to the same one.
            if (m.message == WM_MOUSELEAVE) m_current = -1;
            break;
        default: break;
        }
    }

    // TTF_SUBCLASS: the tool window's mouse reaches the tooltip without the owner's relaying.
    void watch(HWND tool)
    {
        WindowWidget* w = WidgetOf(tool);
        if (!w) return;
        HWND me = m_hwnd;
        // One watcher per window and tooltip, however many tools the window has: a watcher per
        // tool would put every event of the window through all of them.
        const QString tag = QStringLiteral("tooltip-watch-%1").arg(quintptr(me));
        // The tag holds the tooltip's handle, so several tooltips can watch one window. The search
        // stays with direct children, as a watcher on the native child must not count as one on
        // the window itself.
        auto hook = [me, tool, &tag](QObject* o) {
            if (o->findChild<QObject*>(tag, Qt::FindDirectChildrenOnly)) return;
            (new ToolWatcher(o, me, tool))->setObjectName(tag);
        };
        hook(w);
        // Qt delivers mouse events to the child under the pointer first, so the native child needs
        // a watcher of its own.
        if (w->nativeChild()) hook(w->nativeChild());
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case TTM_ADDTOOL: {
            auto* ti = (TOOLINFO*)lParam;
            if (!ti) return FALSE;
            Tool t;
            t.info = *ti;
            storeText(t, *ti);
            // With TTF_IDISHWND the window to watch is the one in uId; otherwise it is the owner
            // that holds the rectangle.
            if (ti->uFlags & TTF_SUBCLASS) watch((ti->uFlags & TTF_IDISHWND) ? (HWND)ti->uId : ti->hwnd);
            m_tools.push_back(t);
            return TRUE;
        }
        case TTM_DELTOOL: {
            auto* ti = (TOOLINFO*)lParam;
            int i = ti ? find(ti->hwnd, ti->uId) : -1;
            if (i < 0) return 0;
            // The tip is taken down before the erase, while the index still names its tool.
            // Deleting an earlier tool shifts the index: with 3 current, removing 1 leaves 2.
            if (i == m_current) {
                hideTip();
                m_current = -1;
            } else if (i < m_current) {
                --m_current;
            }
            m_tools.erase(m_tools.begin() + i);
            return 0;
        }
        case TTM_NEWTOOLRECT: {
            auto* ti = (TOOLINFO*)lParam;
            int i = ti ? find(ti->hwnd, ti->uId) : -1;
            if (i >= 0) m_tools[(size_t)i].info.rect = ti->rect;
            return 0;
        }
        case TTM_GETTOOLINFO:
        case TTM_GETCURRENTTOOL: {
            auto* ti = (TOOLINFO*)lParam;
            int i = msg == TTM_GETCURRENTTOOL ? (m_shown ? m_current : -1) : ti ? find(ti->hwnd, ti->uId) : -1;
            if (i < 0) return FALSE;
            if (ti) {
                // The caller's buffer pointer would be lost when the whole structure is copied
                // over, so it is saved and put back. A null pointer means no text is wanted.
                char* keep = ti->lpszText;
                *ti = m_tools[(size_t)i].info;
                ti->lpszText = keep;
                if (keep && !m_tools[(size_t)i].callback) CopyOut(m_tools[(size_t)i].text, keep, 80);
            }
            return TRUE;
        }
        case TTM_SETTOOLINFO: {
            auto* ti = (TOOLINFO*)lParam;
            int i = ti ? find(ti->hwnd, ti->uId) : -1;
            if (i < 0) return 0;
            m_tools[(size_t)i].info = *ti;
            // Goes with the line above: the text and the callback flag must follow the new
            // lpszText.
            storeText(m_tools[(size_t)i], *ti);
            return 0;
        }
        case TTM_UPDATETIPTEXT: {
            auto* ti = (TOOLINFO*)lParam;
            int i = ti ? find(ti->hwnd, ti->uId) : -1;
            if (i < 0) return 0;
            storeText(m_tools[(size_t)i], *ti);
            // Showing again fetches the new text and restarts the time limit.
            if (m_shown && i == m_current) showTip();
            return 0;
        }
        case TTM_GETTEXT: {
            auto* ti = (TOOLINFO*)lParam;
            int i = ti ? find(ti->hwnd, ti->uId) : -1;
            if (i < 0 || !ti->lpszText) return 0;
            // Using textOf() means callback tools are asked for their text here as well. A wParam
            // of 0 stands for a buffer of 80.
            CopyOut(Utf8Of(textOf(i)), ti->lpszText, wParam ? (int)wParam : 80);
            return 0;
        }
        case TTM_GETTOOLCOUNT: return (LRESULT)m_tools.size();
        case TTM_ENUMTOOLS: {
            auto* ti = (TOOLINFO*)lParam;
            if (wParam >= m_tools.size() || !ti) return FALSE;
            *ti = m_tools[wParam].info;
            return TRUE;
        }
        case TTM_HITTEST: {
            auto* hi = (TTHITTESTINFO*)lParam;
            if (!hi) return FALSE;
            int i = toolAt(hi->hwnd, hi->pt);
            if (i < 0) return FALSE;
            hi->ti = m_tools[(size_t)i].info;
            return TRUE;
        }
        case TTM_ACTIVATE:
            m_active = wParam != 0;
            // The tools stay registered; relay() and showTip() do nothing until the tooltip is
            // active again.
            if (!m_active) hideTip();
            return 0;
        case TTM_RELAYEVENT:
            if (lParam) relay(*(const MSG*)lParam);
            return 0;
        case TTM_SETMAXTIPWIDTH: {
            int old = m_maxWidth;
            m_maxWidth = (int)lParam;
            return old;
        }
        case TTM_GETMAXTIPWIDTH: return m_maxWidth;
        case TTM_SETDELAYTIME: {
            // Read as a signed 16-bit number, so a low word of 0xFFFF is -1 and brings the default
            // back.
            int v = (short)LOWORD(lParam);
            switch (wParam) {
            case TTDT_INITIAL: m_initial = v < 0 ? 500 : v; break;
            case TTDT_AUTOPOP: m_autoPop = v < 0 ? 5000 : v; break;
            case TTDT_AUTOMATIC:
                m_initial = v < 0 ? 500 : v;
                // The showing time is ten times the initial delay: 300 gives 300 and 3000, and the
                // defaults of 500 and 5000 keep the same ratio.
                m_autoPop = v < 0 ? 5000 : v * 10;
                break;
            default: break;
            }
            return 0;
        }
        case TTM_GETDELAYTIME: return wParam == TTDT_AUTOPOP ? m_autoPop : m_initial;
        case TTM_POP: hideTip(); return 0;
        case TTM_UPDATE:
            if (m_shown) showTip();
            return 0;
        case TTM_TRACKACTIVATE: {
            auto* ti = (TOOLINFO*)lParam;
            int i = ti ? find(ti->hwnd, ti->uId) : -1;
            // Tracking names the tool itself and shows it at once, without the delay or a look at
            // the mouse's place over the tools.
            if (wParam && i >= 0) {
                m_current = i;
                showTip();
            } else {
                hideTip();
            }
            return 0;
        }
        case TTM_TRACKPOSITION:
            if (m_shown) QToolTip::showText(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), m_shownText);
            return 0;
        case TTM_SETTIPBKCOLOR:
        case TTM_SETTIPTEXTCOLOR: return 0;
        case TTM_WINDOWFROMPOINT: return (LRESULT)WindowFromPoint(*(POINT*)lParam);
        case WM_TIMER:
            if (wParam == kShowTimer)
                showTip();
            else if (wParam == kPopTimer)
                hideTip();
            return 0;
        // The visible tip is QToolTip's, so a request to show this window is answered here and not
        // passed to the base.
        case WM_SHOWWINDOW: return 0;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

    int shownTool() const { return m_shown ? m_current : -1; }

private:
    std::vector<Tool> m_tools;
    // The tool the mouse is on, or the one being tracked, even while no tip shows; m_shown tells
    // the two states apart. It is -1 for none.
    int m_current = -1;
    bool m_active = true;
    bool m_shown = false;
    int m_maxWidth = -1;
    int m_initial = 500;
    int m_autoPop = 5000;
    QString m_shownText;
};

// ---- date and time pickers ------------------------------------------------------------------------------------
QDateTime fromSystemTime(const SYSTEMTIME& st)
{
    // A date or time that does not exist, such as 30 February, gives an invalid QDateTime, which
    // the caller has to check. The weekday field is not read.
    return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

SYSTEMTIME toSystemTime(const QDateTime& d)
{
    SYSTEMTIME st{};
    st.wYear = (WORD)d.date().year();
    st.wMonth = (WORD)d.date().month();
    st.wDay = (WORD)d.date().day();
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0 to Saturday as 6; the remainder
    // turns 7 into 0 and leaves the rest.
    st.wDayOfWeek = (WORD)(d.date().dayOfWeek() % 7);
    st.wHour = (WORD)d.time().hour();
    st.wMinute = (WORD)d.time().minute();
    st.wSecond = (WORD)d.time().second();
    st.wMilliseconds = (WORD)d.time().msec();
    return st;
}

// The QDateTimeEdit holds the value; messages read and set it there, and its change signal becomes
// DTN_DATETIMECHANGE for the owner. The state without a date is kept beside it in m_none, as the
// editor has none.
class DateTimeControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    void create(const CREATESTRUCT&) override
    {
        auto* e = new QDateTimeEdit(QDateTime::currentDateTime());
        DWORD st = style();
        // DTS_TIMEFORMAT consists of more than one bit and shares one with DTS_UPDOWN, so the full
        // value must be compared; a plain test for non-zero would take an up-down date picker for
        // a time picker.
        bool time = (st & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
        e->setDisplayFormat(time ? "HH:mm:ss" : (st & DTS_LONGDATEFORMAT) ? "dddd, d. MMMM yyyy" : "dd.MM.yyyy");
        e->setCalendarPopup(!time && !(st & DTS_UPDOWN));
        QObject::connect(e, &QDateTimeEdit::dateTimeChanged, [this](const QDateTime& d) {
            // The signal comes for changes made by the program as well as by the user; while
            // m_quiet is set, the owner is not told.
            if (m_quiet) return;
            NMDATETIMECHANGE nm{};
            nm.dwFlags = GDT_VALID;
            nm.st = toSystemTime(d);
            notify(DTN_DATETIMECHANGE, &nm.nmhdr);
        });
        e->setFocusPolicy(Qt::StrongFocus);
        setNative(e);
    }

    QDateTimeEdit* edit() const { return qobject_cast<QDateTimeEdit*>(m_native.data()); }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        QDateTimeEdit* e = edit();
        if (!e) return ControlImpl::proc(msg, wParam, lParam);
        switch (msg) {
        case DTM_GETSYSTEMTIME:
            if (m_none) return GDT_NONE;
            if (lParam) *(SYSTEMTIME*)lParam = toSystemTime(e->dateTime());
            return GDT_VALID;
        case DTM_SETSYSTEMTIME: {
            Quiet q(this);
            if (wParam == GDT_NONE) {
                // The empty state is refused unless the style allows it. The editor's date stays
                // as it was underneath.
                if (!(style() & DTS_SHOWNONE)) return FALSE;
                m_none = true;
                return TRUE;
            }
            if (!lParam) return FALSE;
            QDateTime d = fromSystemTime(*(const SYSTEMTIME*)lParam);
            // Checked before anything is changed, so a refused value leaves both the date and the
            // empty state alone.
            if (!d.isValid()) return FALSE;
            m_none = false;
            e->setDateTime(d);
            return TRUE;
        }
        case DTM_SETRANGE: {
            auto* r = (const SYSTEMTIME*)lParam;
            if (!r) return FALSE;
            // The parameter points to two entries, the minimum and then the maximum; an entry
            // whose flag is missing is not read.
            if (wParam & GDTR_MIN) e->setMinimumDateTime(fromSystemTime(r[0]));
            if (wParam & GDTR_MAX) e->setMaximumDateTime(fromSystemTime(r[1]));
            return TRUE;
        }
        case DTM_GETRANGE: {
            auto* r = (SYSTEMTIME*)lParam;
            if (!r) return 0;
            r[0] = toSystemTime(e->minimumDateTime());
            r[1] = toSystemTime(e->maximumDateTime());
            // Both flags are reported even if no range was set, since the editor has built-in
            // limits of its own.
            return GDTR_MIN | GDTR_MAX;
        }
        case DTM_SETFORMAT: {
            // The picture strings mostly agree: d, dd, M, MM, MMM, yy, yyyy, H, HH, mm, ss; 'text'.
            QString f = lParam ? QtText((const char*)lParam) : QString("dd.MM.yyyy");
            // Windows writes the morning or afternoon marker as tt, Qt as AP: "hh:mm tt" becomes
            // "hh:mm AP".
            f.replace("tt", "AP");
            e->setDisplayFormat(f);
            return TRUE;
        }
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

    // Arrows and typed characters belong to the editor's fields, so a dialog must not use them for
    // moving between controls.
    UINT dlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

private:
    bool m_none = false;
};

} // namespace

void RegisterToolTipClass()
{
    RegisterControlClass(TOOLTIPS_CLASS, &ControlWndProc<ToolTipControl>, CS_SAVEBITS, nullptr);
}

void RegisterDateTimeClass()
{
    RegisterControlClass(DATETIMEPICK_CLASS, &ControlWndProc<DateTimeControl>, CS_DBLCLKS, nullptr);
}
