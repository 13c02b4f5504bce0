#include "tables/calendar/DrawWeekPropertySheet.h"

#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "tables/PageMessages.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/WeekInfo.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/UndoManager.h"
#include "undo/WeekBorderLayoutCommand.h"
#include "undo/WeekBorderPenCommand.h"
#include "undo/WeekHeaderAlignCommand.h"
#include "undo/WeekHeaderWeekDaysCommand.h"
#include "undo/WeekInfoCommand.h"
#include "undo/WeekMoonPhasesCommand.h"
#include "undo/WeekOrientationCommand.h"
#include "undo/WeekRegionCommand.h"
#include "undo/WeekStartWeekDayCommand.h"
#include "undo/WeekTextFormatCommand.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CDrawWeekPropertySheet, CPropertySheet)

CDrawWeekPropertySheet::CDrawWeekPropertySheet(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView,
                                               UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

CDrawWeekPropertySheet::CDrawWeekPropertySheet(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView,
                                               LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

void CDrawWeekPropertySheet::Init(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView)
{
    m_pCopy = pCopy;
    m_pTarget = pTarget;
    m_pView = pView;
    m_objectPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_cellsPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_objectPage.SetWeekObject(pCopy);
    m_cellsPage.SetWeekObject(pCopy);
    AddPage(&m_objectPage);
    AddPage(&m_cellsPage);
}

INT_PTR CDrawWeekPropertySheet::Open(CDrawWeek* pWeek, CTemplatesView* pView, CWnd* pParentWnd)
{
    if (!pWeek) return IDCANCEL;
    std::unique_ptr<CDrawObj> clone(pWeek->Clone());
    auto* copy = dynamic_cast<CDrawWeek*>(clone.get());
    if (!copy) return IDCANCEL;
    CDrawWeekPropertySheet sheet(copy, pWeek, pView, IDS_WEEK_PROPERTIES, pParentWnd, 0);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    const INT_PTR result = sheet.DoModal();
    if (pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd)) pView->InvalidateObject(pWeek);
    return result;
}

LRESULT CDrawWeekPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGE_CHANGED) return OnPageChanged(wParam, lParam);
    if (message == WM_PAGE_APPLIED) return OnPageApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

LRESULT CDrawWeekPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    const int page = (int)wParam;
    if (std::find(m_pending.begin(), m_pending.end(), page) == m_pending.end()) m_pending.push_back(page);
    m_bModified = true;
    return 0;
}

void CDrawWeekPropertySheet::InvalidateTarget(bool bRepaint)
{
    if (!m_pView || !m_pView->m_hWnd || !::IsWindow(m_pView->m_hWnd)) return;
    m_pView->InvalidateObject(m_pTarget);
    if (bRepaint) m_pView->UpdateWindow();
}

LRESULT CDrawWeekPropertySheet::OnPageApplied(WPARAM wParam, LPARAM)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), (int)wParam), m_pending.end());
    if (!m_pending.empty() || !m_bModified) return 1;
    m_bModified = false;
    if (!m_pTarget || !m_pCopy) return 1;
    InvalidateTarget(false);

    std::vector<CCommand*> commands;
    CDrawWeek* t = m_pTarget;
    const CDrawWeek* c = m_pCopy;
    if (c->GetWeekInfo() && (!t->GetWeekInfo() || *c->GetWeekInfo() != *t->GetWeekInfo()))
        commands.push_back(new CWeekInfoCommand(t, c->GetWeekInfo()->Clone()));
    if (c->GetOrientation() != t->GetOrientation())
        commands.push_back(new CWeekOrientationCommand(t, c->GetOrientation()));
    if (c->GetStartWeekDay() != t->GetStartWeekDay())
        commands.push_back(new CWeekStartWeekDayCommand(t, c->GetStartWeekDay()));
    if (c->GetHeaderWeekDays() != t->GetHeaderWeekDays())
        commands.push_back(new CWeekHeaderWeekDaysCommand(t, c->GetHeaderWeekDays()));
    if (c->GetMoonPhasesDisplay() != t->GetMoonPhasesDisplay())
        commands.push_back(new CWeekMoonPhasesCommand(t, c->GetMoonPhasesDisplay()));
    if (c->GetWeekHeaderAlign() != t->GetWeekHeaderAlign())
        commands.push_back(new CWeekHeaderAlignCommand(t, c->GetWeekHeaderAlign()));
    if (c->GetBorderLayout() != t->GetBorderLayout())
        commands.push_back(new CWeekBorderLayoutCommand(t, c->GetBorderLayout()));
    const LOGPEN a = c->GetBorderPen(), b = t->GetBorderPen();
    if (a.lopnStyle != b.lopnStyle || a.lopnColor != b.lopnColor || a.lopnWidth.x != b.lopnWidth.x)
        commands.push_back(new CWeekBorderPenCommand(t, a));
    for (int slot = 0; slot < CDrawWeek::kTextFormatCount; ++slot)
        if (c->GetTextFormat(slot) != t->GetTextFormat(slot))
            commands.push_back(new CWeekTextFormatCommand(t, slot, c->GetTextFormat(slot)));
    if (c->GetRegionId() != t->GetRegionId() || c->GetRegionName() != t->GetRegionName())
        commands.push_back(new CWeekRegionCommand(t, c->GetRegionId(), c->GetRegionName()));
    if (c->GetAngle() != t->GetAngle()) commands.push_back(new CChangeRotationCommand(t, c->GetAngle()));

    // Only the first and the last command rebuild, so that undo and redo end with a rebuild.
    for (size_t i = 0; i < commands.size(); ++i) commands[i]->SetRebuildTarget(i == 0);
    if (g_pUndoManager && !commands.empty()) {
        g_pUndoManager->BeginGroup();
        for (CCommand* command : commands) g_pUndoManager->AddCommand(command, false);
        g_pUndoManager->EndGroup();
    } else {
        // Without a history the changes still reach the week.
        for (CCommand* command : commands) {
            command->Execute();
            delete command;
        }
    }
    if (!commands.empty()) {
        if (g_pUndoManager) commands.back()->SetRebuildTarget(true);
        t->BuildTable();
    }
    InvalidateTarget(true);
    return 1;
}
