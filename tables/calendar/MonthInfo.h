// The month calendar's date record: year and month. It moves its data into a scratch record while an undo step
// keeps it off its object.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CMonthInfo : public CObject
{
    DECLARE_DYNAMIC(CMonthInfo)
public:
    CMonthInfo() = default;
    ~CMonthInfo() override = default;

    int GetYear() const { return m_nYear; }
    void SetYear(int n) { m_nYear = n; }
    int GetMonth() const { return m_nMonth; }
    void SetMonth(int n) { m_nMonth = n; }

    // Writes the record to a new scratch record; false (with the scratch manager's error code)
    // when none could be made.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    // Reads the record back from a scratch record; false when it cannot be read.
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    int m_nYear = 0;
    int m_nMonth = 0;
};
