// The records in one scratch file: "~ov<hex>.tmp" in the user's run-time folder ($XDG_RUNTIME_DIR,
// else the temporary folder), private to the user, locked while this run uses it and deleted
// when the store is closed.
#pragma once

#include "core/ScratchStore.h"
#include "platform/mfc/String.h"

#include <sys/types.h>

#define SCRATCH_FILE_HEADER "ov_scratch_file_ver1.0"
#define SCRATCH_FILE_HEADER_SIZE 23

class CScratchFileStore : public CScratchStore
{
    DECLARE_DYNAMIC(CScratchFileStore)
public:
    CScratchFileStore() = default;
    ~CScratchFileStore() override;

    BOOL Read(ScratchKey key, void* pBuffer, DWORD nCount, DWORD nOffset) override;
    BOOL Write(ScratchKey key, const void* pBuffer, DWORD nCount, DWORD nOffset) override;
    // Closes the file and deletes it.
    void Close() override;
    void CloseFile() override;
    // Makes a new scratch file. A file named by the path the store holds (left by a run that did
    // not end normally) is deleted first when it is a scratch file of this user in the scratch
    // folder that no running program holds. Gives true in any case; without a file every
    // Read and Write fails.
    BOOL Create() override;
    ScratchKey Allocate(DWORD nSize) override;
    void Free(ScratchKey key) override;

    const CString& GetPath() const { return m_strPath; }
    void SetPath(const CString& strPath) { m_strPath = strPath; }
    uint64_t GetEndOffset() const { return m_nEnd; }

    static CString GetScratchFolder();

private:
    void RemoveStaleFile();

    int m_fd = -1;
    CString m_strPath;
    uint64_t m_nEnd = 0; // first byte after the highest block ever handed out
    dev_t m_dev = 0;     // identity of our file, so that only it is deleted by path
    ino_t m_ino = 0;
};
