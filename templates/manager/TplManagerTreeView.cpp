/*
 * Shows the data manager's hierarchy as a tree and reports selections and commands to the frame,
 * which passes them to the other panes. OnCreate adds the project types and their two lists;
 * FillChildren adds each deeper level when it is needed, telling the levels apart by the dynamic
 * type of the item's object. The methods called for the frame's messages work relative to the
 * selected item. Items do not own their objects, so removing an object from the data and removing
 * its item have to go together.
 */
#include "templates/manager/TplManagerTreeView.h"

#include "platform/gdi/Bitmap.h"
#include "platform/user/FrameWnd.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "project/Category.h"
#include "project/CategoryList.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/manager/TplManagerMessages.h"

IMPLEMENT_DYNCREATE(CTplManagerTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CTplManagerTreeView, CTreeView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_COMMAND(ID_TM_NEW, OnNew)
    ON_COMMAND(ID_TM_RENAME, OnRename)
    ON_COMMAND(ID_TM_DELETE, OnDelete)
    ON_COMMAND(ID_TM_ENTER, OnEnter)
    ON_COMMAND(ID_TM_SETTINGS, OnSettings)
    ON_COMMAND(ID_TM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_TM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_TM_UPDATE_PREVIEWS, OnUpdatePreviews)
    ON_COMMAND(ID_TM_IMPORT, OnImport)
END_MESSAGE_MAP()

BOOL CTplManagerTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    // TVS_EDITLABELS permits label editing in general, and OnBeginLabelEdit narrows it to certain
    // items. TVS_SHOWSELALWAYS keeps the selection visible while another pane has the focus, which
    // matters because the frame's messages act on it.
    cs.style |=
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
    return CTreeView::PreCreateWindow(cs);
}

int CTplManagerTreeView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTreeView::OnCreate(lpcs) == -1) return -1;
    CBitmap bm;
    m_pImages = new CImageList;
    // Magenta is the transparent colour of the 16-pixel images. If any step fails, the tree simply
    // runs without images.
    if (bm.LoadBitmap("res_manager_tree") && m_pImages->Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1) &&
        m_pImages->Add(&bm, RGB(255, 0, 255)) >= 0) {
        GetTreeCtrl().SetImageList(m_pImages, TVSIL_NORMAL);
    } else {
        delete m_pImages;
        m_pImages = nullptr;
    }
    // Without a data manager the tree stays empty, but the view is still created.
    if (g_pDataManager) {
        CPrjTypeList& types = g_pDataManager->GetPrjTypeList();
        for (POSITION pos = types.GetHeadPosition(); pos;) {
            CPrjType* type = types.GetNext(pos);
            HTREEITEM h = AddItem(TVI_ROOT, type->GetName(), type, 0, TRUE);
            if (!h) continue;
            // These two lists are added at once, so expanding a type finds children and needs no
            // filling. The lists themselves show a button but stay empty until they are expanded.
            AddItem(h, "Blanko", &type->GetBlankoCategories(), 0, TRUE);
            AddItem(h, "DP", &type->GetDpCategories(), 0, TRUE);
        }
    }
    return 0;
}

void CTplManagerTreeView::OnDestroy()
{
    CTreeView::OnDestroy();
    // The tree control does not destroy the image list assigned to it, so the view has to.
    delete m_pImages;
    m_pImages = nullptr;
}

LRESULT CTplManagerTreeView::SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* f = GetParentFrame();
    // Without a parent frame the answer is 0, the same value a handler may return.
    return f ? f->SendMessage(msg, wParam, lParam) : 0;
}

HTREEITEM CTplManagerTreeView::AddItem(HTREEITEM hParent, const CString& strText, CObject* pObject, int nImage,
                                       BOOL bChildren)
{
    TVINSERTSTRUCT ins{};
    ins.hParent = hParent;
    // Appending keeps the items in the order in which the data's lists are walked.
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    CString text = strText;
    // The structure wants a writable buffer, hence the local copy. The control takes its own copy
    // of the text, so the buffer can be released after the insertion.
    ins.item.pszText = text.GetBuffer();
    ins.item.iImage = nImage;
    // The selected image is the one following the normal image: 0 is paired with 1, and 3 with 4.
    ins.item.iSelectedImage = nImage + 1;
    // A count of 1 shows the expand button although no child item exists yet; clicking it leads to
    // OnItemExpanding, which does the filling.
    ins.item.cChildren = bChildren ? 1 : 0;
    ins.item.lParam = (LPARAM)pObject;
    HTREEITEM h = GetTreeCtrl().InsertItem(&ins);
    text.ReleaseBuffer();
    return h;
}

