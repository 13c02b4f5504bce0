/*
 * Compares dates by day and month alone, so a holiday on 29 February matches only in leap years.
 */
#include "tables/holidays/Holiday.h"

bool CHoliday::IsHolidayOn(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid) return false;
    return m_nDay == date.GetDay() && m_nMonth == date.GetMonth();
}

void CHoliday::CopyFrom(const CHoliday* pSource)
{
    if (!pSource || pSource == this) return;
    m_strName = pSource->m_strName;
    m_nDay = pSource->m_nDay;
    m_nMonth = pSource->m_nMonth;
}
