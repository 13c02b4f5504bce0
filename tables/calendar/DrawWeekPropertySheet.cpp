/*
 * Edits a week calendar through a working copy and turns the outcome into undoable commands. Both
 * pages work on the copy, while the target is kept for comparison. CollectCommands compares the
 * two setting by setting and creates a command for each difference, so an untouched setting adds
 * nothing to the list.
 */
#include "tables/calendar/DrawWeekPropertySheet.h"

#include "res/resource.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/WeekInfo.h"
#include "undo/ChangeRotationCommand.h"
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

IMPLEMENT_DYNAMIC(CDrawWeekPropertySheet, CCalendarPropertySheet)

CDrawWeekPropertySheet::CDrawWeekPropertySheet(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView,
                                               UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CCalendarPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

CDrawWeekPropertySheet::CDrawWeekPropertySheet(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView,
                                               LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CCalendarPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    Init(pCopy, pTarget, pView);
}

// Shared by both constructors, which differ only in how the caption is given. The pages receive
// the copy before they are added to the sheet; a null copy is reported to the base class through
// SetHasCopy.
void CDrawWeekPropertySheet::Init(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView)
{
    m_pCopy = pCopy;
    m_pTarget = pTarget;
    SetHasCopy(pCopy != nullptr);
    m_objectPage.SetWeekObject(pCopy);
    m_cellsPage.SetWeekObject(pCopy);
    AddPages(pTarget, pView, m_objectPage, m_cellsPage);
}

INT_PTR CDrawWeekPropertySheet::Open(CDrawWeek* pWeek, CTemplatesView* pView, CWnd* pParentWnd)
{
    return Run<CDrawWeekPropertySheet>(pWeek, pView, IDS_WEEK_PROPERTIES, pParentWnd);
}

// Needs both the copy and the target, as it dereferences them without a test. The new commands are
// handed over as raw pointers in the vector, and this method keeps no hold on them.
void CDrawWeekPropertySheet::CollectCommands(std::vector<CCommand*>& commands)
{
    CDrawWeek* t = m_pTarget;
    const CDrawWeek* c = m_pCopy;
    // A copy without a record yields no command, so the target's record is not cleared this way.
    // The command gets a clone because the copy deletes its own record when it is destroyed.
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
    // LOGPEN has no comparison operator, so the fields are compared one by one; lopnWidth.y is
    // left out because GDI does not use it.
    if (a.lopnStyle != b.lopnStyle || a.lopnColor != b.lopnColor || a.lopnWidth.x != b.lopnWidth.x)
        commands.push_back(new CWeekBorderPenCommand(t, a));
    // Each changed slot gets its own command, so editing the weekend and header formats adds two.
    for (int slot = 0; slot < CDrawWeek::kTextFormatCount; ++slot)
        if (c->GetTextFormat(slot) != t->GetTextFormat(slot))
            commands.push_back(new CWeekTextFormatCommand(t, slot, c->GetTextFormat(slot)));
    // Id and name travel together: a new name under the same id still sends both.
    if (c->GetRegionId() != t->GetRegionId() || c->GetRegionName() != t->GetRegionName())
        commands.push_back(new CWeekRegionCommand(t, c->GetRegionId(), c->GetRegionName()));
    if (c->GetAngle() != t->GetAngle()) commands.push_back(new CChangeRotationCommand(t, c->GetAngle()));
}
