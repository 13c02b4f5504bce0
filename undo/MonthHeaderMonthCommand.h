#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawMonth;

// Changes the month-name header mode of one month calendar.
class CMonthHeaderMonthCommand : public CCommand
{
public:
    CMonthHeaderMonthCommand(CDrawMonth* pObj, const int& newValue);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const int& value);

    int m_oldValue = 0;
    int m_newValue;
    CDrawMonth* m_pObj;
};
