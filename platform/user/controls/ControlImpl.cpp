/*
 * Keeps a table from window handles to control objects and gives those objects their common
 * message handling. A control may place a Qt widget inside its window; font, colours, enabled
 * state and focus are passed on to it, while commands and notifications go to the parent window.
 * The text helpers store original bytes beside the shown string when these are not valid UTF-8.
 * The delegates let the parent measure and draw rows through a temporary device context, and edit
 * labels in a line edit borrowed from an edit control window, which destroyEditor() gives back.
 */
#include "platform/user/controls/ControlInternal.h"

#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/String.h"
#include "platform/base/Utf8.h"
#include "platform/user/DialogApi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace {

// The table owns its controls: AttachControl() and DetachControl() delete them. Being a local
// static, it is built at the first call, whatever the order in which other globals are set up.
std::unordered_map<HWND, ControlImpl*>& controls()
{
    static std::unordered_map<HWND, ControlImpl*> m;
    return m;
}

// The faces the templates name, as the desktop has them.
const char* desktopFace(const char* face)
{
    static const std::pair<const char*, const char*> table[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Segoe UI", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},
    };
    // Names compare without regard to case. A face that is not listed is returned as the caller's
    // own pointer, so the result may live no longer than the argument.
    for (auto& [from, to] : table)
        if (strcasecmp(face, from) == 0) return to;
    return face;
}

} // namespace

ControlImpl* FindControl(HWND hwnd)
{
    auto it = controls().find(hwnd);
    return it == controls().end() ? nullptr : it->second;
}

void AttachControl(HWND hwnd, ControlImpl* impl)
{
    // An earlier control of the same window is deleted first, so impl must not be the one already
    // attached; deleting null does nothing.
    delete FindControl(hwnd);
    controls()[hwnd] = impl;
}

void DetachControl(HWND hwnd)
{
    auto it = controls().find(hwnd);
    if (it == controls().end()) return;
    // The entry is removed before the control is deleted, so a lookup made while the destructor
    // runs finds nothing instead of a half-destroyed object.
    ControlImpl* c = it->second;
    controls().erase(it);
    delete c;
}

void RegisterControlClass(LPCSTR name, WNDPROC proc, UINT classStyle, HBRUSH background)
{
    WNDCLASS wc{};
    // A name that is already registered is left as it is, so repeated calls do no harm and the
    // first registration wins.
    if (GetClassInfo(nullptr, name, &wc)) return;
    wc.style = classStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

ControlImpl::~ControlImpl()
{
    // The window can be destroyed from inside one of the widget's own signals, such as a click
    // whose command closes the dialog. The widget is therefore hidden now and deleted later from
    // the event loop.
    if (m_native) {
        m_native->hide();
        m_native->deleteLater();
    }
}

HWND ControlImpl::parent() const { return GetParent(m_hwnd); }
int ControlImpl::id() const { return GetDlgCtrlID(m_hwnd); }
DWORD ControlImpl::style() const { return (DWORD)GetWindowLong(m_hwnd, GWL_STYLE); }

void ControlImpl::setNative(QWidget* w)
{
    m_native = w;
    // With no font set, QtFontOf() supplies its fallback until WM_SETFONT arrives.
    w->setFont(QtFontOf(m_font));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, SysQColor(COLOR_BTNFACE));
    pal.setColor(QPalette::Button, SysQColor(COLOR_BTNFACE));
    pal.setColor(QPalette::WindowText, SysQColor(COLOR_BTNTEXT));
    pal.setColor(QPalette::ButtonText, SysQColor(COLOR_BTNTEXT));
    pal.setColor(QPalette::Base, SysQColor(COLOR_WINDOW));
    pal.setColor(QPalette::Text, SysQColor(COLOR_WINDOWTEXT));
    pal.setColor(QPalette::Highlight, SysQColor(COLOR_HIGHLIGHT));
    pal.setColor(QPalette::HighlightedText, SysQColor(COLOR_HIGHLIGHTTEXT));
    // A disabled control shows its text greyed, as the system draws it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, SysQColor(COLOR_GRAYTEXT));
    w->setPalette(pal);
    // A window created disabled gets no WM_ENABLE for it, so the state is taken over here.
    w->setEnabled(IsWindowEnabled(m_hwnd));
    if (WindowWidget* ww = WidgetOf(m_hwnd)) {
        w->setParent(ww);
        ww->setNativeChild(w);
    }
}

