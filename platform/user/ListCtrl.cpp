#include "platform/user/ListCtrl.h"
#include "platform/user/OwnerDrawInternal.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text)
{
    LVITEM it{};
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    it.pszText = (LPSTR)text;
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text, int nImage)
{
    LVITEM it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = nItem;
    it.pszText = (LPSTR)text;
    it.iImage = nImage;
    return InsertItem(&it);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text)
{
    LVITEM it{};
    it.iSubItem = nSubItem;
    it.pszText = (LPSTR)text;
    return (BOOL)SendMessage(LVM_SETITEMTEXT, (WPARAM)nItem, (LPARAM)&it);
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR text, int nLen) const
{
    LVITEM it{};
    it.iSubItem = nSubItem;
    it.pszText = text;
    it.cchTextMax = nLen;
    return (int)SendMessage(LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&it);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    std::vector<char> buf(1024);
    int n;
    // Grows until the text fits.
    while ((n = GetItemText(nItem, nSubItem, buf.data(), (int)buf.size())) >= (int)buf.size() - 4)
        buf.resize(buf.size() * 2);
    return CString(buf.data());
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR data)
{
    LVITEM it{};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    it.lParam = (LPARAM)data;
    return SetItem(&it);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM it{};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    return GetItem(&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT state, UINT mask)
{
    LVITEM it{};
    it.state = state;
    it.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&it);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.fmt = nFormat;
    c.pszText = (LPSTR)heading;
    if (nWidth != -1) {
        c.mask |= LVCF_WIDTH;
        c.cx = nWidth;
    }
    if (nSubItem != -1) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &c);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    const HWND header = m_hWnd ? (HWND)SendMessage(LVM_GETHEADER) : nullptr;
    m_header.m_hWnd = header;
    return header ? &m_header : nullptr;
}

int CListCtrl::GetColumnCount() const
{
    int n = 0;
    LVCOLUMN c{};
    c.mask = LVCF_WIDTH;
    while (GetColumn(n, &c)) ++n;
    return n;
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    SendMessage(LVM_EDITLABEL, (WPARAM)nItem);
    return GetEditControl();
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) { m_baseDraw = true; }

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only drawing goes to the list control's own DrawItem; measuring stays with the owner.
    if (message == WM_DRAWITEM)
        return ReflectOwnerDraw(
            m_baseDraw, message, lParam, pResult, [this](LPDRAWITEMSTRUCT d) { DrawItem(d); },
            [](LPMEASUREITEMSTRUCT) {});
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

CEdit* CListCtrl::GetEditControl() const
{
    HWND h = (HWND)::SendMessage(m_hWnd, LVM_GETEDITCONTROL, 0, 0);
    if (!h) return nullptr;
    if (CWnd* w = CWnd::FromHandlePermanent(h)) return dynamic_cast<CEdit*>(w);
    // the editor of an earlier edit is gone with its window
    if (!m_pLabelEdit) m_pLabelEdit = std::make_unique<CEdit>();
    if (m_pLabelEdit->m_hWnd) m_pLabelEdit->Detach();
    m_pLabelEdit->Attach(h);
    return m_pLabelEdit.get();
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    auto h = (HIMAGELIST)SendMessage(LVM_CREATEDRAGIMAGE, (WPARAM)nItem, (LPARAM)lpPoint);
    if (!h) return nullptr;
    auto* list = new CImageList;
    list->Attach(h);
    return list;
}
