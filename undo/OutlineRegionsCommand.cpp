/*
 * Swaps an outline's area lists with a copy in scratch storage; Execute and Undo both run the same
 * Exchange.
 */
#include "undo/OutlineRegionsCommand.h"

#include "res/resource.h"
#include "resources/Outline.h"
#include "undo/CommandText.h"
#include "undo/ScratchSwap.h"

COutlineRegionsCommand::COutlineRegionsCommand(COutline* pOutline) : m_pOutline(pOutline)
{
    m_strName = LoadCommandString(IDS_CMD_OUTLINE_REGIONS);
}

// The command owns its record, so it releases the last one held.
COutlineRegionsCommand::~COutlineRegionsCommand() { FreeScratch(m_hRecord); }

bool COutlineRegionsCommand::Exchange()
{
    if (!m_pOutline) return false;
    DWORD hNew = 0, dwOffset = 0;
    // Saving comes first: if it fails, the outline and the held record are both still as they
    // were.
    if (!m_pOutline->SaveAreasToScratch(hNew, dwOffset)) return false;
    // The first Execute has no record and only takes a snapshot A. After a later change to B, Undo
    // saves B and loads A; a redo swaps them again.
    if (m_hRecord) {
        DWORD dwReadOffset = 0;
        m_pOutline->LoadAreasFromScratch(m_hRecord, dwReadOffset);
    }
    // The held record goes whether or not it could be read back.
    FreeScratch(m_hRecord);
    m_hRecord = hNew;
    return true;
}

bool COutlineRegionsCommand::Execute()
{
    if (!Exchange()) return false;
    m_nState = 1;
    return true;
}

bool COutlineRegionsCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Exchange()) return false;
    m_nState = 2;
    return true;
}

CString COutlineRegionsCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(8)); }
