// A small record of the month calendar data and the week cells page.
#pragma once

#include "platform/mfc/Object.h"

class CCalendarDayRecord : public CObject
{
public:
    CCalendarDayRecord() = default;
    ~CCalendarDayRecord() override = default;

    int m_nKind = 4;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 1;
};
