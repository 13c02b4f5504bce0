// One holiday of a region: a name with a day and a month that recur every year.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"

class CHoliday : public CObject
{
public:
    CString GetName() const { return m_strName; }
    void SetName(const CString& s) { m_strName = s; }
    int GetDay() const { return m_nDay; }
    void SetDay(const int& n) { m_nDay = n; }
    int GetMonth() const { return m_nMonth; }
    void SetMonth(const int& n) { m_nMonth = n; }
    // Same day of month and month; false for a date that is not valid.
    bool IsHolidayOn(const COleDateTime& date) const;
    void CopyFrom(const CHoliday* pSource);

private:
    int m_nMonth = 1;
    int m_nDay = 1;
    CString m_strName;
};
