/*
 * Shows either the albums of a resource type or the objects of one album as icons and carries out
 * the user's commands on them. ShowResType and ShowAlbum replace the contents and set m_pCurrent,
 * whose class then picks the branch in the handlers. Items carry the bare address of their album
 * or object as item data, so an item must lose that address before anything reads it after a
 * deletion. Albums and g_pDataManager are changed first and the list follows when they succeed.
 * Progress, status text, the details panel and the album tree are reached by messages to the
 * parent frame.
 */
#include "resmanager/ObjectsView.h"

#include "app/DiaShowViewer.h"
#include "pictures/FileInfoFilter.h"
#include "pictures/InsertPictureDlg.h"
#include "pictures/ThumbnailSettingsDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/gdi/Bitmap.h"
#include "platform/mfc/Profile.h"
#include "platform/user/CmdUI.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/ImageList.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Menu.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "resmanager/DroppedFiles.h"
#include "resmanager/ProductAddress.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/AlbumObjectRef.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/OVText.h"
#include "resources/OVTextAlbum.h"
#include "resources/ResType.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CObjectsView, CListView)

BEGIN_MESSAGE_MAP(CObjectsView, CListView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_RM_NEW, OnNew)
    ON_COMMAND(ID_RM_RENAME, OnRename)
    ON_COMMAND(ID_RM_DELETE, OnDelete)
    ON_COMMAND(ID_RM_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_RM_DUPLICATE, OnDuplicate)
    ON_COMMAND(ID_RM_OPEN, OnOpenAlbum)
    ON_COMMAND(ID_RM_INTERNET, OnInternet)
    ON_COMMAND(ID_RM_FULLSCREEN, OnFullView)
    ON_COMMAND(ID_RM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_RM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_RM_MOVE_FIRST, OnMoveToTop)
    ON_COMMAND(ID_RM_MOVE_FORWARD, OnMoveUp)
    ON_COMMAND(ID_RM_MOVE_BACK, OnMoveDown)
    ON_COMMAND(ID_RM_MOVE_LAST, OnMoveToBottom)
    ON_COMMAND(ID_RM_SETTINGS, OnSettings)
    ON_UPDATE_COMMAND_UI(ID_RM_NEW, OnUpdateNeedsContainer)
    ON_UPDATE_COMMAND_UI(ID_RM_SELECT_ALL, OnUpdateNeedsContainer)
    ON_UPDATE_COMMAND_UI(ID_RM_OPEN, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(ID_RM_RENAME, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(ID_RM_DELETE, OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(ID_RM_DUPLICATE, OnUpdateNeedsSelection)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(LVN_BEGINRDRAG, OnBeginRDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The constructor reads the look from this profile section, and OnSettings hands the same section
// to the settings dialog.
const char kSection[] = "Settings\\Thumbnails\\ResManager";
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Images of the icon list.
constexpr int kAlbumImage = 0, kTextImage = 3;

CString loadString(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Advances the frame's progress bar; the context is the frame's window handle.
void progressStep(LPARAM context, LPCTSTR)
{
    // The callers pass a null handle when the view has no frame; loading then runs without a
    // progress display.
    if (HWND frame = reinterpret_cast<HWND>(context)) ::SendMessage(frame, RMM_PROGRESS_ADVANCE, 0, 0);
}

// An object made for an album that refused it: no cache holds it, so it goes at once.
void releaseRefused(COVObj* pObj)
{
    pObj->SetCacheManaged(FALSE);
    g_pDataManager->ReleaseObject(pObj);
}

} // namespace

CObjectsView::CObjectsView()
{
    m_nThumbWidth = int(ProfileGetInt(kSection, "thumbcx", 90));
    m_nThumbHeight = int(ProfileGetInt(kSection, "thumbcy", 90));
    // A missing spacing entry follows the thumbnail size: with no entries at all the size is 90
    // and the spacing 101.
    m_nSpacingX = int(ProfileGetInt(kSection, "spacingcx", m_nThumbWidth + 11));
    m_nSpacingY = int(ProfileGetInt(kSection, "spacingcy", m_nThumbHeight + 11));
    m_crBack = COLORREF(ProfileGetInt(kSection, "bkcolor", int(GetSysColor(COLOR_WINDOW))));
    m_crText = COLORREF(ProfileGetInt(kSection, "textcolor", int(GetSysColor(COLOR_WINDOWTEXT))));
    // A damaged profile must not make thumbnails without size.
    m_nThumbWidth = std::clamp(m_nThumbWidth, 1, 1024);
    m_nThumbHeight = std::clamp(m_nThumbHeight, 1, 1024);
}

CObjectsView::~CObjectsView()
{
    // OnDestroy has normally freed both lists and set them to null, and deleting null does
    // nothing. This covers lists that are still there when the view object goes.
    delete m_pThumbList;
    delete m_pIconList;
}

BOOL CObjectsView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The view types share the bits of LVS_TYPEMASK, so they are cleared before the icon type is
    // set. LVS_EDITLABELS is what makes renaming in place possible.
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_ICON | LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

int CObjectsView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListView::OnCreate(lpCreateStruct) == -1) return -1;
    CBitmap icons;
    // When an image list cannot be made its pointer goes back to null and the view carries on
    // without those images; AddThumbnailImage tests for that.
    m_pIconList = new CImageList;
    if (!icons.LoadBitmap("RES_MANAGER_LIST") || !m_pIconList->Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 1) ||
        m_pIconList->Add(&icons, kMagenta) < 0) {
        delete m_pIconList;
        m_pIconList = nullptr;
    }
    m_pThumbList = new CImageList;
    if (!m_pThumbList->Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1)) {
        delete m_pThumbList;
        m_pThumbList = nullptr;
    }
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(m_crBack);
    list.SetTextBkColor(m_crBack);
    list.SetTextColor(m_crText);
    // The drop target needs the window, so it is registered last here and revoked in OnDestroy
    // before the window is gone.
    m_dropTarget.Register(this);
    return 0;
}

void CObjectsView::OnDestroy()
{
    // A drag in progress holds the mouse capture and perhaps a drag image, so it ends while the
    // window still exists. The last step, setCurrent(nullptr), takes the shown mark off the album.
    CancelDrag();
    m_dropTarget.Revoke();
    CListView::OnDestroy();
    delete m_pThumbList;
    m_pThumbList = nullptr;
    delete m_pIconList;
    m_pIconList = nullptr;
    setCurrent(nullptr);
}

void CObjectsView::setCurrent(CObject* pCurrent)
{
    // A shown album stays loaded while other albums are loaded and unloaded. The old one may be
    // gone already (deleted in the tree): its address is only compared.
    auto* album = dynamic_cast<COVAlbum*>(pCurrent);
    // The old mark is removed before the new one is set, so showing the same album again leaves it
    // marked. For a resource type or null the cast gives null and no album is marked.
    if (g_pDataManager) {
        if (m_pShownAlbum) g_pDataManager->SetAlbumShown(m_pShownAlbum, FALSE);
        if (album) g_pDataManager->SetAlbumShown(album, TRUE);
    }
    m_pShownAlbum = album;
    m_pCurrent = pCurrent;
}

void CObjectsView::OnSize(UINT nType, int cx, int cy)
{
    CListView::OnSize(nType, cx, cy);
    if (GetListCtrl().GetSafeHwnd()) GetListCtrl().Arrange(LVA_DEFAULT);
}

