// Controls over a range: scroll bars and sliders (WM_HSCROLL/WM_VSCROLL to the owner), progress
// bars, and up-down buttons (UDN_DELTAPOS, then the scroll message; the buddy shows the number).
#include "platform/user/controls/ControlInternal.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

#include <unordered_map>

namespace {

// ---- the window's own scroll bars ------------------------------------------------------------------------
struct BarPair
{
    // Indexed directly by SB_HORZ (0) and SB_VERT (1), so a caller must rule out other bar numbers
    // first. Both start as range 0..100, no page, position 0.
    SCROLLINFO bar[2]{{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0}, {sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0}};
};
// Holds the scroll state for the SB_HORZ and SB_VERT bars of plain windows; a scroll-bar control
// keeps its own in m_info. Looking a window up with operator[] creates its default pair on first
// use, so reading before any set gives 0..100 at 0.
std::unordered_map<HWND, BarPair>& windowBars()
{
    static std::unordered_map<HWND, BarPair> m;
    return m;
}

// The last reachable position leaves one whole page in view: range 0..100 with page 11 gives 100 -
// 10 = 90. A page larger than the range would put that limit below nMin, so the inner max lifts it
// back and the position stays at nMin.
int clampPos(const SCROLLINFO& si, int pos)
{
    int hi = si.nMax - (si.nPage ? (int)si.nPage - 1 : 0);
    return std::max(si.nMin, std::min(pos, std::max(si.nMin, hi)));
}

void applyInfo(SCROLLINFO& into, const SCROLLINFO& from)
{
    if (from.fMask & SIF_RANGE) {
        into.nMin = from.nMin;
        into.nMax = from.nMax;
    }
    if (from.fMask & SIF_PAGE) into.nPage = from.nPage;
    if (from.fMask & SIF_POS) into.nPos = from.nPos;
    // The clamp runs whatever the mask says, because a new range or page alone can strand the old
    // position. At 90 in 0..100, setting a page of 21 lowers the limit to 80 and the position with
    // it.
    into.nPos = clampPos(into, into.nPos);
}

// The mask read here is the one in out: the caller says which fields it wants, and the others keep
// what the caller had in them.
void copyInfo(SCROLLINFO& out, const SCROLLINFO& from)
{
    if (out.fMask & SIF_RANGE) {
        out.nMin = from.nMin;
        out.nMax = from.nMax;
    }
    if (out.fMask & SIF_PAGE) out.nPage = from.nPage;
    if (out.fMask & SIF_POS) out.nPos = from.nPos;
    if (out.fMask & SIF_TRACKPOS) out.nTrackPos = from.nTrackPos;
}

// ---- scroll-bar controls ----------------------------------------------------------------------------------
class ScrollBarControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    void create(const CREATESTRUCT&) override
    {
        auto* s = new QScrollBar((style() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        // The same range m_info starts with, so the widget and the stored state agree before the
        // first message arrives.
        s->setRange(0, 100);
        // actionTriggered comes from user actions, not from setValue or setRange, so what sync
        // does to the bar does not come back through this connection.
        QObject::connect(s, &QAbstractSlider::actionTriggered, [this](int action) { scrolled(action); });
        QObject::connect(s, &QAbstractSlider::sliderReleased,
                         [this] { send(SB_THUMBPOSITION, bar()->sliderPosition()); });
        setNative(s);
    }

    bool takesWheel() const override { return true; }
    QScrollBar* bar() const { return qobject_cast<QScrollBar*>(m_native.data()); }

    void send(int code, int pos)
    {
        if (m_quiet) return;
        // The message has just 16 bits for the position: 70000 arrives as 4464. Storing the full
        // value before sending lets the owner fetch it with SIF_TRACKPOS while it handles the
        // message.
        m_info.nTrackPos = pos;
        UINT msg = (style() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(parent(), msg, MAKEWPARAM((WORD)code, (WORD)pos), (LPARAM)m_hwnd);
        // A drag is still going on after SB_THUMBTRACK, so the end mark waits for the release.
        // Line, page and end jumps are complete in one message and are closed at once.
        if (code != SB_THUMBTRACK) SendMessage(parent(), msg, MAKEWPARAM(SB_ENDSCROLL, 0), (LPARAM)m_hwnd);
    }

    void scrolled(int action)
    {
        QScrollBar* s = bar();
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        // Actions with no scroll code leave here, so the -1 in code is never sent.
        default: return;
        }
        // The owner moves the bar, as on the desktop; Qt's own step is taken back.
        int pos = s->sliderPosition();
        // Qt emits actionTriggered before it turns the slider position into the value, so
        // resetting the position here cancels the step. If the owner sets a new position during
        // send, sync puts that in the slider, and it is what Qt takes over afterwards.
        s->setSliderPosition(m_info.nPos);
        send(code, code == SB_THUMBTRACK ? pos : m_info.nPos);
    }

    // Copies m_info to the Qt bar, never the other way. Every message that changes m_info must end
    // with this call, or the bar keeps showing the old state.
    void sync()
    {
        QScrollBar* s = bar();
        if (!s) return;
        Quiet q(this);
        int page = (int)m_info.nPage;
        // Qt's maximum is the last position the slider can reach, not the end of the content, so
        // the page is taken off just as in clampPos. With 0..100 and page 11 the Qt range is
        // 0..90.
        s->setRange(m_info.nMin, std::max(m_info.nMin, m_info.nMax - (page ? page - 1 : 0)));
        // A page of 0 means none was set; 10 then keeps a click in the trough moving by something.
        s->setPageStep(page ? page : 10);
        s->setValue(m_info.nPos);
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case SBM_SETPOS: {
            int old = m_info.nPos;
            m_info.nPos = clampPos(m_info, (int)wParam);
            sync();
            return old;
        }
        case SBM_GETPOS: return m_info.nPos;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            int old = m_info.nPos;
            m_info.nMin = (int)wParam;
            m_info.nMax = (int)lParam;
            // Clamped before sync, so that m_info and the Qt bar end up at the same place when the
            // new range excludes the old position.
            m_info.nPos = clampPos(m_info, m_info.nPos);
            sync();
            return old;
        }
        case SBM_GETRANGE:
            if (wParam) *(int*)wParam = m_info.nMin;
            if (lParam) *(int*)lParam = m_info.nMax;
            return 0;
        case SBM_SETSCROLLINFO:
            // lParam must point to a filled SCROLLINFO. SetScrollInfo turns a null pointer away
            // before it sends this; a direct sender has to see to it.
            applyInfo(m_info, *(SCROLLINFO*)lParam);
            sync();
            return m_info.nPos;
        case SBM_GETSCROLLINFO: copyInfo(*(SCROLLINFO*)lParam, m_info); return TRUE;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

private:
    // The state the messages read and write; the Qt bar is a display of it. nPos is kept within
    // clampPos's limits by each message that sets it or the range.
    SCROLLINFO m_info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
};

// ---- sliders --------------------------------------------------------------------------------------------------
class TrackBarControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    void create(const CREATESTRUCT&) override
    {
        auto* s = new QSlider((style() & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        s->setRange(0, 100);
        s->setPageStep(20);
        s->setSingleStep(1);
        DWORD st = style();
        // Ticks need TBS_AUTOTICKS and no TBS_NOTICKS. TBS_BOTH is tested ahead of TBS_TOP, so it
        // wins if both are set.
        if (!(st & TBS_NOTICKS) && (st & TBS_AUTOTICKS))
            s->setTickPosition((st & TBS_BOTH)  ? QSlider::TicksBothSides
                               : (st & TBS_TOP) ? QSlider::TicksAbove
                                                : QSlider::TicksBelow);
        QObject::connect(s, &QAbstractSlider::actionTriggered, [this](int action) { acted(action); });
        // A finished drag reports its final place first and the end of tracking second; the steps
        // in acted close with TB_ENDTRACK too.
        QObject::connect(s, &QAbstractSlider::sliderReleased, [this] {
            send(TB_THUMBPOSITION, slider()->sliderPosition());
            send(TB_ENDTRACK, slider()->sliderPosition());
        });
        s->setFocusPolicy(Qt::StrongFocus);
        setNative(s);
    }

    QSlider* slider() const { return qobject_cast<QSlider*>(m_native.data()); }

    void send(int code, int pos)
    {
        if (m_quiet) return;
        UINT msg = (style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        // Just the two thumb codes carry a position. For the others the high word is 0, and the
        // owner has to ask with TBM_GETPOS.
        WORD hi = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? (WORD)pos : 0;
        SendMessage(parent(), msg, MAKEWPARAM((WORD)code, hi), (LPARAM)m_hwnd);
    }

    void acted(int action)
    {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = TB_THUMBTRACK; break;
        default: return;
        }
        // The slider is already at the new place while its owner hears of it.
        send(code, slider()->sliderPosition());
        // A drag sends TB_THUMBTRACK many times and gets its TB_ENDTRACK from the sliderReleased
        // handler, so it is left out here.
        if (code != TB_THUMBTRACK) send(TB_ENDTRACK, slider()->sliderPosition());
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        QSlider* s = slider();
        if (!s) return ControlImpl::proc(msg, wParam, lParam);
        Quiet q(this);
        switch (msg) {
        // Answers with sliderPosition, not value: while acted is telling the owner, Qt has moved
        // the position but not yet the value. After a page step from 40 to 60, value would still
        // say 40.
        case TBM_GETPOS: return s->sliderPosition();
        case TBM_SETPOS: s->setValue((int)lParam); return 0;
        case TBM_GETRANGEMIN: return s->minimum();
        case TBM_GETRANGEMAX: return s->maximum();
        // Minimum in the low word, maximum in the high word, both signed. Without the casts to
        // short, a minimum of -50 would be read as 65486.
        case TBM_SETRANGE: s->setRange((short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
        case TBM_SETRANGEMIN: s->setMinimum((int)lParam); return 0;
        case TBM_SETRANGEMAX: s->setMaximum((int)lParam); return 0;
        case TBM_SETPAGESIZE: {
            int old = s->pageStep();
            s->setPageStep((int)lParam);
            return old;
        }
        case TBM_GETPAGESIZE: return s->pageStep();
        case TBM_SETLINESIZE: {
            int old = s->singleStep();
            s->setSingleStep((int)lParam);
            return old;
        }
        case TBM_GETLINESIZE: return s->singleStep();
        case TBM_SETTICFREQ: s->setTickInterval((int)wParam); return 0;
        case TBM_SETTIC:
        case TBM_CLEARTICS:
        case TBM_SETSEL:
        case TBM_SETSELSTART:
        case TBM_SETSELEND: return TRUE;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

    bool takesWheel() const override { return true; }
    // Claims the arrow keys for the slider; otherwise a dialog would use them to move the focus
    // between controls.
    UINT dlgCode() const override { return DLGC_WANTARROWS; }
};

// ---- progress bars -------------------------------------------------------------------------------------------
class ProgressControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    void create(const CREATESTRUCT&) override
    {
        auto* p = new QProgressBar;
        p->setOrientation((style() & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        p->setTextVisible(false);
        p->setRange(0, 100);
        p->setValue(0);
        setNative(p);
    }

    QProgressBar* bar() const { return qobject_cast<QProgressBar*>(m_native.data()); }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        QProgressBar* p = bar();
        if (!p) return ControlImpl::proc(msg, wParam, lParam);
        // Clamps first because QProgressBar ignores a setValue outside its range, which would
        // leave the bar behind m_pos. If m_hi is below m_lo the outer max gives m_lo. Returns the
        // position before the change, which several messages pass on as their result.
        auto setPos = [&](int v) {
            int old = m_pos;
            m_pos = std::max(m_lo, std::min(v, m_hi));
            p->setValue(m_pos);
            return old;
        };
        switch (msg) {
        case PBM_SETRANGE:
        case PBM_SETRANGE32: {
            LRESULT old = MAKELONG((WORD)m_lo, (WORD)m_hi);
            // The short form packs both bounds as unsigned words, 0 to 65535, in lParam. The
            // 32-bit form has the low bound in wParam and the high one in lParam.
            m_lo = msg == PBM_SETRANGE ? (int)LOWORD(lParam) : (int)wParam;
            m_hi = msg == PBM_SETRANGE ? (int)HIWORD(lParam) : (int)lParam;
            p->setRange(m_lo, std::max(m_lo, m_hi));
            // Must follow setRange, since the widget checks values against its current range. It
            // also restores the shown value if Qt reset it because the new range left it out.
            setPos(m_pos);
            return old;
        }
        case PBM_GETRANGE:
            if (lParam) {
                ((PBRANGE*)lParam)->iLow = m_lo;
                ((PBRANGE*)lParam)->iHigh = m_hi;
            }
            // wParam chooses which bound is returned; the structure, when given, receives both.
            return wParam ? m_lo : m_hi;
        case PBM_SETPOS: return setPos((int)wParam);
        case PBM_GETPOS: return m_pos;
        case PBM_DELTAPOS: return setPos(m_pos + (int)wParam);
        case PBM_SETSTEP: {
            int old = m_step;
            m_step = (int)wParam;
            return old;
        }
        case PBM_STEPIT: {
            // Stepping past the end starts again at the beginning.
            int next = m_pos + m_step;
            // In 0..100 with step 10, 95 goes to 105 and so to 5, while 90 goes to 100 and stays
            // there until the next step. A negative step does not wrap: setPos stops it at m_lo.
            if (next > m_hi) next = m_lo + (next - m_hi);
            int old = m_pos;
            setPos(next);
            return old;
        }
        case PBM_SETBARCOLOR:
        case PBM_SETBKCOLOR: {
            // Works on a copy of the palette, since changing the copy has no effect on the widget
            // until setPalette hands it back.
            QPalette pal = p->palette();
            pal.setColor(msg == PBM_SETBARCOLOR ? QPalette::Highlight : QPalette::Base, QtColor((COLORREF)lParam));
            p->setPalette(pal);
            return (LRESULT)CLR_DEFAULT;
        }
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

private:
    int m_lo = 0, m_hi = 100, m_pos = 0, m_step = 10;
};

// ---- up-down buttons ------------------------------------------------------------------------------------------
// Drawn through the drawing layer: two arrow buttons; the one pressed repeats while held.
class UpDownControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    bool horizontal() const { return style() & UDS_HORZ; }

    // Unlike the other controls here, this one makes no Qt widget: paint draws it and proc handles
    // the mouse itself.
    void create(const CREATESTRUCT&) override
    {
        if (style() & UDS_AUTOBUDDY) {
            // The buddy is the sibling made just before this control (handles only grow).
            HWND prev = nullptr;
            // Looks for the largest handle below this control's own, whatever the z-order. With
            // siblings 0x10, 0x14 and 0x20 and this one at 0x18, the buddy is 0x14.
            for (HWND h = GetWindow(parent(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
                if ((uintptr_t)h < (uintptr_t)m_hwnd && (!prev || (uintptr_t)h > (uintptr_t)prev)) prev = h;
            if (prev) setBuddy(prev);
        }
    }

    void setBuddy(HWND b)
    {
        m_buddy = b;
        if (!b) return;
        DWORD st = style();
        if (st & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
            // Sits on the buddy's side, as high as the buddy; the buddy gives up the room.
            RECT br, me;
            GetWindowRect(b, &br);
            GetWindowRect(m_hwnd, &me);
            HWND p = parent();
            // GetWindowRect gives screen coordinates, but SetWindowPos places a child in its
            // parent's client coordinates. The two points of the rectangle are converted together.
            MapWindowPoints(nullptr, p, (LPPOINT)&br, 2);
            int w = me.right - me.left;
            // A control created without a width still gets a usable strip beside the buddy.
            if (w <= 0) w = 16;
            if (st & UDS_ALIGNRIGHT) {
                // With the buddy at 100..200 and w = 16, the buddy shrinks to 100..184 and the
                // arrows take 184..200. UDS_ALIGNRIGHT wins if both sides are asked for.
                SetWindowPos(b, nullptr, br.left, br.top, br.right - br.left - w, br.bottom - br.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
                SetWindowPos(m_hwnd, nullptr, br.right - w, br.top, w, br.bottom - br.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                SetWindowPos(b, nullptr, br.left + w, br.top, br.right - br.left - w, br.bottom - br.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
                SetWindowPos(m_hwnd, nullptr, br.left, br.top, w, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        // The buddy keeps its text: it shows the position only when the position changes.
    }

    // Gives the number the user may have typed into the buddy, or m_pos when there is no buddy, no
    // UDS_SETBUDDYINT or no readable number. It does not apply the range; step does that itself.
    int fromBuddy()
    {
        if (!m_buddy || !(style() & UDS_SETBUDDYINT)) return m_pos;
        char buf[64];
        GetWindowText(m_buddy, buf, sizeof buf);
        std::string s;
        for (const char* p = buf; *p; ++p)
            if (*p != '.' && *p != ' ') s += *p; // thousands separators
        char* end = nullptr;
        // In base 16 strtol accepts the 0x prefix that showInBuddy writes, so the text can be read
        // back.
        long v = strtol(s.c_str(), &end, m_base == 16 ? 16 : 10);
        // The whole text has to be a number: empty text and "12a" both fall back to m_pos, while
        // "1.234" has lost its point above and gives 1234.
        if (end == s.c_str() || *end) return m_pos;
        return (int)v;
    }

    // Leaves the UDS_SETBUDDYINT test to its callers. What it writes must stay readable for
    // fromBuddy, so a change of format has to be made in both.
    void showInBuddy()
    {
        if (!m_buddy) return;
        char buf[32];
        if (m_base == 16)
            snprintf(buf, sizeof buf, "0x%04X", (unsigned)m_pos);
        else
            snprintf(buf, sizeof buf, "%d", m_pos);
        std::string s = buf;
        if (m_base != 16 && !(style() & UDS_NOTHOUSANDS)) {
            // Thousands grouped with the German point.
            size_t start = s[0] == '-' ? 1 : 0;
            // Goes from right to left so that an insertion does not shift the places still to
            // come: 1234567 becomes 1234.567, then 1.234.567. Stopping above start keeps -123 from
            // turning into -.123.
            for (int i = (int)s.size() - 3; i > (int)start; i -= 3) s.insert((size_t)i, ".");
        }
        SetWindowText(m_buddy, s.c_str());
    }

    // One step as the user makes it: the owner may change or refuse it.
    void step(int direction)
    {
        int lo = std::min(m_lo, m_hi), hi = std::max(m_lo, m_hi);
        // Starts from the buddy's text, so a number typed since the last step counts. The bounds
        // may be given in reverse, hence lo and hi are sorted first.
        m_pos = std::max(lo, std::min(fromBuddy(), hi));
        // The up arrow moves towards the upper bound as given (which may be below the lower one).
        int delta = (m_hi >= m_lo ? 1 : -1) * direction;
        NMUPDOWN nm{};
        nm.iPos = m_pos;
        nm.iDelta = delta;
        // A nonzero answer refuses the step, and no scroll message follows. Otherwise iDelta is
        // read back from nm, so the owner can turn a step of 1 into one of 5.
        if (notify(UDN_DELTAPOS, &nm.hdr)) return;
        int next = m_pos + nm.iDelta;
        // At 100 in 0..100, one step up gives 101, which becomes 0 with UDS_WRAP and 100 without.
        // Wrapping jumps exactly to the other bound, whatever the size of the overshoot.
        if (next > hi) next = (style() & UDS_WRAP) ? lo : hi;
        if (next < lo) next = (style() & UDS_WRAP) ? hi : lo;
        if (next != m_pos) {
            m_pos = next;
            if (style() & UDS_SETBUDDYINT) showInBuddy();
        }
        // Sent even if the position stayed the same, for example when a step was stopped at a
        // bound.
        SendMessage(parent(), horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (WORD)m_pos),
                    (LPARAM)m_hwnd);
    }

    // Returns 1 for the up or right arrow and -1 for down or left. The same numbers serve as
    // m_pressed and as step's direction, and the split at half the client area has to match the
    // one in paint.
    int partAt(LPARAM lParam) const
    {
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        if (horizontal()) return GET_X_LPARAM(lParam) >= rc.right / 2 ? 1 : -1;
        return GET_Y_LPARAM(lParam) < rc.bottom / 2 ? 1 : -1;
    }

    void paint()
    {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as drawn; without the BeginPaint and EndPaint pair
        // WM_PAINT would keep coming.
        HDC hdc = BeginPaint(m_hwnd, &ps);
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        RECT a = rc, b = rc;
        bool enabled = IsWindowEnabled(m_hwnd);
        UINT dis = enabled ? 0 : DFCS_INACTIVE;
        if (horizontal()) {
            a.right = b.left = rc.right / 2;
            DrawFrameControl(hdc, &a, DFC_SCROLL, DFCS_SCROLLLEFT | dis | (m_pressed == -1 ? DFCS_PUSHED : 0));
            DrawFrameControl(hdc, &b, DFC_SCROLL, DFCS_SCROLLRIGHT | dis | (m_pressed == 1 ? DFCS_PUSHED : 0));
        } else {
            a.bottom = b.top = rc.bottom / 2;
            DrawFrameControl(hdc, &a, DFC_SCROLL, DFCS_SCROLLUP | dis | (m_pressed == 1 ? DFCS_PUSHED : 0));
            DrawFrameControl(hdc, &b, DFC_SCROLL, DFCS_SCROLLDOWN | dis | (m_pressed == -1 ? DFCS_PUSHED : 0));
        }
        EndPaint(m_hwnd, &ps);
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_PAINT: paint(); return 0;
        case WM_LBUTTONDOWN:
        // The class is registered with CS_DBLCLKS, so the second of two quick presses arrives as a
        // double click. Handling it like a press keeps fast clicking from losing steps.
        case WM_LBUTTONDBLCLK:
            if (!IsWindowEnabled(m_hwnd)) return 0;
            // Capture makes the release arrive here even when the mouse has left the control.
            SetCapture(m_hwnd);
            m_pressed = partAt(lParam);
            InvalidateRect(m_hwnd, nullptr, FALSE);
            step(m_pressed);
            // The first repeat waits 400 ms, so a short click makes a single step. Held down, the
            // button steps at about 0, 400, 460 and 520 ms.
            SetTimer(m_hwnd, 1, 400, nullptr);
            return 0;
        case WM_TIMER:
            if (wParam == 1 && m_pressed) {
                // Setting timer 1 again replaces it with the shorter interval. This comes before
                // step because step calls the owner: if the press ends in there, the KillTimer in
                // WM_CAPTURECHANGED has the last word.
                SetTimer(m_hwnd, 1, 60, nullptr);
                step(m_pressed);
            }
            return 0;
        case WM_LBUTTONUP:
            // Does no clean-up itself: giving up the capture brings WM_CAPTURECHANGED, which ends
            // the press. Losing the capture to another window takes the same path.
            if (GetCapture() == m_hwnd) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            if (m_pressed) {
                KillTimer(m_hwnd, 1);
                // Cleared before the owner is called, so that another capture change during that
                // call does not send a second SB_ENDSCROLL.
                m_pressed = 0;
                InvalidateRect(m_hwnd, nullptr, FALSE);
                SendMessage(parent(), horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, (WORD)m_pos),
                            (LPARAM)m_hwnd);
            }
            return 0;
        case UDM_SETRANGE:
            // The lower bound is in the high word and the upper in the low word, both signed.
            // MAKELONG(100, 0) gives m_lo = 0 and m_hi = 100. The position is not touched here;
            // step clamps it.
            m_lo = (short)HIWORD(lParam);
            m_hi = (short)LOWORD(lParam);
            return 0;
        case UDM_SETRANGE32:
            m_lo = (int)wParam;
            m_hi = (int)lParam;
            return 0;
        case UDM_GETRANGE: return MAKELONG((WORD)m_hi, (WORD)m_lo);
        case UDM_GETRANGE32:
            if (wParam) *(int*)wParam = m_lo;
            if (lParam) *(int*)lParam = m_hi;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = m_pos;
            int v = msg == UDM_SETPOS ? (short)LOWORD(lParam) : (int)lParam;
            // The bounds may be reversed, so they are sorted for the clamp but stored as given,
            // since step takes its direction from their order.
            m_pos = std::max(std::min(m_lo, m_hi), std::min(v, std::max(m_lo, m_hi)));
            if (style() & UDS_SETBUDDYINT) showInBuddy();
            return old;
        }
        case UDM_GETPOS: {
            int v = fromBuddy();
            // Asking for the position also stores what was read from the buddy, so a typed number
            // becomes the current one.
            m_pos = v;
            return MAKELONG((WORD)v, 0);
        }
        case UDM_GETPOS32: {
            m_pos = fromBuddy();
            if (lParam) *(BOOL*)lParam = FALSE;
            return m_pos;
        }
        case UDM_SETBUDDY: {
            HWND old = m_buddy;
            setBuddy((HWND)wParam);
            return (LRESULT)old;
        }
        case UDM_GETBUDDY: return (LRESULT)m_buddy;
        case UDM_SETBASE: {
            int old = m_base;
            // Other bases leave the current one in place; the result is the base from before the
            // message either way.
            if (wParam == 10 || wParam == 16) m_base = (int)wParam;
            return old;
        }
        case UDM_GETBASE: return m_base;
        case UDM_SETACCEL: return TRUE;
        case UDM_GETACCEL: return 0;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

private:
    HWND m_buddy = nullptr;
    // The bounds start reversed, 100 below and 0 above, so until a range is set the up arrow
    // counts down.
    int m_lo = 100, m_hi = 0, m_pos = 0, m_base = 10;
    // 0 while no button is held, otherwise 1 or -1 as partAt returns it. Timer ticks and capture
    // changes are acted on just while it is nonzero.
    int m_pressed = 0;
};

} // namespace

// ---- the scroll-bar calls ---------------------------------------------------------------------------------------
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO si, BOOL)
{
    if (!si || !IsWindow(hwnd)) return 0;
    // For SB_CTL the handle is the scroll bar itself, which keeps its state in m_info, so the
    // table is not used.
    if (nBar == SB_CTL) return (int)SendMessage(hwnd, SBM_SETSCROLLINFO, TRUE, (LPARAM)si);
    if (nBar != SB_HORZ && nBar != SB_VERT) return 0;
    SCROLLINFO& s = windowBars()[hwnd].bar[nBar];
    applyInfo(s, *si);
    // The position after clamping, which can differ from the one asked for.
    return s.nPos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO si)
{
    if (!si || !IsWindow(hwnd)) return FALSE;
    if (nBar == SB_CTL) return (BOOL)SendMessage(hwnd, SBM_GETSCROLLINFO, 0, (LPARAM)si);
    if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
    copyInfo(*si, windowBars()[hwnd].bar[nBar]);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL redraw)
{
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    // If this fails, si.nPos keeps its 0, and that is returned as the old position.
    GetScrollInfo(hwnd, nBar, &si);
    int old = si.nPos;
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(hwnd, nBar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int nBar)
{
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int nBar, int lo, int hi, BOOL redraw)
{
    // With just SIF_RANGE set, page and position keep their values, but applyInfo still clamps: a
    // position of 80 becomes 50 when the range shrinks to 0..50.
    SCROLLINFO si{sizeof si, SIF_RANGE, lo, hi, 0, 0, 0};
    SetScrollInfo(hwnd, nBar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int nBar, LPINT lo, LPINT hi)
{
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    // On failure lo and hi are left as they were; either may be null if the caller needs one bound
    // alone.
    if (!GetScrollInfo(hwnd, nBar, &si)) return FALSE;
    if (lo) *lo = si.nMin;
    if (hi) *hi = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    // A value other than SB_HORZ or SB_VERT, such as SB_BOTH, selects both bars.
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
    DWORD st = (DWORD)GetWindowLong(hwnd, GWL_STYLE);
    DWORD n = show ? (st | bits) : (st & ~bits);
    if (n != st) {
        SetWindowLong(hwnd, GWL_STYLE, (LONG)n);
        // The style bits alone do not change the frame; SWP_FRAMECHANGED has it worked out again,
        // so the client area grows or shrinks by the bar. It is skipped when no bit changed.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (bar == SB_CTL) return EnableWindow(hwnd, arrows != ESB_DISABLE_BOTH), TRUE;
    return TRUE;
}

void RegisterScrollBarClass()
{
    RegisterControlClass(WC_SCROLLBAR, &ControlWndProc<ScrollBarControl>, CS_DBLCLKS | CS_PARENTDC, nullptr);
}
void RegisterTrackBarClass()
{
    RegisterControlClass(TRACKBAR_CLASS, &ControlWndProc<TrackBarControl>, CS_DBLCLKS, nullptr);
}
void RegisterProgressClass() { RegisterControlClass(PROGRESS_CLASS, &ControlWndProc<ProgressControl>, 0, nullptr); }
// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK reach UpDownControl::proc, which treats it as another
// press.
void RegisterUpDownClass() { RegisterControlClass(UPDOWN_CLASS, &ControlWndProc<UpDownControl>, CS_DBLCLKS, nullptr); }
