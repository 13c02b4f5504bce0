#include "tables/DrawMonthPropertySheet.h"

#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "tables/PageMessages.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/MonthInfo.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/MonthBorderLayoutCommand.h"
#include "undo/MonthBorderPenCommand.h"
#include "undo/MonthHeaderMonthCommand.h"
#include "undo/MonthHeaderWeekDaysCommand.h"
#include "undo/MonthInfoCommand.h"
#include "undo/MonthMoonPhasesCommand.h"
#include "undo/MonthOrientationCommand.h"
#include "undo/MonthRegionCommand.h"
#include "undo/MonthStartWeekDayCommand.h"
#include "undo/MonthTextFormatCommand.h"
#include "undo/MonthWeekHeaderAlignCommand.h"
#include "undo/MonthWeekSizeCommand.h"
#include "undo/UndoManager.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CDrawMonthPropertySheet, CPropertySheet)

CDrawMonthPropertySheet::CDrawMonthPropertySheet(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView,
                                                 UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

CDrawMonthPropertySheet::CDrawMonthPropertySheet(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView,
                                                 LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

void CDrawMonthPropertySheet::Init(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView)
{
    m_pCopy = pCopy;
    m_pTarget = pTarget;
    m_pView = pView;
    m_objectPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_cellsPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_objectPage.SetMonthObject(pCopy);
    m_cellsPage.SetMonthObject(pCopy);
    AddPage(&m_objectPage);
    AddPage(&m_cellsPage);
}

INT_PTR CDrawMonthPropertySheet::Open(CDrawMonth* pMonth, CTemplatesView* pView, CWnd* pParentWnd)
{
    if (!pMonth) return IDCANCEL;
    std::unique_ptr<CDrawObj> clone(pMonth->Clone());
    auto* copy = dynamic_cast<CDrawMonth*>(clone.get());
    if (!copy) return IDCANCEL;
    CDrawMonthPropertySheet sheet(copy, pMonth, pView, IDS_MONTH_PROPERTIES, pParentWnd, 0);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    const INT_PTR result = sheet.DoModal();
    if (pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd)) pView->InvalidateObject(pMonth);
    return result;
}

LRESULT CDrawMonthPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGE_CHANGED) return OnPageChanged(wParam, lParam);
    if (message == WM_PAGE_APPLIED) return OnPageApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

LRESULT CDrawMonthPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    const int page = (int)wParam;
    if (std::find(m_pending.begin(), m_pending.end(), page) == m_pending.end()) m_pending.push_back(page);
    m_bModified = true;
    return 0;
}

void CDrawMonthPropertySheet::InvalidateTarget(bool bRepaint)
{
    if (!m_pView || !m_pView->m_hWnd || !::IsWindow(m_pView->m_hWnd)) return;
    m_pView->InvalidateObject(m_pTarget);
    if (bRepaint) m_pView->UpdateWindow();
}

LRESULT CDrawMonthPropertySheet::OnPageApplied(WPARAM wParam, LPARAM)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), (int)wParam), m_pending.end());
    if (!m_pending.empty() || !m_bModified) return 1;
    m_bModified = false;
    if (!m_pTarget || !m_pCopy) return 1;
    InvalidateTarget(false);

    std::vector<CCommand*> commands;
    CDrawMonth* t = m_pTarget;
    const CDrawMonth* c = m_pCopy;
    const CMonthInfo *ci = c->GetMonthInfo(), *ti = t->GetMonthInfo();
    if (ci && (!ti || ci->GetDate().GetStatus() != ti->GetDate().GetStatus() || ci->GetYear() != ti->GetYear() ||
               ci->GetMonth() != ti->GetMonth()))
        commands.push_back(new CMonthInfoCommand(t, ci->Clone()));
    if (c->GetOrientation() != t->GetOrientation())
        commands.push_back(new CMonthOrientationCommand(t, c->GetOrientation()));
    if (c->GetStartWeekDay() != t->GetStartWeekDay())
        commands.push_back(new CMonthStartWeekDayCommand(t, c->GetStartWeekDay()));
    if (c->GetHeaderMonth() != t->GetHeaderMonth())
        commands.push_back(new CMonthHeaderMonthCommand(t, c->GetHeaderMonth()));
    if (c->GetHeaderWeekDays() != t->GetHeaderWeekDays())
        commands.push_back(new CMonthHeaderWeekDaysCommand(t, c->GetHeaderWeekDays()));
    if (c->GetMoonPhasesDisplay() != t->GetMoonPhasesDisplay())
        commands.push_back(new CMonthMoonPhasesCommand(t, c->GetMoonPhasesDisplay()));
    if (c->GetWeekSize() != t->GetWeekSize()) commands.push_back(new CMonthWeekSizeCommand(t, c->GetWeekSize()));
    if (c->GetWeekHeaderAlign() != t->GetWeekHeaderAlign())
        commands.push_back(new CMonthWeekHeaderAlignCommand(t, c->GetWeekHeaderAlign()));
    if (c->GetBorderLayout() != t->GetBorderLayout())
        commands.push_back(new CMonthBorderLayoutCommand(t, c->GetBorderLayout()));
    const LOGPEN a = c->GetBorderPen(), b = t->GetBorderPen();
    if (a.lopnStyle != b.lopnStyle || a.lopnColor != b.lopnColor || a.lopnWidth.x != b.lopnWidth.x)
        commands.push_back(new CMonthBorderPenCommand(t, a));
    for (int slot = 0; slot < CDrawMonth::kTextFormatCount; ++slot)
        if (c->GetTextFormat(slot) != t->GetTextFormat(slot))
            commands.push_back(new CMonthTextFormatCommand(t, slot, c->GetTextFormat(slot)));
    if (c->GetRegionId() != t->GetRegionId() || c->GetRegionName() != t->GetRegionName())
        commands.push_back(new CMonthRegionCommand(t, c->GetRegionId(), c->GetRegionName()));
    if (c->GetAngle() != t->GetAngle()) commands.push_back(new CChangeRotationCommand(t, c->GetAngle()));

    // Only the first and the last command rebuild, so that undo and redo end with a rebuild.
    for (size_t i = 0; i < commands.size(); ++i) commands[i]->SetRebuildTarget(i == 0);
    if (g_pUndoManager && !commands.empty()) {
        g_pUndoManager->BeginGroup();
        for (CCommand* command : commands) g_pUndoManager->AddCommand(command, false);
        g_pUndoManager->EndGroup();
    } else {
        // Without a history the changes still reach the month.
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
