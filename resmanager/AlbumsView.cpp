/*
 * Keeps a two-level tree whose root items are resource types and whose children are their albums;
 * the data of an item is the CResType or COVAlbum pointer itself. Handlers tell the two kinds
 * apart by run-time type and pass selections and commands on to the parent frame as messages.
 * Rename, duplicate and delete change the album data first and touch the tree once that has
 * succeeded. SelectAlbum, UpdateAlbumItem and RemoveAlbumItem search only below the type item
 * selected at that moment. Dragged thumbnails and dropped files share one highlighted item, which
 * has to be cleared when either drag ends.
 */
#include "resmanager/AlbumsView.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/CmdUI.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/Menu.h"
#include "platform/user/ImageList.h"
#include "res/resource.h"
#include "platform/gdi/Bitmap.h"
#include "resmanager/DroppedFiles.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/OVTextAlbum.h"
#include "resources/ResType.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CAlbumsView, CTreeView)

BEGIN_MESSAGE_MAP(CAlbumsView, CTreeView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_COMMAND(ID_RM_NEW, OnNew)
    ON_COMMAND(ID_RM_RENAME, OnRename)
    ON_COMMAND(ID_RM_DELETE, OnDelete)
    ON_COMMAND(ID_RM_DUPLICATE, OnDuplicate)
    ON_COMMAND(ID_RM_OPEN, OnEnter)
    ON_COMMAND(ID_RM_SETTINGS, OnSettings)
    ON_COMMAND(ID_RM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_RM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_RM_INTERNET, OnInternet)
    ON_UPDATE_COMMAND_UI(ID_RM_NEW, OnUpdateNew)
    ON_UPDATE_COMMAND_UI(ID_RM_RENAME, OnUpdateAlbumCommand)
    ON_UPDATE_COMMAND_UI(ID_RM_DELETE, OnUpdateAlbumCommand)
    ON_UPDATE_COMMAND_UI(ID_RM_DUPLICATE, OnUpdateAlbumCommand)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

CString loadString(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Reads the item data as a CObject and lets the run-time type decide, so asking a type item for an
// album gives null, not a wrong pointer. A null item also gives null, which lets callers pass a
// missing selection or parent straight in. The pointer passes through an integer, so CObject must
// stay the first base of whatever is stored.
template <class T> T* dataAs(const CTreeCtrl& tree, HTREEITEM item)
{
    return item ? dynamic_cast<T*>(reinterpret_cast<CObject*>(tree.GetItemData(item))) : nullptr;
}

} // namespace

CAlbumsView::CAlbumsView() = default;
// Covers a view that goes away without OnDestroy having run; after OnDestroy the pointer is null
// and the delete does nothing.
CAlbumsView::~CAlbumsView() { delete m_pImageList; }

BOOL CAlbumsView::PreCreateWindow(CREATESTRUCT& cs)
{
    // TVS_EDITLABELS is what makes the rename by label possible, and TVS_SHOWSELALWAYS keeps the
    // chosen item marked while another window has the focus.
    cs.style |=
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
    return CTreeView::PreCreateWindow(cs);
}

int CAlbumsView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeView::OnCreate(lpCreateStruct) == -1) return -1;
    CBitmap pictures;
    m_pImageList = new CImageList;
    // Magenta is the transparent colour of the 16 x 16 pictures. If loading, creating or adding
    // fails, the list is dropped and the tree works on without pictures.
    if (!pictures.LoadBitmap("res_manager_tree") || !m_pImageList->Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1) ||
        m_pImageList->Add(&pictures, RGB(255, 0, 255)) < 0) {
        delete m_pImageList;
        m_pImageList = nullptr;
    } else {
        GetTreeCtrl().SetImageList(m_pImageList, TVSIL_NORMAL);
    }
    // Registering needs the window handle, so it happens here and not in the constructor.
    m_dropTarget.Register(this);
    return 0;
}

void CAlbumsView::OnDestroy()
{
    // The drop target is revoked while the window still exists. The tree control does not own its
    // image list, so the view deletes it and clears the pointer for the destructor.
    m_dropTarget.Revoke();
    CTreeView::OnDestroy();
    delete m_pImageList;
    m_pImageList = nullptr;
}

