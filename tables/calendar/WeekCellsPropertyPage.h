// The "Cells Layout" page of the week calendar's sheet: its five cell formats.
#pragma once

#include "tables/calendar/CalendarCellsPropertyPage.h"

class CDrawWeek;

class CWeekCellsPropertyPage : public CCalendarCellsPropertyPage
{
    DECLARE_DYNAMIC(CWeekCellsPropertyPage)
public:
    enum { kPageNumber = 2 };

    CWeekCellsPropertyPage();
    void SetWeekObject(CDrawWeek* pWeek);

protected:
    UINT GetSlotNameId(int nSlot) const override;
};
