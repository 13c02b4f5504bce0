/*
 * Lists the texts of an album in a one-column list control that fills the panel. OnCreate makes
 * the list, and the other methods do nothing or answer null or 0 while there is none. SetAlbum
 * fills it with one row per text, and FirstPage and LastPage scroll it and return the flags for
 * the page buttons.
 */
#include "resmanager/OVTextContainerWnd.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "resmanager/OVObjContainerWnd.h"
#include "res/resource.h"
#include "resmanager/ResDetailInfoDlg.h"
#include "resmanager/TextListCtrl.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/OVText.h"

BEGIN_MESSAGE_MAP(COVTextContainerWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

COVTextContainerWnd::COVTextContainerWnd() = default;

COVTextContainerWnd::~COVTextContainerWnd()
{
    // The window goes while the C++ object still exists; the unique_ptr frees that only after this
    // body.
    if (m_pList && m_pList->GetSafeHwnd()) m_pList->DestroyWindow();
}

int COVTextContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pList && m_pList->GetSafeHwnd()) m_pList->DestroyWindow();
    m_pList = std::make_unique<CTextListCtrl>();
    CRect rc;
    GetClientRect(&rc);
    if (!m_pList->Create(WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, rc, this,
                         1999)) {
        // With the pointer back to null the other methods see that there is no list, and -1 makes
        // the panel's creation fail.
        m_pList.reset();
        return -1;
    }
    m_pList->InsertColumn(0, "Text", LVCFMT_LEFT, rc.Width());
    m_pList->SetBkColor(RGB(131, 149, 164));
    m_pList->SetTextBkColor(RGB(131, 149, 164));
    m_pList->ShowWindow(SW_SHOW);
    m_pList->EnableToolTips(TRUE);
    return 0;
}

void COVTextContainerWnd::OnSize(UINT nType, int cx, int cy)
{
    CXMLDibWnd::OnSize(nType, cx, cy);
    if (m_pList && m_pList->GetSafeHwnd()) m_pList->MoveWindow(0, 0, cx, cy, TRUE);
}

void COVTextContainerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView())
        view->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COVTextContainerWnd::SetAlbum(COVAlbum* pAlbum)
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    if (!pAlbum) return;
    // An album not yet loaded is loaded here, without progress steps.
    if (!pAlbum->IsLoaded() && g_pDataManager) g_pDataManager->LoadAlbum(pAlbum, nullptr, 0);
    POSITION pos = nullptr;
    int row = 0;
    for (COVObj* obj = pAlbum->GetHeadObject(pos); obj; obj = pAlbum->GetNextObject(pos)) {
        auto* text = dynamic_cast<COVText*>(obj);
        if (!text) continue;
        // The row number advances only for texts, so skipped objects leave no gaps.
        const int at = m_pList->InsertItem(row++, CTextListCtrl::RowText(text->GetText()));
        // The row keeps a bare pointer, good only as long as the album keeps the text.
        m_pList->SetItemData(at, DWORD_PTR(text));
    }
}

COVText* COVTextContainerWnd::GetSelectedObject() const { return m_pList ? m_pList->GetSelectedText() : nullptr; }

DWORD COVTextContainerWnd::FirstPage()
{
    if (!m_pList || m_pList->GetItemCount() == 0) return 0;
    m_pList->EnsureVisible(0, FALSE);
    // With 30 rows and 12 to a page there is more after the first page; with 10 rows the result is
    // 0.
    return m_pList->GetItemCount() > m_pList->GetCountPerPage() ? DWORD(kNavAfter) : 0;
}

DWORD COVTextContainerWnd::LastPage()
{
    if (!m_pList || m_pList->GetItemCount() == 0) return 0;
    m_pList->EnsureVisible(m_pList->GetItemCount() - 1, FALSE);
    return m_pList->GetItemCount() > m_pList->GetCountPerPage() ? DWORD(kNavBefore) : 0;
}

void COVTextContainerWnd::ShowDetailInfo()
{
    COVObj* obj = GetSelectedObject();
    if (!obj) {
        MessageBeep(0xFFFF);
        return;
    }
    CResDetailInfoDlg dlg(obj, IDD_RES_DETAIL_TEXT, this);
    dlg.DoModal();
}
