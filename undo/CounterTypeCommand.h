#pragma once

#include "undo/Command.h"

class CCounterItem;
class CDrawCounter;

// Gives a counter another counter item; the item that is off the counter belongs to the command.
class CCounterTypeCommand : public CCommand
{
public:
    CCounterTypeCommand(CDrawCounter* pCounter, CCounterItem* pNewItem);
    ~CCounterTypeCommand() override;
    CCounterTypeCommand(const CCounterTypeCommand&) = delete;
    CCounterTypeCommand& operator=(const CCounterTypeCommand&) = delete;

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    CCounterItem* m_pOldItem = nullptr;
    CCounterItem* m_pNewItem;
    CDrawCounter* m_pCounter;
};
