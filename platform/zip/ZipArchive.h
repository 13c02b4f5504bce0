// A zip archive on disk: read its entries, add, replace and remove entries.
//
// Errors are thrown as CZipException*. Changes are collected while the archive is open and
// written by Close() to a new file in the archive's folder, which then replaces the old one, so
// a failed or abandoned write leaves the old archive as it was. An archive that is destroyed
// while open is closed without writing its changes.
//
// Entry indices run from 0 to GetCount() - 1 in archive order; removing an entry moves the ones
// after it down by one. Entry names are used as the caller gives them.
#pragma once

#include "platform/zip/ZipException.h"
#include "platform/zip/ZipFileHeader.h"
#include "platform/zip/ZipMemFile.h"
#include "platform/zip/ZipTypes.h"

#include <memory>

class CZipArchive
{
public:
    enum OpenMode { zipOpen, zipOpenReadOnly, zipCreate };
    enum CloseMode { afNoException, afAfterException, afWriteDir };
    // Name comparison of FindFile; the default ignores case, as file names do on the system the
    // archives come from.
    enum CaseSensitivity { ffDefault, ffCaseSens, ffNoCaseSens };

    // Largest entry that is extracted into memory.
    static constexpr ZIP_SIZE_TYPE MaxMemoryExtract = 512ull << 20;

    CZipArchive();
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // zipOpen opens an existing archive for change, zipOpenReadOnly for reading only, zipCreate
    // starts a new, empty archive that replaces any file of that name when it is closed.
    // False when this object already holds an open archive; throws on every other failure.
    bool Open(LPCTSTR szPathName, int iMode = zipOpen);
    // afNoException writes the changes (throws when that fails; the archive is closed either way),
    // afAfterException drops them.
    void Close(int iAfterException = afNoException, bool bUpdateTimeStamp = false);
    // With bArchive false: whether no entry is open for reading.
    bool IsClosed(bool bArchive = true) const;
    bool IsReadOnly() const;
    CZipString GetArchivePath() const;

    ZIP_INDEX_TYPE GetCount() const;
    // The first entry with that name, or ZIP_FILE_INDEX_NOT_FOUND. With bFileNameOnly the name is
    // compared with the part of each entry name after its last slash.
    ZIP_INDEX_TYPE FindFile(LPCTSTR lpszFileName, int iCaseSensitive = ffDefault, bool bFileNameOnly = false) const;
    // False for an index outside the archive.
    bool GetFileInfo(CZipFileHeader& fhInfo, ZIP_INDEX_TYPE uIndex) const;

    // Reading an entry piece by piece. ReadFile gives 0 at the entry's end; CloseFile gives 1 when
    // the whole entry was read and checked, -1 when it was closed early, 0 when none was open.
    bool OpenFile(ZIP_INDEX_TYPE uIndex);
    DWORD ReadFile(void* pBuf, DWORD uSize);
    int CloseFile(bool bAfterException = false);

    // Appends the entry's bytes at the memory file's position (at most MaxMemoryExtract bytes).
    bool ExtractFile(ZIP_INDEX_TYPE uIndex, CZipMemFile& mf, bool bRewind = true, DWORD nBufSize = 65536);
    // Writes the entry into the folder lpszPath: under its stored path with bFullPath, else under
    // its file name alone, or under lpszNewName when given. Names that would leave the folder are
    // refused.
    bool ExtractFile(ZIP_INDEX_TYPE uIndex, LPCTSTR lpszPath, bool bFullPath = true, LPCTSTR lpszNewName = nullptr,
                     DWORD nBufSize = 65536);

    // Adds an entry; an entry of exactly the same name is replaced in its place. Compression level
    // -1 is the default, 0 stores, 1 to 9 deflate. False in read-only mode.
    bool AddNewFile(CZipMemFile& mf, LPCTSTR lpszFileNameInZip, int iComprLevel = -1);
    // From a file on disk, read at once; named by its path without the leading slash (bFullPath)
    // or by its file name.
    bool AddNewFile(LPCTSTR lpszFilePath, int iComprLevel = -1, bool bFullPath = true);
    bool AddNewFile(LPCTSTR lpszFilePath, LPCTSTR lpszFileNameInZip, int iComprLevel = -1);

    bool DeleteFile(ZIP_INDEX_TYPE uIndex);
    bool DeleteFiles(const CZipIndexesArray& aIndexes);
    // Removes the entry found by FindFile (default comparison) for each name; names not present
    // are ignored.
    bool DeleteFiles(const CZipStringArray& aNames);

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};
