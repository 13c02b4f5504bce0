/*
 * Lists the children of one object of the template hierarchy and lets the user rename, add,
 * delete, sort and move them. ShowContents sets m_pShown, the object on show, and the commands
 * branch on its type. It also sets m_bTemplateMode, which decides what a row's item data is: a
 * pointer to an object owned elsewhere or, in template mode, a CString path that belongs to the
 * row and is freed with it. Messages to the parent frame keep the tree, the details pane, the
 * status text and the progress display in step.
 */
#include "templates/manager/TplManagerListView.h"

#include "core/PathUtils.h"
#include "pictures/ThumbnailSettingsDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/base/RowPool.h"
#include "platform/gdi/Bitmap.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/FileDialog.h"
#include "platform/user/FrameWnd.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/CategoryList.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/ThumbnailLoader.h"
#include "templates/manager/TplManagerMessages.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

IMPLEMENT_DYNCREATE(CTplManagerListView, CListView)

BEGIN_MESSAGE_MAP(CTplManagerListView, CListView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnDeleteItem)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_COMMAND(ID_TM_NEW, OnNew)
    ON_COMMAND(ID_TM_RENAME, OnRename)
    ON_COMMAND(ID_TM_DELETE, OnDelete)
    ON_COMMAND(ID_TM_ENTER, OnEnter)
    ON_COMMAND(ID_TM_SETTINGS, OnSettings)
    ON_COMMAND(ID_TM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_TM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_TM_MOVE_TOP, OnMoveToTop)
    ON_COMMAND(ID_TM_MOVE_UP, OnMoveUp)
    ON_COMMAND(ID_TM_MOVE_DOWN, OnMoveDown)
    ON_COMMAND(ID_TM_MOVE_BOTTOM, OnMoveToBottom)
    ON_COMMAND(ID_TM_UPDATE_PREVIEWS, OnUpdatePreviews)
    ON_COMMAND(ID_TM_IMPORT, OnImport)
END_MESSAGE_MAP()

namespace {

constexpr char kSection[] = "Settings\\Thumbnails\\TplManager";
// The mask colour of both image lists; thumbnails are read with the same value, so that their
// background is masked out when they are added.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

int ProfileInt(const char* name, int def) { return (int)ProfileGetInt(kSection, name, def); }

CPrjType* PrjTypeOfAlbum(const CTplAlbum* album)
{
    // A missing album or category gives null, which callers take as having no project type.
    CCategory* cat = album ? album->GetCategory() : nullptr;
    return cat ? cat->GetPrjType() : nullptr;
}

int PanelKindOf(CObject* obj)
{
    // Project types, category lists and null end at kTplPanelNone, since dynamic_cast gives null
    // for them; the details pane is then emptied.
    return dynamic_cast<CTplAlbum*>(obj)       ? kTplPanelAlbum
           : dynamic_cast<CXmlTplFamily*>(obj) ? kTplPanelFamily
           : dynamic_cast<CCategory*>(obj)     ? kTplPanelCategory
                                               : kTplPanelNone;
}

BOOL SaveCategoryFileOf(CCategory* cat)
{
    CPrjType* type = cat ? cat->GetPrjType() : nullptr;
    if (!type) return FALSE;
    // A project type saves its two groups of categories separately, so the group of this category
    // decides which save runs.
    return type->IsBlankoCategory(cat) ? type->SaveBlankoCategories() : type->SaveDpCategories();
}

} // namespace

CTplManagerListView::CTplManagerListView()
{
    m_nThumbCx = ProfileInt("thumbcx", GetSystemMetrics(SM_CXICON));
    m_nThumbCy = ProfileInt("thumbcy", GetSystemMetrics(SM_CYICON));
    // The system's icon spacing runs from one icon to the next, while the value kept here is only
    // the gap. A spacing of 75 with thumbnails of 32 gives 43, and GetThumbCell adds the two up
    // again.
    m_nSpacingCx = ProfileInt("spacingcx", GetSystemMetrics(SM_CXICONSPACING) - m_nThumbCx);
    m_nSpacingCy = ProfileInt("spacingcy", GetSystemMetrics(SM_CYICONSPACING) - m_nThumbCy);
    m_crBack = (COLORREF)ProfileInt("bkcolor", (int)GetSysColor(COLOR_WINDOW));
    m_crText = (COLORREF)ProfileInt("textcolor", (int)GetSysColor(COLOR_WINDOWTEXT));
}

CTplManagerListView::~CTplManagerListView()
{
    // OnDestroy sets both pointers to null after deleting the lists, so this only frees them when
    // that handler has not run.
    delete m_pThumbs;
    delete m_pIcons;
}

CPrjType* CTplManagerListView::PrjTypeOf(CXmlTplFamily* pFamily)
{
    return pFamily ? PrjTypeOfAlbum(pFamily->GetAlbum()) : nullptr;
}

BOOL CTplManagerListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // LVS_ICON has the value 0, so another view type would survive if its bits were not masked out
    // first. LVS_SHOWSELALWAYS keeps the selection visible while another pane has the focus.
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_ICON | LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

