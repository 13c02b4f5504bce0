/*
 * Recolours the outline area found at a point. Execute saves that area's state before overwriting
 * it, and Undo writes it back through the same point.
 */
#include "undo/OutlineRegionColorCommand.h"

#include "res/resource.h"
#include "undo/CommandText.h"

COutlineRegionColorCommand::COutlineRegionColorCommand(COutline* pOutline, int x, int y, COutlineAreaState newFill)
    : m_point(x, y), m_newFill(newFill), m_pOutline(pOutline)
{
    m_strName = LoadCommandString(IDS_CMD_OUTLINE_REGION_COLOR);
}

bool COutlineRegionColorCommand::Execute()
{
    if (!m_pOutline) return false;
    // Saved as a whole state, not just a colour, so Undo restores all that COutlineAreaState
    // holds.
    m_oldFill = m_pOutline->GetAreaStateAt(m_point);
    m_pOutline->SetAreaStateAt(m_point, m_newFill);
    m_nState = 1;
    return true;
}

bool COutlineRegionColorCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pOutline) return false;
    m_pOutline->SetAreaStateAt(m_point, m_oldFill);
    m_nState = 2;
    return true;
}

CString COutlineRegionColorCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
