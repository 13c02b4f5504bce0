#include "undo/ChangeOutlineCommand.h"

#include "drawing/DrawOutline.h"
#include "resources/Outline.h"

CChangeOutlineCommand::CChangeOutlineCommand(CDrawObj* pObj, COutline* pNewOutline)
    : m_pNewOutline(pNewOutline), m_pObj(pObj)
{}

CChangeOutlineCommand::~CChangeOutlineCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldOutline;
    else
        delete m_pNewOutline;
}

bool CChangeOutlineCommand::Execute()
{
    CDrawOutline* pOutline = DYNAMIC_DOWNCAST(CDrawOutline, m_pObj);
    if (!pOutline) return false;
    m_pOldOutline = pOutline->DetachOutline();
    pOutline->SetOutline(m_pNewOutline);
    m_nState = 1;
    return true;
}

bool CChangeOutlineCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDrawOutline* pOutline = DYNAMIC_DOWNCAST(CDrawOutline, m_pObj);
    if (!pOutline) return false;
    m_pNewOutline = pOutline->DetachOutline();
    pOutline->SetOutline(m_pOldOutline);
    m_nState = 2;
    return true;
}
