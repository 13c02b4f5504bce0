// Buttons: push buttons, check boxes, radio buttons and group boxes on Qt widgets; owner-drawn
// buttons draw nothing themselves and ask their owner with WM_DRAWITEM.
#include "platform/user/controls/ControlInternal.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>

#include <strings.h>

namespace {

// Check boxes and radio buttons keep the geometry the dialog templates are made for: a box of 13
// pixels and the caption half a digit's width after it; a click anywhere on the control counts.
class IndicatorStyle : public QProxyStyle
{
public:
    // A proxy style takes ownership of the style it wraps, so it gets a fresh one created by name;
    // wrapping the application's own object would tie that object's life to this proxy.
    IndicatorStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override
    {
        switch (m) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            // With a digit 7 pixels wide the gap is 7 / 2 = 3 pixels; the lower bound keeps at
            // least one pixel for very small fonts.
            return std::max(1, (w ? w->fontMetrics() : QFontMetrics(QApplication::font())).horizontalAdvance('0') / 2);
        default: return QProxyStyle::pixelMetric(m, opt, w);
        }
    }
    QRect subElementRect(SubElement e, const QStyleOption* opt, const QWidget* w) const override
    {
        if ((e == SE_CheckBoxClickRect || e == SE_RadioButtonClickRect) && opt) return opt->rect;
        return QProxyStyle::subElementRect(e, opt, w);
    }
};

QStyle* indicatorStyle()
{
    // One style serves all boxes, since QWidget::setStyle does not take ownership. It is a child
    // of the application and dies with it; the QPointer then reads null, so a later call builds a
    // new one instead of returning a dead pointer.
    static QPointer<IndicatorStyle> style;
    if (!style) {
        style = new IndicatorStyle;
        style->setParent(qApp);
    }
    return style;
}

class ButtonControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    UINT type() const { return style() & BS_TYPEMASK; }
    bool ownerDraw() const { return type() == BS_OWNERDRAW; }
    bool isCheck() const
    {
        UINT t = type();
        return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
    }
    bool isRadio() const { return type() == BS_RADIOBUTTON || type() == BS_AUTORADIOBUTTON; }
    bool isAuto() const { return type() == BS_AUTOCHECKBOX || type() == BS_AUTO3STATE || type() == BS_AUTORADIOBUTTON; }

    // Which Qt widget a button type gets (none: the button draws itself or its owner draws it).
    enum class Kind { None, Group, Check, Radio, Push };
    // Works on a given style word, not on the window's current one, so that restyled() can compare
    // old and new. BS_AUTOCHECKBOX alone gives Check, but with BS_PUSHLIKE it gives Push.
    static Kind kindOf(DWORD st)
    {
        const UINT t = st & BS_TYPEMASK;
        if (t == BS_OWNERDRAW || t == BS_USERBUTTON) return Kind::None;
        if (t == BS_GROUPBOX) return Kind::Group;
        const bool pushLike = st & BS_PUSHLIKE;
        if (!pushLike && (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE))
            return Kind::Check;
        if (!pushLike && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON)) return Kind::Radio;
        return Kind::Push;
    }

    // A button whose type changes after creation (a dialog's push button that its class makes
    // owner-drawn when it subclasses it) gets the widget of its new type, or none.
    void restyled(const STYLESTRUCT& ss)
    {
        // A change within one kind, such as BS_PUSHBUTTON to BS_DEFPUSHBUTTON, keeps the widget
        // and its state.
        if (kindOf(ss.styleOld) == kindOf(ss.styleNew)) return;
        // The state must be read while the old widget exists: after dropNative(), check() can only
        // answer from m_check.
        const int checked = check();
        dropNative();
        CREATESTRUCT cs{};
        WindowRecord* w = FindWindowRecord(m_hwnd);
        cs.lpszName = w ? w->text.c_str() : "";
        cs.style = (LONG)ss.styleNew;
        create(cs);
        setCheck(checked);
        m_lastCheck = checked;
    }

    void create(const CREATESTRUCT& cs) override
    {
        // Without a widget m_native stays null, and that is what proc() tests to decide whether it
        // handles mouse, space key and repainting itself.
        if (ownerDraw() || type() == BS_USERBUTTON) return;
        QString text = MnemonicText(cs.lpszName);
        if (type() == BS_GROUPBOX) {
            auto* g = new QGroupBox(text);
            setNative(g);
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Only the frame and the caption are drawn; the controls inside show through.
            if (WindowWidget* host = WidgetOf(m_hwnd)) host->setSeeThrough(true);
            return;
        }
        QAbstractButton* b;
        if (isCheck() && !(style() & BS_PUSHLIKE)) {
            auto* c = new QCheckBox(text);
            c->setTristate(type() == BS_3STATE || type() == BS_AUTO3STATE);
            if (style() & BS_LEFTTEXT) c->setLayoutDirection(Qt::RightToLeft);
            c->setStyle(indicatorStyle());
            b = c;
        } else if (isRadio() && !(style() & BS_PUSHLIKE)) {
            auto* r = new QRadioButton(text);
            // Exclusion follows WS_GROUP and the window order in uncheckGroupSiblings(), so Qt's
            // own grouping by parent widget is turned off.
            r->setAutoExclusive(false);
            if (style() & BS_LEFTTEXT) r->setLayoutDirection(Qt::RightToLeft);
            r->setStyle(indicatorStyle());
            b = r;
        } else {
            auto* p = new QPushButton(text);
            // The default look comes from BS_DEFPUSHBUTTON alone; Qt must not hand it to whichever
            // button has the focus.
            p->setAutoDefault(false);
            p->setDefault(type() == BS_DEFPUSHBUTTON);
            if (style() & BS_PUSHLIKE) p->setCheckable(true);
            if (style() & BS_FLAT) p->setFlat(true);
            b = p;
        }
        b->setFocusPolicy(Qt::StrongFocus);
        setNative(b);
        QObject::connect(b, &QAbstractButton::clicked, [this] { clickedByUser(); });
        QObject::connect(b, &QAbstractButton::pressed, [this] {
            if (style() & BS_NOTIFY) command(BN_HILITE);
        });
        QObject::connect(b, &QAbstractButton::released, [this] {
            if (style() & BS_NOTIFY) command(BN_UNHILITE);
        });
        b->setAutoFillBackground(true);
    }

    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(m_native.data()); }

    int check() const
    {
        if (auto* c = qobject_cast<QCheckBox*>(m_native.data())) {
            switch (c->checkState()) {
            case Qt::Checked: return BST_CHECKED;
            case Qt::PartiallyChecked: return BST_INDETERMINATE;
            default: return BST_UNCHECKED;
            }
        }
        if (QAbstractButton* b = button()) {
            // A push-like three-state box shows its third state as released, and keeps it.
            if (m_check == BST_INDETERMINATE && !b->isChecked() && (type() == BS_3STATE || type() == BS_AUTO3STATE))
                return BST_INDETERMINATE;
            return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        }
        // Group boxes and buttons without a widget have no other record of their state.
        return m_check;
    }

    void setCheck(int v)
    {
        // command() and clickedByUser() both return early while m_quiet is set, so a state set by
        // the program is not reported as a click.
        Quiet q(this);
        m_check = v;
        if (auto* c = qobject_cast<QCheckBox*>(m_native.data())) {
            c->setCheckState(v == BST_CHECKED         ? Qt::Checked
                             : v == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
        } else if (QAbstractButton* b = button()) {
            // A plain push button is not checkable: the value then goes to m_check alone, and
            // check() still answers BST_UNCHECKED from the widget.
            if (b->isCheckable() || isRadio()) {
                b->setCheckable(true);
                b->setChecked(v == BST_CHECKED);
            }
        } else {
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
    }

    // Qt has already toggled the box; plain check boxes and radio buttons leave that to their owner.
    void clickedByUser()
    {
        if (m_quiet) return;
        // m_check must follow the click here, or an earlier BST_INDETERMINATE would stay in it and
        // check() would report the third state again as soon as the button is released.
        if (QAbstractButton* b = button(); b && isAuto() && isCheck() && (style() & BS_PUSHLIKE))
            m_check = b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        // m_lastCheck still holds the state from before the click, so this undoes Qt's toggle; the
        // parent may then set a new state from its BN_CLICKED handler.
        if ((isCheck() || isRadio()) && !isAuto())
            setCheck(m_lastCheck);
        else if (type() == BS_AUTORADIOBUTTON) {
            // With Qt's exclusion off, a click on a radio button that is already selected has just
            // switched it off, so it is switched on again.
            setCheck(BST_CHECKED);
            uncheckGroupSiblings();
        }
        // Recorded before the command goes out: a handler may send BM_SETCHECK, which writes
        // m_lastCheck too, and that later value has to stand.
        m_lastCheck = check();
        command(BN_CLICKED);
    }

    // The group runs from the nearest WS_GROUP item at or before this one up to the next WS_GROUP.
    void uncheckGroupSiblings()
    {
        // For siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, the first loop walks
        // back to A; the second clears A and B, skips C and stops at D. If no sibling at or before
        // this one has WS_GROUP, the group starts at the first sibling.
        HWND first = m_hwnd;
        for (HWND h = m_hwnd; h; h = GetWindow(h, GW_HWNDPREV)) {
            first = h;
            if (GetWindowLong(h, GWL_STYLE) & WS_GROUP) break;
        }
        for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
            DWORD st = (DWORD)GetWindowLong(h, GWL_STYLE);
            if (h != first && (st & WS_GROUP)) break;
            if (h == m_hwnd) continue;
            char cls[16];
            GetClassName(h, cls, sizeof cls);
            // These low style bits mean a button type only for the button class, so the test below
            // checks the class name as well.
            UINT t = st & BS_TYPEMASK;
            if (strcasecmp(cls, WC_BUTTON) == 0 && (t == BS_AUTORADIOBUTTON || t == BS_RADIOBUTTON))
                SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }

    void ownerDrawPaint()
    {
        PAINTSTRUCT ps;
        // The device context is valid until EndPaint, so the owner has to finish drawing within
        // the WM_DRAWITEM call, which SendMessage waits for.
        HDC hdc = BeginPaint(m_hwnd, &ps);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = (UINT)id();
        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        if (m_pushed) dis.itemState |= ODS_SELECTED;
        if (GetFocus() == m_hwnd) dis.itemState |= ODS_FOCUS;
        if (!IsWindowEnabled(m_hwnd)) dis.itemState |= ODS_DISABLED;
        if (m_check == BST_CHECKED) dis.itemState |= ODS_CHECKED;
        dis.hwndItem = m_hwnd;
        dis.hDC = hdc;
        GetClientRect(m_hwnd, &dis.rcItem);
        SendMessage(parent(), WM_DRAWITEM, (WPARAM)id(), (LPARAM)&dis);
        EndPaint(m_hwnd, &ps);
    }

    void setPushed(bool on)
    {
        // Mouse moves call this repeatedly during a press; returning when nothing changes avoids a
        // repaint for every move.
        if (m_pushed == on) return;
        m_pushed = on;
        if (QAbstractButton* b = button())
            b->setDown(on);
        else
            InvalidateRect(m_hwnd, nullptr, FALSE);
    }

    bool inside(LPARAM lParam) const
    {
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        // While the mouse is captured the coordinates can be negative, hence the signed macros.
        // PtInRect leaves out the right and bottom edges: a client area 75 wide accepts x from 0
        // to 74.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return PtInRect(&rc, pt);
    }

    // The dialog code uses these flags to move the default button and the focus. A group box
    // answers as static, and an owner-drawn button counts as a push button that is not the
    // default.
    UINT dlgCode() const override
    {
        switch (type()) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case BM_GETCHECK: return check();
        case BM_SETCHECK:
            setCheck((int)wParam);
            // A later click on a box that is not automatic goes back to this value, so it must
            // follow what the program sets.
            m_lastCheck = (int)wParam;
            return 0;
        case BM_GETSTATE: {
            LRESULT s = check();
            // The flags lie beside the check value: checked, pushed and focused gives 1 | 4 | 8 =
            // 13.
            if (m_pushed) s |= BST_PUSHED;
            if (GetFocus() == m_hwnd) s |= BST_FOCUS;
            return s;
        }
        case BM_SETSTATE: setPushed(wParam != 0); return 0;
        case BM_SETSTYLE: {
            // Only the low 16 bits are replaced: 0x50010000 with BS_DEFPUSHBUTTON becomes
            // 0x50010001, and WS_CHILD, WS_VISIBLE and the other window bits stay.
            DWORD st = (style() & ~0xFFFFu) | (DWORD)(wParam & 0xFFFF);
            SetWindowLong(m_hwnd, GWL_STYLE, (LONG)st);
            // Looked up after SetWindowLong, because the resulting WM_STYLECHANGED may have
            // replaced the widget in restyled(). A change between plain and default push button
            // keeps the widget, so its default look is set here.
            if (auto* p = qobject_cast<QPushButton*>(m_native.data()))
                p->setDefault((st & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            if (LOWORD(lParam)) InvalidateRect(m_hwnd, nullptr, TRUE);
            return 0;
        }
        case BM_CLICK:
            if (!IsWindowEnabled(m_hwnd)) return 0;
            // Qt's click() emits clicked, so this takes the same path through clickedByUser() as a
            // click by the user.
            if (QAbstractButton* b = button())
                b->click();
            else {
                if (isAuto() && isCheck()) setCheck(check() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
                command(BN_CLICKED);
            }
            return 0;
        case BM_SETIMAGE: {
            // The control stores the handle and hands back the previous one; it frees neither, so
            // both remain the caller's to manage.
            LRESULT old = (LRESULT)m_image;
            m_image = (HANDLE)lParam;
            if (QAbstractButton* b = button(); b && wParam == IMAGE_BITMAP) {
                // The icon is a copy of the pixels: drawing into the bitmap later does not show
                // until BM_SETIMAGE is sent again.
                QImage img = ImageOfBitmap((HBITMAP)m_image);
                b->setIcon(QIcon(QPixmap::fromImage(img)));
                b->setIconSize(img.size());
                // A bitmap button shows its bitmap in place of its text.
                if (style() & BS_BITMAP) b->setText(QString());
            }
            return old;
        }
        case BM_GETIMAGE: return (LRESULT)m_image;
        case WM_SETTEXT: {
            // The window's own text is updated first, even when a bitmap button shows none of it;
            // restyled() takes the caption from there.
            LRESULT r = DefWindowProc(m_hwnd, msg, wParam, lParam);
            QString t = MnemonicText((const char*)lParam);
            if (QAbstractButton* b = button()) {
                if (!(style() & BS_BITMAP) || !m_image) b->setText(t);
            } else if (auto* g = qobject_cast<QGroupBox*>(m_native.data()))
                g->setTitle(t);
            else
                InvalidateRect(m_hwnd, nullptr, TRUE);
            return r;
        }
        case WM_STYLECHANGED:
            if (wParam == (WPARAM)GWL_STYLE) restyled(*reinterpret_cast<const STYLESTRUCT*>(lParam));
            break;
        case WM_PAINT:
            if (ownerDraw()) {
                ownerDrawPaint();
                return 0;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The base class moves the focus to the Qt widget before the parent is told of it.
            ControlImpl::proc(msg, wParam, lParam);
            if (!m_native) InvalidateRect(m_hwnd, nullptr, FALSE);
            if (style() & BS_NOTIFY) command(msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_native) break;
            // Self-drawn buttons: press, track, and click on release inside.
            SetCapture(m_hwnd);
            SetFocus(m_hwnd);
            setPushed(true);
            if (msg == WM_LBUTTONDBLCLK && (style() & BS_NOTIFY)) command(BN_DOUBLECLICKED);
            return 0;
        case WM_MOUSEMOVE:
            // Dragging out of the button releases it and dragging back presses it again, so
            // m_pushed says at release time whether the pointer was inside.
            if (!m_native && GetCapture() == m_hwnd) setPushed(inside(lParam));
            if (!m_native) return 0;
            break;
        case WM_LBUTTONUP:
            if (m_native) break;
            if (GetCapture() == m_hwnd) {
                // Saved before ReleaseCapture, which sends WM_CAPTURECHANGED; that message clears
                // m_pushed, and the click would be lost.
                bool click = m_pushed;
                ReleaseCapture();
                setPushed(false);
                if (click) command(BN_CLICKED);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window ends the press without a click.
            if (!m_native) setPushed(false);
            return 0;
        case WM_KEYUP:
            // The space key presses on the way down and clicks on the way up.
            if (!m_native && wParam == VK_SPACE) {
                setPushed(false);
                command(BN_CLICKED);
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (!m_native && wParam == VK_SPACE) {
                setPushed(true);
                return 0;
            }
            break;
        default: break;
        }
        return ControlImpl::proc(msg, wParam, lParam);
    }

private:
    // The last state set; it decides for buttons without a widget and for the third state of
    // push-like boxes.
    int m_check = BST_UNCHECKED;
    // The state to go back to when Qt has toggled a button that is not automatic.
    int m_lastCheck = BST_UNCHECKED;
    bool m_pushed = false;
    HANDLE m_image = nullptr;
};

} // namespace

void RegisterButtonClass()
{
    // Without CS_DBLCLKS a quick second press would arrive as WM_LBUTTONDOWN, and BN_DOUBLECLICKED
    // could not be sent.
    RegisterControlClass(WC_BUTTON, &ControlWndProc<ButtonControl>, CS_DBLCLKS | CS_PARENTDC, nullptr);
}
