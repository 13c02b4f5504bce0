// A holiday region: its holidays in order (owned), an id, a name and a type that is only carried.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"

#include <vector>

class CHoliday;

class CHolidayRegion : public CObject
{
public:
    CHolidayRegion() = default;
    ~CHolidayRegion() override;
    CHolidayRegion(const CHolidayRegion&) = delete;
    CHolidayRegion& operator=(const CHolidayRegion&) = delete;

    int GetId() const { return m_nId; }
    void SetId(const int& n) { m_nId = n; }
    CString GetName() const { return m_strName; }
    void SetName(const CString& s) { m_strName = s; }
    int GetType() const { return m_nType; }
    void SetType(const int& n) { m_nType = n; }

    int GetCount() const { return (int)m_holidays.size(); }
    CHoliday* GetAt(int nIndex) const;
    const std::vector<CHoliday*>& GetHolidays() const { return m_holidays; }
    void AddTail(CHoliday* pHoliday) { m_holidays.push_back(pHoliday); }
    // Deletes the holiday; false when the region does not hold it.
    bool Remove(CHoliday* pHoliday);
    void RemoveAll();

    bool HasHolidayOn(const COleDateTime& date) const;
    // Id, name, type and the holidays by value, reusing the holidays held in order.
    void CopyFrom(const CHolidayRegion* pSource);

private:
    std::vector<CHoliday*> m_holidays;
    int m_nId = -1;
    CString m_strName;
    int m_nType = 0;
};
