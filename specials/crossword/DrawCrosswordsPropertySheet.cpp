/*
 * Runs the sheet modally on a clone of the table's crossword. The constructor gives all four pages
 * the clone's one model, so they share their edits without touching the target, and RecordChanges
 * passes the target a further copy through the undo manager. The clone must outlive the sheet,
 * because its pages work on that model.
 */
#include "specials/crossword/DrawCrosswordsPropertySheet.h"

#include "res/resource.h"
#include "editor/TemplatesView.h"
#include "specials/crossword/CrosswordItem.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "undo/CrosswordsModelCommand.h"
#include "undo/UndoManager.h"

IMPLEMENT_DYNAMIC(CDrawCrosswordsPropertySheet, CTablePropertySheet)

CDrawCrosswordsPropertySheet::CDrawCrosswordsPropertySheet(CDrawCrosswords* pWorkingCopy, CDrawCrosswords* pTarget,
                                                           CWnd* pView, CWnd* pParentWnd)
    : CTablePropertySheet(IDS_TITLE_LIST_CAPTION, pParentWnd, 0), m_pRepainted(pView), m_pTarget(pTarget),
      m_pWorkingCopy(pWorkingCopy)
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    if (CCrosswordModel* model = pWorkingCopy ? pWorkingCopy->GetModel() : nullptr) {
        m_hintsDefsPage.SetModel(model);
        m_generatePage.SetModel(model);
        m_hintsTablePage.SetModel(model);
        m_defsTablePage.SetModel(model);
    }
    // The order here fixes the page indexes, 0 to 3, by which SetActivePage in Open counts.
    AddPage(&m_hintsDefsPage);
    AddPage(&m_generatePage);
    AddPage(&m_hintsTablePage);
    AddPage(&m_defsTablePage);
}

CDrawCrosswordsPropertySheet::~CDrawCrosswordsPropertySheet() = default;

// Repainting single tables needs a live CTemplatesView; any other live window is repainted whole,
// and a destroyed one is left alone.
void CDrawCrosswordsPropertySheet::RecordChanges()
{
    CCrosswordModel* model = m_pWorkingCopy ? m_pWorkingCopy->GetModel() : nullptr;
    if (!model || !m_pTarget || !g_pUndoManager) return;
    auto* view = dynamic_cast<CTemplatesView*>(m_pRepainted);
    const bool alive = m_pRepainted && ::IsWindow(m_pRepainted->GetSafeHwnd());
    auto invalidateTables = [&] {
        if (!view || !alive) return;
        if (m_pTarget->GetHintsTable()) view->InvalidateObject(m_pTarget->GetHintsTable());
        if (m_pTarget->GetDefsTable()) view->InvalidateObject(m_pTarget->GetDefsTable());
    };
    // Runs before the command as well as after it, so that the area the tables leave is repainted
    // too.
    invalidateTables();
    // The command gets its own clone, so later edits of the working model after Apply cannot alter
    // what was recorded.
    g_pUndoManager->AddCommand(new CCrosswordsModelCommand(m_pTarget, model->Clone()), false);
    // Fetched only after the command, since the target's model may be a different object by then.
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
        if (!view) m_pRepainted->Invalidate(TRUE);
        m_pRepainted->UpdateWindow();
    }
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
        // The inner block destroys the sheet before the copy its pages work on is deleted.
        CDrawCrosswordsPropertySheet sheet(copy, target, pView, nullptr);
        sheet.SetActivePage(page);
        sheet.DoModal();
    }
    // Both pointers are fetched before any deletion, because a destroyed table drops its link in
    // the crossword; the copy, deleted last, then has no table left to delete.
    CDrawCrosswordsTable* grid = copy->GetHintsTable();
    CDrawCrosswordsTable* clues = copy->GetDefsTable();
    delete grid;
    delete clues;
    delete copy;
}