void ControlImpl::dropNative()
{
    if (!m_native) return;
    // The host forgets the widget before it goes, but only if it still refers to this one; a
    // different native child is left in place.
    if (WindowWidget* ww = WidgetOf(m_hwnd); ww && ww->nativeChild() == m_native) ww->setNativeChild(nullptr);
    m_native->hide();
    m_native->deleteLater();
    // Cleared at once, although the widget itself is deleted later: from here on the control
    // counts as having no widget and erases its own background.
    m_native = nullptr;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

LRESULT ControlImpl::proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        LRESULT r = DefWindowProc(m_hwnd, msg, wParam, lParam);
        // The default handling comes first, and -1 from it means that creation failed; no widget
        // is built then.
        if (r != -1) create(*(CREATESTRUCT*)lParam);
        return r;
    }
    case WM_SETFONT:
        // The handle is kept, not a copy of the font, and this code does not delete it.
        // fontChanged() runs after the widget has the new font, so it can measure with it.
        m_font = (HFONT)wParam;
        if (m_native) m_native->setFont(QtFontOf(m_font));
        fontChanged();
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_ENABLE:
        if (m_native) m_native->setEnabled(wParam != 0);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return dlgCode();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A control that takes the focus takes it with the click, before its own handling.
        if (m_native && (m_native->focusPolicy() & Qt::ClickFocus) && ::GetFocus() != m_hwnd && IsWindowEnabled(m_hwnd))
            ::SetFocus(m_hwnd);
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // A widget that has no use for the wheel passes it to the parent, so that a form around it
        // can scroll. A window without WS_CHILD has nobody to pass it to and ends it with 0.
        if (m_native && !takesWheel()) return (style() & WS_CHILD) ? SendMessage(parent(), msg, wParam, lParam) : 0;
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        // Skipped when the widget already has the focus, as after a click that Qt handled itself.
        if (m_native && !m_native->hasFocus()) m_native->setFocus((Qt::FocusReason)CurrentFocusReason());
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR: {
        // Inside a dialog whose loop did not see the key (input straight from a Qt widget), the
        // dialog's navigation still comes first.
        for (HWND h = parent(); h; h = GetParent(h)) {
            char cls[16];
            GetClassName(h, cls, sizeof cls);
            if (strcmp(cls, WC_DIALOG) != 0) continue;
            // The message is rebuilt with time and position zero. Just the nearest dialog is
            // asked; if it does not use the key, the loop ends and default handling follows.
            MSG m{m_hwnd, msg, wParam, lParam, 0, POINT{0, 0}, 0};
            if (IsDialogMessage(h, &m)) return 0;
            break;
        }
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
    case WM_ERASEBKGND: {
        // Controls without a Qt widget ask their owner for the background, as on the desktop.
        if (m_native) return 1;
        // The brush stays the owner's and is not deleted here; when the owner returns none, the
        // button face colour is used.
        HBRUSH br = (HBRUSH)SendMessage(parent(), WM_CTLCOLORSTATIC, wParam, (LPARAM)m_hwnd);
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        FillRect((HDC)wParam, &rc, br ? br : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default: return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

void ControlImpl::command(WORD code) const
{
    if (m_quiet) return;
    // The id goes in the low word and the code in the high word: id 1001 with BN_SETFOCUS (6)
    // gives 0x000603E9.
    SendMessage(parent(), WM_COMMAND, MAKEWPARAM((WORD)id(), code), (LPARAM)m_hwnd);
}

// hdr may be the first member of a larger structure: only its three header fields are written, and
// the parent's answer is returned to the caller. Unlike command(), this does not look at m_quiet.
LRESULT ControlImpl::notify(UINT code, NMHDR* hdr) const
{
    hdr->hwndFrom = m_hwnd;
    hdr->idFrom = (UINT_PTR)id();
    hdr->code = code;
    return SendMessage(parent(), WM_NOTIFY, (WPARAM)id(), (LPARAM)hdr);
}

LRESULT ControlImpl::notify(UINT code) const
{
    NMHDR h{};
    return notify(code, &h);
}

// ---- helpers ------------------------------------------------------------------------------------------
// A byte that starts no UTF-8 sequence shows in its Windows-1252 reading, one by one, so that a
// Latin-1 file name inside a text of the program's shows whole beside the text's own letters.
QString QtText(const char* bytes)
{
    // A null pointer reads as empty text.
    const std::string_view b(bytes ? bytes : "");
    std::string shown;
    shown.reserve(b.size() + b.size() / 8);
    for (size_t i = 0; i < b.size();) {
        // Utf8Decode moves i past what it read, so the start is kept to copy the sequence
        // unchanged. A stray byte comes back as a code from U+DC80 to U+DCFF: byte 0xE9 gives
        // U+DCE9 and is shown as é.
        const size_t at = i;
        const char32_t cp = Utf8Decode(b, i);
        if (cp >= 0xDC80 && cp <= 0xDCFF)
            shown += Windows1252ToUtf8(b.substr(at, 1));
        else
            shown.append(b.substr(at, i - at));
    }
    return QString::fromStdString(shown);
}
std::string Utf8Of(const QString& s) { return s.toUtf8().toStdString(); }

QVariant GivenBytes(const char* bytes)
{
    // An invalid QVariant means that there are no separate bytes to keep. The size test below
    // works because a stray byte grows when converted: "caf" plus byte 0xE9 is 4 bytes, while
    // "café" in UTF-8 is 5.
    if (!bytes) return {};
    const std::string_view b(bytes);
    if (LegacyTextToUtf8(b).size() == b.size()) return {}; // valid UTF-8: the shown text holds it
    return QByteArray(b.data(), (qsizetype)b.size());
}

std::string BytesOf(const QString& shown, const QVariant& given)
{
    if (given.isValid()) {
        const QByteArray b = given.toByteArray();
        // The stored bytes count only while their reading still equals the shown text. Once the
        // text has been edited they are out of date, and the new text is returned as UTF-8.
        if (QtText(b.constData()) == shown) return b.toStdString();
    }
    return Utf8Of(shown);
}

void SetItemText(QAbstractItemModel* m, const QModelIndex& ix, const char* bytes)
{
    m->setData(ix, QtText(bytes), Qt::DisplayRole);
    // Written even when there is nothing to keep: the invalid value then replaces bytes left from
    // an earlier text.
    m->setData(ix, GivenBytes(bytes), kGivenBytesRole);
}

std::string ItemText(const QModelIndex& ix) { return BytesOf(ix.data().toString(), ix.data(kGivenBytesRole)); }

void SetItemText(QTreeWidgetItem* it, const char* bytes)
{
    it->setText(0, QtText(bytes));
    it->setData(0, kGivenBytesRole, GivenBytes(bytes));
}

std::string ItemText(const QTreeWidgetItem* it) { return BytesOf(it->text(0), it->data(0, kGivenBytesRole)); }

QString GiveText(QObject* holder, const char* bytes)
{
    // The bytes are kept as a property of the holder, and an invalid value removes it. The caller
    // must show the returned string itself; GivenText() later compares the two.
    holder->setProperty("givenBytes", GivenBytes(bytes));
    return QtText(bytes);
}

std::string GivenText(const QObject* holder, const QString& shown)
{
    return BytesOf(shown, holder ? holder->property("givenBytes") : QVariant());
}

QString MnemonicText(const char* utf8, bool noPrefix)
{
    QString s = QtText(utf8);
    // Qt reads a single & as a mnemonic mark, so it is doubled to show as itself: "R&D" becomes
    // "R&&D".
    if (noPrefix) s.replace("&", "&&");
    return s;
}

QString WithoutMnemonics(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Drops the mark and keeps the character after it: "&Save && exit" becomes "Save & exit".
        // An & at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

int CopyOut(const std::string& s, char* buf, int size)
{
    // size counts the terminator too, so size 5 leaves 4 bytes for text. A null buffer, or a size
    // of 0 or less, writes nothing and returns 0.
    if (!buf || size <= 0) return 0;
    const int n = (int)Utf8CutLength(s, (size_t)size - 1);
    memcpy(buf, s.data(), (size_t)n);
    buf[n] = 0;
    return n;
}

QColor QtColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QColor SysQColor(int index) { return QtColor(GetSysColor(index)); }

QFont QtFontOf(HFONT hfont)
{
    LOGFONT lf{};
    if (!hfont || GetObject(hfont, sizeof(lf), &lf) != sizeof(lf)) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(11);
        return f;
    }
    QFont f(QString::fromUtf8(desktopFace(lf.lfFaceName)));
    // A negative height is the character height and is used directly, while a positive one
    // includes the leading and is cut to four fifths: -13 gives 13, 20 gives 16 and 0 gives 11.
    // Height 1 would come out as 0, hence the lower bound in the next line.
    int h = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight * 4 / 5 : 11);
    f.setPixelSize(std::max(1, h));
    // Weight 0 means no preference and becomes 400, the normal weight; the clamp keeps the value
    // within the range QFont accepts.
    f.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight ? (int)lf.lfWeight : 400, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

void ContextMenuUnlessTaken(HWND control, LRESULT taken, POINT client)
{
    // A nonzero answer means that the owner dealt with the click. Its handler may also have
    // destroyed the control, so the handle is tested before use.
    if (taken || !::IsWindow(control)) return;
    ClientToScreen(control, &client);
    SendMessage(control, WM_CONTEXTMENU, (WPARAM)control, MAKELPARAM(client.x, client.y));
}

bool PastDragDistance(POINT from, POINT to)
{
    // Either axis is enough, and the distance must be exceeded: with a limit of 4, moving 4 pixels
    // is no drag yet and 5 is.
    return std::abs(to.x - from.x) > GetSystemMetrics(SM_CXDRAG) ||
           std::abs(to.y - from.y) > GetSystemMetrics(SM_CYDRAG);
}

void DrawThroughDC(QPainter* p, const QRect& target, const std::function<void(HDC, const RECT&)>& draw)
{
    if (target.isEmpty()) return;
    QImage img(target.size(), QImage::Format_RGB32);
    img.fill(SysQColor(COLOR_WINDOW));
    GdiSurfaceDesc d;
    // The device context draws straight into the image's memory, so the image has to outlive it.
    // The context is deleted before the image is painted to the target.
    d.pixels = img.bits();
    d.width = img.width();
    d.height = img.height();
    d.stride = (int)img.bytesPerLine();
    HDC hdc = CreateSurfaceDC(d);
    if (!hdc) return;
    // The callback draws in coordinates that start at 0, 0, not at the target's position; the
    // final drawImage puts the result in place.
    RECT rc{0, 0, img.width(), img.height()};
    draw(hdc, rc);
    DeleteDC(hdc);
    p->drawImage(target.topLeft(), img);
}

QImage ImageOfBitmap(HBITMAP hbm)
{
    BITMAP bm{};
    if (!hbm || !GetObject(hbm, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return QImage();
    QImage img(bm.bmWidth, bm.bmHeight, QImage::Format_RGB32);
    // A DIB normally starts with its bottom row, while QImage stores the top row first; without
    // the top-down header the picture would be upside down.
    BITMAPINFO bi = TopDownBitmapInfo(bm.bmWidth, bm.bmHeight);
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, hbm, 0, (UINT)bm.bmHeight, img.bits(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines <= 0) return QImage();
    return img;
}

HWND ControlOfWidget(QWidget* w) { return HwndOfWidget(w); }

// ---- registration -------------------------------------------------------------------------------------
void RegisterStandardControlClasses()
{
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a nested or later call returns at once.
    done = true;
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterComboBoxClass();
    RegisterListBoxClass();
    RegisterScrollBarClass();
    RegisterListViewClass();
    RegisterTreeViewClass();
    RegisterTabClass();
    RegisterUpDownClass();
    RegisterProgressClass();
    RegisterTrackBarClass();
    RegisterToolTipClass();
    RegisterDateTimeClass();
    RegisterDialogClass();
}

void InitCommonControls() { RegisterStandardControlClasses(); }
// The requested set of classes is not looked at: all are registered, and the answer is TRUE.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*)
{
    RegisterStandardControlClasses();
    return TRUE;
}

// ---- owner-drawn items ---------------------------------------------------------------------------------
int OwnerDrawDelegate::measure(int row) const
{
    // Rows of one common height are measured once and the answer is reused; with variable heights
    // the parent is asked for every row.
    if (!m_variable && fixedHeight > 0) return fixedHeight;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = m_type;
    mis.CtlID = (UINT)GetDlgCtrlID(m_hwnd);
    mis.itemID = (UINT)row;
    // The height that stands if the parent leaves the field alone.
    mis.itemHeight = 16;
    mis.itemData = row >= 0 && m_dataOf ? m_dataOf(row) : 0;
    SendMessage(GetParent(m_hwnd), WM_MEASUREITEM, (WPARAM)mis.CtlID, (LPARAM)&mis);
    int h = (int)std::max<UINT>(1, mis.itemHeight);
    if (!m_variable) const_cast<OwnerDrawDelegate*>(this)->fixedHeight = h;
    return h;
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    return QSize(opt.rect.width() > 0 ? opt.rect.width() : 100, measure(index.row()));
}

void OwnerDrawDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = m_type;
    dis.CtlID = (UINT)GetDlgCtrlID(m_hwnd);
    dis.itemID = (UINT)index.row();
    dis.itemAction = ODA_DRAWENTIRE;
    if (opt.state & QStyle::State_Selected) dis.itemState |= ODS_SELECTED;
    if (opt.state & QStyle::State_HasFocus) dis.itemState |= ODS_FOCUS;
    if (!(opt.state & QStyle::State_Enabled)) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = m_hwnd;
    dis.itemData = m_dataOf ? m_dataOf(index.row()) : 0;
    // The callback runs before DrawThroughDC() returns, so using dis by reference is sound. A row
    // 16 pixels high at y 48 reaches the parent with rcItem from 0 to 16, since the context covers
    // just that row.
    DrawThroughDC(p, opt.rect, [&](HDC hdc, const RECT& rc) {
        dis.hDC = hdc;
        dis.rcItem = rc;
        SendMessage(GetParent(m_hwnd), WM_DRAWITEM, (WPARAM)dis.CtlID, (LPARAM)&dis);
    });
}

// ---- item views -----------------------------------------------------------------------------------------
void ItemViewDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    if (ownerDraw && ownerDraw(p, opt, index)) return;
    // customDraw gets a copy that it may change: if it returns false, the default painting below
    // uses its changes.
    QStyleOptionViewItem o = opt;
    if (customDraw && customDraw(p, o, index)) return;
    addPicture(o, index);
    QStyledItemDelegate::paint(p, o, index);
}

bool ItemViewDelegate::addPicture(QStyleOptionViewItem& o, const QModelIndex& index) const
{
    if (!image || index.column() != 0) return false;
    QImage img = image(index);
    if (img.isNull()) return false;
    o.features |= QStyleOptionViewItem::HasDecoration;
    o.icon = QIcon(QPixmap::fromImage(img));
    o.decorationSize = img.size();
    return true;
}

QSize ItemViewDelegate::sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    // the picture painted from the image list takes its room, as in paint (icon views only: a
    // tree asks for sizes while its control is going)
    if (opt.decorationPosition == QStyleOptionViewItem::Top) {
        QStyleOptionViewItem o = opt;
        initStyleOption(&o, index);
        if (addPicture(o, index)) {
            const QWidget* w = opt.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            QSize s = style->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), w);
            // A set row height replaces the computed height, while the width stays as the style
            // worked it out.
            if (rowHeight > 0) s.setHeight(rowHeight);
            return s;
        }
    }
    QSize s = QStyledItemDelegate::sizeHint(opt, index);
    if (rowHeight > 0) s.setHeight(rowHeight);
    return s;
}

