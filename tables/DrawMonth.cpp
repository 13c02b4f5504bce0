#include "tables/DrawMonth.h"

#include "tables/calendar/MonthInfo.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDrawMonth, CDrawTable)

CDrawMonth::CDrawMonth() { std::memset(m_formats, 0, sizeof(m_formats)); }

CDrawMonth::~CDrawMonth() { delete m_pInfo; }

CMonthInfo* CDrawMonth::DetachMonthInfo()
{
    CMonthInfo* p = m_pInfo;
    m_pInfo = nullptr;
    return p;
}

void CDrawMonth::SetMonthInfo(CMonthInfo* pInfo)
{
    if (pInfo == m_pInfo) return;
    delete m_pInfo;
    m_pInfo = pInfo;
}

CTextFormat CDrawMonth::GetTextFormat(int nIndex) const
{
    CTextFormat f;
    std::memset(&f, 0, sizeof(f));
    if (nIndex >= 0 && nIndex < kTextFormatCount) f = m_formats[nIndex];
    return f;
}

void CDrawMonth::SetTextFormat(int nIndex, const CTextFormat& format)
{
    if (nIndex >= 0 && nIndex < kTextFormatCount) m_formats[nIndex] = format;
}
