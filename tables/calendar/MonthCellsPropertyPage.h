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
    void SetMonthObject(CDrawMonth* pMonth) { m_pMonth = pMonth; }

protected:
    bool HasObject() const override { return m_pMonth != nullptr; }
    int GetSlotCount() const override { return 6; }
    UINT GetSlotNameId(int nSlot) const override;
    CTextFormat GetFormat(int nSlot) const override;
    void SetFormat(int nSlot, const CTextFormat& format) override;

private:
    CDrawMonth* m_pMonth = nullptr;
};
