/*
 * Hands two pages to the sheet and later turns the edits into commands on the target calendar.
 * RecordChanges collects the commands from the derived sheet, files them as one undo group or,
 * without an undo manager, runs and deletes them, then rebuilds the table. AddPages must come
 * first, since without a target nothing is recorded.
 */
#include "tables/calendar/CalendarPropertySheet.h"

#include "editor/TemplatesView.h"
#include "platform/user/PropertyPage.h"
#include "tables/DrawTable.h"
#include "undo/Command.h"
#include "undo/UndoManager.h"

IMPLEMENT_DYNAMIC(CCalendarPropertySheet, CTablePropertySheet)

void CCalendarPropertySheet::AddPages(CDrawTable* pTarget, CTemplatesView* pView, CPropertyPage& objectPage,
                                      CPropertyPage& cellsPage)
{
    m_pTarget = pTarget;
    m_pTargetObject = pTarget;
    m_pView = pView;
    objectPage.m_psp.dwFlags &= ~PSP_HASHELP;
    cellsPage.m_psp.dwFlags &= ~PSP_HASHELP;
    AddPage(&objectPage);
    AddPage(&cellsPage);
}

void CCalendarPropertySheet::RecordChanges()
{
    if (!m_pTarget || !m_bHasCopy) return;
    InvalidateTarget(false);

    std::vector<CCommand*> commands;
    CollectCommands(commands);
    // Only the first and the last command rebuild, so that undo and redo end with a rebuild.
    for (size_t i = 0; i < commands.size(); ++i) commands[i]->SetRebuildTarget(i == 0);
    if (g_pUndoManager && !commands.empty()) {
        g_pUndoManager->BeginGroup();
        for (CCommand* command : commands) g_pUndoManager->AddCommand(command, false);
        g_pUndoManager->EndGroup();
    } else {
        // Without a history the changes still reach the calendar.
        for (CCommand* command : commands) {
            command->Execute();
            delete command;
        }
    }
    if (!commands.empty()) {
        // Three commands end up flagged true, false, true. The test matters for memory as well:
        // without an undo manager the loop above has already deleted the commands.
        if (g_pUndoManager) commands.back()->SetRebuildTarget(true);
        m_pTarget->BuildTable();
    }
    InvalidateTarget(true);
}