LRESULT CObjectsView::toFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is sent and not posted: the frame has handled it on return, so callers may pass
    // pointers to local data and use the reply.
    CFrameWnd* frame = GetParentFrame();
    return frame ? frame->SendMessage(message, wParam, lParam) : RMR_FAILED;
}

void CObjectsView::progress(int nCount, int nShow)
{
    // The bar's upper end and the show command travel in the high words. A call with SW_SHOW is
    // paired with a later one with SW_HIDE, also on the ways out after a failure.
    toFrame(RMM_PROGRESS_SETUP, MAKELONG(0, nCount), MAKELONG(1, nShow));
}

void CObjectsView::statusText()
{
    CListCtrl& list = GetListCtrl();
    int selected = 0;
    // The search starts after the given index, so -1 begins at item 0, and the loop ends when no
    // selected item is left.
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;) ++selected;
    CString fmt, text;
    fmt.LoadString(dynamic_cast<COVAlbum*>(m_pCurrent) ? IDS_TM_SELECTION_STATUS : IDS_RM_ALBUMS_STATUS);
    text.Format(fmt, selected, list.GetItemCount());
    toFrame(RMM_BAR_TEXT, 0, LPARAM(text.GetString()));
}

LRESULT CObjectsView::ShowResType(CResType* pType)
{
    // The order matters: the details panel is emptied and the old items are deleted before
    // setCurrent, so no item of the old contents stands under a new m_pCurrent. The frame fills
    // its sort modes last, for the type now shown.
    if (!pType) return RMR_NO_ARGUMENT;
    toFrame(RMM_BAR_TEXT, 0, 0);
    toFrame(RMM_SHOW_DETAILS, 0, 0);
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    setCurrent(pType);
    list.SetImageList(m_pIconList, LVSIL_NORMAL);
    // The value -1 restores the control's default spacing, which ShowAlbum may have changed for
    // thumbnails.
    list.SetIconSpacing(-1, -1);
    COVAlbumList& albums = pType->GetAlbumList(FALSE);
    progress(int(albums.GetCount()), SW_SHOW);
    for (POSITION pos = albums.GetHeadPosition(); pos;) {
        COVAlbum* album = albums.GetNext(pos);
        appendItem(album->GetTitle(), kAlbumImage, album);
        toFrame(RMM_PROGRESS_ADVANCE);
    }
    progress(0, SW_HIDE);
    statusText();
    toFrame(RMM_FILL_SORT_MODES, 0, LPARAM(pType));
    return RMR_SUCCESS;
}

int CObjectsView::AddThumbnailImage(COVObj* pObj)
{
    // Returns the index of the new image in the thumbnail list, or -1 when there is none; an item
    // with -1 appears without a picture. The index is kept in the item, so removeItems has to
    // renumber the items when an image goes.
    CPictureInfo* stored = pObj ? pObj->GetThumbnail() : nullptr;
    // A damaged thumbnail with a side of 0 gets no image.
    if (!m_pThumbList || !stored || stored->GetWidth() <= 0 || std::abs(stored->GetHeight()) <= 0) return -1;
    CPictureInfo picture;
    // The stored thumbnail is redrawn to the size of the list's cells. The same magenta goes to
    // Add as the mask colour, so pixels of that colour are transparent in the list.
    if (!picture.CreateThumbnail(SIZE{m_nThumbWidth, m_nThumbHeight}, RGB(255, 0, 255), stored)) return -1;
    CBitmap* bitmap = picture.CreateBitmap();
    if (!bitmap) return -1;
    const int image = m_pThumbList->Add(bitmap, RGB(255, 0, 255));
    // The image list has copied the pixels, so the bitmap is deleted whether or not Add succeeded.
    delete bitmap;
    return image;
}

LRESULT CObjectsView::ShowAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return RMR_NO_ARGUMENT;
    toFrame(RMM_SHOW_DETAILS, 0, 0);
    toFrame(RMM_BAR_TEXT, 0, 0);
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    setCurrent(pAlbum);
    // The items that used these images are already gone. Removing from the end keeps the remaining
    // indices valid, as each removal closes the gap behind it.
    if (m_pThumbList)
        for (int i = m_pThumbList->GetImageCount() - 1; i >= 0; --i) m_pThumbList->Remove(i);
    CResType* type = g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(pAlbum) : nullptr;
    if (!type) return RMR_FAILED;
    // A built-in album counts as shown, but its list stays empty. It is m_pCurrent all the same,
    // so commands test for it through usableAlbumType.
    if (type->IsBuiltInAlbum(pAlbum)) return RMR_SUCCESS;
    CFrameWnd* frame = GetParentFrame();
    const LPARAM frameHandle = LPARAM(frame ? frame->GetSafeHwnd() : nullptr);
    if (!pAlbum->IsLoaded()) {
        int count = 0;
        // The count is needed before loading, for the length of the progress bar. If LoadInfo
        // fails, the view goes on with what the album holds; if LoadAlbum fails, the bar is hidden
        // and the list stays empty.
        if (pAlbum->LoadInfo(count)) {
            progress(count, SW_SHOW);
            if (!g_pDataManager->LoadAlbum(pAlbum, progressStep, frameHandle)) {
                progress(0, SW_HIDE);
                return RMR_FAILED;
            }
            progress(0, SW_HIDE);
        }
    }
    // Text albums use the fixed icons with default spacing, other albums the thumbnails with the
    // spacing of the settings.
    const bool texts = pAlbum->IsKindOf(RUNTIME_CLASS(COVTextAlbum));
    list.SetImageList(texts ? m_pIconList : m_pThumbList, LVSIL_NORMAL);
    if (texts)
        list.SetIconSpacing(-1, -1);
    else
        applyThumbSpacing();
    // Each thumbnail is loaded just before its item, in one pass over the album, so the first
    // screenful shows at once.
    progress(pAlbum->GetObjectCount(), SW_SHOW);
    // The fill record lives on the stack and reaches objectLoaded as an address, so it serves only
    // the calls made before this method returns. Its position is the next object to list and the
    // only sign of how far the filling has come.
    AlbumFill fill{this, pAlbum, nullptr, texts};
    fill.next = pAlbum->GetObjectList().GetHeadPosition();
    pAlbum->LoadThumbnails(objectLoaded, LPARAM(&fill));
    // An album that loads no thumbnails calls back for none.
    while (fill.next) objectLoaded(LPARAM(&fill), nullptr);
    progress(0, SW_HIDE);
    statusText();
    toFrame(RMM_FILL_SORT_MODES, 0, LPARAM(pAlbum));
    return RMR_SUCCESS;
}

LRESULT CObjectsView::RefreshAlbumLabel(COVAlbum* pAlbum)
{
    // Works only while albums are listed; the item data is then an album. An album that is not in
    // the list still counts as success.
    if (!pAlbum || !dynamic_cast<CResType*>(m_pCurrent)) return RMR_NO_ARGUMENT;
    CListCtrl& list = GetListCtrl();
    for (int i = 0, n = list.GetItemCount(); i < n; ++i)
        if (reinterpret_cast<COVAlbum*>(list.GetItemData(i)) == pAlbum) {
            list.SetItemText(i, 0, pAlbum->GetTitle());
            break;
        }
    return RMR_SUCCESS;
}

