#pragma once

#include "platform/mfc/OleDateTime.h"
#include "undo/Command.h"

class CCounterItem;

// Sets the start date of a date counter item and its current date with it, so that the counter
// shows the new date until it is next advanced; undo gives both back.
class CDateCounterStartValueCommand : public CCommand
{
public:
    CDateCounterStartValueCommand(CCounterItem* pItem, const COleDateTime& newDate);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    COleDateTime m_oldDate;
    COleDateTime m_oldCurrent;
    COleDateTime m_newDate;
    CCounterItem* m_pItem;
};
