#include "specials/crossword/DrawCrosswordsPropertySheet.h"

#include "res/resource.h"
#include "editor/TemplatesView.h"
#include "specials/crossword/CrosswordItem.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/PageMessages.h"
#include "tables/crossword/DrawCrosswordsTable.h"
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
        m_hintsTablePage.SetModel(model);
        m_defsTablePage.SetModel(model);
    }
    AddPage(&m_hintsDefsPage);
    AddPage(&m_generatePage);
    AddPage(&m_hintsTablePage);
    AddPage(&m_defsTablePage);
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
    auto* view = dynamic_cast<CTemplatesView*>(m_pView);
    const bool alive = m_pView && ::IsWindow(m_pView->GetSafeHwnd());
    auto invalidateTables = [&] {
        if (!view || !alive) return;
        if (m_pTarget->GetHintsTable()) view->InvalidateObject(m_pTarget->GetHintsTable());
        if (m_pTarget->GetDefsTable()) view->InvalidateObject(m_pTarget->GetDefsTable());
    };
    invalidateTables();
    g_pUndoManager->AddCommand(new CCrosswordsModelCommand(m_pTarget, model->Clone()), false);
    if (CCrosswordModel* now = m_pTarget->GetModel()) {
        if (CDrawCrosswordsTable* grid = m_pTarget->GetHintsTable(); grid && grid->GetAngle() != now->GetHintsAngle()) {
            grid->SetTrackAngle(now->GetHintsAngle());
            grid->CommitAngle();
        }
        if (CDrawCrosswordsTable* clues = m_pTarget->GetDefsTable();
            clues && clues->GetAngle() != now->GetDefsAngle()) {
            clues->SetTrackAngle(now->GetDefsAngle());
            clues->CommitAngle();
        }
    }
    invalidateTables();
    if (alive) {
        if (!view) m_pView->Invalidate(TRUE);
        m_pView->UpdateWindow();
    }
    return 1;
}

void CDrawCrosswordsPropertySheet::Open(CDrawCrosswordsTable* pTable, CTemplatesView* pView)
{
    CDrawCrosswords* target = pTable ? pTable->GetCrosswords() : nullptr;
    if (!target) return;
    auto* copy = dynamic_cast<CDrawCrosswords*>(target->Clone());
    if (!copy) return;
    int page = 0;
    if (CCrosswordModel* model = copy->GetModel()) {
        CCrosswordItemList& items = model->GetItemList(true);
        CString hint, definition;
        const bool one = !items.IsEmpty();
        if (one) {
            hint = items.GetHead()->GetHint();
            definition = items.GetHead()->GetDefinition();
        }
        const int table = pTable == target->GetHintsTable() ? 1 : 2;
        page = CTemplatesView::CrosswordStartPage(model->GetTotalItemCount(), table, one ? &hint : nullptr,
                                                  one ? &definition : nullptr);
    }
    {
        CDrawCrosswordsPropertySheet sheet(copy, target, pView, nullptr);
        sheet.SetActivePage(page);
        sheet.DoModal();
    }
    CDrawCrosswordsTable* grid = copy->GetHintsTable();
    CDrawCrosswordsTable* clues = copy->GetDefsTable();
    delete grid;
    delete clues;
    delete copy;
}
