// Numbered records in the scratch file, into which objects swap bulky data. One manager exists
// for the run; g_pScratchFileManager names it. Handles run from 1 to 4999, 0 means none.
#pragma once

#include "core/ScratchFileStore.h"
#include "core/ScratchMemoryStore.h"
#include "core/ScratchStore.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <memory>
#include <vector>

#define SCRATCH_HANDLE_COUNT 5000

#define SCRATCH_ERROR_NONE 0
#define SCRATCH_ERROR_NO_FREE_HANDLE 1
#define SCRATCH_ERROR_INVALID_HANDLE 2

struct ScratchHandleEntry
{
    ScratchKey key = 0;
    CScratchStore* pStore = nullptr;
};

class CScratchFileManager : public CObject
{
    DECLARE_DYNAMIC(CScratchFileManager)
public:
    CScratchFileManager();
    // Closes the stores, which deletes the scratch file.
    ~CScratchFileManager() override;
    CScratchFileManager(const CScratchFileManager&) = delete;
    CScratchFileManager& operator=(const CScratchFileManager&) = delete;

    // Makes a new scratch file and an empty handle table; its path is kept in the profile
    // ("Settings\ScratchFiles", "File0").
    BOOL Init();
    // A new handle, or 0 when none is free or there is no store of the kind.
    DWORD Allocate(DWORD nSize, BOOL bMemory = FALSE);
    // Both give false, touching neither buffer nor file, when the bytes do not fit in the record.
    BOOL Write(DWORD hRecord, const void* pBuffer, DWORD nCount, DWORD nOffset);
    BOOL Read(DWORD hRecord, void* pBuffer, DWORD nCount, DWORD nOffset);
    DWORD GetRecordSize(DWORD hRecord);
    void Free(DWORD hRecord);
    DWORD GetLastError() const { return m_nLastError; }

    int GetFileStoreCount() const { return (int)m_fileStores.size(); }
    CScratchFileStore* GetFileStore(int nIndex) const;

protected:
    BOOL IsValidHandle(DWORD hRecord) const;
    DWORD FindFreeHandle();
    CScratchStore* GetStore(BOOL bMemory) const;
    void LoadFileNames();
    void OpenStores();
    void CloseStoreFiles();
    void SaveFileNames();
    void CloseStores();

private:
    std::vector<ScratchHandleEntry> m_handles; // empty until Init; entry 0 is never handed out
    std::vector<std::unique_ptr<CScratchMemoryStore>> m_memoryStores;
    std::vector<std::unique_ptr<CScratchFileStore>> m_fileStores;
    DWORD m_nLastError = SCRATCH_ERROR_NONE;
    CString m_strSection = "Settings\\ScratchFiles";
};

extern CScratchFileManager* g_pScratchFileManager;