// Sets only whether the expand button is shown; child items are neither added nor removed.
void CTplManagerTreeView::SetChildrenFlag(HTREEITEM hItem, BOOL bChildren)
{
    TVITEM tv{};
    tv.mask = TVIF_CHILDREN | TVIF_HANDLE;
    tv.hItem = hItem;
    tv.cChildren = bChildren ? 1 : 0;
    GetTreeCtrl().SetItem(&tv);
}

// Adds one level below the item. It does not look for existing children, so a second call on a
// filled item would add them all again; callers test GetChildItem first.
void CTplManagerTreeView::FillChildren(HTREEITEM hItem)
{
    auto* obj = (CObject*)GetTreeCtrl().GetItemData(hItem);
    if (auto* list = dynamic_cast<CCategoryList*>(obj)) {
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            CCategory* c = list->GetNext(pos);
            AddItem(hItem, c->GetName(), c, 0, TRUE);
        }
    } else if (auto* cat = dynamic_cast<CCategory*>(obj)) {
        for (POSITION pos = cat->GetAlbumList().GetHeadPosition(); pos;) {
            CTplAlbum* a = cat->GetAlbumList().GetNext(pos);
            AddItem(hItem, a->GetName(), a, 0, TRUE);
        }
    } else if (auto* album = dynamic_cast<CTplAlbum*>(obj)) {
        for (POSITION pos = album->GetFamilyList().GetHeadPosition(); pos;) {
            CXmlTplFamily* f = album->GetFamilyList().GetNext(pos);
            // A family that fails to load gets no item. Its name and kind are read only after the
            // load.
            if (!f->Load(FALSE)) continue;
            // Families are the leaves of the tree, so they get no expand button.
            AddItem(hItem, f->GetName(), f, f->IsSingleTemplate() ? 3 : 0, FALSE);
        }
    }
}

void CTplManagerTreeView::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = (NMTREEVIEW*)pNMHDR;
    HTREEITEM h = nm->itemNew.hItem;
    CTreeCtrl& tree = GetTreeCtrl();
    // Filling happens only while the item has no children. If none result, the button is removed,
    // and the item stops offering an expansion that would show nothing.
    if (h && !tree.GetChildItem(h)) {
        FillChildren(h);
        if (!tree.GetChildItem(h)) SetChildrenFlag(h, FALSE);
    }
    *pResult = 0;
}

// Fills the item itself instead of relying on OnItemExpanding, because the control does not send
// that notification for every expansion made by code. If the notification does come, it finds the
// children and adds nothing.
void CTplManagerTreeView::ExpandItem(HTREEITEM hItem)
{
    CTreeCtrl& tree = GetTreeCtrl();
    if (!hItem) return;
    if (!tree.GetChildItem(hItem)) {
        FillChildren(hItem);
        if (!tree.GetChildItem(hItem)) SetChildrenFlag(hItem, FALSE);
    }
    tree.Expand(hItem, TVE_EXPAND);
}

void CTplManagerTreeView::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = (NMTREEVIEW*)pNMHDR;
    // When the selection becomes empty there is no new item, and the list keeps what it shows.
    if (nm->itemNew.hItem) SendToFrame(WM_TPLMGR_THUMBS_SHOW, 0, (LPARAM)GetTreeCtrl().GetItemData(nm->itemNew.hItem));
    *pResult = 0;
}

void CTplManagerTreeView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* di = (NMTVDISPINFO*)pNMHDR;
    auto* obj = (CObject*)di->item.lParam;
    auto* family = dynamic_cast<CXmlTplFamily*>(obj);
    // Albums can be renamed in place, and so can families that are not single templates. A result
    // of 1 cancels the edit, so types, lists and categories keep their labels.
    BOOL allowed = dynamic_cast<CTplAlbum*>(obj) != nullptr || (family && !family->IsSingleTemplate());
    *pResult = allowed ? 0 : 1;
}

void CTplManagerTreeView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* di = (NMTVDISPINFO*)pNMHDR;
    *pResult = 0;
    // A null text means the edit was cancelled; the result 0 set above keeps the old label.
    if (!di->item.pszText) return;
    CString text = di->item.pszText;
    auto* obj = (CObject*)di->item.lParam;
    if (auto* album = dynamic_cast<CTplAlbum*>(obj)) {
        // Names that differ only in case count as equal: "SUMMER" typed over "Summer" changes
        // nothing.
        if (text.CompareNoCase(album->GetName()) == 0) return;
        // The control takes over the typed label only for a nonzero result. The rename in the data
        // therefore decides: if it is refused, or the album has no category, the old label
        // returns.
        CCategory* cat = album->GetCategory();
        *pResult = cat && cat->RenameAlbum(album, text, TRUE);
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(obj)) {
        CTplAlbum* owner = family->GetAlbum();
        *pResult = owner && owner->RenameFamily(family, text, TRUE);
    }
}