LRESULT CObjectsView::RefreshObjectLabel(COVObj* pObj)
{
    // The counterpart for a shown album, whose items carry objects.
    if (!pObj || !dynamic_cast<COVAlbum*>(m_pCurrent)) return RMR_NO_ARGUMENT;
    CListCtrl& list = GetListCtrl();
    for (int i = 0, n = list.GetItemCount(); i < n; ++i)
        if (reinterpret_cast<COVObj*>(list.GetItemData(i)) == pObj) {
            list.SetItemText(i, 0, pObj->GetTitle());
            break;
        }
    return RMR_SUCCESS;
}

// The control draws its items itself.
void CObjectsView::OnCustomDraw(NMHDR*, LRESULT* pResult) { *pResult = CDRF_DODEFAULT; }

int CObjectsView::PanelKindOf(const COVObj* pObj)
{
    // The number goes into the high word of RMM_SHOW_DETAILS and picks the panel: 0 for none, 4
    // for a text, 3 for a CDPBackground, 2 for other objects. The number 1 does not come from
    // here; OnItemChanged sends it for an album.
    if (!pObj) return 0;
    if (pObj->IsKindOf(RUNTIME_CLASS(COVText))) return 4;
    return pObj->IsKindOf(RUNTIME_CLASS(CDPBackground)) ? 3 : 2;
}

void CObjectsView::showObjectDetails(bool bDiscard, COVObj* pObj)
{
    // The record is the receiver's from the moment it is sent, taken or not.
    CFrameWnd* frame = GetParentFrame();
    // Without a frame nobody would take over the record, so the method returns before one is made.
    if (!frame) return;
    COVAlbum* album = shownAlbum();
    frame->SendMessage(RMM_SHOW_DETAILS, MAKELONG(bDiscard ? 1 : 0, PanelKindOf(pObj)),
                       album ? LPARAM(new AlbumObjectRef{album, pObj}) : 0);
}

bool CObjectsView::loadForDetails(COVAlbum* pAlbum)
{
    // An album already loaded costs nothing. Otherwise the result tells whether loading succeeded,
    // and the bar is hidden in both cases.
    if (pAlbum->IsLoaded()) return true;
    int count = 0;
    if (!pAlbum->LoadInfo(count) || !g_pDataManager) return false;
    CWaitCursor wait;
    CFrameWnd* frame = GetParentFrame();
    progress(count, SW_SHOW);
    const bool loaded = g_pDataManager->LoadAlbum(pAlbum, progressStep, LPARAM(frame ? frame->GetSafeHwnd() : nullptr));
    progress(0, SW_HIDE);
    return loaded;
}

void CObjectsView::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // Index -1 stands for all items at once and is passed over; only the status text is then
    // brought up to date.
    const bool acts = nm->iItem >= 0 && (nm->uChanged & (LVIF_STATE | LVIF_TEXT | LVIF_PARAM));
    if (acts) {
        CListCtrl& list = GetListCtrl();
        const bool stateChanged = (nm->uChanged & LVIF_STATE) != 0;
        const bool otherChanged = (nm->uChanged & (LVIF_TEXT | LVIF_PARAM)) != 0;
        const bool selected = (list.GetItemState(nm->iItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        // deleteAlbums and removeItems set the data to 0 before they delete an item. Null then
        // fails both casts and ends in the last branch, where the panel is emptied; an old address
        // would be read as an object that no longer exists.
        auto* data = reinterpret_cast<CObject*>(list.GetItemData(nm->iItem));
        if (auto* album = dynamic_cast<COVAlbum*>(data)) {
            COVAlbum* show = nullptr;
            if (stateChanged && selected) {
                // The panel for an album needs its contents, so selecting one loads it. If that
                // fails the panel keeps what it shows.
                if (!loadForDetails(album)) {
                    *pResult = 1;
                    return;
                }
                show = album;
            } else if (stateChanged) {
                // The panel goes to the next album still selected, if any.
                const int next = list.GetNextItem(nm->iItem, LVNI_SELECTED);
                show =
                    next >= 0 ? dynamic_cast<COVAlbum*>(reinterpret_cast<CObject*>(list.GetItemData(next))) : nullptr;
            } else {
                show = album;
            }
            toFrame(RMM_SHOW_DETAILS, MAKELONG(0, show ? 1 : 0), LPARAM(show));
        } else if (auto* obj = dynamic_cast<COVObj*>(data)) {
            // Pending edits are applied when the panel goes or changes: nothing typed is lost.
            if ((stateChanged && selected) || otherChanged)
                showObjectDetails(false, obj);
            else
                toFrame(RMM_SHOW_DETAILS, 0, 0);
        } else {
            toFrame(RMM_SHOW_DETAILS, 0, 0);
        }
    }
    // The count of selected items may have changed, and there is a status text only while
    // something is shown.
    if (m_pCurrent) statusText();
}

void CObjectsView::objectLoaded(LPARAM context, LPCTSTR)
{
    auto& fill = *reinterpret_cast<AlbumFill*>(context);
    // Once the whole album is listed further calls do nothing, so more callbacks than objects do
    // no harm.
    if (!fill.next) return;
    // GetNext returns the current object and moves the position on. The callback is not told which
    // object was loaded, so the calls have to follow the order of the album's list.
    COVObj* obj = fill.album->GetObjectList().GetNext(fill.next);
    const int image =
        fill.texts || obj->IsKindOf(RUNTIME_CLASS(COVText)) ? kTextImage : fill.view->AddThumbnailImage(obj);
    // The list draws what the new item changes; no redraw of the whole list for each one.
    CListCtrl& list = fill.view->GetListCtrl();
    const int at = list.InsertItem(list.GetItemCount(), obj->GetTitle(), image);
    // The index returned by InsertItem is the one to use; a negative one means the item was not
    // made.
    if (at >= 0) list.SetItemData(at, DWORD_PTR(obj));
    fill.view->toFrame(RMM_PROGRESS_ADVANCE);
}

int CObjectsView::appendItem(const CString& strText, int nImage, CObject* pData)
{
    CListCtrl& list = GetListCtrl();
    // Items are added at the end, which matches a new object or album at the end of its owner's
    // order.
    const int at = list.InsertItem(list.GetItemCount(), strText, nImage);
    if (at < 0) return at;
    list.SetItemData(at, DWORD_PTR(pData));
    list.RedrawItems(at, at);
    // Painting at once lets the items appear one by one during a long import or duplication, when
    // no paint message would be handled in between.
    UpdateWindow();
    return at;
}

COVAlbum* CObjectsView::shownAlbum() const { return dynamic_cast<COVAlbum*>(m_pCurrent); }
CResType* CObjectsView::shownType() const { return dynamic_cast<CResType*>(m_pCurrent); }

CResType* CObjectsView::usableAlbumType(COVAlbum* pAlbum) const
{
    // Null covers three cases that callers treat alike: no album, an album of no known type, and a
    // built-in album that must not be changed.
    CResType* type = pAlbum && g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(pAlbum) : nullptr;
    return type && !type->IsBuiltInAlbum(pAlbum) ? type : nullptr;
}

int CObjectsView::usableSelectionCount() const
{
    CListCtrl& list = GetListCtrl();
    CResType* type = shownType();
    int count = 0;
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;) {
        // Objects all count, but built-in albums do not: of three selected albums with a built-in
        // one among them, two are usable. Menu, command states and the delete question all go by
        // this number.
        if (!type) {
            ++count;
            continue;
        }
        auto* album = reinterpret_cast<COVAlbum*>(list.GetItemData(i));
        if (album && !type->IsBuiltInAlbum(album)) ++count;
    }
    return count;
}