// Sends rather than posts: when it returns, the frame has finished handling the message. Without a
// parent frame the result is RMR_FAILED.
LRESULT CAlbumsView::toFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* frame = GetParentFrame();
    return frame ? frame->SendMessage(message, wParam, lParam) : RMR_FAILED;
}

HTREEITEM CAlbumsView::FindItem(HTREEITEM hParent, const void* pData) const
{
    CTreeCtrl& tree = GetTreeCtrl();
    // Looks at one level only, the direct children of the parent or the root items, so an album is
    // found only when its own type item is passed.
    for (HTREEITEM h = hParent ? tree.GetChildItem(hParent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        if (reinterpret_cast<const void*>(tree.GetItemData(h)) == pData) return h;
    return nullptr;
}

LRESULT CAlbumsView::AddResTypeBranch(CResType* pType)
{
    if (!pType) return RMR_NO_ARGUMENT;
    // These two types get no branch, and that counts as success. SortAlbums later finds no item
    // for them and reports success as well.
    if (pType->GetTypeId() == ResTypeId::UserData || pType->GetTypeId() == ResTypeId::Font) return RMR_SUCCESS;
    CTreeCtrl& tree = GetTreeCtrl();
    TVINSERTSTRUCT ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    CString name = pType->GetName();
    ins.item.pszText = const_cast<LPSTR>(name.GetString());
    ins.item.iImage = 0;
    ins.item.iSelectedImage = 1;
    // Claims children up front, so the expand button shows even for a type whose album list is
    // empty.
    ins.item.cChildren = 1;
    ins.item.lParam = LPARAM(pType);
    HTREEITEM typeItem = tree.InsertItem(&ins);
    if (!typeItem) return RMR_INSERT_FAILED;
    // FALSE asks for the albums that are not predefined; this method adds no items for the
    // predefined ones.
    COVAlbumList& albums = pType->GetAlbumList(FALSE);
    for (POSITION pos = albums.GetHeadPosition(); pos;) {
        COVAlbum* album = albums.GetNext(pos);
        HTREEITEM h = tree.InsertItem(album->GetTitle(), 0, 1, typeItem, TVI_LAST);
        // This form of InsertItem carries no item data, so the pointer is stored in a second step.
        // Without it FindItem and the selection handlers could not recognise the item.
        if (h) tree.SetItemData(h, DWORD_PTR(album));
    }
    return RMR_SUCCESS;
}

// Callers use the result as a condition and return early when it is not zero, so RMR_SUCCESS has
// to stay 0. When an album item is selected, hItem is still filled but the result is
// RMR_NOT_A_TYPE_ITEM.
LRESULT CAlbumsView::selectedTypeItem(HTREEITEM& hItem) const
{
    hItem = GetTreeCtrl().GetSelectedItem();
    if (!hItem) return RMR_NO_SELECTION;
    if (!dataAs<CResType>(GetTreeCtrl(), hItem)) return RMR_NOT_A_TYPE_ITEM;
    return RMR_SUCCESS;
}

LRESULT CAlbumsView::SelectAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return RMR_NO_ARGUMENT;
    HTREEITEM typeItem = nullptr;
    if (LRESULT r = selectedTypeItem(typeItem)) return r;
    // An album without an item below the selected type changes nothing and still counts as
    // success. Selecting the item raises the selection notification, so OnSelChanged then asks the
    // frame to show the album.
    if (HTREEITEM h = FindItem(typeItem, pAlbum)) {
        GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
        GetTreeCtrl().SelectItem(h);
    }
    return RMR_SUCCESS;
}

LRESULT CAlbumsView::UpdateAlbumItem(COVAlbum* pAlbum)
{
    if (!pAlbum) return RMR_NO_ARGUMENT;
    HTREEITEM typeItem = nullptr;
    if (LRESULT r = selectedTypeItem(typeItem)) return r;
    CTreeCtrl& tree = GetTreeCtrl();
    // A known album only gets its text refreshed and keeps its place. A new one is appended and
    // then sorted into the position it has in the type's list.
    if (HTREEITEM h = FindItem(typeItem, pAlbum)) {
        tree.SetItemText(h, pAlbum->GetTitle());
        return RMR_SUCCESS;
    }
    HTREEITEM h = tree.InsertItem(pAlbum->GetTitle(), 0, 1, typeItem, TVI_LAST);
    if (!h) return RMR_INSERT_FAILED;
    tree.SetItemData(h, DWORD_PTR(pAlbum));
    return SortAlbums(dataAs<CResType>(tree, typeItem));
}

LRESULT CAlbumsView::RemoveAlbumItem(COVAlbum* pAlbum)
{
    if (!pAlbum) return RMR_NO_ARGUMENT;
    HTREEITEM typeItem = nullptr;
    if (LRESULT r = selectedTypeItem(typeItem)) return r;
    // Removes only the tree item; the album object is left alone.
    if (HTREEITEM h = FindItem(typeItem, pAlbum)) GetTreeCtrl().DeleteItem(h);
    return RMR_SUCCESS;
}

int CALLBACK CAlbumsView::CompareAlbumItems(LPARAM lData1, LPARAM lData2, LPARAM lSortData)
{
    auto* type = reinterpret_cast<CResType*>(lSortData);
    auto* a = reinterpret_cast<COVAlbum*>(lData1);
    auto* b = reinterpret_cast<COVAlbum*>(lData2);
    // Without a type there is no list order to go by, so the items count as equal.
    if (!type) return 0;
    // The albums.dat albums first in list order, then the predefined ones.
    auto rank = [type](COVAlbum* album) {
        // The counter runs on from the first list into the second. With three own and two
        // predefined albums, the first own one ranks 0, the second predefined one 4, and an album
        // in neither list gets 5 and sorts last.
        int i = 0;
        for (BOOL builtIn : {FALSE, TRUE}) {
            COVAlbumList& list = type->GetAlbumList(builtIn);
            for (POSITION pos = list.GetHeadPosition(); pos; ++i)
                if (list.GetNext(pos) == album) return i;
        }
        return i;
    };
    return rank(a) < rank(b) ? -1 : 1;
}

LRESULT CAlbumsView::SortAlbums(CResType* pType)
{
    if (!pType) return RMR_FAILED;
    HTREEITEM typeItem = FindItem(nullptr, pType);
    // A type without a branch has nothing to sort, which is no error.
    if (!typeItem) return RMR_SUCCESS;
    // The items move in place: each stays the one item of its album, the selection with it.
    TVSORTCB sort{};
    sort.hParent = typeItem;
    sort.lpfnCompare = &CAlbumsView::CompareAlbumItems;
    sort.lParam = LPARAM(pType);
    GetTreeCtrl().SortChildrenCB(&sort);
    return RMR_SUCCESS;
}

void CAlbumsView::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = nm->itemNew.hItem;
    // Also passes over a cleared selection, where the new item is null, and an item that does not
    // carry the selected state.
    if (!item || !(GetTreeCtrl().GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED)) return;
    auto* data = reinterpret_cast<CObject*>(GetTreeCtrl().GetItemData(item));
    if (auto* type = dynamic_cast<CResType*>(data))
        toFrame(RMM_SHOW_RES_TYPE, 0, LPARAM(type));
    else if (auto* album = dynamic_cast<COVAlbum*>(data))
        toFrame(RMM_SHOW_ALBUM, 0, LPARAM(album));
}

