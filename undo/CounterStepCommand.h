#pragma once

#include "undo/Command.h"

class CCounterItem;

// Changes the step of a whole-number, letter or date counter item.
class CCounterStepCommand : public CCommand
{
public:
    CCounterStepCommand(CCounterItem* pItem, const int& nNewStep);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    bool Read(int& n) const;
    bool Apply(int n);

    int m_nOldStep = 0;
    int m_nNewStep;
    CCounterItem* m_pItem;
};