namespace {

// An album's order as ranks, so that sorting its list compares in constant time.
class ObjectRanks : public CObject
{
public:
    explicit ObjectRanks(COVAlbum* pAlbum)
    {
        // Takes a snapshot in one pass: the first object gets 0, the next 1 and so on. Later
        // changes of the album's order do not reach it, so it is built anew for each sort.
        int i = 0;
        for (POSITION pos = pAlbum->GetObjectList().GetHeadPosition(); pos;)
            m_rank.emplace(pAlbum->GetObjectList().GetNext(pos), i++);
    }
    int Compare(LPARAM a, LPARAM b) const
    {
        const int ra = rankOf(a), rb = rankOf(b);
        return ra < rb ? -1 : ra > rb ? 1 : 0;
    }

private:
    int rankOf(LPARAM p) const
    {
        auto it = m_rank.find(reinterpret_cast<const void*>(p));
        // An object that the album does not hold ranks last, and two such objects compare as
        // equal.
        return it == m_rank.end() ? INT_MAX : it->second;
    }
    std::unordered_map<const void*, int> m_rank;
};

} // namespace

void CObjectsView::sortToAlbumOrder(COVAlbum* pAlbum)
{
    ObjectRanks ranks(pAlbum);
    // The cast to CObject matters: the address travels as a number and CompareItems reads it back
    // as a CObject. The ranks are local, which is enough because the sort is finished when
    // SortItems returns.
    GetListCtrl().SortItems(CompareItems, DWORD_PTR(static_cast<CObject*>(&ranks)));
}

int CALLBACK CObjectsView::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    // The sort parameter's class tells what the two item data values are: objects for ranks or an
    // album, albums for a resource type. Any other parameter leaves the items equal.
    auto* sortBy = reinterpret_cast<CObject*>(lParamSort);
    if (auto* ranks = dynamic_cast<ObjectRanks*>(sortBy)) return ranks->Compare(lParam1, lParam2);
    if (auto* type = dynamic_cast<CResType*>(sortBy))
        return type->CompareAlbumOrder(reinterpret_cast<COVAlbum*>(lParam1), reinterpret_cast<COVAlbum*>(lParam2));
    if (auto* album = dynamic_cast<COVAlbum*>(sortBy))
        return album->CompareObjectOrder(reinterpret_cast<COVObj*>(lParam1), reinterpret_cast<COVObj*>(lParam2));
    return 0;
}

void CObjectsView::OnUpdateNeedsContainer(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pCurrent != nullptr); }

void CObjectsView::OnUpdateNeedsSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pCurrent != nullptr && usableSelectionCount() > 0);
}

void CObjectsView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CListCtrl& list = GetListCtrl();
    // A request from another window, such as a child of the list, is not answered here.
    if (!m_pCurrent || (pWnd && pWnd->GetSafeHwnd() != GetSafeHwnd())) return;
    // The point (-1, -1) means that the menu was asked for by keyboard. It then opens at the label
    // of the first selected item, or at the corner of the client area if none is selected, 5
    // pixels inwards. The rectangle is in client coordinates and the menu wants screen
    // coordinates.
    if (point.x == -1 && point.y == -1) {
        CRect rc;
        const int first = list.GetNextItem(-1, LVNI_SELECTED);
        if (first < 0 || !list.GetItemRect(first, &rc, LVIR_LABEL)) GetClientRect(&rc);
        point = rc.TopLeft();
        ClientToScreen(&point);
        point.Offset(5, 5);
    }
    // A built-in album offers no commands, so it gets no menu.
    if (COVAlbum* album = shownAlbum(); album && !usableAlbumType(album)) return;
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    menu.AppendMenu(MF_STRING, ID_RM_NEW, loadString(IDS_RM_MENU_NEW));
    if (usableSelectionCount() > 0) {
        menu.AppendMenu(MF_STRING, ID_RM_DUPLICATE, loadString(IDS_RM_MENU_DUPLICATE));
        menu.AppendMenu(MF_STRING, ID_RM_RENAME, loadString(IDS_RM_MENU_RENAME));
        menu.AppendMenu(MF_STRING, ID_RM_DELETE, loadString(IDS_RM_MENU_DELETE));
    }
    menu.AppendMenu(MF_SEPARATOR, 0, (LPCTSTR) nullptr);
    menu.AppendMenu(MF_STRING, ID_RM_SELECT_ALL, loadString(IDS_RM_MENU_SELECT_ALL));
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CObjectsView::OnNew()
{
    if (!m_pCurrent || !g_pDataManager) return;
    // The list control edits a label only while it has the focus.
    SetFocus();
    CListCtrl& list = GetListCtrl();
    if (CResType* type = shownType()) {
        // The title is made unique first, because the new album is found again by its title just
        // below.
        const CString name = type->MakeUniqueTitle(loadString(IDS_TM_NEW_ALBUM));
        if (!g_pDataManager->CreateAlbum(type, name)) return;
        if (COVAlbum* album = type->FindAlbumByTitle(name)) {
            toFrame(RMM_ALBUM_UPDATED, 0, LPARAM(album));
            const int at = appendItem(name, kAlbumImage, album);
            // Editing starts at once, so the user can type over the default name; OnEndLabelEdit
            // stores it.
            if (at >= 0) list.EditLabel(at);
            statusText();
        }
    } else if (COVAlbum* album = shownAlbum()) {
        CResType* type = usableAlbumType(album);
        if (!type) return;
        // Other albums get their objects from files chosen in a dialog; a text is made empty and
        // listed directly.
        if (type->GetTypeId() != ResTypeId::Text) {
            importFiles(type, album);
        } else if (COVObj* obj = g_pDataManager->CreateObjectFromFile(type, TRUE, FALSE, "")) {
            obj->SetTitle(loadString(IDS_RM_NO_TITLE));
            if (!album->AddObject(obj)) {
                releaseRefused(obj);
            } else {
                // The other items lose their selection, so the new text is the only one selected
                // and the details panel turns to it.
                for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;)
                    list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
                const int at = appendItem(obj->GetTitle(), kTextImage, obj);
                if (at >= 0) {
                    list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                    list.EnsureVisible(at, FALSE);
                }
            }
        }
    }
    list.Arrange(LVA_DEFAULT);
}

