/*
 * The item is held by a plain pointer and not deleted here; the old format is known only after
 * Execute.
 */
#pragma once

#include "undo/Command.h"

class CCounterItem;

// Changes the format type of a counter item.
class CCounterFormatCommand : public CCommand
{
public:
    CCounterFormatCommand(CCounterItem* pItem, const int& nNewFormat);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    int m_nOldFormat = 0;
    int m_nNewFormat;
    CCounterItem* m_pItem;
};
