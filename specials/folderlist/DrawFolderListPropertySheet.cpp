/*
 * Opens the property dialog on a clone of a folder list and turns the differences between clone
 * and original into undo commands. Open owns the clone while the dialog runs, and both pages are
 * handed that clone. RecordChanges then compares clone and target property by property, queues a
 * command for each difference, runs them as one group and rebuilds the target's table.
 */
#include "specials/folderlist/DrawFolderListPropertySheet.h"

#include "core/FontUtils.h"
#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/FolderListBackgroundCommand.h"
#include "undo/FolderListColorCommand.h"
#include "undo/FolderListEffectCommand.h"
#include "undo/FolderListFontCommand.h"
#include "undo/FolderListLevelCommand.h"
#include "undo/FolderListRootCommand.h"
#include "undo/FolderListStyleCommand.h"
#include "undo/FolderListTabSizeCommand.h"
#include "undo/UndoManager.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDrawFolderListPropertySheet, CTablePropertySheet)

CDrawFolderListPropertySheet::CDrawFolderListPropertySheet(CDrawFolderList* pCopy, CDrawFolderList* pTarget,
                                                           CTemplatesView* pView, CWnd* pParentWnd)
    : CTablePropertySheet(IDS_FL_CAPTION, pParentWnd, 0), m_pCopy(pCopy), m_pTarget(pTarget)
{
    m_pView = pView;
    m_pTargetObject = pTarget;
    m_folderPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_formatPage.m_psp.dwFlags &= ~PSP_HASHELP;
    // Both pages get the copy, so the target keeps its old values for RecordChanges to compare
    // against.
    m_folderPage.SetObject(pCopy);
    m_formatPage.SetObject(pCopy);
    AddPage(&m_folderPage);
    AddPage(&m_formatPage);
}

INT_PTR CDrawFolderListPropertySheet::Open(CDrawFolderList* pList, CTemplatesView* pView)
{
    if (!pList) return IDCANCEL;
    std::unique_ptr<CDrawObj> clone(pList->Clone());
    auto* copy = dynamic_cast<CDrawFolderList*>(clone.get());
    if (!copy) return IDCANCEL;
    // The clone is declared before the sheet and so outlives it; the sheet and its pages hold
    // plain pointers to it.
    CDrawFolderListPropertySheet sheet(copy, pList, pView, nullptr);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    const INT_PTR result = sheet.DoModal();
    if (result == IDCANCEL) Redraw(pView, pList);
    return result;
}

void CDrawFolderListPropertySheet::RecordChanges()
{
    CDrawFolderList* t = m_pTarget;
    const CDrawFolderList* c = m_pCopy;
    if (!t || !c || !c->GetRootFolder()) return;
    InvalidateTarget(false);
    std::vector<CCommand*> commands;
    // Evaluated before its command is pushed, so only a command that becomes the first in the list
    // gets 1; after an angle command the root command already gets 0.
    auto rebuild = [&]() -> BYTE { return commands.empty() ? 1 : 0; };
    if (c->GetAngle() != t->GetAngle()) commands.push_back(new CChangeRotationCommand(t, c->GetAngle()));
    // Added without a comparison, so the list is never empty and back() below is valid. The
    // command gets its own clone of the tree, because the copy's tree is deleted with the copy.
    commands.push_back(new CFolderListRootCommand(t, c->GetRootFolder()->Clone(), rebuild()));
    if (c->GetBackground()->GetColor() != t->GetBackground()->GetColor() ||
        c->GetBackground()->GetType() != t->GetBackground()->GetType())
        commands.push_back(new CFolderListBackgroundCommand(t, c->GetBackground()->GetColor(), rebuild()));
    if (c->GetStyle() != t->GetStyle()) commands.push_back(new CFolderListStyleCommand(t, c->GetStyle(), rebuild()));
    const LOGFONT a = c->GetLogFont(), b = t->GetLogFont();
    if (!LogFontEquals(a, b)) commands.push_back(new CFolderListFontCommand(t, a, rebuild()));
    if (c->GetColor() != t->GetColor()) commands.push_back(new CFolderListColorCommand(t, c->GetColor(), rebuild()));
    if (c->GetEffect() != t->GetEffect())
        commands.push_back(new CFolderListEffectCommand(t, c->GetEffect(), rebuild()));
    if (c->GetTabSize() != t->GetTabSize())
        commands.push_back(new CFolderListTabSizeCommand(t, c->GetTabSize(), rebuild()));
    if (c->GetLevel() != t->GetLevel()) commands.push_back(new CFolderListLevelCommand(t, c->GetLevel(), rebuild()));
    // Without a group the commands are run and deleted here and leave no undo step. Otherwise the
    // manager holds them, and back() is still used after EndGroup.
    if (g_pUndoManager && g_pUndoManager->BeginGroup()) {
        for (CCommand* command : commands) g_pUndoManager->AddCommand(command, false);
        g_pUndoManager->EndGroup();
        // Undo and redo end with a rebuild too.
        commands.back()->SetRebuildTarget(true);
    } else {
        for (CCommand* command : commands) {
            command->Execute();
            delete command;
        }
    }
    // A new tree can change the rows and the height, so the table is built before the second
    // invalidation.
    t->BuildTable();
    InvalidateTarget(true);
}
