/*
 * Compares an edited copy of a month with the month in the document and turns their differences
 * into undo commands aimed at the document's month. Init gives the copy to both pages, so edits
 * collect there, and passes the target and the view on to the base sheet. CollectCommands later
 * reads copy and target side by side and changes neither. Both are held as plain pointers that
 * this class does not delete, so they have to outlive the sheet.
 */
#include "tables/DrawMonthPropertySheet.h"

#include "res/resource.h"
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

IMPLEMENT_DYNAMIC(CDrawMonthPropertySheet, CCalendarPropertySheet)

CDrawMonthPropertySheet::CDrawMonthPropertySheet(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView,
                                                 UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CCalendarPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    // The page members are fully constructed by now, so Init can hand them the copy and add them
    // to the sheet.
    Init(pCopy, pTarget, pView);
}

CDrawMonthPropertySheet::CDrawMonthPropertySheet(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView,
                                                 LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CCalendarPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

// The pages get the copy before AddPages connects them with target and view. A null copy is
// reported to the base class through SetHasCopy; CollectCommands itself reads the copy without a
// test and so needs a sheet built with one.
void CDrawMonthPropertySheet::Init(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView)
{
    m_pCopy = pCopy;
    m_pTarget = pTarget;
    SetHasCopy(pCopy != nullptr);
    m_objectPage.SetMonthObject(pCopy);
    m_cellsPage.SetMonthObject(pCopy);
    AddPages(pTarget, pView, m_objectPage, m_cellsPage);
}

INT_PTR CDrawMonthPropertySheet::Open(CDrawMonth* pMonth, CTemplatesView* pView, CWnd* pParentWnd)
{
    return Run<CDrawMonthPropertySheet>(pMonth, pView, IDS_MONTH_PROPERTIES, pParentWnd);
}

// Appends one command per differing property, in a fixed order with the date record first and the
// rotation last. The commands are created here but neither run nor kept, so equal objects leave
// the list as it was.
void CDrawMonthPropertySheet::CollectCommands(std::vector<CCommand*>& commands)
{
    CDrawMonth* t = m_pTarget;
    const CDrawMonth* c = m_pCopy;
    const CMonthInfo *ci = c->GetMonthInfo(), *ti = t->GetMonthInfo();
    // A copy without a date record yields no command, while a target without one takes whatever
    // record the copy has. The command gets its own clone, because the copy keeps its record.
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
    // LOGPEN has no comparison of its own, and GDI ignores lopnWidth.y, so three fields decide.
    const LOGPEN a = c->GetBorderPen(), b = t->GetBorderPen();
    if (a.lopnStyle != b.lopnStyle || a.lopnColor != b.lopnColor || a.lopnWidth.x != b.lopnWidth.x)
        commands.push_back(new CMonthBorderPenCommand(t, a));
    // The slot number travels with the format: changes in slots 0 and 3 give two commands.
    for (int slot = 0; slot < CDrawMonth::kTextFormatCount; ++slot)
        if (c->GetTextFormat(slot) != t->GetTextFormat(slot))
            commands.push_back(new CMonthTextFormatCommand(t, slot, c->GetTextFormat(slot)));
    // Id and name form one command, so that undo brings both back together.
    if (c->GetRegionId() != t->GetRegionId() || c->GetRegionName() != t->GetRegionName())
        commands.push_back(new CMonthRegionCommand(t, c->GetRegionId(), c->GetRegionName()));
    if (c->GetAngle() != t->GetAngle()) commands.push_back(new CChangeRotationCommand(t, c->GetAngle()));
}