int CTplManagerListView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CListView::OnCreate(lpcs) == -1) return -1;
    CBitmap bm;
    m_pIcons = new CImageList;
    // Any failure leaves m_pIcons null; the window is still made, with rows that have no icons.
    if (!bm.LoadBitmap("res_manager_icons") || !m_pIcons->Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 1) ||
        m_pIcons->Add(&bm, kMagenta) < 0) {
        delete m_pIcons;
        m_pIcons = nullptr;
    }
    m_pThumbs = new CImageList;
    // A size of 0 or less from the profile ends like a failed Create: m_pThumbs stays null and
    // templates are listed without thumbnails.
    if (m_nThumbCx <= 0 || m_nThumbCy <= 0 ||
        !m_pThumbs->Create(m_nThumbCx, m_nThumbCy, ILC_COLOR24 | ILC_MASK, 0, 1)) {
        delete m_pThumbs;
        m_pThumbs = nullptr;
    }
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(m_crBack);
    list.SetTextBkColor(m_crBack);
    list.SetTextColor(m_crText);
    return 0;
}

void CTplManagerListView::OnDestroy()
{
    // the path copies of the template items go with the window
    if (m_bTemplateMode) {
        CListCtrl& list = GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            delete (CString*)list.GetItemData(i);
            // Cleared so that a delete notification arriving later finds null and does not free
            // the same string twice.
            list.SetItemData(i, 0);
        }
    }
    CListView::OnDestroy();
    delete m_pThumbs;
    m_pThumbs = nullptr;
    delete m_pIcons;
    m_pIcons = nullptr;
}

LRESULT CTplManagerListView::SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* f = GetParentFrame();
    return f ? f->SendMessage(msg, wParam, lParam) : 0;
}

void CTplManagerListView::SendStatus()
{
    CListCtrl& list = GetListCtrl();
    CString text;
    text.Format(IDS_TM_SELECTION_STATUS, (int)list.GetSelectedCount(), list.GetItemCount());
    SendToFrame(WM_TPLMGR_INFOTEXT, 0, (LPARAM)text.GetString());
}

void CTplManagerListView::BeginProgress(int nSteps)
{
    // The range travels as two 16-bit words, 0 and nSteps, so a count has to stay within 65535 to
    // arrive whole.
    SendToFrame(WM_TPLMGR_PROGRESS_BEGIN, MAKEWPARAM(0, nSteps), MAKELPARAM(1, SW_SHOW));
}

// Ends with the same message that began the display, now with an empty range and SW_HIDE.
void CTplManagerListView::EndProgress() { SendToFrame(WM_TPLMGR_PROGRESS_BEGIN, 0, MAKELPARAM(1, SW_HIDE)); }

// Appends a row and returns its index, or a negative value when the control refuses it. In
// template mode the data is a heap string that the row takes over.
int CTplManagerListView::InsertEntry(const CString& strText, int nImage, LPARAM data)
{
    CListCtrl& list = GetListCtrl();
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (nImage >= 0 ? LVIF_IMAGE : 0);
    item.iItem = list.GetItemCount();
    // The item wants a writable buffer, so the text is copied, and the buffer may be released only
    // after InsertItem has read it.
    CString text = strText;
    item.pszText = text.GetBuffer();
    item.iImage = nImage;
    item.lParam = data;
    int i = list.InsertItem(&item);
    text.ReleaseBuffer();
    if (i >= 0) {
        // Drawn at once, so that a long fill can be watched as it grows.
        list.RedrawItems(i, i);
        UpdateWindow();
    }
    return i;
}

CSize CTplManagerListView::GetThumbCell() const
{
    // A cell is capped at 150 each way: a thumbnail of 120 with a gap of 43 gets 150, not 163.
    return CSize(std::min(150, m_nThumbCx + m_nSpacingCx), std::min(150, m_nThumbCy + m_nSpacingCy));
}

void CTplManagerListView::ApplyThumbSpacing()
{
    CSize cell = GetThumbCell();
    GetListCtrl().SetIconSpacing(cell.cx, cell.cy);
}

// Resolves a template path to its file; an empty result means no thumbnail can be made. It is kept
// apart from the decoding so that ShowContents can resolve the paths before worker threads start.
CString CTplManagerListView::ThumbnailSource(CXmlTplFamily* pFamily, const CString& strPath) const
{
    CPrjType* type = PrjTypeOf(pFamily);
    if (!type || !g_pDataManager || m_nThumbCx <= 0 || m_nThumbCy <= 0) return CString();
    return g_pDataManager->FindPrjTypeFile(type, strPath);
}

// The caller owns the bitmap, and null means the template has no thumbnail to show.
CBitmap* CTplManagerListView::MakeThumbnail(CXmlTplFamily* pFamily, const CString& strPath) const
{
    const CString file = ThumbnailSource(pFamily, strPath);
    if (file.IsEmpty()) return nullptr;
    // The template's index and its stored preview in one pass, without building the project, the
    // preview decoded at the thumbnail's size: a template whose index does not read has no
    // thumbnail.
    std::unique_ptr<CPictureInfo> thumb(
        CThumbnailLoader::ReadStoredThumbnail(file, SIZE{m_nThumbCx, m_nThumbCy}, kMagenta));
    return thumb ? thumb->CreateBitmap() : nullptr;
}

