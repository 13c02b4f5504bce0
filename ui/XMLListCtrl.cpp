#include "ui/XMLListCtrl.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLUIManager.h"

#include <algorithm>
#include <cstring>
#include <set>

IMPLEMENT_DYNAMIC(CXMLListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CXMLListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCCALCSIZE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {

std::set<const CXMLListCtrl*> g_alive; // user-interface thread only

} // namespace

CXMLListCtrl::~CXMLListCtrl() { g_alive.erase(this); }

void CXMLListCtrl::PostNcDestroy() { delete this; }

bool CXMLListCtrl::CreateList(CXMLListCtrl* pList, CWnd* pParent, IXMLElement* pElement)
{
    g_alive.insert(pList);
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    RECT rc{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
    pList->SetRowHeight(XmlIntAttribute(pElement, "rowheight"));
    pList->SetXMLNode(XmlElementRef::Share(pElement));
    pList->SetDesignSize({rc.right - rc.left, rc.bottom - rc.top});
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                  LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;
    if (pList->Create(style, rc, pParent, UINT(XmlIntAttribute(pElement, "id")))) return true;
    if (g_alive.count(pList)) delete pList; // a window created and destroyed again has gone already
    return false;
}

CXMLListCtrl* CXMLListCtrl::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    auto* list = new CXMLListCtrl;
    return CreateList(list, pParent, pElement) ? list : nullptr;
}

// The tips show rows the ellipsis cut off.
void CXMLListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    EnableToolTips(TRUE);
}

BOOL CXMLListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Any parent gets the skin's row height, whether or not it knows skinned lists.
    if (message == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (mis && mis->CtlType == ODT_LISTVIEW && m_nRowHeight > 0) {
            mis->itemHeight = UINT(m_nRowHeight);
            if (pResult) *pResult = TRUE;
            return TRUE;
        }
    }
    // A double click makes its row the chosen one once more for the main window, when the list
    // sits in one of its windows: the window's relay hears it as a row that became selected and
    // focused. A row that the double click's first press chose has been acted on already and is
    // not told twice. The parent still hears the double click.
    auto* hdr = message == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam) : nullptr;
    if (hdr && hdr->hwndFrom == m_hWnd && hdr->code == LVN_ITEMCHANGED)
        if (auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam); nm->uNewState == (LVIS_SELECTED | LVIS_FOCUSED))
            m_nChosenSincePress = nm->iItem;
    if (hdr && hdr->hwndFrom == m_hWnd && hdr->code == NM_DBLCLK &&
        reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem != m_nChosenSincePress)
        if (CWnd* main = AfxGetMainWnd();
            main && main->GetSafeHwnd() && GetParent() && ::GetParent(GetParent()->m_hWnd) == main->m_hWnd) {
            NMLISTVIEW nm{};
            nm.hdr = {m_hWnd, UINT_PTR(GetDlgCtrlID()), LVN_ITEMCHANGED};
            nm.iItem = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
            nm.uChanged = LVIF_STATE;
            nm.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
            main->SendMessage(WM_NOTIFY, WPARAM(nm.hdr.idFrom), LPARAM(&nm));
        }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CXMLListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nChosenSincePress = -1;
    CListCtrl::OnLButtonDown(nFlags, point);
}

void CXMLListCtrl::ReadColors()
{
    if (!m_pElement) return;
    int c = int(m_crText);
    if (XmlGetIntAttribute(m_pElement, "clrtextnormal", c)) m_crText = COLORREF(c);
    c = int(m_crTextHighlight);
    if (XmlGetIntAttribute(m_pElement, "clrtexthighlight", c)) m_crTextHighlight = COLORREF(c);
    c = int(m_crBkHighlight);
    if (XmlGetIntAttribute(m_pElement, "clrbkhighlight", c)) m_crBkHighlight = COLORREF(c);
}

int CXMLListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyleEx(0, WS_EX_NOPARENTNOTIFY);
    // Asks for the row height again now that the list answers for itself.
    SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    if (m_pElement) {
        LoadZones();
        ReadColors();
    }
    CreateChildren();
    UpdateScrollBar();
    return 0;
}

