/*
 * Changes a playlist's style and rebuilds its table only when the style differs; the constructor
 * saves the old style for Undo.
 */
#include "undo/PlayListStyleCommand.h"

#include "specials/playlist/DrawPlayList.h"

CPlayListStyleCommand::CPlayListStyleCommand(CDrawPlayList* pObj, DWORD newValue) : m_newValue(newValue), m_pObj(pObj)
{
    if (m_pObj) m_oldValue = m_pObj->GetStyle();
}

bool CPlayListStyleCommand::Apply(const DWORD& value)
{
    if (!m_pObj) return false;
    // Compared before the setter runs; afterwards the two values could no longer show a
    // difference.
    const bool bChanged = m_pObj->GetStyle() != value;
    m_pObj->SetStyle(value);
    if (bChanged) m_pObj->BuildTable();
    return true;
}

bool CPlayListStyleCommand::Execute()
{
    if (!Apply(m_newValue)) return false;
    m_nState = 1;
    return true;
}

bool CPlayListStyleCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldValue)) return false;
    m_nState = 2;
    return true;
}