LRESULT CTplManagerListView::ShowContents(CObject* pObject)
{
    // A null object is refused before anything is cleared, so the present rows stay.
    if (!pObject) return 2;
    SendToFrame(WM_TPLMGR_INFOTEXT, 0, (LPARAM) "");
    SendToFrame(WM_TPLMGR_SHOWDETAILS, 0, 0);
    CListCtrl& list = GetListCtrl();
    // The rows must go while m_bTemplateMode still describes them, because OnDeleteItem uses it to
    // tell whether the item data is a string to free. With the mode reset first, the path copies
    // would leak.
    list.DeleteAllItems();
    m_bTemplateMode = FALSE;
    auto useIcons = [&] {
        list.SetImageList(m_pIcons, LVSIL_NORMAL);
        // The pair -1, -1 brings back the control's default spacing after template mode has set
        // its own.
        list.SetIconSpacing(-1, -1);
    };
    if (auto* type = dynamic_cast<CPrjType*>(pObject)) {
        useIcons();
        BeginProgress(2);
        // The two rows carry the type's category lists themselves, so entering one shows its
        // categories; PanelKindOf knows no details panel for them.
        InsertEntry("Blanko", 0, (LPARAM)&type->GetBlankoCategories());
        InsertEntry("DP", 0, (LPARAM)&type->GetDpCategories());
        SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        EndProgress();
    } else if (auto* cats = dynamic_cast<CCategoryList*>(pObject)) {
        useIcons();
        BeginProgress((int)cats->GetCount());
        for (POSITION pos = cats->GetHeadPosition(); pos;) {
            CCategory* c = cats->GetNext(pos);
            InsertEntry(c->GetName(), 0, (LPARAM)c);
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
        EndProgress();
    } else if (auto* cat = dynamic_cast<CCategory*>(pObject)) {
        useIcons();
        BeginProgress((int)cat->GetAlbumList().GetCount());
        for (POSITION pos = cat->GetAlbumList().GetHeadPosition(); pos;) {
            CTplAlbum* a = cat->GetAlbumList().GetNext(pos);
            InsertEntry(a->GetName(), 0, (LPARAM)a);
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
        EndProgress();
    } else if (auto* album = dynamic_cast<CTplAlbum*>(pObject)) {
        useIcons();
        BeginProgress(album->GetFamilyCount());
        for (POSITION pos = album->GetFamilyList().GetHeadPosition(); pos;) {
            CXmlTplFamily* f = album->GetFamilyList().GetNext(pos);
            // A family that does not load gets no row, so the list can be shorter than the album.
            if (!f->Load(FALSE)) continue;
            InsertEntry(f->GetName(), f->IsSingleTemplate() ? 2 : 0, (LPARAM)f);
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
        EndProgress();
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(pObject)) {
        // Set before the first row goes in, since notifications from then on have to read the item
        // data as a path.
        m_bTemplateMode = TRUE;
        list.SetImageList(m_pThumbs, LVSIL_NORMAL);
        ApplyThumbSpacing();
        CPrjType* type = PrjTypeOf(family);
        if (family->Load(FALSE)) {
            CStringList& templates = family->GetTemplateList();
            std::vector<CString> paths, files;
            for (POSITION pos = templates.GetHeadPosition(); pos;) {
                paths.push_back(templates.GetNext(pos));
                // Paths are resolved on this thread, so that the workers touch neither the family
                // nor the data manager.
                files.push_back(m_pThumbs ? ThumbnailSource(family, paths.back()) : CString());
            }
            BeginProgress((int)paths.size());
            // The templates are read and their previews decoded side by side, a batch at a time;
            // the items follow in order on this thread.
            constexpr size_t kBatch = 64;
            // There is one slot for each template of a batch, which limits the decoded previews
            // held at a time to 64. A family of 150 templates runs as batches of 64, 64 and 22.
            std::vector<std::unique_ptr<CPictureInfo>> thumbs(kBatch);
            const SIZE size{m_nThumbCx, m_nThumbCy};
            const CString ext = type ? type->GetTplExt() : CString();
            for (size_t from = 0; from < paths.size(); from += kBatch) {
                const size_t count = std::min(kBatch, paths.size() - from);
                // Each index writes only its own slot, so the workers need no lock. The loop below
                // relies on the whole batch being finished when Run returns.
                CRowPool::Shared().Run(0, LONG(count), int64_t(1) << 16, -4, [&](LONG first, LONG last) {
                    for (LONG k = first; k < last; ++k)
                        if (const CString& file = files[from + size_t(k)]; !file.IsEmpty())
                            thumbs[size_t(k)].reset(CThumbnailLoader::ReadStoredThumbnail(file, size, kMagenta));
                });
                for (size_t k = 0; k < count; ++k) {
                    // A row keeps -1, no image, when there is no preview or no image list. The
                    // image list is changed on this thread only.
                    int image = -1;
                    if (m_pThumbs && thumbs[k])
                        if (std::unique_ptr<CBitmap> bm{thumbs[k]->CreateBitmap()})
                            image = m_pThumbs->Add(bm.get(), kMagenta);
                    // An emptied slot keeps the next batch from showing this preview for a
                    // template whose file was not found.
                    thumbs[k].reset();
                    const CString& path = paths[from + k];
                    // The row gets its own copy of the path as item data, because the paths vector
                    // ends with this block.
                    InsertEntry(path + "." + ext, image, (LPARAM) new CString(path));
                    SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
                }
            }
            EndProgress();
        }
    }
    // During the fill m_pShown still names the previous object; the sort modes are sent once it is
    // up to date.
    m_pShown = pObject;
    SendStatus();
    SendToFrame(WM_TPLMGR_FILLSORTMODES, 0, (LPARAM)pObject);
    return 0;
}

// Outside template mode the key is the object's pointer and the row's label is read anew. In
// template mode it is the path as a C string, and the thumbnail is made again. A key that matches
// no row changes nothing.
LRESULT CTplManagerListView::RefreshItem(LPARAM key)
{
    if (!m_pShown) return 1;
    CListCtrl& list = GetListCtrl();
    if (!m_bTemplateMode) {
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if ((LPARAM)list.GetItemData(i) != key) continue;
            auto* obj = (CObject*)key;
            if (auto* c = dynamic_cast<CCategory*>(obj))
                list.SetItemText(i, 0, c->GetName());
            else if (auto* a = dynamic_cast<CTplAlbum*>(obj))
                list.SetItemText(i, 0, a->GetName());
            else if (auto* f = dynamic_cast<CXmlTplFamily*>(obj))
                list.SetItemText(i, 0, f->GetName());
            break;
        }
        return 0;
    }
    if (!key) return 0;
    CString wanted = (LPCTSTR)key;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        auto* path = (CString*)list.GetItemData(i);
        if (!path || *path != wanted) continue;
        std::unique_ptr<CBitmap> bm{MakeThumbnail((CXmlTplFamily*)m_pShown, *path)};
        // Without a new bitmap the row keeps the picture it has.
        if (!bm || !m_pThumbs) break;
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        list.GetItem(&item);
        // A row whose index lies outside the image list gets its thumbnail appended and the new
        // index stored. Otherwise the picture is replaced in its place, so repeated updates do not
        // make the image list grow.
        if (item.iImage < 0 || item.iImage >= m_pThumbs->GetImageCount()) {
            item.iImage = m_pThumbs->Add(bm.get(), kMagenta);
            list.SetItem(&item);
        } else {
            m_pThumbs->Replace(item.iImage, bm.get(), nullptr);
        }
        list.RedrawItems(i, i);
        UpdateWindow();
        break;
    }
    return 0;
}

void CTplManagerListView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = (NMLISTVIEW*)pNMHDR;
    // Rows whose data was set to 0 beforehand pass through, since deleting null does nothing.
    if (m_bTemplateMode) delete (CString*)nm->lParam;
    *pResult = 0;
}