BOOL CXMLListCtrl::CreateChildren()
{
    XmlForEachChild(m_pElement, [this](IXMLElement* e) { CreateChild(e, true); });
    return TRUE;
}

CWnd* CXMLListCtrl::CreateChild(IXMLElement* pElement, bool)
{
    CString tag = XmlGetTagName(pElement);
    if (tag.GetLength() > 19 || tag.CompareNoCase("scrollbar") != 0) return nullptr;
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    CWnd* bar = ui ? ui->CreateScrollbar(pElement, this) : nullptr;
    if (bar) m_children.push_back(bar);
    return bar;
}

int CXMLListCtrl::GetTopRow() const
{
    LVHITTESTINFO hi{{1, 1}, 0, -1, 0};
    int row = CListCtrl::HitTest(&hi);
    return row >= 0 && (hi.flags & LVHT_ONITEMLABEL) ? row : -1;
}

void CXMLListCtrl::UpdateScrollBar()
{
    RECT rc;
    GetClientRect(&rc);
    for (CWnd* w : m_children) {
        auto* bar = DYNAMIC_DOWNCAST(CXMLScrollbar, w);
        if (!bar) continue;
        int range = std::max(0, GetItemCount() * m_nRowHeight - (rc.bottom - rc.top));
        if (range == 0) {
            bar->ShowWindow(SW_HIDE);
            return;
        }
        bar->ShowWindow(SW_SHOW);
        bar->SetRange(0, range);
        bar->SetPos(GetTopRow() * m_nRowHeight);
    }
}

void CXMLListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_children.empty()) {
        CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // One list has one scroll bar; with several, each carries the message out once.
    std::vector<CWnd*> bars = m_children;
    for (CWnd* w : bars) {
        if (!DYNAMIC_DOWNCAST(CXMLScrollbar, w)) continue;
        switch (nSBCode) {
        case SB_THUMBTRACK: Scroll(CSize(0, int(nPos) - GetTopRow() * m_nRowHeight)); break;
        case SB_TOP:
            Scroll(CSize(0, -m_nRowHeight));
            UpdateScrollBar();
            break;
        case SB_BOTTOM:
            Scroll(CSize(0, m_nRowHeight));
            UpdateScrollBar();
            break;
        default: break;
        }
    }
}

void CXMLListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_LEFT || nChar == VK_RIGHT) return;
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXMLListCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The skinned scroll bar stands in for the native ones.
    ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
    CListCtrl::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CXMLListCtrl::ClipScrollBars(int nMode, int nWhich)
{
    if (nMode == 2) {
        m_bClipRequest = true;
        m_nClipWhich = nWhich;
        return;
    }
    if (nMode != 1) return;
    RECT client, win;
    GetClientRect(&client);
    GetWindowRect(&win);
    int cx = win.right - win.left, cy = win.bottom - win.top;
    if (nWhich != 0) cx += GetSystemMetrics(SM_CXVSCROLL);
    if (nWhich != 1) cy += GetSystemMetrics(SM_CYHSCROLL);
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    int w = client.right - client.left, h = client.bottom - client.top;
    RECT clip{0, 0, nWhich == 0 ? w : w - 2, nWhich == 1 ? h : h - 2};
    SetWindowRgn(CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom), TRUE);
    m_bClipRequest = false;
    m_nClipWhich = 0;
}

void CXMLListCtrl::DrawBackground(CDC* pDC, const RECT& rcClip)
{
    RECT client;
    GetClientRect(&client);
    RECT r;
    if (IntersectRect(&r, &client, &rcClip)) Draw(pDC, r);
}

BOOL CXMLListCtrl::OnEraseBkgnd(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    DrawBackground(pDC, client);
    return TRUE;
}

void CXMLListCtrl::DrawItem(LPDRAWITEMSTRUCT d) { DrawRow(d, m_crText, m_crTextHighlight, m_crBkHighlight, nullptr); }

