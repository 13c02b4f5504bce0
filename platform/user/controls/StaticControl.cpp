// Static controls: texts and pictures on a QLabel; frames, rectangles and owner-drawn statics draw
// into the window's image.
#include "platform/user/controls/ControlInternal.h"

#include <QLabel>

namespace {

// Whether a label exists decides the whole behaviour: create() makes a QLabel for text, SS_BITMAP
// and SS_ICON, and for the other types m_native stays null, which proc() takes as the sign to
// paint the control itself.
class StaticControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;

    // The type is a number held in the low style bits, not a set of flags, so it must be masked
    // out and compared for equality. SS_LEFT is 0, so a static created with no type bits counts as
    // left-aligned text.
    UINT type() const { return style() & SS_TYPEMASK; }
    bool isText() const
    {
        UINT t = type();
        return t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT || t == SS_SIMPLE || t == SS_LEFTNOWORDWRAP;
    }

    void create(const CREATESTRUCT& cs) override
    {
        if (!isText() && type() != SS_BITMAP && type() != SS_ICON) return;
        auto* l = new QLabel;
        DWORD st = style();
        Qt::Alignment a = type() == SS_CENTER ? Qt::AlignHCenter : type() == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
        // Qt wants a horizontal and a vertical part. Text keeps its horizontal part and
        // SS_CENTERIMAGE moves it to the middle of the height; for pictures the same flag centres
        // both ways, so the value is replaced below.
        a |= (st & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
        if (type() == SS_BITMAP || type() == SS_ICON)
            a = (st & SS_CENTERIMAGE) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
        l->setAlignment(a);
        // SS_SIMPLE and SS_LEFTNOWORDWRAP stay on one line; the other three text types break at
        // words.
        l->setWordWrap(type() == SS_LEFT || type() == SS_CENTER || type() == SS_RIGHT);
        l->setTextFormat(Qt::PlainText);
        l->setAutoFillBackground(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, !(st & SS_NOTIFY));
        setNative(l);
        // This has to follow setNative(), because setText() finds the label through m_native and
        // returns without effect when there is none.
        setText(cs.lpszName);
    }

    void setText(const char* t)
    {
        auto* l = qobject_cast<QLabel*>(m_native.data());
        if (!l || !isText()) return;
        QString s = QtText(t);
        // Mnemonics are shown by the desktop only on demand; the ampersands go.
        if (!(style() & SS_NOPREFIX)) s = WithoutMnemonics(s);
        DWORD e = style() & SS_ELLIPSISMASK;
        // Eliding needs a width to cut to. While the label has none the full text is set, and
        // WM_SIZE runs this again once the size is known.
        if (e && l->width() > 0) {
            // Paths lose their middle so that the file name at the end stays readable; the other
            // ellipsis styles cut at the end.
            Qt::TextElideMode mode = e == SS_PATHELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight;
            s = l->fontMetrics().elidedText(s, mode, l->width());
            l->setWordWrap(false);
        }
        l->setText(s);
    }

    // Runs for the types without a label. The drawing must stay between BeginPaint and EndPaint,
    // since the owner-drawn case lends the same DC to the parent for the length of the WM_DRAWITEM
    // call.
    void paintSelf()
    {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hwnd, &ps);
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        switch (type()) {
        case SS_OWNERDRAW: {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_STATIC;
            dis.CtlID = (UINT)id();
            dis.itemAction = ODA_DRAWENTIRE;
            if (!IsWindowEnabled(m_hwnd)) dis.itemState |= ODS_DISABLED;
            dis.hwndItem = m_hwnd;
            dis.hDC = hdc;
            dis.rcItem = rc;
            SendMessage(parent(), WM_DRAWITEM, (WPARAM)id(), (LPARAM)&dis);
            break;
        }
        case SS_BLACKRECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
        case SS_GRAYRECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
        case SS_WHITERECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW)); break;
        case SS_BLACKFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
        case SS_GRAYFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
        case SS_WHITEFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW)); break;
        case SS_ETCHEDFRAME: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT); break;
        // The two etched line types draw a single edge of the client rectangle, its top or its
        // left, whatever the other dimension is.
        case SS_ETCHEDHORZ: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP); break;
        case SS_ETCHEDVERT: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_LEFT); break;
        default: break;
        }
        EndPaint(m_hwnd, &ps);
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(m_hwnd, msg, wParam, lParam);
            setText((const char*)lParam);
            // A label repaints itself when its text changes; without one the window must be
            // invalidated so that paintSelf() runs again.
            if (!m_native) InvalidateRect(m_hwnd, nullptr, TRUE);
            return r;
        }
        case WM_SIZE:
            if (style() & SS_ELLIPSISMASK) {
                // The text is taken from the window's record and not from the label, whose text
                // may already be cut: eliding that again could shorten it but not bring letters
                // back when the control grows.
                WindowRecord* w = FindWindowRecord(m_hwnd);
                if (w) setText(w->text.c_str());
            }
            break;
        case STM_SETIMAGE:
        case STM_SETICON: {
            HANDLE old = m_image;
            // STM_SETICON carries the handle in wParam; STM_SETIMAGE has the image type there and
            // the handle in lParam.
            m_image = (HANDLE)(msg == STM_SETICON ? wParam : lParam);
            if (auto* l = qobject_cast<QLabel*>(m_native.data())) {
                QImage img =
                    (msg == STM_SETIMAGE && wParam == IMAGE_BITMAP) ? ImageOfBitmap((HBITMAP)m_image) : QImage();
                l->setPixmap(QPixmap::fromImage(img));
            }
            // The former handle goes back to the sender and is not deleted here.
            return (LRESULT)old;
        }
        case STM_GETIMAGE:
        case STM_GETICON: return (LRESULT)m_image;
        case WM_PAINT:
            if (!m_native) {
                paintSelf();
                return 0;
            }
            break;
        case WM_NCHITTEST:
            // Statics without SS_NOTIFY let the mouse through to what lies below.
            if (!(style() & SS_NOTIFY)) return HTTRANSPARENT;
            break;
        case WM_LBUTTONDOWN:
            if (style() & SS_NOTIFY) command(STN_CLICKED);
            break;
        case WM_LBUTTONDBLCLK:
            if (style() & SS_NOTIFY) command(STN_DBLCLK);
            break;
        default: break;
        }
        return ControlImpl::proc(msg, wParam, lParam);
    }

private:
    HANDLE m_image = nullptr;
};

} // namespace

void RegisterStaticClass()
{
    // CS_DBLCLKS is needed for STN_DBLCLK: without it a window class gets a second WM_LBUTTONDOWN
    // and no WM_LBUTTONDBLCLK.
    RegisterControlClass(WC_STATIC, &ControlWndProc<StaticControl>, CS_DBLCLKS | CS_PARENTDC, nullptr);
}
