/*
 * Keeps a region's holidays as raw pointers that it owns: AddTail takes over the object, and
 * removal, clearing and destruction delete it. Callers that hold a CHoliday pointer, such as list
 * rows, must drop it first.
 */
#include "tables/holidays/HolidayRegion.h"

#include "tables/holidays/Holiday.h"

#include <algorithm>

CHolidayRegion::~CHolidayRegion() { RemoveAll(); }

CHoliday* CHolidayRegion::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_holidays.size()) return nullptr;
    return m_holidays[size_t(nIndex)];
}

bool CHolidayRegion::Remove(CHoliday* pHoliday)
{
    auto it = std::find(m_holidays.begin(), m_holidays.end(), pHoliday);
    if (it == m_holidays.end()) return false;
    delete *it;
    m_holidays.erase(it);
    return true;
}

void CHolidayRegion::RemoveAll()
{
    for (CHoliday* p : m_holidays) delete p;
    m_holidays.clear();
}

bool CHolidayRegion::HasHolidayOn(const COleDateTime& date) const
{
    for (const CHoliday* p : m_holidays)
        if (p->IsHolidayOn(date)) return true;
    return false;
}

void CHolidayRegion::CopyFrom(const CHolidayRegion* pSource)
{
    // Copying a region onto itself is skipped, as is null.
    if (!pSource || pSource == this) return;
    m_nId = pSource->m_nId;
    m_strName = pSource->m_strName;
    m_nType = pSource->m_nType;
    const size_t n = pSource->m_holidays.size();
    for (size_t i = 0; i < n; ++i) {
        // Going from 2 holidays to 3 overwrites two objects and adds one; going from 3 to 2
        // overwrites two and deletes the last below.
        if (i >= m_holidays.size()) m_holidays.push_back(new CHoliday);
        m_holidays[i]->CopyFrom(pSource->m_holidays[i]);
    }
    while (m_holidays.size() > n) {
        delete m_holidays.back();
        m_holidays.pop_back();
    }
}
