#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;

// Turns text on a curve to the other side of its curve; anything but text on a curve is refused.
class CRoundTextOrientationCommand : public CCommand
{
public:
    CRoundTextOrientationCommand(CDrawObj* pObj, const BYTE& nNewOrientation);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(BYTE n, BYTE nState);

    BYTE m_nOldOrientation = 0;
    BYTE m_nNewOrientation;
    CDrawObj* m_pObj;
};
