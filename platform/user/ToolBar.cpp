/*
 * Lays out, paints and runs a row of buttons kept in m_buttons, where an entry's index is its
 * position in the bar. Geometry is not stored: GetItemRect adds up the item widths each time, and
 * painting, hit testing and tooltips all go through it. A click passes from OnLButtonDown to
 * OnLButtonUp, which sends WM_COMMAND to the parent frame, or to the parent if there is no frame.
 * In the other direction, idle updates run through OnUpdateCmdUI and ButtonCmdUI into the style
 * bits. Sizes must be set before LoadBitmap, which cuts the strip by them.
 */
#include "platform/user/ToolBar.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/Controls.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/PaintDC.h"
#include "platform/user/Resource.h"
#include "platform/user/StatusBar.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// Translates a command handler's Enable and SetCheck calls into style bits of the button at
// m_nIndex. It writes through SetButtonStyle, so an unchanged state causes no repaint.
class ButtonCmdUI : public CCmdUI
{
public:
    CToolBar* bar = nullptr;
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        UINT s = bar->GetButtonStyle((int)m_nIndex);
        bar->SetButtonStyle((int)m_nIndex, on ? (s & ~TBBS_DISABLED) : (s | TBBS_DISABLED));
    }
    void SetCheck(int check) override
    {
        // Both bits are cleared first, so checked and indeterminate never stand together; a check
        // of 0 leaves neither.
        UINT s = bar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            s |= TBBS_CHECKED;
        else if (check == 2)
            s |= TBBS_INDETERMINATE;
        // A command that reports a check state makes its button a check box, and OnLButtonUp then
        // toggles it on a click.
        bar->SetButtonStyle((int)m_nIndex, s | TBBS_CHECKBOX);
    }
};

// Width in pixels of a separator that has no width of its own.
constexpr int kSeparator = 8;

} // namespace

CToolBar::CToolBar() = default;

CToolBar::~CToolBar()
{
    if (m_images) ImageList_Destroy(m_images);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT nID) { return createBar(parent, style, nID); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect, UINT nID)
{
    // Kept in the object because itemWidth and OnPaint test it for TBSTYLE_LIST.
    m_dwCtrlStyle = ctrlStyle;
    return Create(parent, style, nID);
}

BOOL CToolBar::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

