// A store of scratch records: the used records by key and the free blocks in the order in which
// they became free.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

#include <cstdint>
#include <list>
#include <map>

// A stretch of the scratch file: a live record or a free block.
struct ScratchBlock
{
    uint64_t offset = 0;
    DWORD size = 0;
};

// Names a record within its store; never 0 for a live record, and never reused in a run, so a
// key stays valid whatever happens to the other records.
typedef uint64_t ScratchKey;

class CScratchStore : public CObject
{
    DECLARE_DYNAMIC(CScratchStore)
public:
    ~CScratchStore() override = default;

    virtual BOOL Read(ScratchKey key, void* pBuffer, DWORD nCount, DWORD nOffset) = 0;
    virtual BOOL Write(ScratchKey key, const void* pBuffer, DWORD nCount, DWORD nOffset) = 0;
    virtual void Close() = 0;
    virtual void CloseFile() = 0;
    virtual BOOL Create() = 0;
    // 0 when the store holds no such record.
    virtual DWORD GetRecordSize(ScratchKey key);
    virtual ScratchKey Allocate(DWORD nSize) = 0;
    virtual void Free(ScratchKey key) = 0;

    const ScratchBlock* FindRecord(ScratchKey key) const;
    const std::list<ScratchBlock>& GetFreeBlocks() const { return m_free; }

protected:
    CScratchStore() = default;

    std::map<ScratchKey, ScratchBlock> m_used; // in order of allocation
    std::list<ScratchBlock> m_free;
    ScratchKey m_nextKey = 1;
};