QRect ItemViewDelegate::elementRect(const QStyleOptionViewItem& opt, const QModelIndex& index,
                                    QStyle::SubElement element) const
{
    // The option is prepared with the picture, as for painting, so that the rectangles found here
    // match what is drawn.
    QStyleOptionViewItem o = opt;
    initStyleOption(&o, index);
    addPicture(o, index);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    return style->subElementRect(element, &o, w);
}

void ItemViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opt,
                                            const QModelIndex& index) const
{
    const QRect label = labelRect(opt, index);
    // The field is as high as its text needs and a little wider than the label, so that it covers
    // the label's highlight, and never narrower than a few letters: under an icon
    // it starts at the label's top, centred; in a row it starts where the label starts.
    const int height = std::max(label.height(), editor->sizeHint().height());
    // A label 40 pixels wide with letters averaging 6 gives max(44, 36) = 44; an empty label still
    // gets 36.
    const int width = std::max(label.width() + 4, editor->fontMetrics().averageCharWidth() * 6);
    if (opt.decorationPosition == QStyleOptionViewItem::Top)
        editor->setGeometry(label.center().x() - width / 2, label.top(), width, height);
    else
        editor->setGeometry(label.left(), label.center().y() - height / 2, width, height);
}

namespace {

// The label editor of a list or tree view keeps every key while it runs, as the system's does:
// Return and Escape end the edit instead of pressing the dialog's buttons.
std::unordered_map<HWND, WNDPROC> g_labelEditProcs;

LRESULT CALLBACK LabelEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = g_labelEditProcs.find(hwnd);
    // Copied out before the entry is erased, because WM_NCDESTROY itself must still reach the
    // original procedure. The entry has to go then, as the system may use the handle again for
    // another window.
    const WNDPROC next = it != g_labelEditProcs.end() ? it->second : nullptr;
    if (msg == WM_NCDESTROY) g_labelEditProcs.erase(hwnd);
    const LRESULT r = next ? CallWindowProc(next, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
    return msg == WM_GETDLGCODE ? r | DLGC_WANTALLKEYS : r;
}

} // namespace