// A result of TRUE refuses the edit. Type items fail the album test, and predefined albums are
// refused because their titles are fixed.
void CAlbumsView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = info->item.hItem;
    auto* album = dataAs<COVAlbum>(tree, item);
    CResType* type = dataAs<CResType>(tree, item ? tree.GetParentItem(item) : nullptr);
    *pResult = !album || !type || type->IsBuiltInAlbum(album) ? TRUE : FALSE;
}

bool CAlbumsView::RenameAlbumItem(HTREEITEM hItem, LPCTSTR lpszText)
{
    if (!lpszText || !hItem) return false;
    CTreeCtrl& tree = GetTreeCtrl();
    auto* album = dataAs<COVAlbum>(tree, hItem);
    CResType* type = dataAs<CResType>(tree, tree.GetParentItem(hItem));
    if (!album || !type || type->IsBuiltInAlbum(album)) return false;
    const CString text = lpszText;
    // The comparison ignores case, so changing "Holiday" to "HOLIDAY" counts as no change. This
    // test has to come before IsTitleFree, which would otherwise be asked about the title the
    // album itself holds.
    if (text.IsEmpty() || text.CompareNoCase(album->GetTitle()) == 0) return false;
    if (!type->IsTitleFree(text)) {
        CString msg;
        msg.Format(loadString(IDS_RM_ALBUM_EXISTS), text.GetString());
        AfxMessageBox(msg, MB_OK);
        return false;
    }
    const CString old = album->GetTitle();
    // The new title is set in the album before SaveIndex is called. The failure branch repeats the
    // first two calls with the old title, so the object ends as it began.
    album->SetTitle(text);
    album->ExchangeProperties(FALSE);
    if (!album->SaveIndex()) {
        // What is not stored is not shown: the album keeps its stored title.
        album->SetTitle(old);
        album->ExchangeProperties(FALSE);
        AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    tree.SetItemText(hItem, text);
    toFrame(RMM_ALBUM_TEXT_CHANGED, 0, LPARAM(album));
    return true;
}

void CAlbumsView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    // The label is set here when the rename is taken, so the control keeps it as it is.
    RenameAlbumItem(info->item.hItem, info->item.pszText);
    *pResult = FALSE;
}

