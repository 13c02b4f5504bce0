#pragma once

#include "undo/Command.h"

class CDrawObj;

// Turns one object to a new angle in tenths of a degree.
class CChangeRotationCommand : public CCommand
{
public:
    CChangeRotationCommand(CDrawObj* pObj, int nNewAngle);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    int m_nOldAngle = 0;
    int m_nNewAngle;
    CDrawObj* m_pObj;
};
