/*
 * Switches an outline's contour-only flag and restores it on undo. The object is held as a
 * CDrawObj and cast on each call, so a null pointer or another class makes Execute and Undo return
 * false.
 */
#include "undo/OutlineDrawOnlyCommand.h"

#include "drawing/DrawOutline.h"
#include "res/resource.h"
#include "undo/CommandText.h"

COutlineDrawOnlyCommand::COutlineDrawOnlyCommand(CDrawObj* pObj, bool bNewContourOnly)
    : m_pObj(pObj), m_bNewContourOnly(bNewContourOnly)
{
    m_strName = LoadCommandString(IDS_CMD_OUTLINE_DRAW_ONLY);
}

bool COutlineDrawOnlyCommand::Execute()
{
    CDrawOutline* pOutline = DYNAMIC_DOWNCAST(CDrawOutline, m_pObj);
    if (!pOutline) return false;
    // Read on each Execute, so Undo returns to the flag found then, even if it equalled the new
    // one.
    m_bOldContourOnly = pOutline->IsContourOnly();
    pOutline->SetContourOnly(m_bNewContourOnly);
    m_nState = 1;
    return true;
}

bool COutlineDrawOnlyCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDrawOutline* pOutline = DYNAMIC_DOWNCAST(CDrawOutline, m_pObj);
    if (!pOutline) return false;
    pOutline->SetContourOnly(m_bOldContourOnly);
    m_nState = 2;
    return true;
}

CString COutlineDrawOnlyCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