// Both outputs are written whatever the result. The type is taken from the parent item, so a
// selected type item, having no parent, leaves both null.
bool CAlbumsView::selectedAlbum(COVAlbum*& pAlbum, CResType*& pType) const
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = tree.GetSelectedItem();
    pAlbum = dataAs<COVAlbum>(tree, item);
    pType = dataAs<CResType>(tree, item ? tree.GetParentItem(item) : nullptr);
    return pAlbum && pType;
}

void CAlbumsView::OnNew() { toFrame(RMM_NEW); }

void CAlbumsView::OnUpdateNew(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTreeCtrl().GetSelectedItem() != nullptr); }

// Also enables the commands for a predefined album. Duplicating one is allowed; deleting is
// refused in DeleteSelectedAlbum and renaming in OnBeginLabelEdit.
void CAlbumsView::OnUpdateAlbumCommand(CCmdUI* pCmdUI)
{
    COVAlbum* album = nullptr;
    CResType* type = nullptr;
    pCmdUI->Enable(selectedAlbum(album, type));
}

void CAlbumsView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (pWnd != this) return;
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM item = nullptr;
    // A menu opened from the keyboard comes with the point (-1, -1). It is then placed 5 pixels
    // inside the label of the selected item.
    if (point.x == -1 && point.y == -1) {
        item = tree.GetSelectedItem();
        CRect rc;
        if (!item || !tree.GetItemRect(item, &rc, TRUE)) return;
        point = rc.TopLeft() + CPoint(5, 5);
        ClientToScreen(&point);
    } else {
        CPoint client = point;
        ScreenToClient(&client);
        item = itemAt(client);
        if (!item) return;
        // The menu commands act on the selection, so the item under the mouse must be selected
        // before the menu opens.
        if (item != tree.GetSelectedItem()) tree.SelectItem(item);
    }
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    menu.AppendMenu(MF_STRING, ID_RM_NEW, loadString(IDS_RM_MENU_NEW));
    // Only album items have a parent; a type item offers nothing but the New entry.
    if (tree.GetParentItem(item)) {
        menu.AppendMenu(MF_STRING, ID_RM_DUPLICATE, loadString(IDS_RM_MENU_DUPLICATE));
        menu.AppendMenu(MF_STRING, ID_RM_RENAME, loadString(IDS_RM_MENU_RENAME));
        menu.AppendMenu(MF_STRING, ID_RM_DELETE, loadString(IDS_RM_MENU_DELETE));
    }
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CAlbumsView::OnRename()
{
    COVAlbum* album = nullptr;
    CResType* type = nullptr;
    // EditLabel asks OnBeginLabelEdit first, and the text comes back through OnEndLabelEdit.
    if (selectedAlbum(album, type)) GetTreeCtrl().EditLabel(GetTreeCtrl().GetSelectedItem());
}

