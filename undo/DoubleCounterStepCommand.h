#pragma once

#include "undo/Command.h"

class CCounterItem;

// Changes the step of a decimal counter item; any other item is refused.
class CDoubleCounterStepCommand : public CCommand
{
public:
    CDoubleCounterStepCommand(CCounterItem* pItem, const double& dNewStep);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    double m_dOldStep = 0;
    double m_dNewStep;
    CCounterItem* m_pItem;
};
