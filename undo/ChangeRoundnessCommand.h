#pragma once

#include "platform/mfc/Rect.h"
#include "undo/Command.h"

class CDrawObj;

// Changes the corner roundness of a rectangle-family object; the caller gives both values.
class CChangeRoundnessCommand : public CCommand
{
public:
    CChangeRoundnessCommand(CDrawObj* pObj, CPoint oldRoundness, CPoint newRoundness);

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(CPoint roundness, BYTE nState);

    CPoint m_oldRoundness;
    CPoint m_newRoundness;
    CDrawObj* m_pObj;
};