QWidget* ItemViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& opt,
                                        const QModelIndex& index) const
{
    // Only an item's label is edited in place; a report's other columns have no editor of the
    // list's (a click there must not edit the label in the wrong cell).
    if (index.column() != 0) return nullptr;
    // Starts each edit as not taken; destroyEditor() reads this to tell a finished edit from a
    // cancelled one.
    m_committed = false;
    if (owner) {
        // As the system does, the edit control exists and holds the label before the owner hears
        // of the edit, so that it can take the control (GetEditControl) and change its text.
        HWND h = CreateWindowEx(0, "Edit", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
        WindowWidget* w = h ? WidgetOf(h) : nullptr;
        if (auto* line = w ? qobject_cast<QLineEdit*>(w->nativeChild()) : nullptr) {
            SendMessage(h, WM_SETFONT, SendMessage(owner, WM_GETFONT, 0, 0), FALSE);
            g_labelEditProcs[h] = (WNDPROC)SetWindowLongPtr(h, GWLP_WNDPROC, (LONG_PTR)LabelEditProc);
            line->setText(index.data(Qt::EditRole).toString());
            m_edit = h;
            if (beginEdit && !beginEdit(index)) {
                // The owner refused the edit. m_edit is cleared before the window goes, so no dead
                // handle is kept, and the null result opens no editor in the view.
                m_edit = nullptr;
                DestroyWindow(h);
                return nullptr;
            }
            // The line edit moves out of its own window into the view, while that window lives on
            // without it until destroyEditor() brings it back.
            line->setParent(parent);
            line->setFrame(true);
            return line;
        }
        if (h) DestroyWindow(h);
    }
    if (beginEdit && !beginEdit(index)) return nullptr;
    return QStyledItemDelegate::createEditor(parent, opt, index);
}

bool ItemViewDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return QStyledItemDelegate::eventFilter(object, event);
    const bool back = key == Qt::Key_Backtab || (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
    const HWND list = owner;
    // The order matters: commitData leads to setModelData(), which marks the edit as taken, and
    // closeEditor leads to destroyEditor(), which would otherwise report a cancelled edit.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The dialog the list is in: through forms of control style up to the one that holds them.
    HWND dialog = nullptr;
    for (HWND h = list ? GetParent(list) : nullptr; h; h = GetParent(h)) {
        char cls[16];
        GetClassName(h, cls, sizeof cls);
        if (strcmp(cls, WC_DIALOG) == 0) {
            dialog = h;
            // A DS_CONTROL page is remembered but the climb goes on: for a list on such a page
            // inside a dialog, the outer dialog is found. Without a dialog directly around it, the
            // page itself is used.
            if (!(GetWindowLong(h, GWL_STYLE) & DS_CONTROL)) break;
        } else if (dialog) {
            break;
        }
    }
    // Taking the text runs the owner's code, which may have destroyed the list, so the handle is
    // tested again.
    if (dialog && IsWindow(list))
        if (HWND next = GetNextDlgTabItem(dialog, list, back)) SendMessage(dialog, WM_NEXTDLGCTL, (WPARAM)next, TRUE);
    // The key ends here; passed on, it would let Qt's delegate handle Tab in its own way and move
    // to the next item's editor.
    return true;
}

void ItemViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The owner's edit control got the label before the owner was asked, and may hold its text.
    if (m_edit) return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void ItemViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    m_committed = true;
    QString text = editor->property("text").toString();
    // endEdit gets a pointer to the text and may change it; when it returns false the model keeps
    // its old label. Without a callback the text is stored directly.
    if (!endEdit || endEdit(index, &text)) model->setData(index, text, Qt::EditRole);
}

void ItemViewDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // An editor that goes without its text being taken was cancelled (Escape, focus lost).
    if (!m_committed && endEdit) endEdit(index, nullptr);
    m_committed = false;
    if (m_edit) {
        // The editor goes home to its window, which goes once the editor's own event is over.
        HWND h = m_edit;
        m_edit = nullptr;
        if (WindowWidget* w = WidgetOf(h)) {
            editor->hide();
            // Back under its own window, the editor is destroyed together with it. If that
            // window's widget is already gone, the base class disposes of the editor below.
            editor->setParent(w);
            QTimer::singleShot(0, [h] { DestroyWindow(h); });
            return;
        }
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}
