#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CCounterItem;

// Changes the start value (and with it the current value) of a whole-number, decimal or letter
// counter item; a date counter is refused.
class CCounterStartValueCommand : public CCommand
{
public:
    CCounterStartValueCommand(CCounterItem* pItem, const int& nNewValue);
    CCounterStartValueCommand(CCounterItem* pItem, const BYTE& nNewValue);
    CCounterStartValueCommand(CCounterItem* pItem, const double& dNewValue);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    // One start value, read as the item's kind wants it.
    struct Value
    {
        int nInt = 0;
        BYTE nChar = 0;
        double dDouble = 0;
    };
    bool Apply(const Value& value);

    Value m_old;
    Value m_new;
    CCounterItem* m_pItem;
};
