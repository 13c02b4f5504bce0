/*
 * Gives the objects of an album a small child window each and lays these out in pages of 68-pixel
 * cells. SetAlbum rebuilds the windows and starts at the first page; the page methods move
 * m_nFirstShown, a position counted from 1, and leave the placing to LayoutObjects. That method
 * also stores the page size that NextPage, PrevPage and GetVisibleObjects rely on, and returns
 * flags for objects before or after the page.
 */
#include "resmanager/OVObjContainerWnd.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "res/resource.h"
#include "resmanager/OVObjWnd.h"
#include "resmanager/ResDetailInfoDlg.h"
#include "resources/DPBackground.h"
#include "resources/OVAlbum.h"
#include "resources/UserData.h"
#include "ui/XMLUIManager.h"

BEGIN_MESSAGE_MAP(COVObjContainerWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

int COVObjContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect rc;
    GetClientRect(&rc);
    const int columns = rc.Width() / kCellPitch;
    m_ptOrigin = CPoint((rc.Width() - columns * kCellPitch + 40) / 2, 5);
    return 0;
}

void COVObjContainerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The lParam is rebuilt as WM_KEYDOWN defines it: repeat count in the low word, flags in the
    // high word.
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView())
        view->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COVObjContainerWnd::destroyWindows()
{
    std::vector<COVObjWnd*> windows;
    // The member list is emptied first, so a call that arrives while windows are being destroyed
    // finds no dying ones in it.
    windows.swap(m_windows);
    m_pSelected = nullptr;
    for (COVObjWnd* w : windows)
        if (CXMLDibWnd::IsAlive(w)) {
            RemoveChildWindow(w);
            // A window with a handle deletes its object when destroyed; one without a handle has
            // to be deleted directly.
            if (w->GetSafeHwnd())
                w->DestroyWindow();
            else
                delete w;
        }
}

void COVObjContainerWnd::SetAlbum(COVAlbum* pAlbum, AlbumProgressFn pfnStep, LPARAM param)
{
    if (!pAlbum) return;
    if (!pAlbum->IsLoaded() && g_pDataManager) g_pDataManager->LoadAlbum(pAlbum, nullptr, 0);
    destroyWindows();
    m_nFirstShown = 1;
    pAlbum->LoadThumbnails(nullptr, 0);
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    int i = 0;
    POSITION pos = nullptr;
    for (COVObj* obj = pAlbum->GetHeadObject(pos); obj; obj = pAlbum->GetNextObject(pos), ++i) {
        auto* w = ui ? dynamic_cast<COVObjWnd*>(ui->CreateCustomWindow("ovobjwnd", this)) : nullptr;
        if (!w) {
            // Progress also advances for an object without a window, so the steps match the
            // objects of the album.
            if (pfnStep) pfnStep(param, "");
            continue;
        }
        w->SetObject(obj);
        if (!w->Create(nullptr, "ObjWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, UINT(1000 + i))) {
            // A failed Create may already have deleted the object, hence the test before the
            // delete.
            if (CXMLDibWnd::IsAlive(w) && !w->GetSafeHwnd()) delete w;
        } else {
            m_windows.push_back(w);
        }
        if (pfnStep) pfnStep(param, "");
    }
    LayoutObjects();
}

void COVObjContainerWnd::SelectObjectWnd(COVObjWnd* pWnd)
{
    for (COVObjWnd* w : m_windows) {
        const bool selected = w == pWnd;
        // Only windows whose state changes are repainted; null as pWnd clears the selection.
        if (w->IsSelected() != selected) {
            w->SetSelected(selected);
            w->Invalidate(TRUE);
        }
    }
    m_pSelected = pWnd;
}

COVObj* COVObjContainerWnd::GetSelectedObject() const { return m_pSelected ? m_pSelected->GetObject() : nullptr; }

void COVObjContainerWnd::pageGeometry(int& columns, int& rows) const
{
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&rc);
    columns = rc.Width() / kCellPitch;
    rows = rc.Height() / kCellPitch;
}

