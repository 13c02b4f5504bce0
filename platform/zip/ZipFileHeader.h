// What the archive knows about one entry: name, sizes, checksum, method and time.
#pragma once

#include "platform/zip/ZipTypes.h"

#include <ctime>

class CZipFileHeader
{
public:
    CZipString GetFileName() const { return m_strFileName; }
    void SetFileName(LPCTSTR lpszFileName) { m_strFileName = lpszFileName; }
    // Entries whose name ends with a slash are folders.
    bool IsDirectory() const;

    // Modification time as local time, from the DOS date and time fields.
    time_t GetTime() const;
    void SetTime(const time_t& ttime);

    WORD m_uMethod = 0; // 0 stored, 8 deflated
    WORD m_uModTime = 0;
    WORD m_uModDate = 0;
    DWORD m_uCrc32 = 0;
    ZIP_SIZE_TYPE m_uComprSize = 0;
    ZIP_SIZE_TYPE m_uUncomprSize = 0;

private:
    CZipString m_strFileName;
};
