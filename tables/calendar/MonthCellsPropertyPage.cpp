/*
 * Gives the shared cells page the month's dialog and slot names; slot n is named by
 * IDS_CAL_FORMAT_NORMAL + n, so those string ids must stay consecutive.
 */
#include "tables/calendar/MonthCellsPropertyPage.h"

#include "res/resource.h"
#include "tables/DrawMonth.h"

IMPLEMENT_DYNAMIC(CMonthCellsPropertyPage, CCalendarCellsPropertyPage)

CMonthCellsPropertyPage::CMonthCellsPropertyPage() : CCalendarCellsPropertyPage(IDD_MONTH_CELLS_PAGE, kPageNumber) {}

// Normal, Weekend, Holiday, Outside, Month header, Weekdays header.
UINT CMonthCellsPropertyPage::GetSlotNameId(int nSlot) const { return IDS_CAL_FORMAT_NORMAL + (UINT)nSlot; }

void CMonthCellsPropertyPage::SetMonthObject(CDrawMonth* pMonth) { SetCalendar(pMonth); }