void CTplManagerListView::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = (NMLISTVIEW*)pNMHDR;
    *pResult = 0;
    CListCtrl& list = GetListCtrl();
    if (nm->iItem != -1 && (nm->uChanged & (LVIF_STATE | LVIF_TEXT | LVIF_PARAM))) {
        auto dataOf = [&](int i) { return (LPARAM)list.GetItemData(i); };
        int from = nm->iItem;
        LPARAM data = 0;
        BOOL keep = FALSE;
        if (nm->uChanged & LVIF_STATE) {
            // A row that became selected is shown itself. When a row loses its selection, the next
            // selected row after it takes over; with none after it, the details are emptied.
            if (list.GetItemState(from, LVIS_SELECTED) & LVIS_SELECTED)
                data = dataOf(from);
            else {
                int next = list.GetNextItem(from, LVNI_SELECTED);
                data = next >= 0 ? dataOf(next) : 0;
            }
        }
        if (nm->uChanged & (LVIF_TEXT | LVIF_PARAM)) {
            // A changed label or parameter means the object itself has changed, so the panel is
            // told to load it again and not to apply the values it still holds.
            keep = TRUE;
            if (!m_bTemplateMode) data = dataOf(from);
        }
        if (!m_bTemplateMode) {
            const int kind = PanelKindOf((CObject*)data);
            if (kind == kTplPanelNone)
                SendToFrame(WM_TPLMGR_SHOWDETAILS, 0, 0);
            else
                SendToFrame(WM_TPLMGR_SHOWDETAILS, MAKEWPARAM(keep, kind), data);
        } else if (data) {
            // The record lives on the stack and points into the row's string. That works because
            // SendMessage returns only after the message has been handled; a receiver must copy
            // what it wants to keep.
            TplRecord record{(CXmlTplFamily*)m_pShown, ((CString*)data)->GetString()};
            SendToFrame(WM_TPLMGR_SHOWDETAILS, MAKEWPARAM(keep, kTplPanelTemplate), (LPARAM)&record);
        } else if (keep) {
            // In template mode a text or data change alone picks no path, so the record names the
            // family with a null path.
            TplRecord record{(CXmlTplFamily*)m_pShown, nullptr};
            SendToFrame(WM_TPLMGR_SHOWDETAILS, MAKEWPARAM(keep, kTplPanelTemplate), (LPARAM)&record);
        } else {
            SendToFrame(WM_TPLMGR_SHOWDETAILS, 0, 0);
        }
    }
    SendStatus();
}

void CTplManagerListView::OnDblClk(NMHDR*, LRESULT* pResult)
{
    OnEnter();
    *pResult = 0;
}

void CTplManagerListView::OnEnter()
{
    CListCtrl& list = GetListCtrl();
    // While a label is being edited, the command goes to the edit control as a key press and does
    // not open the selected row.
    if (CEdit* edit = list.GetEditControl()) {
        edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return;
    }
    // Templates are the lowest level, so there is nothing to enter below them.
    if (m_bTemplateMode || !m_pShown) return;
    int sel = list.GetNextItem(-1, LVNI_SELECTED);
    if (sel < 0) return;
    // The details are closed first, without the keep flag, so that pending edits are dealt with
    // before the tree moves on to the child.
    SendToFrame(WM_TPLMGR_SHOWDETAILS, 0, 0);
    SendToFrame(WM_TPLMGR_TREE_SELECTCHILD, 0, (LPARAM)list.GetItemData(sel));
}