BOOL CToolBar::LoadBitmap(LPCTSTR name)
{
    CBitmap bm;
    if (!bm.LoadBitmap(name)) return FALSE;
    // The old images are given up only after the new bitmap has loaded, so a failed load leaves
    // the bar's pictures as they were.
    if (m_images) ImageList_Destroy(m_images);
    m_images = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 4);
    return ImageList_AddMasked(m_images, bm, RGB(192, 192, 192)) >= 0;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    // These sizes serve the case without a TOOLBAR resource, where LoadBitmap needs them at once.
    m_sizeImage = SIZE{16, 15};
    m_sizeButton = SIZE{23, 22};
    HINSTANCE inst = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_TOOLBAR);
    HRSRC res = FindResource(inst, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (!res) return LoadBitmap(id);
    // version, image width and height, count, then the ids (0 a separator)
    const auto* bytes = (const BYTE*)LockResource(LoadResource(inst, res));
    DWORD size = SizeofResource(inst, res);
    // Reads a 16-bit little-endian word by its index: the bytes 0x10, 0x00 give 16.
    auto word = [&](DWORD i) { return (UINT)(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    // The four header words take 8 bytes and have to be there before word(3) is read.
    if (!bytes || size < 8 || word(0) != 1) return FALSE;
    UINT count = word(3);
    // Each id takes two bytes, so 5 entries need at least 8 + 10 = 18 bytes.
    if (size < 8 + 2 * count) return FALSE;
    m_sizeImage = SIZE{(LONG)word(1), (LONG)word(2)};
    // The margin of 7 turns a 16 x 15 picture into a 23 x 22 button.
    m_sizeButton = SIZE{m_sizeImage.cx + 7, m_sizeImage.cy + 7};
    if (!LoadBitmap(id)) return FALSE;
    std::vector<UINT> ids;
    for (UINT i = 0; i < count; ++i) ids.push_back(word(4 + i));
    return SetButtons(ids.data(), (int)ids.size());
}

// Replaces all entries, dropping texts and separator widths set earlier. A null array gives n
// entries with id 0, which are separators until SetButtonInfo changes them.
BOOL CToolBar::SetButtons(const UINT* ids, int n)
{
    m_buttons.clear();
    // Separators use up no picture: the ids 10, 0, 11 get the images 0, none and 1.
    int image = 0;
    for (int i = 0; i < n; ++i) {
        Button b;
        b.id = ids ? ids[i] : 0;
        if (b.id == ID_SEPARATOR)
            b.style = TBBS_SEPARATOR;
        else
            b.image = image++;
        m_buttons.push_back(b);
    }
    addTools();
    Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    // CalcHeight depends on the button height, so the frame has to place its bars again.
    if (CFrameWnd* f = GetParentFrame()) f->RecalcLayout();
}

// The index must be valid; it is not checked here. Text widens a button only under TBSTYLE_LIST: a
// 23-pixel button with 40 pixels of text takes 23 + 40 + 4 = 67.
int CToolBar::itemWidth(int i) const
{
    const Button& b = m_buttons[(size_t)i];
    if (!(b.style & TBBS_SEPARATOR)) {
        if (b.text.empty() || !(m_dwCtrlStyle & TBSTYLE_LIST)) return m_sizeButton.cx;
        return m_sizeButton.cx + b.textWidth + 4;
    }
    return b.width > 0 ? b.width : kSeparator;
}

void CToolBar::SetButtonInfo(int i, UINT id, UINT style, int image)
{
    if (i < 0 || i >= GetCount()) return;
    Button& b = m_buttons[(size_t)i];
    b.id = id;
    b.style = style;
    if (style & TBBS_SEPARATOR)
        b.width = image;
    else
        b.image = image;
    // A changed width moves the entries after it, so the tooltip rectangles are built anew.
    addTools();
    Invalidate();
}

BOOL CToolBar::SetButtonText(int i, LPCTSTR text)
{
    if (i < 0 || i >= GetCount()) return FALSE;
    Button& b = m_buttons[(size_t)i];
    b.text = text ? text : "";
    SIZE sz{0, 0};
    if (!b.text.empty()) {
        HDC dc = ::GetDC(m_hWnd);
        // Measured in the font that OnPaint draws with, otherwise the reserved width would not fit
        // the text.
        HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextExtentPoint32(dc, b.text.c_str(), (int)b.text.size(), &sz);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    b.textWidth = (int)sz.cx;
    addTools();
    Invalidate();
    return TRUE;
}

CString CToolBar::GetButtonText(int i) const
{
    return i >= 0 && i < GetCount() ? CString(m_buttons[(size_t)i].text.c_str()) : CString();
}

// Items start at x = 2 and y = 3. With a 23-pixel button followed by a standard separator of 8,
// item 2 begins at 2 + 23 + 8 = 33. An index out of range gives an empty rectangle.
void CToolBar::GetItemRect(int i, LPRECT r) const
{
    int x = 2;
    for (int k = 0; k < (int)m_buttons.size(); ++k) {
        int w = itemWidth(k);
        if (k == i) {
            *r = RECT{x, 3, x + w, 3 + m_sizeButton.cy};
            return;
        }
        x += w;
    }
    *r = RECT{0, 0, 0, 0};
}

int CToolBar::CommandToIndex(UINT id) const
{
    // Separators are passed over because one that holds a control carries that control's id.
    for (size_t k = 0; k < m_buttons.size(); ++k)
        if (m_buttons[k].id == id && !(m_buttons[k].style & TBBS_SEPARATOR)) return (int)k;
    return -1;
}

UINT CToolBar::GetItemID(int i) const { return i >= 0 && i < GetCount() ? m_buttons[(size_t)i].id : 0; }
UINT CToolBar::GetButtonStyle(int i) const { return i >= 0 && i < GetCount() ? m_buttons[(size_t)i].style : 0; }

void CToolBar::SetButtonStyle(int i, UINT style)
{
    // Stopping on an equal style keeps the repeated idle updates from repainting the bar.
    if (i < 0 || i >= GetCount() || m_buttons[(size_t)i].style == style) return;
    m_buttons[(size_t)i].style = style;
    redraw(i);
}

void CToolBar::redraw(int i)
{
    // An index of -1 stands for no button, so the mouse handlers can pass the old or new hot index
    // unchecked.
    if (!m_hWnd || i < 0) return;
    RECT r;
    GetItemRect(i, &r);
    InvalidateRect(&r, TRUE);
}

// Disabled buttons are found too; OnLButtonDown refuses them itself. Gaps and separators give -1.
int CToolBar::buttonAt(CPoint pt) const
{
    for (int k = 0; k < GetCount(); ++k) {
        RECT r;
        GetItemRect(k, &r);
        if (!(m_buttons[(size_t)k].style & TBBS_SEPARATOR) && ::PtInRect(&r, pt)) return k;
    }
    return -1;
}

namespace {

// The tip of a command: the part of its string after the line break ("Öffnet eine Datei\nÖffnen").
CString tipOf(UINT id)
{
    CString s;
    if (!s.LoadString(id)) return CString();
    const int nl = s.Find('\n');
    // A string without a line break serves as the tip whole.
    return nl >= 0 ? s.Mid(nl + 1) : s;
}

} // namespace

bool CToolBar::Button::holdsControl() const { return (style & TBBS_SEPARATOR) && width > 0 && id != ID_SEPARATOR; }

// Rebuilds the tooltip window from nothing, so no tool with an old id or rectangle survives. Does
// nothing before the bar has a window or without CBRS_TOOLTIPS.
void CToolBar::addTools()
{
    if (!(m_dwStyle & CBRS_TOOLTIPS) || !m_hWnd) return;
    if (m_tip) ::DestroyWindow(m_tip);
    m_tip = ::CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, m_hWnd, nullptr, nullptr,
                             nullptr);
    for (int k = 0; k < GetCount(); ++k) {
        const Button& b = m_buttons[(size_t)k];
        if (b.style & TBBS_SEPARATOR) {
            // A control placed over a separator has the tip of its own id.
            if (b.holdsControl())
                if (HWND control = ::GetDlgItem(m_hWnd, (int)b.id)) addControlTool(control);
            continue;
        }
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = m_hWnd;
        // The command id comes back as idFrom in TTN_NEEDTEXT, where OnNeedText looks up the text.
        ti.uId = b.id;
        GetItemRect(k, &ti.rect);
        ti.lpszText = LPSTR_TEXTCALLBACK;
        ::SendMessage(m_tip, TTM_ADDTOOL, 0, (LPARAM)&ti);
    }
}

void CToolBar::addControlTool(HWND control)
{
    const CString tip = tipOf((UINT)::GetDlgCtrlID(control));
    if (!m_tip || tip.IsEmpty()) return;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    // With TTF_IDISHWND the id is the control's window handle and its whole area is the tool, so
    // no rectangle is set.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_hWnd;
    ti.uId = (UINT_PTR)control;
    ti.lpszText = const_cast<LPSTR>(tip.GetString());
    ::SendMessage(m_tip, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

// A control created over a placeholder (the sort bar's combo box) gets its tip at once.
void CToolBar::OnParentNotify(UINT message, LPARAM lParam)
{
    if (message != WM_CREATE || !m_tip) return;
    const HWND child = (HWND)lParam;
    const UINT id = (UINT)::GetDlgCtrlID(child);
    for (const Button& b : m_buttons)
        if (b.holdsControl() && b.id == id) {
            addControlTool(child);
            return;
        }
}

void CToolBar::OnNeedText(UINT, NMHDR* h, LRESULT* pResult)
{
    auto* di = (NMTTDISPINFO*)h;
    // A tip longer than szText is cut to fit and still terminated.
    snprintf(di->szText, sizeof di->szText, "%s", tipOf((UINT)h->idFrom).GetString());
    *pResult = 0;
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    for (int k = 0; k < GetCount(); ++k) {
        const Button& b = m_buttons[(size_t)k];
        RECT r;
        GetItemRect(k, &r);
        if (b.style & TBBS_SEPARATOR) {
            if (b.width > 0) continue; // room for a control
            // A strip two pixels wide in the middle of the gap: from 3 to 5 within the 8.
            RECT line{r.left + kSeparator / 2 - 1, r.top, r.left + kSeparator / 2 + 1, r.bottom};
            ::DrawEdge(dc.m_hDC, &line, EDGE_ETCHED, BF_LEFT);
            continue;
        }
        bool disabled = b.style & TBBS_DISABLED;
        // Shown pressed only while the pointer is on the pressed button; dragging off it lifts it
        // again.
        bool down = k == m_pressed && m_hot == k;
        bool checked = b.style & TBBS_CHECKED;
        if (down || checked)
            ::DrawEdge(dc.m_hDC, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (k == m_hot && !disabled)
            ::DrawEdge(dc.m_hDC, &r, BDR_RAISEDINNER, BF_RECT);
        // Centres the picture: (23 - 16) / 2 leaves 3 pixels at the left. A pressed button shifts
        // its contents by one pixel.
        int x = r.left + (m_sizeButton.cx - m_sizeImage.cx) / 2 + (down ? 1 : 0);
        int y = r.top + (m_sizeButton.cy - m_sizeImage.cy) / 2 + (down ? 1 : 0);
        if (m_images && b.image >= 0)
            ImageList_Draw(m_images, b.image, dc.m_hDC, x, y, disabled ? ILD_BLEND50 : ILD_NORMAL);
        if (!b.text.empty() && (m_dwCtrlStyle & TBSTYLE_LIST)) {
            RECT t{r.left + m_sizeButton.cx - 2 + (down ? 1 : 0), r.top + (down ? 1 : 0), r.right, r.bottom};
            HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
            const int oldMode = ::SetBkMode(dc.m_hDC, TRANSPARENT);
            const COLORREF oldColor =
                ::SetTextColor(dc.m_hDC, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            ::DrawText(dc.m_hDC, b.text.c_str(), (int)b.text.size(), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            ::SetTextColor(dc.m_hDC, oldColor);
            ::SetBkMode(dc.m_hDC, oldMode);
            ::SelectObject(dc.m_hDC, oldFont);
        }
    }
}

void CToolBar::OnLButtonDown(UINT, CPoint pt)
{
    int k = buttonAt(pt);
    if (k < 0 || (m_buttons[(size_t)k].style & TBBS_DISABLED)) return;
    m_pressed = m_hot = k;
    // Capture brings the button-up message here even when the mouse is released outside the bar.
    SetCapture();
    redraw(k);
}

void CToolBar::OnMouseMove(UINT, CPoint pt)
{
    int k = buttonAt(pt);
    if (!m_tracking) {
        // TME_LEAVE reports once only, so OnMouseLeave clears the flag and the next move asks
        // again.
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, m_hWnd, 0};
        m_tracking = ::TrackMouseEvent(&t);
    }
    if (k == m_hot) return;
    int old = m_hot;
    m_hot = k;
    redraw(old);
    redraw(k);
}

void CToolBar::OnLButtonUp(UINT, CPoint pt)
{
    if (m_pressed < 0) return;
    int k = m_pressed;
    // Cleared before the redraw, so the button is painted as released whatever follows.
    m_pressed = -1;
    if (GetCapture() == this) ReleaseCapture();
    redraw(k);
    // Releasing anywhere but on the pressed button cancels the click.
    if (buttonAt(pt) != k) return;
    Button& b = m_buttons[(size_t)k];
    // The check mark changes before the command is sent, so a handler that reads the button's
    // style sees the new state.
    if (b.style & TBBS_CHECKBOX) SetButtonStyle(k, b.style ^ TBBS_CHECKED);
    CWnd* owner = GetParentFrame() ? (CWnd*)GetParentFrame() : GetParent();
    if (owner) owner->SendMessage(WM_COMMAND, MAKEWPARAM((WORD)b.id, BN_CLICKED), (LPARAM)m_hWnd);
}

void CToolBar::OnMouseLeave()
{
    m_tracking = false;
    int old = m_hot;
    m_hot = -1;
    redraw(old);
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, BOOL bDisable)
{
    ButtonCmdUI ui;
    ui.bar = this;
    ui.m_pOther = this;
    ui.m_nIndexMax = (UINT)GetCount();
    for (int k = 0; k < GetCount(); ++k) {
        if (m_buttons[(size_t)k].style & TBBS_SEPARATOR) continue;
        // One object serves all buttons; this index tells Enable and SetCheck which one to change.
        ui.m_nIndex = (UINT)k;
        ui.m_nID = m_buttons[(size_t)k].id;
        ui.DoUpdate(target, bDisable);
    }
}

LRESULT CToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // The wParam says whether commands without a handler are disabled. A bar without a parent
    // frame is left as it is.
    if (CFrameWnd* f = GetParentFrame()) OnUpdateCmdUI(f, (BOOL)wParam);
    return 0;
}

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_PARENTNOTIFY()
    ON_NOTIFY_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnNeedText)
END_MESSAGE_MAP()