void CTplManagerTreeView::OnNew() { SendToFrame(WM_TPLMGR_THUMBS_NEW); }

void CTplManagerTreeView::OnRename()
{
    // OnBeginLabelEdit can still refuse the edit that this starts.
    if (HTREEITEM h = GetTreeCtrl().GetSelectedItem()) GetTreeCtrl().EditLabel(h);
}

void CTplManagerTreeView::OnEnter()
{
    // During a label edit the command is passed to the edit control as an Enter key; otherwise it
    // does nothing.
    if (CEdit* edit = GetTreeCtrl().GetEditControl()) edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

void CTplManagerTreeView::OnDelete()
{
    CTreeCtrl& tree = GetTreeCtrl();
    // While a label is being edited, Delete belongs to the text in the edit control and must not
    // remove the selected item.
    if (CEdit* edit = tree.GetEditControl()) {
        edit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return;
    }
    HTREEITEM h = tree.GetSelectedItem();
    if (!h) return;
    auto* obj = (CObject*)tree.GetItemData(h);
    CString question;
    if (auto* album = dynamic_cast<CTplAlbum*>(obj)) {
        CCategory* cat = album->GetCategory();
        if (!cat) return;
        question.Format(IDS_TM_DELETE_ALBUMS, 1, cat->GetName().GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        // The value 1 has a high word of 0, so the frame asks the details view for kTplPanelNone.
        // This happens before the removal, while the album that a panel may be showing still
        // exists.
        SendToFrame(WM_TPLMGR_SHOWDETAILS, 1, 0);
        // The item is deleted only when the data gave up the album, so tree and data stay in step.
        if (cat->RemoveAlbum(album, TRUE)) tree.DeleteItem(h);
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(obj)) {
        CTplAlbum* owner = family->GetAlbum();
        if (!owner) return;
        question.Format(IDS_TM_DELETE_FAMILIES, 1, owner->GetName().GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        SendToFrame(WM_TPLMGR_SHOWDETAILS, 1, 0);
        if (owner->RemoveFamily(family, TRUE)) tree.DeleteItem(h);
    }
}

void CTplManagerTreeView::OnSettings() { SendToFrame(WM_TPLMGR_THUMBSETTINGS); }
void CTplManagerTreeView::OnSortAscending() { SendToFrame(WM_TPLMGR_SORTASCENDING); }
void CTplManagerTreeView::OnSortDescending() { SendToFrame(WM_TPLMGR_SORTDESCENDING); }
void CTplManagerTreeView::OnUpdatePreviews() { SendToFrame(WM_TPLMGR_UPDATEPREVIEWS); }
void CTplManagerTreeView::OnImport() { SendToFrame(WM_TPLMGR_IMPORT); }

// Compares addresses among the direct children only. An item that has not been filled has nothing
// to find.
HTREEITEM CTplManagerTreeView::FindChild(HTREEITEM hParent, const CObject* pObject) const
{
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM c = tree.GetChildItem(hParent); c; c = tree.GetNextSiblingItem(c))
        if ((const CObject*)tree.GetItemData(c) == pObject) return c;
    return nullptr;
}

LRESULT CTplManagerTreeView::SelectChild(CObject* pObject)
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM sel = tree.GetSelectedItem();
    if (!sel) return 1;
    // The child may not have an item until its parent is filled, so expansion precedes the search.
    // Selecting the child then triggers OnSelChanged, which has the list show its contents.
    ExpandItem(sel);
    if (HTREEITEM c = FindChild(sel, pObject)) tree.SelectItem(c);
    return 0;
}

namespace {

// The object whose item holds the object's item: a category's list, an album's category, a
// family's album; null when it has none.
CObject* ContainerOf(CObject* pObject)
{
    if (auto* cat = dynamic_cast<CCategory*>(pObject)) {
        CPrjType* type = cat->GetPrjType();
        if (!type) return nullptr;
        // A category's item stands under one of the type's two lists, not under the type itself,
        // so the list that holds it has to be determined.
        if (type->IsBlankoCategory(cat)) return &type->GetBlankoCategories();
        return type->IsDpCategory(cat) ? &type->GetDpCategories() : nullptr;
    }
    if (auto* album = dynamic_cast<CTplAlbum*>(pObject)) return album->GetCategory();
    if (auto* family = dynamic_cast<CXmlTplFamily*>(pObject)) return family->GetAlbum();
    return nullptr;
}

} // namespace

// Searches depth first and does not compare hFrom itself. The recursion goes no deeper than the
// tree's levels: type, list, category, album, family.
HTREEITEM CTplManagerTreeView::FindItem(HTREEITEM hFrom, const CObject* pObject) const
{
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM c = tree.GetChildItem(hFrom); c; c = tree.GetNextSiblingItem(c)) {
        if ((const CObject*)tree.GetItemData(c) == pObject) return c;
        if (HTREEITEM below = FindItem(c, pObject)) return below;
    }
    return nullptr;
}