// The thumbnail settings dialog: what it ends with on OK holds for this run; only its own save
// button writes the profile.
void CTplManagerListView::OnSettings()
{
    ThumbnailLook look{m_nThumbCx, m_nThumbCy, m_nSpacingCx, m_nSpacingCy, m_crBack, m_crText};
    const UINT changed = CThumbnailSettingsDlg::Run(look, kSection, this);
    // The result is a set of flags for colours, spacing and size; 0 leaves all values as they
    // were.
    if (!changed) return;
    CListCtrl& list = GetListCtrl();
    m_crBack = look.crBack;
    m_crText = look.crText;
    if (changed & CThumbnailSettingsDlg::kColours) CThumbnailSettingsDlg::ApplyColours(list, look);
    const bool spacing = (changed & CThumbnailSettingsDlg::kSpacing) != 0;
    m_nSpacingCx = look.nSpacingX;
    m_nSpacingCy = look.nSpacingY;
    const bool size = (changed & CThumbnailSettingsDlg::kSize) != 0;
    if (size) {
        m_nThumbCx = look.nWidth;
        m_nThumbCy = look.nHeight;
        auto* thumbs = new CImageList;
        if (!thumbs->Create(m_nThumbCx, m_nThumbCy, ILC_COLOR24 | ILC_MASK, 0, 1)) {
            delete thumbs;
            thumbs = nullptr;
        }
        // The control gets the new image list before the old one is deleted, so that it does not
        // hold a deleted list in between.
        if (m_bTemplateMode) list.SetImageList(thumbs, LVSIL_NORMAL);
        delete m_pThumbs;
        m_pThumbs = thumbs;
    }
    if (m_bTemplateMode && m_pShown && (spacing || size)) {
        ApplyThumbSpacing();
        list.SetImageList(m_pThumbs, LVSIL_NORMAL);
        // The new image list is empty and the old image indexes mean nothing in it, so the rows
        // are built again from the family.
        ShowContents(m_pShown);
    }
}

void CTplManagerListView::OnRename()
{
    int sel = GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
    if (sel >= 0) GetListCtrl().EditLabel(sel);
}

void CTplManagerListView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* di = (NMLVDISPINFO*)pNMHDR;
    // In template mode the item data is a CString and not a CObject, so it must not reach
    // dynamic_cast. The null used in its place makes the edit be refused.
    auto* obj = m_bTemplateMode ? nullptr : (CObject*)di->item.lParam;
    auto* family = dynamic_cast<CXmlTplFamily*>(obj);
    // Albums and families of several templates can be renamed; a result of 1 tells the control to
    // refuse the edit.
    BOOL allowed = dynamic_cast<CTplAlbum*>(obj) != nullptr || (family && !family->IsSingleTemplate());
    *pResult = allowed ? 0 : 1;
}

void CTplManagerListView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* di = (NMLVDISPINFO*)pNMHDR;
    *pResult = 0;
    // A null text means the edit was cancelled.
    if (!di->item.pszText || m_bTemplateMode) return;
    CString text = di->item.pszText;
    auto* obj = (CObject*)di->item.lParam;
    if (auto* album = dynamic_cast<CTplAlbum*>(obj)) {
        // A name that differs at most in letter case is accepted as the label without renaming
        // anything.
        if (text.CompareNoCase(album->GetName()) == 0) {
            *pResult = 1;
            return;
        }
        auto* cat = dynamic_cast<CCategory*>(m_pShown);
        // The label is accepted only after the rename has succeeded; otherwise the result stays 0
        // and the control puts the old text back.
        if (cat && cat->RenameAlbum(album, text, TRUE)) {
            SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)album);
            ShowRenamed(album);
            *pResult = 1;
        }
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(obj)) {
        if (family->IsSingleTemplate()) return;
        if (text.CompareNoCase(family->GetName()) == 0) {
            *pResult = 1;
            return;
        }
        auto* owner = dynamic_cast<CTplAlbum*>(m_pShown);
        if (owner && owner->RenameFamily(family, text, TRUE)) {
            SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)family);
            ShowRenamed(family);
            *pResult = 1;
        }
    }
}

// As for a changed label: the panel shows the object again with its new name and drops what it
// held, so that the name it was filled with is not applied later over the rename.
void CTplManagerListView::ShowRenamed(CObject* pObject)
{
    // The low word is the keep flag. Without it the panel would find its old name differing from
    // the new one and apply it.
    SendToFrame(WM_TPLMGR_SHOWDETAILS, MAKEWPARAM(1, PanelKindOf(pObject)), (LPARAM)pObject);
}

void CTplManagerListView::OnNew()
{
    if (auto* cat = dynamic_cast<CCategory*>(m_pShown)) {
        SetFocus();
        // The name has to be unique because the new album is looked up by it right after it has
        // been added.
        CString name = cat->MakeUniqueAlbumName(CString(MAKEINTRESOURCE(IDS_TM_NEW_ALBUM)));
        if (!cat->AddAlbum(name, TRUE)) return;
        CTplAlbum* album = cat->FindAlbum(name);
        if (!album) return;
        SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)album);
        int i = InsertEntry(name, 0, (LPARAM)album);
        // The label opens for editing at once, so the provisional name can be replaced;
        // OnEndLabelEdit then does the rename.
        if (i >= 0) GetListCtrl().EditLabel(i);
        SendStatus();
    } else if (dynamic_cast<CTplAlbum*>(m_pShown)) {
        AddFromFiles(FALSE);
    }
}

