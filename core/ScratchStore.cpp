/*
 * Looks records up by key in the map that derived stores fill.
 */
#include "core/ScratchStore.h"

IMPLEMENT_DYNAMIC(CScratchStore, CObject)

DWORD CScratchStore::GetRecordSize(ScratchKey key)
{
    const ScratchBlock* block = FindRecord(key);
    return block ? block->size : 0;
}

// The pointer holds until that record is erased; map entries do not move when others come or go.
const ScratchBlock* CScratchStore::FindRecord(ScratchKey key) const
{
    auto it = m_used.find(key);
    return it == m_used.end() ? nullptr : &it->second;
}
