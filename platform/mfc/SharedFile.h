// CSharedFile: a memory file whose block is global memory, so that it can be handed on as an
// HGLOBAL (clipboard, drag and drop, pictures in memory).
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/MemFile.h"

class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Hands the block over (the caller frees it with GlobalFree) and leaves the file empty. The
    // block may be larger than what was written.
    HGLOBAL Detach();
    // Works over hGlobalMemory, whose whole size is the file; the file then owns the block until
    // Detach. With bAllowGrow writing past its end enlarges it.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    UINT m_nStepBytes;
};