void CTplManagerListView::OnImport()
{
    if (dynamic_cast<CTplAlbum*>(m_pShown)) AddFromFiles(TRUE);
}

// Adds chosen files to the shown album as families. Both callers have checked that m_pShown is an
// album, and the plain cast below depends on that. With bImport set, each file is first loaded as
// a project, given the album's category and saved.
void CTplManagerListView::AddFromFiles(BOOL bImport)
{
    auto* album = (CTplAlbum*)m_pShown;
    CPrjType* type = PrjTypeOfAlbum(album);
    if (!type || !g_pDataManager) return;
    SetFocus();
    CString folder = BackslashesToSlashes(NormalizePath(g_pDataManager->GetPrjTypeFolder(type)));
    // The prefix test adds its own "/", so trailing separators are cut off here; a lone "/" is
    // kept.
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    CString filter;
    if (bImport)
        filter.Format("%s %s (*.%s)|*.%s||", type->GetName().GetString(),
                      CString(MAKEINTRESOURCE(IDS_TEMPLATE_FILES_WORD)).GetString(), type->GetTplExt().GetString(),
                      type->GetTplExt().GetString());
    else
        filter.Format(IDS_TM_FAMILY_FILTER, type->GetName().GetString(), type->GetTplFamilyExt().GetString(),
                      type->GetTplFamilyExt().GetString(), type->GetName().GetString(), type->GetTplExt().GetString(),
                      type->GetTplExt().GetString());
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
    // Only the pointer is stored, so the folder string must live until DoModal has returned.
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    std::vector<CString> chosen;
    for (POSITION pos = dlg.GetStartPosition(); pos;) chosen.push_back(dlg.GetNextPathName(pos));
    // The families are listed by their paths with "\" between names: a name holding one refuses the lot.
    for (const CString& file : chosen)
        if (!CheckStorablePath(file)) return;
    BeginProgress((int)chosen.size());
    CString lowerFolder = folder;
    lowerFolder.MakeLower();
    for (const CString& file : chosen) {
        // Inside the folder only when the folder is a leading part of the path, as a path.
        CString path = BackslashesToSlashes(NormalizePath(file));
        CString lower = path;
        lower.MakeLower();
        CString prefix = lowerFolder + "/";
        // Comparing with the separator attached keeps a file under /data/cards2 from passing as
        // one under /data/cards.
        if (lower.GetLength() <= prefix.GetLength() || lower.Left(prefix.GetLength()) != prefix) {
            AfxMessageBox(IDS_TM_WRONG_FOLDER, MB_OK);
            // A file outside the folder ends the loop, while the files added before it stay. A
            // file that cannot be loaded or saved is only skipped.
            break;
        }
        std::unique_ptr<CXmlProject> project;
        if (bImport) {
            project = std::make_unique<CXmlProject>();
            if (!project->Load(path, TRUE, nullptr)) {
                CString text;
                text.Format(IDS_TM_CANNOT_READ_TEMPLATE, path.GetString());
                AfxMessageBox(text, MB_OK);
                continue;
            }
            project->SetCategory(album->GetCategory());
            if (!project->Save(FALSE, FALSE)) {
                CString text(MAKEINTRESOURCE(IDS_SAVE_FAILED));
                text += "\n" + PathForMessage(path);
                AfxMessageBox(text, MB_OK | MB_ICONERROR);
                continue;
            }
        }
        // The family entry: the rest below the folder, with the stored separators, without the
        // extension; its own letter case is kept.
        CString rest = path.Mid(prefix.GetLength() - 1);
        rest.Replace('/', '\\');
        CString ext = CXmlProject::GetExtension(rest);
        int dot = rest.ReverseFind('.');
        // Only a dot in the last name starts an extension: in \a.b\c the dot lies before the last
        // separator and the text stays whole.
        if (dot > rest.ReverseFind('\\')) rest = rest.Left(dot);
        // The extension tells a single template from a family file, whatever its letter case.
        BOOL single = ext.CompareNoCase(type->GetTplExt()) == 0;
        CXmlTplFamily* family = album->AddFamily(rest, single);
        // Added files save the category file one by one; an import writes it once, after the loop.
        if (!bImport) SaveCategoryFileOf(album->GetCategory());
        if (family && family->Load(FALSE)) {
            InsertEntry(family->GetName(), single ? 2 : 0, (LPARAM)family);
            SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)family);
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
    }
    if (bImport) SaveCategoryFileOf(album->GetCategory());
    EndProgress();
    SendStatus();
}