void CObjectsView::importFiles(CResType* pType, COVAlbum* pAlbum)
{
    // The dialog keeps but never frees its filters: this one outlives it.
    CFileInfoFilter oneBitOnly;
    CInsertPictureDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                          g_pDataManager->GetFileFilter(pType, TRUE), nullptr);
    // Only outlines restrict what the dialog accepts.
    if (pType->GetTypeId() == ResTypeId::Outline) {
        oneBitOnly.SetValue(1);
        oneBitOnly.SetFlags(0, 1);
        dlg.AddFilter(&oneBitOnly);
    }
    if (dlg.DoModal() != IDOK) return;
    std::vector<CString> paths;
    // The paths are collected first, because the progress bar needs their number before the import
    // starts.
    for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos));
    if (!paths.empty()) {
        progress(int(paths.size()), SW_SHOW);
        CFrameWnd* frame = GetParentFrame();
        // The import works on the album and calls back with an object, which is then listed with
        // its thumbnail; the list is not rebuilt.
        ImportFilesIntoAlbum(pType, pAlbum, paths, frame ? frame->GetSafeHwnd() : nullptr,
                             [&](COVObj* obj) { appendItem(obj->GetTitle(), AddThumbnailImage(obj), obj); });
        progress(0, SW_HIDE);
    }
    statusText();
}

void CObjectsView::OnRename()
{
    CListCtrl& list = GetListCtrl();
    const int first = list.GetNextItem(-1, LVNI_SELECTED);
    // This only starts the editing of the first selected item. OnBeginLabelEdit may still refuse
    // it, and OnEndLabelEdit stores the text.
    if (first >= 0) list.EditLabel(first);
}

void CObjectsView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 1;
    // The result was set to 1, which refuses the editing, so every early return below is a
    // refusal: nothing shown, a built-in album, or a text album. Only the last line allows it.
    if (!m_pCurrent) return;
    if (CResType* type = shownType()) {
        auto* album = reinterpret_cast<COVAlbum*>(GetListCtrl().GetItemData(info->item.iItem));
        if (album && type->IsBuiltInAlbum(album)) return;
    } else if (m_pCurrent->IsKindOf(RUNTIME_CLASS(COVTextAlbum))) {
        return;
    }
    *pResult = 0;
}

void CObjectsView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    // The label takes the typed text only when it is stored: 1 takes it, 0 keeps the old one.
    *pResult = 0;
    // An emptied label is refused: nothing goes without a title.
    if (!m_pCurrent || !info->item.pszText || !*info->item.pszText) return;
    // The text is copied, because the pointer belongs to the control and message boxes may run
    // before the method ends.
    const CString text = info->item.pszText;
    CObject* data = reinterpret_cast<CObject*>(GetListCtrl().GetItemData(info->item.iItem));
    if (shownType()) {
        auto* album = dynamic_cast<COVAlbum*>(data);
        // A title that differs only in case counts as unchanged: typing "summer" over "Summer"
        // keeps the old label.
        if (!album || text.CompareNoCase(album->GetTitle()) == 0) return;
        CResType* type = g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(album) : nullptr;
        if (!type || !type->IsTitleFree(text)) {
            CString msg;
            msg.Format(loadString(IDS_RM_ALBUM_EXISTS), text.GetString());
            AfxMessageBox(msg, MB_OK);
            return;
        }
        // The old title is kept for the way back. If the index cannot be saved, the title is
        // restored and the properties are exchanged again, so that the album in memory agrees with
        // the unchanged label.
        const CString old = album->GetTitle();
        album->SetTitle(text);
        album->ExchangeProperties(FALSE);
        if (!album->SaveIndex()) {
            album->SetTitle(old);
            album->ExchangeProperties(FALSE);
            AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        toFrame(RMM_ALBUM_UPDATED, 0, LPARAM(album));
        // The low word 1 has the panel drop its pending edits; applied now, they could put the old
        // title back.
        toFrame(RMM_SHOW_DETAILS, MAKELONG(1, 1), LPARAM(album));
        *pResult = 1;
        return;
    }
    COVAlbum* album = shownAlbum();
    auto* obj = dynamic_cast<COVObj*>(data);
    if (!album || album->IsKindOf(RUNTIME_CLASS(COVTextAlbum)) || !obj || text.CompareNoCase(obj->GetTitle()) == 0)
        return;
    // The same way back for an object: UpdateObject does the storing, and on failure title and XML
    // return to the old state.
    const CString old = obj->GetTitle();
    obj->SetTitle(text);
    obj->ExchangeXml(FALSE);
    if (!album->UpdateObject(obj)) {
        obj->SetTitle(old);
        obj->ExchangeXml(FALSE);
        AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    showObjectDetails(true, obj);
    *pResult = 1;
}

void CObjectsView::OnDelete()
{
    CListCtrl& list = GetListCtrl();
    // While a label is being edited the Delete command belongs to the text: the key goes to the
    // edit control and no item is removed.
    if (CEdit* edit = list.GetEditControl(); edit && edit->GetSafeHwnd()) {
        edit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return;
    }
    if (!g_pDataManager) return;
    if (shownType())
        deleteAlbums();
    else if (shownAlbum())
        deleteObjects();
}

void CObjectsView::deleteAlbums()
{
    CResType* type = shownType();
    CListCtrl& list = GetListCtrl();
    const int count = usableSelectionCount();
    if (count == 0) return;
    CString ask;
    ask.Format(loadString(IDS_RM_DELETE_ASK), count, type->GetName().GetString());
    if (AfxMessageBox(ask, MB_YESNO) != IDYES) return;
    // The panel may show an album that is about to go, so it is emptied first and its edits are
    // dropped, as there will be nothing to apply them to.
    toFrame(RMM_SHOW_DETAILS, MAKELONG(1, 0), 0);
    progress(count, SW_SHOW);
    std::vector<std::pair<int, COVAlbum*>> deleted;
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;) {
        auto* album = reinterpret_cast<COVAlbum*>(list.GetItemData(i));
        if (!album || type->IsBuiltInAlbum(album)) continue;
        // Outside the extended mode an album that contains base objects is kept. The user is told,
        // and the loop goes on with the next album.
        if (!g_pDataManager->IsExtendedMode() && album->ContainsBaseObjects()) {
            AfxMessageBox(IDS_RM_BASE_ALBUM, MB_OK);
            continue;
        }
        if (g_pDataManager->DeleteAlbum(album)) {
            deleted.emplace_back(i, album);
            // The album is gone but its item stays until the second loop. Clearing the data keeps
            // OnItemChanged from reading the dead address.
            list.SetItemData(i, 0);
        }
    }
    // The tree only compares the addresses with its items' data.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
        // This loop runs from the highest index down, so the noted indices stay right: with 2, 4
        // and 5 deleted, item 5 goes first and 2 and 4 have not moved.
        toFrame(RMM_ALBUM_REMOVED, 0, LPARAM(it->second));
        list.DeleteItem(it->first);
        toFrame(RMM_PROGRESS_ADVANCE);
    }
    list.Arrange(LVA_DEFAULT);
    progress(0, SW_HIDE);
    statusText();
}

void CObjectsView::deleteObjects()
{
    COVAlbum* album = shownAlbum();
    CListCtrl& list = GetListCtrl();
    std::vector<int> selected;
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;) selected.push_back(i);
    if (selected.empty()) return;
    CString ask;
    ask.Format(loadString(IDS_RM_DELETE_OBJECTS_ASK), int(selected.size()), album->GetTitle().GetString());
    if (AfxMessageBox(ask, MB_YESNO) != IDYES) return;
    progress(int(selected.size()), SW_SHOW);
    // Emptied before the removal, so that the panel does not hold on to objects that are about to
    // go.
    toFrame(RMM_SHOW_DETAILS, MAKELONG(1, 0), 0);
    removeItems(selected, true);
    list.Arrange(LVA_DEFAULT);
    progress(0, SW_HIDE);
    statusText();
}