LRESULT CTplManagerTreeView::UpdateChild(CObject* pObject)
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM sel = tree.GetSelectedItem();
    if (!sel) return 1;
    CString name;
    if (auto* cat = dynamic_cast<CCategory*>(pObject))
        name = cat->GetName();
    else if (auto* album = dynamic_cast<CTplAlbum*>(pObject))
        name = album->GetName();
    else if (auto* family = dynamic_cast<CXmlTplFamily*>(pObject))
        name = family->GetName();
    else
        return 0;
    // A change told after the selection moved on (a panel applying its edits as another item is
    // chosen) renames the object's own item wherever it stands; it never nests the object under
    // an item that does not hold it.
    CObject* container = ContainerOf(pObject);
    // Example: an album of category "Winter" changes while "Summer" is selected. The item of
    // "Winter" is looked up and the album's label is changed there. If that branch has not been
    // filled, nothing is done, because filling it later reads the current name.
    if (container && (CObject*)tree.GetItemData(sel) != container) {
        HTREEITEM holder = FindItem(TVI_ROOT, container);
        if (HTREEITEM c = holder ? FindChild(holder, pObject) : nullptr) tree.SetItemText(c, name);
        return 0;
    }
    // Expanding may fill the item from the data and thereby already add the new object. Searching
    // before it would miss that item and lead to a second one.
    ExpandItem(sel);
    if (HTREEITEM c = FindChild(sel, pObject)) {
        tree.SetItemText(c, name);
        return 0;
    }
    auto* family = dynamic_cast<CXmlTplFamily*>(pObject);
    AddItem(sel, name, pObject, family && family->IsSingleTemplate() ? 3 : 0, family == nullptr);
    // ExpandItem clears the button of an item it finds empty, so it has to be restored once a
    // child is added.
    SetChildrenFlag(sel, TRUE);
    return 0;
}

LRESULT CTplManagerTreeView::RemoveChild(CObject* pObject)
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM sel = tree.GetSelectedItem();
    if (!sel) return 1;
    // The pointer is only compared with item data and not dereferenced, so the object itself need
    // not exist any more. An object without an item here still answers 0.
    if (HTREEITEM c = FindChild(sel, pObject)) {
        tree.DeleteItem(c);
        if (!tree.GetChildItem(sel)) SetChildrenFlag(sel, FALSE);
    }
    return 0;
}

// Sort callback for one level. All the compared items share one parent, and the kind of the
// parent's object determines what a and b point to. The order comes from positions in the data,
// not from the labels.
int CALLBACK CTplManagerTreeView::CompareChildren(LPARAM a, LPARAM b, LPARAM container)
{
    auto* obj = (CObject*)container;
    if (auto* list = dynamic_cast<CCategoryList*>(obj))
        return list->CompareCategoryPositions((CCategory*)a, (CCategory*)b);
    if (auto* cat = dynamic_cast<CCategory*>(obj)) return cat->CompareAlbumPositions((CTplAlbum*)a, (CTplAlbum*)b);
    if (auto* album = dynamic_cast<CTplAlbum*>(obj))
        return album->CompareFamilyPositions((CXmlTplFamily*)a, (CXmlTplFamily*)b);
    return 0;
}

LRESULT CTplManagerTreeView::ResortChildren(CObject* pObject)
{
    if (!pObject) return 1;
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM sel = tree.GetSelectedItem();
    // Only the selected item's children are sorted; for any other object the call does nothing and
    // answers 0.
    if (!sel || (CObject*)tree.GetItemData(sel) != pObject) return 0;
    TVSORTCB sort{sel, CompareChildren, (LPARAM)pObject};
    tree.SortChildrenCB(&sort);
    return 0;
}

// The parent is taken from the selected item, not from the argument. At a top-level item the
// selection stays as it is.
LRESULT CTplManagerTreeView::SelectParent(CObject*)
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM sel = tree.GetSelectedItem();
    if (!sel) return 1;
    if (HTREEITEM p = tree.GetParentItem(sel)) tree.SelectItem(p);
    return 0;
}
