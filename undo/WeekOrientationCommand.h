/*
 * Declares the undoable orientation change, which holds the old and new values and a plain pointer
 * to the calendar.
 */
#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawWeek;

// Changes the orientation of one week calendar.
class CWeekOrientationCommand : public CCommand
{
public:
    CWeekOrientationCommand(CDrawWeek* pObj, const int& newValue);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const int& value);

    int m_oldValue = 0;
    int m_newValue;
    CDrawWeek* m_pObj;
};