void CTplManagerListView::OnDelete()
{
    CListCtrl& list = GetListCtrl();
    // While a label is being edited, Delete belongs to the edit control and must not remove rows.
    if (CEdit* edit = list.GetEditControl()) {
        edit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return;
    }
    int selected = (int)list.GetSelectedCount();
    if (selected == 0 || !m_pShown) return;
    std::set<int> rows;
    // The chosen rows are noted before anything is removed, so that a selection changing during
    // the removal does not alter what is deleted.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) rows.insert(i);
    CString question;
    auto removeSelected = [&](const std::function<BOOL(LPARAM)>& remove, bool removeChild) {
        BeginProgress(selected);
        // The keep flag with no panel kind closes the details and drops their edits, so that
        // nothing is saved into an object about to be removed.
        SendToFrame(WM_TPLMGR_SHOWDETAILS, 1, 0);
        // Runs from the last row up, because deleting a row shifts those after it. With rows 1 and
        // 3 chosen, 3 goes first and 1 keeps its number.
        for (int i = list.GetItemCount() - 1; i >= 0; --i) {
            if (!rows.count(i)) continue;
            LPARAM data = (LPARAM)list.GetItemData(i);
            // An entry that could not be removed keeps its row, and the loop goes on with the
            // others.
            if (!remove(data)) continue;
            if (removeChild) {
                SendToFrame(WM_TPLMGR_TREE_REMOVECHILD, 0, data);
                // DeleteItem raises notifications that read the item data, and a removed object
                // must not be reached through it.
                list.SetItemData(i, 0);
            }
            list.DeleteItem(i);
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
        list.Arrange(LVA_DEFAULT);
        EndProgress();
        SendStatus();
    };
    if (auto* cat = dynamic_cast<CCategory*>(m_pShown)) {
        question.Format(IDS_TM_DELETE_ALBUMS, selected, cat->GetName().GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        removeSelected([&](LPARAM d) { return cat->RemoveAlbum((CTplAlbum*)d, TRUE); }, true);
    } else if (auto* album = dynamic_cast<CTplAlbum*>(m_pShown)) {
        question.Format(IDS_TM_DELETE_FAMILIES, selected, album->GetName().GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        removeSelected(
            [&](LPARAM d) {
                auto* f = (CXmlTplFamily*)d;
                return album->RemoveFamily(f, TRUE);
            },
            true);
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(m_pShown)) {
        CTplAlbum* owner = family->GetAlbum();
        // With every template chosen, the family itself is removed from its album, and the
        // question speaks of one family.
        if (selected == list.GetItemCount() && owner) {
            question.Format(IDS_TM_DELETE_FAMILIES, 1, owner->GetName().GetString());
            if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
            CXmlTplFamily* gone = family;
            if (owner->RemoveFamily(family, TRUE)) {
                // The tree moves to the album first, so that the removed family is no longer the
                // one on show when its entry is taken out.
                SendToFrame(WM_TPLMGR_TREE_SELECTPARENT, 0, (LPARAM)owner);
                SendToFrame(WM_TPLMGR_TREE_REMOVECHILD, 0, (LPARAM)gone);
            }
            return;
        }
        question.Format(IDS_TM_DELETE_TEMPLATES, selected, family->GetName().GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        // Templates send no removal to the tree, and their item data stays set so that
        // OnDeleteItem can free the path.
        removeSelected([&](LPARAM d) { return family->RemoveTemplate(*(CString*)d, TRUE); }, false);
    }
}

// Compares two rows by the positions their objects hold in the shown parent, so sorting the rows
// only repeats an order the parent already has. The parent arrives as the third argument because a
// static callback has no view.
int CALLBACK CTplManagerListView::CompareItems(LPARAM a, LPARAM b, LPARAM shown)
{
    auto* obj = (CObject*)shown;
    if (auto* list = dynamic_cast<CCategoryList*>(obj))
        return list->CompareCategoryPositions((CCategory*)a, (CCategory*)b);
    if (auto* cat = dynamic_cast<CCategory*>(obj)) return cat->CompareAlbumPositions((CTplAlbum*)a, (CTplAlbum*)b);
    if (auto* album = dynamic_cast<CTplAlbum*>(obj))
        return album->CompareFamilyPositions((CXmlTplFamily*)a, (CXmlTplFamily*)b);
    // Rows without a path compare as equal, which keeps null from being dereferenced.
    if (auto* family = dynamic_cast<CXmlTplFamily*>(obj))
        return a && b ? family->CompareTemplatePositions(*(CString*)a, *(CString*)b) : 0;
    return 0;
}

void CTplManagerListView::AfterReorder()
{
    // Must follow the change in the parent: both the rows here and the tree take their order from
    // it.
    GetListCtrl().SortItems(CompareItems, (DWORD_PTR)m_pShown);
    SendToFrame(WM_TPLMGR_TREE_RESORT, 0, (LPARAM)m_pShown);
}

void CTplManagerListView::Sort(BOOL bAscending)
{
    // The frame holds the sort mode; without a frame the answer is 0.
    int mode = (int)SendToFrame(WM_TPLMGR_GETSORTMODE);
    CObject* obj = m_pShown;
    if (auto* list = dynamic_cast<CCategoryList*>(obj))
        list->SortCategories(mode, bAscending);
    else if (auto* cat = dynamic_cast<CCategory*>(obj))
        cat->SortAlbums(mode, bAscending);
    else if (auto* album = dynamic_cast<CTplAlbum*>(obj))
        album->SortFamilies(mode, bAscending);
    else if (auto* family = dynamic_cast<CXmlTplFamily*>(obj))
        family->SortTemplates(mode, bAscending);
    if (obj) AfterReorder();
}

void CTplManagerListView::OnSortAscending() { Sort(TRUE); }
void CTplManagerListView::OnSortDescending() { Sort(FALSE); }

// Moves the single selected entry within its parent: 0 to the top, 1 up, 2 down and any other
// value to the bottom. With several rows selected, or none, nothing happens.
void CTplManagerListView::Move(int nWhere)
{
    CListCtrl& list = GetListCtrl();
    if (!m_pShown || list.GetSelectedCount() != 1) return;
    LPARAM data = (LPARAM)list.GetItemData(list.GetNextItem(-1, LVNI_SELECTED));
    BOOL moved = FALSE;
    if (auto* cats = dynamic_cast<CCategoryList*>(m_pShown)) {
        auto* c = (CCategory*)data;
        moved = nWhere == 0   ? cats->MoveCategoryToTop(c)
                : nWhere == 1 ? cats->MoveCategoryUp(c)
                : nWhere == 2 ? cats->MoveCategoryDown(c)
                              : cats->MoveCategoryToBottom(c);
    } else if (auto* cat = dynamic_cast<CCategory*>(m_pShown)) {
        auto* a = (CTplAlbum*)data;
        moved = nWhere == 0   ? cat->MoveAlbumToTop(a)
                : nWhere == 1 ? cat->MoveAlbumUp(a)
                : nWhere == 2 ? cat->MoveAlbumDown(a)
                              : cat->MoveAlbumToBottom(a);
    } else if (auto* album = dynamic_cast<CTplAlbum*>(m_pShown)) {
        auto* f = (CXmlTplFamily*)data;
        moved = nWhere == 0   ? album->MoveFamilyToTop(f)
                : nWhere == 1 ? album->MoveFamilyUp(f)
                : nWhere == 2 ? album->MoveFamilyDown(f)
                              : album->MoveFamilyToBottom(f);
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(m_pShown)) {
        if (!data) return;
        // Refers to the row's own string, which stays in place because the rows are not touched
        // until AfterReorder.
        const CString& p = *(CString*)data;
        moved = nWhere == 0   ? family->MoveTemplateToTop(p)
                : nWhere == 1 ? family->MoveTemplateUp(p)
                : nWhere == 2 ? family->MoveTemplateDown(p)
                              : family->MoveTemplateToBottom(p);
    }
    // The rows and the tree are sorted again only when the parent reports a move.
    if (moved) AfterReorder();
}

void CTplManagerListView::OnMoveToTop() { Move(0); }
void CTplManagerListView::OnMoveUp() { Move(1); }
void CTplManagerListView::OnMoveDown() { Move(2); }
void CTplManagerListView::OnMoveToBottom() { Move(3); }

void CTplManagerListView::OnUpdatePreviews()
{
    CObject* obj = m_pShown;
    if (!obj || !g_pDataManager) return;
    // Renews the stored preview of each template in a family and passes over templates whose file
    // is not found. The refresh flag is set only when the family itself is on show, since only
    // then do the rows hold paths that RefreshItem can match.
    auto rebuildFamily = [&](CXmlTplFamily* family, bool refresh) {
        if (!family->Load(FALSE)) return;
        CPrjType* type = PrjTypeOf(family);
        if (!type) return;
        CStringList& paths = family->GetTemplateList();
        for (POSITION pos = paths.GetHeadPosition(); pos;) {
            CString path = paths.GetNext(pos);
            CString file = g_pDataManager->FindPrjTypeFile(type, path);
            if (file.IsEmpty()) continue;
            CXmlProject project;
            project.SetFilePath(file);
            project.UpdateStoredPreview();
            // Comes after the preview has been stored, because RefreshItem reads the thumbnail
            // back from the file.
            if (refresh) RefreshItem((LPARAM)path.GetString());
        }
    };
    auto rebuildAlbum = [&](CTplAlbum* album) {
        for (POSITION pos = album->GetFamilyList().GetHeadPosition(); pos;)
            rebuildFamily(album->GetFamilyList().GetNext(pos), false);
    };
    auto rebuildCategory = [&](CCategory* cat) {
        for (POSITION pos = cat->GetAlbumList().GetHeadPosition(); pos;) rebuildAlbum(cat->GetAlbumList().GetNext(pos));
    };
    auto eachCategory = [&](CCategoryList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            rebuildCategory(list.GetNext(pos));
            // Progress counts the direct children of the shown object, here the categories,
            // however many templates lie below each.
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
    };
    if (auto* type = dynamic_cast<CPrjType*>(obj)) {
        // Both lists count toward one range, as they run one after the other under a single
        // progress display.
        BeginProgress((int)(type->GetBlankoCategories().GetCount() + type->GetDpCategories().GetCount()));
        eachCategory(type->GetBlankoCategories());
        eachCategory(type->GetDpCategories());
    } else if (auto* list = dynamic_cast<CCategoryList*>(obj)) {
        BeginProgress((int)list->GetCount());
        eachCategory(*list);
    } else if (auto* cat = dynamic_cast<CCategory*>(obj)) {
        BeginProgress((int)cat->GetAlbumList().GetCount());
        for (POSITION pos = cat->GetAlbumList().GetHeadPosition(); pos;) {
            rebuildAlbum(cat->GetAlbumList().GetNext(pos));
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
    } else if (auto* album = dynamic_cast<CTplAlbum*>(obj)) {
        BeginProgress(album->GetFamilyCount());
        for (POSITION pos = album->GetFamilyList().GetHeadPosition(); pos;) {
            rebuildFamily(album->GetFamilyList().GetNext(pos), false);
            SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
        }
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(obj)) {
        BeginProgress(family->GetTemplateCount());
        rebuildFamily(family, true);
        // Renewing a family reports no steps of its own, so its steps are sent together at the
        // end.
        for (int i = 0; i < family->GetTemplateCount(); ++i) SendToFrame(WM_TPLMGR_PROGRESS_ADVANCE);
    } else {
        // Leaves before EndProgress, because no progress was begun for an object of another type.
        return;
    }
    EndProgress();
}
