/*
 * Default texts and flag handling for commands; a flag in both masks ends up set, since clearing
 * comes first.
 */
#include "undo/Command.h"

IMPLEMENT_DYNAMIC(CCommand, CObject)

CString CCommand::GetName() { return m_strName; }

CString CCommand::GetDescription() { return m_strName; }

bool CCommand::ModifyFlags(DWORD dwClear, DWORD dwSet)
{
    DWORD flags = (m_dwFlags & ~dwClear) | dwSet;
    if (flags == m_dwFlags) return false;
    m_dwFlags = flags;
    return true;
}