void CAlbumsView::DeleteSelectedAlbum()
{
    COVAlbum* album = nullptr;
    CResType* type = nullptr;
    if (!selectedAlbum(album, type) || type->IsBuiltInAlbum(album) || !g_pDataManager) return;
    // Outside the extended mode an album that contains base objects cannot be deleted.
    if (!g_pDataManager->IsExtendedMode() && album->ContainsBaseObjects()) {
        AfxMessageBox(IDS_RM_BASE_ALBUM, MB_OK);
        return;
    }
    CString ask;
    ask.Format(loadString(IDS_RM_DELETE_ASK), 1, type->GetName().GetString());
    if (AfxMessageBox(ask, MB_YESNO) != IDYES) return;
    // The frame handles this before the album is deleted, while the pointer is still valid.
    toFrame(RMM_SHOW_DETAILS, MAKEWPARAM(1, 0), 0);
    HTREEITEM item = GetTreeCtrl().GetSelectedItem();
    // The item goes only when the data manager has really deleted the album; otherwise the tree
    // would hide an album that still exists.
    if (g_pDataManager->DeleteAlbum(album)) GetTreeCtrl().DeleteItem(item);
}

void CAlbumsView::OnDelete()
{
    // During a label edit the command is turned into a Delete key press for the edit control, so
    // it removes text and not the whole album.
    if (CEdit* edit = GetTreeCtrl().GetEditControl(); edit && edit->GetSafeHwnd()) {
        edit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return;
    }
    DeleteSelectedAlbum();
}

