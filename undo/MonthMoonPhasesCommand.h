#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawMonth;

// Changes the moon-phase display of one month calendar.
class CMonthMoonPhasesCommand : public CCommand
{
public:
    CMonthMoonPhasesCommand(CDrawMonth* pObj, const int& newValue);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const int& value);

    int m_oldValue = 0;
    int m_newValue;
    CDrawMonth* m_pObj;
};
