/*
 * Swaps the separator of a user-data object, keeping the replaced one for Undo. Execute must
 * succeed once before Undo has anything to restore.
 */
#include "undo/ChangeSeparatorCommand.h"

#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "undo/CommandText.h"

CChangeSeparatorCommand::CChangeSeparatorCommand(CDrawObj* pObj, const CString& strNewSeparator)
    : m_strNewSeparator(strNewSeparator), m_pObj(pObj)
{}

bool CChangeSeparatorCommand::Execute()
{
    CDrawUserData* field = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj);
    if (!field) return false;
    // Read on every run, before the new value overwrites it, so a redo saves the separator the
    // object has at that time.
    m_strOldSeparator = field->GetSeparator();
    field->SetSeparator(m_strNewSeparator);
    m_nState = stateDone;
    return true;
}

bool CChangeSeparatorCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDrawUserData* field = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj);
    if (!field) return false;
    field->SetSeparator(m_strOldSeparator);
    m_nState = stateUndone;
    return true;
}

CString CChangeSeparatorCommand::GetName() { return LoadCommandString(IDS_CMD_SEPARATOR_USERFIELD); }
