/*
 * Declares an undoable pen change that keeps both pens by value, so the caller's LOGPEN may go
 * after construction.
 */
#pragma once

#include "platform/gdi/Gdi.h"
#include "undo/Command.h"

class CDrawMonth;

// Changes the border pen of one month calendar.
class CMonthBorderPenCommand : public CCommand
{
public:
    CMonthBorderPenCommand(CDrawMonth* pObj, const LOGPEN& newValue);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const LOGPEN& value);

    // PS_NULL is a pen that draws nothing.
    LOGPEN m_oldValue{PS_NULL, {0, 0}, 0};
    LOGPEN m_newValue;
    CDrawMonth* m_pObj;
};