DWORD COVObjContainerWnd::LayoutObjects()
{
    if (m_windows.empty()) return 0;
    int columns = 0, rows = 0;
    pageGeometry(columns, rows);
    m_nPerPage = columns * rows;
    DWORD flags = 0;
    int n = 0;
    for (COVObjWnd* w : m_windows) {
        ++n;
        // With 30 objects, 12 per page and 13 as the first shown, 1 to 12 give flag 3 and 25 to 30
        // give 12, together 15. If no column or row fits, the page size is 0 and this test catches
        // every object, so the divisions below never meet a zero.
        if (n < m_nFirstShown || n > m_nFirstShown + m_nPerPage - 1) {
            w->MoveWindow(-1, -1, -1, -1, FALSE);
            flags |= n < m_nFirstShown ? DWORD(kNavBefore) : DWORD(kNavAfter);
            continue;
        }
        const int x = m_ptOrigin.x + ((n - 1) % columns) * kCellPitch;
        // With 4 columns and 3 rows, object 18 lands in column 17 % 4 = 1 and row (17 / 4) % 3 =
        // 1.
        const int y = m_ptOrigin.y + (((n - 1) / columns) % rows) * kCellPitch;
        w->MoveWindow(x, y, m_cell.cx, m_cell.cy, TRUE);
    }
    return flags;
}

DWORD COVObjContainerWnd::NextPage()
{
    const int count = int(m_windows.size());
    // With 30 objects and 12 per page the first shown goes 1, 13, 25 and stops there, as 25 is not
    // below 19.
    if (m_nPerPage <= 0 || m_nFirstShown >= count - m_nPerPage + 1) return 0;
    m_nFirstShown += m_nPerPage;
    return LayoutObjects();
}

DWORD COVObjContainerWnd::PrevPage()
{
    if (m_nFirstShown <= 1) return 0;
    // The page may have grown since the last move: from 13 with 20 per page the result would be
    // -7, so it is held at 1.
    m_nFirstShown = std::max(1, m_nFirstShown - m_nPerPage);
    return LayoutObjects();
}

DWORD COVObjContainerWnd::FirstPage()
{
    m_nFirstShown = 1;
    return LayoutObjects();
}

DWORD COVObjContainerWnd::LastPage()
{
    int columns = 0, rows = 0;
    pageGeometry(columns, rows);
    const int perPage = columns * rows;
    if (perPage <= 0) return 0;
    const int count = int(m_windows.size());
    // Using count - 1 keeps a full last page from being followed by an empty one: 24 objects at 12
    // per page start at 13, 30 objects at 25.
    m_nFirstShown = count > 0 ? ((count - 1) / perPage) * perPage + 1 : 1;
    return LayoutObjects();
}

void COVObjContainerWnd::GetVisibleObjects(std::vector<COVObj*>& out) const
{
    // Before the first layout the page size is 0, so last lies below the first shown and nothing
    // is appended.
    const int last = m_nFirstShown + m_nPerPage - 1;
    for (int n = m_nFirstShown; n <= last && n <= int(m_windows.size()); ++n)
        if (COVObj* obj = m_windows[size_t(n - 1)]->GetObject()) out.push_back(obj);
}

void COVObjContainerWnd::ShowDetailInfo()
{
    COVObj* obj = GetSelectedObject();
    if (!obj) return;
    if (obj->IsKindOf(RUNTIME_CLASS(CUserData))) {
        AfxMessageBox(IDS_NO_DETAIL_INFO, MB_OK);
        return;
    }
    CResDetailInfoDlg dlg(obj, obj->IsKindOf(RUNTIME_CLASS(CDPBackground)) ? IDD_RES_DETAIL_DPB : IDD_RES_DETAIL_INFO,
                          this);
    dlg.DoModal();
}
