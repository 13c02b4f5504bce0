#pragma once

#include "platform/mfc/OleDateTime.h"
#include "undo/Command.h"

class CCounterItem;

// Changes the start date of a date counter item; the current date stays as it is.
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
    COleDateTime m_newDate;
    CCounterItem* m_pItem;
};
