#include "resmanager/ObjectsView.h"

#include "platform/gdi/Bitmap.h"
#include "platform/mfc/Profile.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/ImageList.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/AlbumObjectRef.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/OVText.h"
#include "resources/OVTextAlbum.h"
#include "resources/ResType.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CObjectsView, CListView)

BEGIN_MESSAGE_MAP(CObjectsView, CListView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

namespace {

const char kSection[] = "Settings\\Thumbnails\\ResManager";

// Advances the frame's progress bar; the context is the frame's window handle.
void progressStep(LPARAM context, LPCTSTR)
{
    if (HWND frame = reinterpret_cast<HWND>(context)) ::SendMessage(frame, RMM_PROGRESS_ADVANCE, 0, 0);
}

} // namespace

CObjectsView::CObjectsView()
{
    m_nThumbWidth = int(ProfileGetInt(kSection, "thumbcx", 90));
    m_nThumbHeight = int(ProfileGetInt(kSection, "thumbcy", 90));
    m_nSpacingX = int(ProfileGetInt(kSection, "spacingcx", m_nThumbWidth + 11));
    m_nSpacingY = int(ProfileGetInt(kSection, "spacingcy", m_nThumbHeight + 11));
    m_crBack = COLORREF(ProfileGetInt(kSection, "bkcolor", int(GetSysColor(COLOR_WINDOW))));
    m_crText = COLORREF(ProfileGetInt(kSection, "textcolor", int(GetSysColor(COLOR_WINDOWTEXT))));
    // A damaged profile must not make thumbnails without size.
    m_nThumbWidth = std::clamp(m_nThumbWidth, 1, 1024);
    m_nThumbHeight = std::clamp(m_nThumbHeight, 1, 1024);
}

CObjectsView::~CObjectsView() { delete m_pThumbList; }

BOOL CObjectsView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_ICON | LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

int CObjectsView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListView::OnCreate(lpCreateStruct) == -1) return -1;
    m_pThumbList = new CImageList;
    if (!m_pThumbList->Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1)) {
        delete m_pThumbList;
        m_pThumbList = nullptr;
    }
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(m_crBack);
    list.SetTextBkColor(m_crBack);
    list.SetTextColor(m_crText);
    return 0;
}

void CObjectsView::OnDestroy()
{
    CListView::OnDestroy();
    delete m_pThumbList;
    m_pThumbList = nullptr;
    m_pCurrent = nullptr;
}

LRESULT CObjectsView::toFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* frame = GetParentFrame();
    return frame ? frame->SendMessage(message, wParam, lParam) : RMR_FAILED;
}

void CObjectsView::progress(int nCount, int nShow)
{
    toFrame(RMM_PROGRESS_SETUP, MAKELONG(0, nCount), MAKELONG(1, nShow));
}

void CObjectsView::statusText()
{
    CListCtrl& list = GetListCtrl();
    int selected = 0;
    for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) >= 0;) ++selected;
    CString fmt, text;
    fmt.LoadString(dynamic_cast<COVAlbum*>(m_pCurrent) ? IDS_TM_SELECTION_STATUS : IDS_RM_ALBUMS_STATUS);
    text.Format(fmt, selected, list.GetItemCount());
    toFrame(RMM_BAR_TEXT, 0, LPARAM(text.GetString()));
}

LRESULT CObjectsView::ShowResType(CResType* pType)
{
    if (!pType) return RMR_NO_ARGUMENT;
    toFrame(RMM_BAR_TEXT, 0, 0);
    toFrame(RMM_SHOW_DETAILS, 0, 0);
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    m_pCurrent = pType;
    list.SetImageList(static_cast<CImageList*>(nullptr), LVSIL_NORMAL);
    COVAlbumList& albums = pType->GetAlbumList(FALSE);
    progress(int(albums.GetCount()), SW_SHOW);
    int i = 0;
    for (POSITION pos = albums.GetHeadPosition(); pos; ++i) {
        COVAlbum* album = albums.GetNext(pos);
        const int at = list.InsertItem(i, album->GetTitle(), 0);
        list.SetItemData(at, DWORD_PTR(album));
        toFrame(RMM_PROGRESS_ADVANCE);
    }
    progress(0, SW_HIDE);
    statusText();
    toFrame(RMM_FILL_SORT_MODES, 0, LPARAM(pType));
    return RMR_SUCCESS;
}

