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
    void SetWeekObject(CDrawWeek* pWeek) { m_pWeek = pWeek; }

protected:
    bool HasObject() const override { return m_pWeek != nullptr; }
    int GetSlotCount() const override { return 5; }
    UINT GetSlotNameId(int nSlot) const override;
    CTextFormat GetFormat(int nSlot) const override;
    void SetFormat(int nSlot, const CTextFormat& format) override;

private:
    CDrawWeek* m_pWeek = nullptr;
};
