#include "specials/crossword/DrawCrosswordsPropertySheet.h"

#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/PageMessages.h"
#include "undo/CrosswordsModelCommand.h"
#include "undo/UndoManager.h"

IMPLEMENT_DYNAMIC(CDrawCrosswordsPropertySheet, CPropertySheet)

CDrawCrosswordsPropertySheet::CDrawCrosswordsPropertySheet(CDrawCrosswords* pWorkingCopy, CDrawCrosswords* pTarget,
                                                           CWnd* pView, CWnd* pParentWnd)
    : CPropertySheet(IDS_TITLE_LIST_CAPTION, pParentWnd), m_pView(pView), m_pTarget(pTarget),
      m_pWorkingCopy(pWorkingCopy)
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    if (CCrosswordModel* model = pWorkingCopy ? pWorkingCopy->GetModel() : nullptr) {
        m_hintsDefsPage.SetModel(model);
        m_generatePage.SetModel(model);
    }
    AddPage(&m_hintsDefsPage);
    AddPage(&m_generatePage);
}

CDrawCrosswordsPropertySheet::~CDrawCrosswordsPropertySheet() = default;

LRESULT CDrawCrosswordsPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGE_CHANGED) return OnPageChanged(wParam, lParam);
    if (message == WM_PAGE_APPLIED) return OnPageApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

LRESULT CDrawCrosswordsPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    bool listed = false;
    for (INT_PTR i = 0; i < m_changedPages.GetSize(); ++i) listed = listed || m_changedPages[i] == (DWORD)wParam;
    if (!listed) m_changedPages.Add((DWORD)wParam);
    m_bDirty = true;
    return 0;
}

LRESULT CDrawCrosswordsPropertySheet::OnPageApplied(WPARAM wParam, LPARAM)
{
    for (INT_PTR i = m_changedPages.GetSize() - 1; i >= 0; --i)
        if (m_changedPages[i] == (DWORD)wParam) m_changedPages.RemoveAt(i);
    if (m_changedPages.GetSize() > 0 || !m_bDirty) return 1;
    m_bDirty = false;
    CCrosswordModel* model = m_pWorkingCopy ? m_pWorkingCopy->GetModel() : nullptr;
    if (!model || !m_pTarget || !g_pUndoManager) return 1;
    g_pUndoManager->AddCommand(new CCrosswordsModelCommand(m_pTarget, model->Clone()), false);
    if (m_pView && ::IsWindow(m_pView->GetSafeHwnd())) {
        m_pView->Invalidate(TRUE);
        m_pView->UpdateWindow();
    }
    return 1;
}
