#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;

// Flips an outline vertically (direction non-zero) or horizontally; undo flips it back.
class CFlipOutlineCommand : public CCommand
{
public:
    CFlipOutlineCommand(CDrawObj* pObj, BYTE nDirection);

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    bool Flip(BYTE nState);

    CDrawObj* m_pObj;
    BYTE m_nDirection;
};
