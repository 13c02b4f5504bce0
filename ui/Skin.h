// One installed skin: a zip archive in the skin folder, named after its file.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/String.h"
#include "platform/zip/ZipArchive.h"

class CSkin
{
public:
    CSkin(LPCTSTR lpszPath, LPCTSTR lpszName);
    ~CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;

    // (Re)opens the archive read-only.
    bool Open();
    void Close();
    bool IsOpen() const { return !m_archive.IsClosed(); }
    CZipArchive& GetArchive() { return m_archive; }

    // A movable global block with the entry's bytes (name compared without case) and their count
    // in dwSize; the caller frees it. Null when the entry is missing or cannot be read. A closed
    // archive is opened first, read-only.
    HGLOBAL GetFile(LPCTSTR lpszEntry, DWORD& dwSize);

    CString GetPath() const { return m_strPath; }
    CString GetName() const { return m_strName; }

private:
    CString m_strPath;
    CString m_strName;
    CZipArchive m_archive;
};