void CXMLListCtrl::DrawRow(LPDRAWITEMSTRUCT d, COLORREF crText, COLORREF crTextHighlight, COLORREF crBkHighlight,
                           HFONT hFont)
{
    if (!d || int(d->itemID) < 0) return;
    HDC hdc = d->hDC;
    int item = int(d->itemID);
    int saved = SaveDC(hdc);
    UINT state = GetItemState(item, LVIS_DROPHILITED | LVIS_SELECTED);
    bool highlighted = (state & LVIS_DROPHILITED) ||
                       ((state & LVIS_SELECTED) && (::GetFocus() == m_hWnd || (GetStyle() & LVS_SHOWSELALWAYS)));
    RECT bounds, label, client;
    GetItemRect(item, &bounds, LVIR_BOUNDS);
    GetItemRect(item, &label, LVIR_LABEL);
    GetClientRect(&client);
    CString text = GetItemText(item, 0);
    SIZE space{0, 0};
    GetTextExtentPoint32(hdc, " ", 1, &space);
    int offset = 2 * space.cx;

    RECT clip = d->rcItem;
    clip.right = client.right;
    if (item == GetItemCount() - 1) clip.bottom = client.bottom;
    IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
    DrawBackground(CDC::FromHandle(hdc), clip);
    if (highlighted) {
        HBRUSH br = CreateSolidBrush(crBkHighlight);
        FillRect(hdc, &bounds, br);
        DeleteObject(br);
    }
    ::SetTextColor(hdc, highlighted ? crTextHighlight : crText);
    SetBkMode(hdc, TRANSPARENT);
    label.left += offset / 2;
    label.right -= offset;
    HGDIOBJ oldFont = hFont ? SelectObject(hdc, hFont) : nullptr;
    DrawText(hdc, text.GetString(), text.GetLength(), &label,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (oldFont) SelectObject(hdc, oldFont);
    RestoreDC(hdc, saved);
}

int CXMLListCtrl::CellRectFromPoint(CPoint point, RECT* pCell, int* pColumn) const
{
    bool report = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
    int columns = report ? std::max(1, GetColumnCount()) : 1;
    RECT client;
    GetClientRect(&client);
    int top = GetTopIndex();
    int last = std::min(GetItemCount(), top + GetCountPerPage() + 1);
    for (int row = top; row < last; ++row) {
        RECT bounds, icon, label;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        bool hit = PtInRect(&bounds, point);
        if (!report) {
            GetItemRect(row, &icon, LVIR_ICON);
            GetItemRect(row, &label, LVIR_LABEL);
            hit = PtInRect(&icon, point) || PtInRect(&label, point);
        }
        if (!hit) continue;
        int left = bounds.left;
        for (int col = 0; col < columns; ++col) {
            int w = report ? GetColumnWidth(col) : 100000;
            if (point.x >= left && point.x <= left + w) {
                if (pCell) *pCell = RECT{left, bounds.top, std::min<LONG>(left + w, client.right), bounds.bottom};
                if (pColumn) *pColumn = col;
                return row;
            }
            left += w;
        }
    }
    return -1;
}

INT_PTR CXMLListCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    RECT cell;
    int col = 0;
    int row = CellRectFromPoint(point, &cell, &col);
    if (row == -1) return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = UINT_PTR(row * 1024 + (col & 1023) + 1);
        GetClientRect(&pTI->rect);
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return INT_PTR(row * 1024 + (col & 1023) + 1);
}

BOOL CXMLListCtrl::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (!pNMHDR || pNMHDR->idFrom == 0) return FALSE;
    DWORD pos = GetMessagePos();
    POINT pt{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ScreenToClient(&pt);
    LVHITTESTINFO hi{pt, 0, -1, 0};
    int row = SubItemHitTest(&hi);
    CString text = row >= 0 ? GetItemText(row, hi.iSubItem) : CString();
    // At most 79 bytes and the terminating zero fit the request's buffer; a character is not cut.
    auto* tt = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    int n = std::min(text.GetLength(), 79);
    const char* src = text.GetString();
    if (n < text.GetLength())
        while (n > 0 && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80) --n;
    std::memcpy(tt->szText, src, size_t(n));
    tt->szText[n] = 0;
    tt->lpszText = tt->szText;
    if (pResult) *pResult = 0;
    return TRUE;
}
