// The "Cells Layout" page of the month calendar's sheet: its six cell formats.
#pragma once

#include "tables/calendar/CalendarCellsPropertyPage.h"

class CDrawMonth;

class CMonthCellsPropertyPage : public CCalendarCellsPropertyPage
{
    DECLARE_DYNAMIC(CMonthCellsPropertyPage)
public:
    enum { kPageNumber = 2 };

    CMonthCellsPropertyPage();
    void SetMonthObject(CDrawMonth* pMonth);

protected:
    UINT GetSlotNameId(int nSlot) const override;
};
