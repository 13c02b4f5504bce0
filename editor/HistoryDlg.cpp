/*
 * Lists the steps of an effects project and goes back to the one picked. FillList stores the step
 * pointers themselves as list items, and their names are fetched when the list draws them. The
 * list must be refilled after steps are removed, or it would hold dead pointers.
 */
#include "editor/HistoryDlg.h"

#include "pictures/EffProject.h"
#include "pictures/EffStep.h"
#include "platform/user/DataExchange.h"
#include "plugins/common/Effect.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CHistoryDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_EH_LIST, OnSelChange)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CHistoryDlg::CHistoryDlg(CEffProject* pProject) : CDialog(IDD_EFFECT_HISTORY, nullptr), m_pProject(pProject) {}

void CHistoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EH_LIST, m_list);
}

BOOL CHistoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The name function is set on the class, not on this list, and must be there before the items
    // are drawn. A step without an effect gets an empty name.
    COwnerDrawListBox::SetStepNameFn(
        [](const CEffStep* step) { return step && step->GetEffect() ? step->GetEffect()->GetName() : CString(); });
    FillList();
    return TRUE;
}

void CHistoryDlg::FillList()
{
    // The list window exists only after OnInitDialog has attached it; earlier calls do nothing.
    if (!m_list.GetSafeHwnd()) return;
    // Redrawing is off while the list is rebuilt, so half-filled states are not painted.
    m_list.SetRedraw(FALSE);
    m_list.ResetContent();
    if (m_pProject) {
        CObList& steps = m_pProject->GetStepList();
        for (POSITION pos = steps.GetHeadPosition(); pos;) {
            auto* step = static_cast<CEffStep*>(steps.GetNext(pos));
            // An owner-drawn list without strings: the item is the step, drawn by its name.
            m_list.AddString(reinterpret_cast<LPCTSTR>(step));
        }
        m_list.SetCurSel(*m_pProject->GetSelectedStepPtr());
    }
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
}

void CHistoryDlg::OnSelChange()
{
    const int sel = m_list.GetCurSel();
    if (sel < 0 || !m_pProject) return;
    m_list.Invalidate();
    // The list index serves as step index, so the entries must keep the order of the step list.
    m_pProject->SelectStep(sel, true);
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->Invalidate(TRUE);
}

void CHistoryDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the list is attached, hence the check.
    if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, cx, cy);
}