void CObjectsView::removeItems(const std::vector<int>& indices, bool bKeepBaseSet)
{
    COVAlbum* album = shownAlbum();
    CListCtrl& list = GetListCtrl();
    if (!album) return;
    // The indices must be in ascending order, as the callers collect them. Going backwards, each
    // deletion moves only items that have already been dealt with.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        const int i = *it;
        auto* obj = reinterpret_cast<COVObj*>(list.GetItemData(i));
        if (!obj) continue;
        // An object with a relative path belongs to the base set. It stays unless the data manager
        // is in extended mode, and the user is told for each one.
        if (bKeepBaseSet && !g_pDataManager->IsExtendedMode() && obj->IsRelativePath()) {
            AfxMessageBox(IDS_RM_BASE_OBJECT, MB_OK);
            continue;
        }
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        // The image index is read now, as the item is deleted further down.
        const int image = list.GetItem(&item) ? item.iImage : -1;
        const bool thumbnail = !obj->IsKindOf(RUNTIME_CLASS(COVText)); // the object goes with the removal
        if (album->RemoveObject(obj)) {
            // The thumbnail list closes the gap: every later image moves down by one.
            if (image >= 0 && m_pThumbList && !album->IsKindOf(RUNTIME_CLASS(COVTextAlbum)) &&
                image < m_pThumbList->GetImageCount() && thumbnail) {
                // Only thumbnails have an image of their own; the text icon is shared and must
                // stay. If image 2 of 0 to 4 is removed, the items with 3 and 4 are set to 2 and
                // 3. Without this they would show their neighbour's picture.
                m_pThumbList->Remove(image);
                for (int k = 0, n = list.GetItemCount(); k < n; ++k) {
                    LVITEM other{};
                    other.mask = LVIF_IMAGE;
                    other.iItem = k;
                    auto* data = reinterpret_cast<CObject*>(list.GetItemData(k));
                    // Item i is left out because its data still holds the address of the object
                    // just removed, which must not be read. Texts are left out because their image
                    // number does not refer to the thumbnails.
                    if (k != i && data && !data->IsKindOf(RUNTIME_CLASS(COVText)) && list.GetItem(&other) &&
                        other.iImage > image) {
                        --other.iImage;
                        list.SetItem(&other);
                    }
                }
            }
            // The address is cleared before the item goes, so that the notifications of the
            // deletion find null and not a dead object.
            list.SetItemData(i, 0);
            list.DeleteItem(i);
        }
        toFrame(RMM_PROGRESS_ADVANCE);
    }
}

void CObjectsView::OnSelectAll()
{
    CListCtrl& list = GetListCtrl();
    // Each item that becomes selected is reported to OnItemChanged, so the panel ends on the last
    // one.
    for (int i = 0, n = list.GetItemCount(); i < n; ++i) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CObjectsView::OnDuplicate()
{
    if (!m_pCurrent || !g_pDataManager) return;
    const int count = usableSelectionCount();
    if (count == 0) return;
    CListCtrl& list = GetListCtrl();
    // The sources are noted as pointers before anything is appended, so the copies added to the
    // list do not mix with the items still to be copied.
    std::vector<CObject*> sources;
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;)
        sources.push_back(reinterpret_cast<CObject*>(list.GetItemData(i)));
    progress(count, SW_SHOW);
    if (CResType* type = shownType()) {
        for (CObject* data : sources) {
            auto* album = dynamic_cast<COVAlbum*>(data);
            if (!album || type->IsBuiltInAlbum(album)) continue;
            COVAlbum* copy = g_pDataManager->DuplicateAlbum(album);
            if (!copy) continue;
            // The copy starts with the title of its source and gets a free one before it is saved
            // and listed.
            copy->SetTitle(type->MakeUniqueTitle(album->GetTitle()));
            copy->ExchangeProperties(FALSE);
            if (!copy->SaveIndex()) {
                // A copy that cannot carry its own title would stand as a second album of the
                // same name: it goes again.
                g_pDataManager->DeleteAlbum(copy);
                AfxMessageBox(IDS_RM_SAVE_FAILED, MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
            appendItem(copy->GetTitle(), kAlbumImage, copy);
            toFrame(RMM_ALBUM_UPDATED, 0, LPARAM(copy));
            toFrame(RMM_PROGRESS_ADVANCE);
        }
    } else if (COVAlbum* album = shownAlbum()) {
        for (CObject* data : sources) {
            auto* obj = dynamic_cast<COVObj*>(data);
            COVObj* copy = obj ? obj->Clone() : nullptr;
            if (!copy) continue;
            copy->SetTitle(album->MakeUniqueTitle(obj->GetTitle()));
            if (!album->AddObject(copy)) {
                // The album did not take the copy, so nobody else would release it.
                releaseRefused(copy);
            } else {
                // The copy gets an image of its own and does not share its source's, since
                // removeItems removes an image together with its item.
                const int image = copy->IsKindOf(RUNTIME_CLASS(COVText)) ? kTextImage : AddThumbnailImage(copy);
                appendItem(copy->GetTitle(), image, copy);
            }
            toFrame(RMM_PROGRESS_ADVANCE);
            list.Arrange(LVA_DEFAULT);
        }
    }
    progress(0, SW_HIDE);
    statusText();
}

void CObjectsView::OnOpenAlbum()
{
    CListCtrl& list = GetListCtrl();
    // During label editing Enter closes the edit control and does not open an album.
    if (CEdit* edit = list.GetEditControl(); edit && edit->GetSafeHwnd()) {
        edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return;
    }
    CResType* type = shownType();
    const int first = list.GetNextItem(-1, LVNI_SELECTED);
    if (!type || first < 0) return;
    auto* album = dynamic_cast<COVAlbum*>(reinterpret_cast<CObject*>(list.GetItemData(first)));
    if (!album || type->IsBuiltInAlbum(album)) return;
    toFrame(RMM_SHOW_DETAILS, 0, 0);
    // The view does not switch by itself: the frame is asked to select the album.
    toFrame(RMM_SELECT_ALBUM, 0, LPARAM(album));
}

void CObjectsView::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (shownType())
        OnOpenAlbum();
    else
        OnFullView();
}

void CObjectsView::OnFullView()
{
    CListCtrl& list = GetListCtrl();
    const int first = list.GetNextItem(-1, LVNI_SELECTED);
    // An item that carries an album fails the cast, so nothing happens for it.
    auto* obj = first >= 0 ? dynamic_cast<COVObj*>(reinterpret_cast<CObject*>(list.GetItemData(first))) : nullptr;
    if (!obj) return;
    ShowObjectFullScreen(shownAlbum(), obj, this, false);
}

void CObjectsView::OnInternet()
{
    if (!m_pCurrent) return;
    OpenProductAddress(WithoutConversions(ProductWebPattern()));
}

void CObjectsView::sortBy(bool bAscending)
{
    if (!m_pCurrent) return;
    // The sort mode is chosen in the frame; this view only knows the direction.
    const int mode = int(toFrame(RMM_GET_SORT_MODE));
    CListCtrl& list = GetListCtrl();
    if (COVAlbum* album = shownAlbum()) {
        // The album's own order is sorted first and the list is then brought into line with it, so
        // both agree. For a resource type the tree has to follow as well.
        album->SortObjects(mode, bAscending);
        sortToAlbumOrder(album);
    } else if (CResType* type = shownType()) {
        type->SortAlbums(mode, bAscending);
        list.SortItems(CompareItems, DWORD_PTR(type));
        toFrame(RMM_SORT_ALBUM_ITEMS, 0, LPARAM(type));
    }
}

void CObjectsView::OnSortAscending() { sortBy(true); }
void CObjectsView::OnSortDescending() { sortBy(false); }

void CObjectsView::move(int nWhere)
{
    CListCtrl& list = GetListCtrl();
    // Moving works on exactly one selected item; with several the command does nothing.
    if (!m_pCurrent || list.GetSelectedCount() != 1) return;
    const int i = list.GetNextItem(-1, LVNI_SELECTED);
    CObject* data = reinterpret_cast<CObject*>(list.GetItemData(i));
    if (COVAlbum* album = shownAlbum()) {
        auto* obj = dynamic_cast<COVObj*>(data);
        if (!obj) return;
        // Here 0 is the top, 1 one place up, 2 one place down and every other value the bottom.
        // The album moves the object in its own order, and the list is sorted again only if
        // something moved.
        const BOOL moved = nWhere == 0   ? album->MoveObjectToTop(obj)
                           : nWhere == 1 ? album->MoveObjectUp(obj)
                           : nWhere == 2 ? album->MoveObjectDown(obj)
                                         : album->MoveObjectToBottom(obj);
        if (moved) sortToAlbumOrder(album);
    } else if (CResType* type = shownType()) {
        auto* album = dynamic_cast<COVAlbum*>(data);
        // Built-in albums keep their place.
        if (!album || type->IsBuiltInAlbum(album)) return;
        const BOOL moved = nWhere == 0   ? type->MoveAlbumToTop(album)
                           : nWhere == 1 ? type->MoveAlbumUp(album)
                           : nWhere == 2 ? type->MoveAlbumDown(album)
                                         : type->MoveAlbumToBottom(album);
        if (moved) {
            list.SortItems(CompareItems, DWORD_PTR(type));
            toFrame(RMM_SORT_ALBUM_ITEMS, 0, LPARAM(type));
        }
    }
}

void CObjectsView::OnMoveToTop() { move(0); }
void CObjectsView::OnMoveUp() { move(1); }
void CObjectsView::OnMoveDown() { move(2); }
void CObjectsView::OnMoveToBottom() { move(3); }

void CObjectsView::OnSettings()
{
    ThumbnailLook look{m_nThumbWidth, m_nThumbHeight, m_nSpacingX, m_nSpacingY, m_crBack, m_crText};
    // The dialog works on a copy of the look and returns bits for what has changed; 0 leaves
    // everything as it is.
    const UINT changed = CThumbnailSettingsDlg::Run(look, kSection);
    if (!changed) return;
    CListCtrl& list = GetListCtrl();
    m_nSpacingX = look.nSpacingX;
    m_nSpacingY = look.nSpacingY;
    m_crBack = look.crBack;
    m_crText = look.crText;
    if (changed & CThumbnailSettingsDlg::kColours) CThumbnailSettingsDlg::ApplyColours(list, look);
    if (changed & CThumbnailSettingsDlg::kSize) {
        // The limits are those of the constructor, so a size from the dialog cannot make an image
        // list without size.
        m_nThumbWidth = std::clamp(look.nWidth, 1, 1024);
        m_nThumbHeight = std::clamp(look.nHeight, 1, 1024);
        // An image list has one fixed image size, so a new size needs a new list. It starts empty,
        // and the image numbers in the items refer to nothing until the album is shown again.
        delete m_pThumbList;
        m_pThumbList = new CImageList;
        if (!m_pThumbList->Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1)) {
            delete m_pThumbList;
            m_pThumbList = nullptr;
        }
    }
    if (COVAlbum* album = shownAlbum();
        album && (changed & (CThumbnailSettingsDlg::kSpacing | CThumbnailSettingsDlg::kSize))) {
        applyThumbSpacing();
        list.SetImageList(m_pThumbList, LVSIL_NORMAL);
        // Showing the album anew fills the image list and gives the items valid image numbers. It
        // also puts a text album back to its icons.
        ShowAlbum(album);
    }
}