int CObjectsView::AddThumbnailImage(COVObj* pObj)
{
    CPictureInfo* stored = pObj ? pObj->GetThumbnail() : nullptr;
    // A damaged thumbnail with a side of 0 gets no image.
    if (!m_pThumbList || !stored || stored->GetWidth() <= 0 || std::abs(stored->GetHeight()) <= 0) return -1;
    CPictureInfo picture;
    if (!picture.CreateThumbnail(SIZE{m_nThumbWidth, m_nThumbHeight}, RGB(255, 0, 255), stored)) return -1;
    CBitmap* bitmap = picture.CreateBitmap();
    if (!bitmap) return -1;
    const int image = m_pThumbList->Add(bitmap, RGB(255, 0, 255));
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
    m_pCurrent = pAlbum;
    if (m_pThumbList)
        for (int i = m_pThumbList->GetImageCount() - 1; i >= 0; --i) m_pThumbList->Remove(i);
    CResType* type = g_pDataManager ? g_pDataManager->FindResTypeOfAlbum(pAlbum) : nullptr;
    if (!type) return RMR_FAILED;
    if (type->IsBuiltInAlbum(pAlbum)) return RMR_SUCCESS;
    CFrameWnd* frame = GetParentFrame();
    const LPARAM frameHandle = LPARAM(frame ? frame->GetSafeHwnd() : nullptr);
    if (!pAlbum->IsLoaded()) {
        int count = 0;
        if (pAlbum->LoadInfo(count)) {
            progress(count, SW_SHOW);
            if (!g_pDataManager->LoadAlbum(pAlbum, progressStep, frameHandle)) {
                progress(0, SW_HIDE);
                return RMR_FAILED;
            }
            progress(0, SW_HIDE);
        }
    }
    const bool texts = pAlbum->IsKindOf(RUNTIME_CLASS(COVTextAlbum));
    list.SetImageList(texts ? nullptr : m_pThumbList, LVSIL_NORMAL);
    // Each thumbnail is loaded just before its item, so the first screenful shows at once.
    progress(pAlbum->GetObjectCount(), SW_SHOW);
    pAlbum->LoadThumbnails(nullptr, 0);
    int i = 0;
    POSITION pos = nullptr;
    for (COVObj* obj = pAlbum->GetHeadObject(pos); obj; obj = pAlbum->GetNextObject(pos), ++i) {
        const int image = texts || obj->IsKindOf(RUNTIME_CLASS(COVText)) ? -1 : AddThumbnailImage(obj);
        const int at = list.InsertItem(i, obj->GetTitle(), image);
        list.SetItemData(at, DWORD_PTR(obj));
        toFrame(RMM_PROGRESS_ADVANCE);
    }
    progress(0, SW_HIDE);
    statusText();
    toFrame(RMM_FILL_SORT_MODES, 0, LPARAM(pAlbum));
    return RMR_SUCCESS;
}

LRESULT CObjectsView::RefreshAlbumLabel(COVAlbum* pAlbum)
{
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

void CObjectsView::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (nm->iItem < 0 || !(nm->uChanged & (LVIF_STATE | LVIF_TEXT | LVIF_PARAM))) return;
    CListCtrl& list = GetListCtrl();
    const bool selected = (list.GetItemState(nm->iItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    if ((nm->uChanged & LVIF_STATE) && selected) {
        auto* data = reinterpret_cast<CObject*>(list.GetItemData(nm->iItem));
        if (auto* album = dynamic_cast<COVAlbum*>(data)) {
            toFrame(RMM_SHOW_DETAILS, MAKELONG(0, 1), LPARAM(album));
        } else if (auto* obj = dynamic_cast<COVObj*>(data)) {
            auto* ref = new AlbumObjectRef{dynamic_cast<COVAlbum*>(m_pCurrent), obj};
            if (toFrame(RMM_SHOW_DETAILS, MAKELONG(0, 2), LPARAM(ref)) == RMR_FAILED) delete ref;
        }
    }
    statusText();
}
