#include "tables/calendar/DrawWeek.h"

#include "tables/calendar/WeekInfo.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDrawWeek, CDrawTable)

CDrawWeek::CDrawWeek() { std::memset(m_formats, 0, sizeof(m_formats)); }

CDrawWeek::~CDrawWeek() { delete m_pInfo; }

CWeekInfo* CDrawWeek::DetachWeekInfo()
{
    CWeekInfo* p = m_pInfo;
    m_pInfo = nullptr;
    return p;
}

void CDrawWeek::SetWeekInfo(CWeekInfo* pInfo)
{
    if (pInfo == m_pInfo) return;
    delete m_pInfo;
    m_pInfo = pInfo;
}

CTextFormat CDrawWeek::GetTextFormat(int nIndex) const
{
    CTextFormat f;
    std::memset(&f, 0, sizeof(f));
    if (nIndex >= 0 && nIndex < kTextFormatCount) f = m_formats[nIndex];
    return f;
}

void CDrawWeek::SetTextFormat(int nIndex, const CTextFormat& format)
{
    if (nIndex >= 0 && nIndex < kTextFormatCount) m_formats[nIndex] = format;
}
