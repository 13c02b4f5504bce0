#include "tables/calendar/WeekCellsPropertyPage.h"

#include "res/resource.h"
#include "tables/calendar/DrawWeek.h"

IMPLEMENT_DYNAMIC(CWeekCellsPropertyPage, CCalendarCellsPropertyPage)

CWeekCellsPropertyPage::CWeekCellsPropertyPage() : CCalendarCellsPropertyPage(IDD_WEEK_CELLS_PAGE, kPageNumber) {}

// Normal, Weekend, Holiday, Outside and the week-day header (the month's fifth name is its month header).
UINT CWeekCellsPropertyPage::GetSlotNameId(int nSlot) const
{
    return nSlot == 4 ? IDS_CAL_FORMAT_WEEKDAYS_HEADER : IDS_CAL_FORMAT_NORMAL + (UINT)nSlot;
}

void CWeekCellsPropertyPage::SetWeekObject(CDrawWeek* pWeek) { SetCalendar(pWeek); }
