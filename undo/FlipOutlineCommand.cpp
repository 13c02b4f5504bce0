#include "undo/FlipOutlineCommand.h"

#include "drawing/DrawOutline.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CFlipOutlineCommand::CFlipOutlineCommand(CDrawObj* pObj, BYTE nDirection) : m_pObj(pObj), m_nDirection(nDirection)
{
    m_strName = LoadCommandString(IDS_CMD_OUTLINE_FLIP);
}

bool CFlipOutlineCommand::Flip(BYTE nState)
{
    CDrawOutline* pOutline = DYNAMIC_DOWNCAST(CDrawOutline, m_pObj);
    if (!pOutline) return false;
    if (m_nDirection)
        pOutline->FlipVertical();
    else
        pOutline->FlipHorizontal();
    m_nState = nState;
    return true;
}

bool CFlipOutlineCommand::Execute() { return Flip(1); }

bool CFlipOutlineCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    return Flip(2);
}

CString CFlipOutlineCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