void CAlbumsView::DuplicateSelectedAlbum()
{
    COVAlbum* album = nullptr;
    CResType* type = nullptr;
    if (!selectedAlbum(album, type) || !g_pDataManager) return;
    COVAlbum* copy = g_pDataManager->DuplicateAlbum(album);
    if (!copy) return;
    // The copy must get its own title before SaveIndex, since titles are meant to be unique within
    // a type.
    copy->SetTitle(type->MakeUniqueTitle(album->GetTitle()));
    copy->ExchangeProperties(FALSE);
    if (!copy->SaveIndex()) {
        // A copy that cannot carry its own title would stand as a second album of the same
        // name: it goes again, archive and albums.dat entry.
        g_pDataManager->DeleteAlbum(copy);
        AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CTreeCtrl& tree = GetTreeCtrl();
    // The copy goes below the same type as the original, at the end of the branch, and the
    // selection stays on the original.
    HTREEITEM typeItem = tree.GetParentItem(tree.GetSelectedItem());
    HTREEITEM h = tree.InsertItem(copy->GetTitle(), 0, 1, typeItem, TVI_LAST);
    if (h) tree.SetItemData(h, DWORD_PTR(copy));
}

void CAlbumsView::OnDuplicate() { DuplicateSelectedAlbum(); }

void CAlbumsView::OnEnter()
{
    // Hands Enter to the label edit, if one is open; otherwise the command has no effect.
    if (CEdit* edit = GetTreeCtrl().GetEditControl(); edit && edit->GetSafeHwnd())
        edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

void CAlbumsView::OnSettings() { toFrame(RMM_VIEW_SETTINGS); }
void CAlbumsView::OnSortAscending() { toFrame(RMM_SORT_ASCENDING); }
void CAlbumsView::OnSortDescending() { toFrame(RMM_SORT_DESCENDING); }
void CAlbumsView::OnInternet() { toFrame(RMM_VIEW_INTERNET); }

// ---- drops ----

void CAlbumsView::clearHighlight()
{
    // A state of 0 with this mask clears only the drop highlight and leaves the selection as it
    // is.
    if (m_hHighlighted) GetTreeCtrl().SetItemState(m_hHighlighted, 0, TVIS_DROPHILITED);
    m_hHighlighted = nullptr;
}

HTREEITEM CAlbumsView::itemAt(CPoint ptClient) const
{
    UINT flags = 0;
    HTREEITEM item = GetTreeCtrl().HitTest(ptClient, &flags);
    // HitTest also names an item when the point lies on the indent, the button or the empty space
    // beside the label; those hits are dropped.
    return flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON) ? item : nullptr;
}

COVAlbum* CAlbumsView::TrackDragOver(CPoint ptScreen, bool bDragImage)
{
    CTreeCtrl& tree = GetTreeCtrl();
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    HTREEITEM item = itemAt(pt);
    // The old highlight must go before the new one is set, or two items would stay marked. Over a
    // type item or empty space no highlight follows.
    if (item != m_hHighlighted) clearHighlight();
    auto* album = dataAs<COVAlbum>(tree, item);
    if (!album) return nullptr;
    tree.SetItemState(item, TVIS_DROPHILITED, TVIS_DROPHILITED);
    m_hHighlighted = item;
    CRect rc;
    if (tree.GetItemRect(item, &rc, FALSE)) InvalidateRect(&rc, FALSE);
    // The drag image is hidden while the item repaints and shown again afterwards; painting
    // beneath it would leave traces on the screen.
    if (bDragImage) {
        CImageList::DragShowNolock(FALSE);
        UpdateWindow();
        CImageList::DragShowNolock(TRUE);
    }
    return album;
}

COVAlbum* CAlbumsView::EndDragOver()
{
    CTreeCtrl& tree = GetTreeCtrl();
    // The album is read first because clearHighlight forgets the item. A predefined album may have
    // been highlighted until now, but gives null here.
    auto* album = dataAs<COVAlbum>(tree, m_hHighlighted);
    CResType* type = album && g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(album) : nullptr;
    clearHighlight();
    return type && !type->IsBuiltInAlbum(album) ? album : nullptr;
}

COVAlbum* CAlbumsView::fileTarget(HTREEITEM hItem, CResType** ppType) const
{
    auto* album = dataAs<COVAlbum>(GetTreeCtrl(), hItem);
    if (!album || album->IsKindOf(RUNTIME_CLASS(COVTextAlbum)) || !g_pDataManager) return nullptr;
    CResType* type = g_pDataManager->FindResTypeOfAlbum(album);
    if (!type || type->IsBuiltInAlbum(album)) return nullptr;
    // The type is written only on success, so a caller's variable keeps its value when the item is
    // refused.
    if (ppType) *ppType = type;
    return album;
}

DWORD CAlbumsView::OnDragOver(COleDataObject*, DWORD, CPoint point)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // This point is already in client coordinates, whereas TrackDragOver receives a screen point
    // and converts it.
    HTREEITEM item = itemAt(point);
    if (item != m_hHighlighted) clearHighlight();
    if (!fileTarget(item)) return DROPEFFECT_NONE;
    tree.SetItemState(item, TVIS_DROPHILITED, TVIS_DROPHILITED);
    m_hHighlighted = item;
    return DROPEFFECT_COPY;
}

void CAlbumsView::OnDragLeave() { clearHighlight(); }

BOOL CAlbumsView::OnDrop(COleDataObject* pDataObject, DWORD, CPoint point)
{
    const std::vector<CString> paths = DroppedFilePaths(pDataObject);
    CTreeCtrl& tree = GetTreeCtrl();
    // Without any paths the item is null, fileTarget refuses it, and the drop only clears the
    // highlight.
    HTREEITEM item = paths.empty() ? nullptr : itemAt(point);
    CResType* type = nullptr;
    // A text album or a predefined one takes no files, as the drag over it showed.
    if (COVAlbum* album = fileTarget(item, &type)) {
        // The file count goes into the high word, so 12 files give 0 and 12. The closing call
        // below passes 0, whose high word equals SW_HIDE.
        toFrame(RMM_PROGRESS_SETUP, MAKELONG(0, int(paths.size())), MAKELONG(1, SW_SHOW));
        CFrameWnd* frame = GetParentFrame();
        ImportFilesIntoAlbum(type, album, paths, frame ? frame->GetSafeHwnd() : nullptr, nullptr);
        // Only the selected album is shown again with its new objects; a drop on another item
        // leaves the current display alone.
        if (tree.GetSelectedItem() == item) toFrame(RMM_SHOW_ALBUM, 0, LPARAM(album));
        toFrame(RMM_PROGRESS_SETUP, 0, 0);
    }
    clearHighlight();
    return FALSE;
}