// ---- dragging objects onto the album tree, dropping files from the desktop ----

bool CObjectsView::mayReceive(COVAlbum* pTarget) const
{
    COVAlbum* shown = shownAlbum();
    // An object goes only into another album, never back into its own.
    if (!pTarget || !shown || pTarget == shown || !g_pDataManager) return false;
    CResType* to = g_pDataManager->FindResTypeOfAlbum(pTarget);
    CResType* from = g_pDataManager->FindResTypeOfAlbum(shown);
    // Both albums must have the same resource type, and a built-in album takes nothing. The cursor
    // during the drag and the drop itself use this same test.
    return to && from && to->IsSameType(from) && !to->IsBuiltInAlbum(pTarget);
}

void CObjectsView::setDragCursor(COVAlbum* pTarget, bool bCopy)
{
    // Cursor 148 stands for a place that cannot take the objects, 717 for copying and 149 for
    // moving.
    const UINT id = !mayReceive(pTarget) ? 148 : bCopy ? 717 : 149;
    ::SetCursor(::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(id)));
}

// Thumbnails stand apart by their size and spacing, at most 150 pixels a cell.
void CObjectsView::applyThumbSpacing()
{
    // With the default look 90 + 101 = 191 is cut to 150; a size of 60 with a spacing of 70 gives
    // 130.
    GetListCtrl().SetIconSpacing(std::min(m_nThumbWidth + m_nSpacingX, 150),
                                 std::min(m_nThumbHeight + m_nSpacingY, 150));
}

void CObjectsView::dragOverTree(CPoint ptScreen, bool bCopy)
{
    // The frame finds the album under the point and returns it. It also gets the drag image, which
    // is null when several items are dragged.
    auto* target = reinterpret_cast<COVAlbum*>(
        toFrame(RMM_TREE_DRAG_OVER, MAKELONG(ptScreen.x, ptScreen.y), LPARAM(m_pDragImage)));
    setDragCursor(target, bCopy);
}

void CObjectsView::endImageDrag()
{
    // Drags of several items have no image. Since the pointer is null afterwards, a second call
    // does nothing.
    if (!m_pDragImage) return;
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    delete m_pDragImage;
    m_pDragImage = nullptr;
}

void CObjectsView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // While the flag is set a drag is refused; the next press of the left button clears it.
    if (m_bDragSuppressed) {
        *pResult = 1;
        return;
    }
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    CListCtrl& list = GetListCtrl();
    if (!shownAlbum() || nm->iItem < 0 || list.GetSelectedCount() == 0) return;
    // Only a single item gets a drag image; several are shown by the cursor alone.
    if (list.GetSelectedCount() == 1) {
        CPoint corner;
        m_pDragImage = list.CreateDragImage(nm->iItem, &corner);
        if (m_pDragImage) {
            CImageList::DragShowNolock(TRUE);
            ClientToScreen(&corner);
            m_pDragImage->SetDragCursorImage(0, CPoint(0, 0));
            m_pDragImage->BeginDrag(0, CPoint(0, 0));
            // With a null window the image moves over the whole screen, so its position is given
            // in screen coordinates.
            CImageList::DragEnter(nullptr, corner);
        }
    }
    m_bDragging = true;
    ::SetCursor(::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(148)));
    // The capture brings mouse moves and the release of the button here even over the tree, and
    // the focus brings the Ctrl key.
    SetCapture();
    SetFocus();
}

