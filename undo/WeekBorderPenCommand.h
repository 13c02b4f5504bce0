/*
 * Declares the undoable pen change, which keeps both pens by value.
 */
#pragma once

#include "platform/gdi/Gdi.h"
#include "undo/Command.h"

class CDrawWeek;

// Changes the border pen of one week calendar.
class CWeekBorderPenCommand : public CCommand
{
public:
    CWeekBorderPenCommand(CDrawWeek* pObj, const LOGPEN& newValue);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const LOGPEN& value);

    // Stays a null pen only when there is no calendar, and then Apply refuses to run.
    LOGPEN m_oldValue{PS_NULL, {0, 0}, 0};
    LOGPEN m_newValue;
    CDrawWeek* m_pObj;
};
