/*
 * Wraps the tree view messages in typed calls. Each item call fills a zeroed TVITEM or
 * TVINSERTSTRUCT, names in its mask the fields that count, and passes it to the inline senders
 * GetItem, SetItem or InsertItem. Label editing adds the only state kept here: one CEdit object,
 * made on first need and moved from editor window to editor window.
 */
#include "platform/user/TreeCtrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT ins{};
    ins.hParent = parent;
    ins.hInsertAfter = after;
    // The control reads only the fields named in the mask, so a field set without its flag is
    // ignored.
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = (LPSTR)text;
    return InsertItem(&ins);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT ins{};
    ins.hParent = parent;
    ins.hInsertAfter = after;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = (LPSTR)text;
    ins.item.iImage = image;
    ins.item.iSelectedImage = selImage;
    return InsertItem(&ins);
}

// If GetItem fails, the zeroed buffer is left and the result is an empty string, the same as for
// an item with empty text. The buffer holds 1023 characters and the terminator.
CString CTreeCtrl::GetItemText(HTREEITEM h) const
{
    char buf[1024] = {0};
    TVITEM it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = h;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    GetItem(&it);
    return CString(buf);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM h, LPCTSTR text)
{
    TVITEM it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = h;
    it.pszText = (LPSTR)text;
    return SetItem(&it);
}

// A result of 0 means either that the item could not be read or that 0 is its stored value; call
// GetItem directly to tell them apart.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM h) const
{
    TVITEM it{};
    it.mask = TVIF_PARAM | TVIF_HANDLE;
    it.hItem = h;
    return GetItem(&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM h, DWORD_PTR data)
{
    TVITEM it{};
    it.mask = TVIF_PARAM | TVIF_HANDLE;
    it.hItem = h;
    it.lParam = (LPARAM)data;
    return SetItem(&it);
}

UINT CTreeCtrl::GetItemState(HTREEITEM h, UINT mask) const
{
    TVITEM it{};
    it.mask = TVIF_STATE | TVIF_HANDLE;
    it.hItem = h;
    it.stateMask = mask;
    // The answer is masked again because the returned state may carry bits outside the request.
    return GetItem(&it) ? (it.state & mask) : 0;
}

// Only bits set in mask change. With state 0 and mask TVIS_BOLD the item stops being bold and
// keeps its other states.
BOOL CTreeCtrl::SetItemState(HTREEITEM h, UINT state, UINT mask)
{
    TVITEM it{};
    it.mask = TVIF_STATE | TVIF_HANDLE;
    it.hItem = h;
    it.state = state;
    it.stateMask = mask;
    return SetItem(&it);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM h, int& image, int& sel) const
{
    TVITEM it{};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    it.hItem = h;
    // On failure both output references keep the caller's values.
    if (!GetItem(&it)) return FALSE;
    image = it.iImage;
    sel = it.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM h, int image, int sel)
{
    TVITEM it{};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    it.hItem = h;
    it.iImage = image;
    it.iSelectedImage = sel;
    return SetItem(&it);
}

// The answer to the message is not used; GetEditControl asks for the editor instead, so null means
// that no edit is open.
CEdit* CTreeCtrl::EditLabel(HTREEITEM h)
{
    SendMessage(TVM_EDITLABEL, 0, (LPARAM)h);
    return GetEditControl();
}

// The tree owns the object returned from the fallback path and reuses it for the next editor, so
// callers must neither delete it nor keep it beyond the current edit.
CEdit* CTreeCtrl::GetEditControl() const
{
    HWND h = (HWND)::SendMessage(m_hWnd, TVM_GETEDITCONTROL, 0, 0);
    if (!h) return nullptr;
    // A window that already has a permanent object must keep that one; if it is not a CEdit, the
    // cast gives null.
    if (CWnd* w = CWnd::FromHandlePermanent(h)) return dynamic_cast<CEdit*>(w);
    // the editor of an earlier edit is gone with its window
    if (!m_pLabelEdit) m_pLabelEdit = std::make_unique<CEdit>();
    // The object may still hold the handle of an earlier editor, and it must be let go before a
    // new one is attached.
    if (m_pLabelEdit->m_hWnd) m_pLabelEdit->Detach();
    m_pLabelEdit->Attach(h);
    return m_pLabelEdit.get();
}