void CObjectsView::OnBeginRDrag(NMHDR*, LRESULT* pResult) { *pResult = 1; }

void CObjectsView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        CListCtrl& list = GetListCtrl();
        if (list.GetSelectedCount() == 0) return;
        // The image exists only for a single item. It is moved before the tree is asked, and the
        // high bit of the key state tells whether Ctrl is down now.
        if (list.GetSelectedCount() == 1) CImageList::DragMove(screen);
        dragOverTree(screen, (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0);
    }
    CListView::OnMouseMove(nFlags, point);
}

void CObjectsView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Pressing Ctrl changes a move into a copy without a mouse move, so the cursor is renewed from
    // the current pointer position.
    if (m_bDragging && nChar == VK_CONTROL) {
        CPoint screen;
        ::GetCursorPos(&screen);
        dragOverTree(screen, true);
    }
    CListView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CObjectsView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Releasing Ctrl turns the copy back into a move.
    if (m_bDragging && nChar == VK_CONTROL) {
        CPoint screen;
        ::GetCursorPos(&screen);
        dragOverTree(screen, false);
    }
    CListView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CObjectsView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) return CListView::OnLButtonUp(nFlags, point);
    // Capture, image and cursor are put back before the drop is handled, so a drop that is refused
    // leaves nothing of the drag behind.
    ReleaseCapture();
    endImageDrag();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_bDragging = false;
    auto* target = reinterpret_cast<COVAlbum*>(toFrame(RMM_TREE_DROP));
    COVAlbum* shown = shownAlbum();
    // The target is tested again at the drop, since the drag can end over any place.
    if (!mayReceive(target)) return CListView::OnLButtonUp(nFlags, point);
    CListCtrl& list = GetListCtrl();
    std::vector<int> selected, copied;
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;) selected.push_back(i);
    progress(int(selected.size()), SW_SHOW);
    for (int i : selected) {
        auto* obj = reinterpret_cast<COVObj*>(list.GetItemData(i));
        // The target gets clones, so the shown album keeps its objects until the move is completed
        // below. If items 1, 3 and 6 are dragged and the target refuses 3, only 1 and 6 are noted
        // and later removed.
        COVObj* copy = obj ? obj->Clone() : nullptr;
        if (copy && target->AddObject(copy))
            copied.push_back(i);
        else if (copy)
            releaseRefused(copy);
        toFrame(RMM_PROGRESS_ADVANCE);
    }
    toFrame(RMM_PROGRESS_SETUP, 0, MAKELONG(1, SW_HIDE));
    // A move takes from this album only what the other one took, and never the base set.
    if (!(::GetAsyncKeyState(VK_CONTROL) & 0x8000) && !copied.empty() && shown) {
        progress(list.GetItemCount(), SW_SHOW);
        toFrame(RMM_SHOW_DETAILS, MAKELONG(1, 0), 0);
        removeItems(copied, true);
        list.Arrange(LVA_DEFAULT);
        toFrame(RMM_PROGRESS_SETUP, 0, MAKELONG(1, SW_HIDE));
    }
    CListView::OnLButtonUp(nFlags, point);
}

void CObjectsView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDragSuppressed = false;
    CListView::OnLButtonDown(nFlags, point);
}

void CObjectsView::OnRButtonDown(UINT, CPoint) { CancelDrag(); }

LRESULT CObjectsView::CancelDrag()
{
    // Without a drag there is nothing to cancel, and the result says so. The right button and
    // OnDestroy also come through here.
    if (!m_bDragging) return RMR_FAILED;
    ReleaseCapture();
    endImageDrag();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_bDragging = false;
    return RMR_SUCCESS;
}

void CObjectsView::clearDropHighlight()
{
    // At most one item is highlighted, and -1 means none, so calling this repeatedly does no harm.
    if (m_nDropHighlight != -1) GetListCtrl().SetItemState(m_nDropHighlight, 0, LVIS_DROPHILITED);
    m_nDropHighlight = -1;
}

DWORD CObjectsView::OnDragOver(COleDataObject*, DWORD, CPoint point)
{
    CListCtrl& list = GetListCtrl();
    if (CResType* type = shownType()) {
        const int hit = list.HitTest(point);
        // Moving on to another item or to empty space takes the highlight off the last one;
        // staying on the same item changes nothing.
        if (hit != m_nDropHighlight) clearDropHighlight();
        auto* album = hit >= 0 ? reinterpret_cast<COVAlbum*>(list.GetItemData(hit)) : nullptr;
        if (album && !type->IsBuiltInAlbum(album)) {
            list.SetItemState(hit, LVIS_DROPHILITED, LVIS_DROPHILITED);
            m_nDropHighlight = hit;
            return DROPEFFECT_COPY;
        }
        return DROPEFFECT_NONE;
    }
    // In a shown album the place does not matter: the files go into that album, unless it holds
    // texts.
    if (COVAlbum* album = shownAlbum(); album && !album->IsKindOf(RUNTIME_CLASS(COVTextAlbum))) return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

void CObjectsView::OnDragLeave() { clearDropHighlight(); }

BOOL CObjectsView::OnDrop(COleDataObject* pDataObject, DWORD, CPoint point)
{
    // With nothing shown the path list stays empty; the import is skipped and only the highlight
    // is cleared.
    const std::vector<CString> paths = m_pCurrent ? DroppedFilePaths(pDataObject) : std::vector<CString>();
    CListCtrl& list = GetListCtrl();
    COVAlbum* target = nullptr;
    CResType* type = nullptr;
    if (!paths.empty()) {
        if (CResType* shown = shownType()) {
            const int hit = list.HitTest(point);
            auto* album = hit >= 0 ? reinterpret_cast<COVAlbum*>(list.GetItemData(hit)) : nullptr;
            // Among albums the files go into the one under the pointer; empty space and built-in
            // albums leave the target null and nothing is imported.
            if (album && !shown->IsBuiltInAlbum(album)) {
                target = album;
                type = shown;
            }
        } else if (COVAlbum* album = shownAlbum(); album && !album->IsKindOf(RUNTIME_CLASS(COVTextAlbum))) {
            target = album;
            type = g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(album) : nullptr;
        }
    }
    if (target && type && g_pDataManager) {
        progress(int(paths.size()), SW_SHOW);
        CFrameWnd* frame = GetParentFrame();
        ImportFilesIntoAlbum(type, target, paths, frame ? frame->GetSafeHwnd() : nullptr, [&](COVObj* obj) {
            // The new objects are listed only when their album is the one shown. After a drop onto
            // an album's icon the list holds albums, and objects must not be mixed in, as the
            // handlers read the item data by what is shown.
            if (target == shownAlbum())
                appendItem(obj->GetTitle(), obj->IsKindOf(RUNTIME_CLASS(COVText)) ? kTextImage : AddThumbnailImage(obj),
                           obj);
        });
        list.Arrange(LVA_DEFAULT);
        progress(0, SW_HIDE);
        statusText();
    }
    clearDropHighlight();
    return FALSE;
}
