/*
 * Tells directory entries by their trailing slash or backslash and converts between time_t and the
 * packed DOS date and time words, both read as local time.
 */
#include "platform/zip/ZipFileHeader.h"

bool CZipFileHeader::IsDirectory() const
{
    int n = m_strFileName.GetLength();
    return n > 0 && (m_strFileName[n - 1] == '/' || m_strFileName[n - 1] == '\\');
}

time_t CZipFileHeader::GetTime() const
{
    struct tm t = {};
    // Date 0x5A21 gives 45 + 80 = 125, month 1 - 1 = 0 and day 1: 1 January 2025.
    t.tm_year = ((m_uModDate >> 9) & 0x7F) + 80;
    t.tm_mon = ((m_uModDate >> 5) & 0x0F) - 1;
    t.tm_mday = m_uModDate & 0x1F;
    t.tm_hour = (m_uModTime >> 11) & 0x1F;
    t.tm_min = (m_uModTime >> 5) & 0x3F;
    t.tm_sec = (m_uModTime & 0x1F) * 2;
    t.tm_isdst = -1;
    return mktime(&t);
}

void CZipFileHeader::SetTime(const time_t& ttime)
{
    struct tm t = {};
    localtime_r(&ttime, &t);
    if (t.tm_year < 80) { // DOS dates start in 1980
        t = {};
        t.tm_year = 80;
        t.tm_mday = 1;
    } else if (t.tm_year > 80 + 127) {
        t.tm_year = 80 + 127;
    }
    m_uModDate = (WORD)(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    // Seconds are kept in steps of two, so 59 is stored as 29 and reads back as 58.
    m_uModTime = (WORD)((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}
