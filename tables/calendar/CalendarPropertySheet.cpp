#include "tables/calendar/CalendarPropertySheet.h"

#include "editor/TemplatesView.h"
#include "platform/user/PropertyPage.h"
#include "tables/DrawTable.h"
#include "tables/PageMessages.h"
#include "undo/Command.h"
#include "undo/UndoManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCalendarPropertySheet, CPropertySheet)

void CCalendarPropertySheet::AddPages(CDrawTable* pTarget, CTemplatesView* pView, CPropertyPage& objectPage,
                                      CPropertyPage& cellsPage)
{
    m_pTarget = pTarget;
    m_pView = pView;
    objectPage.m_psp.dwFlags &= ~PSP_HASHELP;
    cellsPage.m_psp.dwFlags &= ~PSP_HASHELP;
    AddPage(&objectPage);
    AddPage(&cellsPage);
}

void CCalendarPropertySheet::Redraw(CTemplatesView* pView, CDrawObj* pObj)
{
    if (pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd)) pView->InvalidateObject(pObj);
}

LRESULT CCalendarPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGE_CHANGED) return OnPageChanged(wParam, lParam);
    if (message == WM_PAGE_APPLIED) return OnPageApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

LRESULT CCalendarPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    const int page = (int)wParam;
    if (std::find(m_pending.begin(), m_pending.end(), page) == m_pending.end()) m_pending.push_back(page);
    m_bModified = true;
    return 0;
}

void CCalendarPropertySheet::InvalidateTarget(bool bRepaint)
{
    if (!m_pView || !m_pView->m_hWnd || !::IsWindow(m_pView->m_hWnd)) return;
    m_pView->InvalidateObject(m_pTarget);
    if (bRepaint) m_pView->UpdateWindow();
}

LRESULT CCalendarPropertySheet::OnPageApplied(WPARAM wParam, LPARAM)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), (int)wParam), m_pending.end());
    if (!m_pending.empty() || !m_bModified) return 1;
    m_bModified = false;
    if (!m_pTarget || !m_bHasCopy) return 1;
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
        if (g_pUndoManager) commands.back()->SetRebuildTarget(true);
        m_pTarget->BuildTable();
    }
    InvalidateTarget(true);
    return 1;
}
