// CFileFind: the class library's file search. FindFile lists the matches of a pattern ("*" and "?",
// without regard to case); each FindNextFile steps to the next one and answers FALSE when the
// one it stepped to is the last.
#pragma once

#include "platform/base/FileApi.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <string>
#include <vector>

class CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override = default;

    // A null pattern searches "*.*" in the current folder.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;  // "name.ext"
    CString GetFileTitle() const; // "name"
    CString GetFilePath() const;  // root + name
    CString GetRoot() const;      // the full folder, ending in "/"
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
    BOOL GetCreationTime(FILETIME* pTimeStamp) const;

    BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }

private:
    const WIN32_FIND_DATA* current() const;

    std::vector<WIN32_FIND_DATA> m_found;
    size_t m_next = 0; // one past the current entry; 0 before the first FindNextFile
    std::string m_root;
};
