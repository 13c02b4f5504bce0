/*
 * Keeps the memory file's block in global memory by overriding the base class's allocation hooks.
 * The block's address and its HGLOBAL are used as the same value, which lets Detach hand out the
 * buffer by a mere cast.
 */
#include "platform/mfc/SharedFile.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_nStepBytes(nGrowBytes)
{}

// The base destructor would release the block with its own allocator.
CSharedFile::~CSharedFile() { Close(); }

BYTE* CSharedFile::Alloc(SIZE_T nBytes) { return (BYTE*)GlobalAlloc(m_nAllocFlags, nBytes); }

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    // GMEM_MOVEABLE permits the block to change its address when it cannot grow in place.
    return (BYTE*)GlobalReAlloc((HGLOBAL)lpMem, nBytes, GMEM_MOVEABLE);
}

void CSharedFile::Free(BYTE* lpMem) { GlobalFree((HGLOBAL)lpMem); }

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL h = (HGLOBAL)m_lpBuffer;
    m_lpBuffer = nullptr;
    // Cleared so that a later Close finds no block to free.
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    // Restores the growth step that SetHandle may have set to 0.
    m_nGrowBytes = m_nStepBytes;
    return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    Close();
    m_lpBuffer = (BYTE*)GlobalLock(hGlobalMemory);
    m_nBufferSize = m_nFileSize = m_lpBuffer ? GlobalSize(hGlobalMemory) : 0;
    if (m_lpBuffer) GlobalUnlock(hGlobalMemory);
    m_nPosition = 0;
    m_nGrowBytes = bAllowGrow ? m_nStepBytes : 0;
    m_bAutoDelete = TRUE;
}
