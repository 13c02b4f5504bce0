/*
 * Converts between second counts, calendar fields and text. A CTime stores nothing but its count,
 * so the field getters and formatters work out the calendar form anew at each call through
 * localtime_r or gmtime_r. Text for a moment ends in FormatTm, which runs strftime_l under one
 * shared locale object, while a span expands its own few letters. A failed conversion throws in
 * the getters and formatters but comes back as null or false from GetLocalTm, GetGmtTm and
 * GetAsSystemTime.
 */
#include "platform/mfc/Time.h"
#include "platform/base/TimeApi.h"
#include "platform/mfc/Exception.h"

#include <clocale>
#include <locale.h>
#include <vector>

namespace {

// The static is created on the first call, once even when threads race, and then shared by later
// calls; it is never freed.
locale_t cLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return loc;
}

struct tm localTm(__time64_t t)
{
    time_t tt = (time_t)t;
    struct tm tm
    {};
    if (!localtime_r(&tt, &tm)) AfxThrowInvalidArgException();
    return tm;
}

} // namespace

CString FormatTm(const char* fmt, const struct tm& tm)
{
    if (!fmt || !*fmt) return CString();
    std::vector<char> buf(256);
    for (;;) {
        // The count excludes the terminator. The buffer grows 256, 1024, 4096, 16384, 65536, so a
        // format with an empty result makes five tries before the loop gives up.
        size_t n = strftime_l(buf.data(), buf.size(), fmt, &tm, cLocale());
        if (n > 0) return CString(buf.data(), (int)n);
        // 0 means either an empty result or a buffer too small; a large buffer settles it.
        if (buf.size() >= 65536) return CString();
        buf.resize(buf.size() * 4);
    }
}

CString CTimeSpan::Format(const char* fmt) const
{
    CString out;
    if (!fmt) return out;
    CString part;
    for (const char* p = fmt; *p; ++p) {
        // A percent sign at the very end is copied as it stands; without the p[1] test the ++p
        // below would land on the terminator and the loop would run past it.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        // A span of 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds, so "%D %H:%M:%S"
        // gives "1 02:03:04".
        switch (*++p) {
        case 'D': part.Format("%lld", (long long)GetDays()); break;
        case 'H': part.Format("%02ld", (long)GetHours()); break;
        case 'M': part.Format("%02ld", (long)GetMinutes()); break;
        case 'S': part.Format("%02ld", (long)GetSeconds()); break;
        case '%': part = "%"; break;
        // An unknown letter keeps its percent sign.
        default: part = CString('%') + *p; break;
        }
        out += part;
    }
    return out;
}

CTime CTime::GetCurrentTime() { return CTime((__time64_t)::time(nullptr)); }

BOOL CTime::IsValidFILETIME(const FILETIME& ft)
{
    SYSTEMTIME st;
    return FileTimeToSystemTime(&ft, &st);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // The day is checked against 31 whatever the month; mktime carries 31 April over to 1 May.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMin < 0 ||
        nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    struct tm tm
    {};
    // struct tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    m_time = mktime(&tm);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{}

// A FILETIME is in UTC, so the summer-time argument has no bearing and stays unnamed.
CTime::CTime(const FILETIME& ft, int)
{
    if (!IsValidFILETIME(ft)) AfxThrowInvalidArgException();
    m_time = FileTimeToUnixSeconds(ft);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (!ptm) return nullptr;
    time_t t = (time_t)m_time;
    return localtime_r(&t, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (!ptm) return nullptr;
    time_t t = (time_t)m_time;
    return gmtime_r(&t, ptm);
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm tm;
    if (!GetLocalTm(&tm)) return false;
    st.wYear = (WORD)(tm.tm_year + 1900);
    st.wMonth = (WORD)(tm.tm_mon + 1);
    // SYSTEMTIME counts Sunday as 0, as tm_wday does, so no 1 is added here, unlike in
    // GetDayOfWeek.
    st.wDayOfWeek = (WORD)tm.tm_wday;
    st.wDay = (WORD)tm.tm_mday;
    st.wHour = (WORD)tm.tm_hour;
    st.wMinute = (WORD)tm.tm_min;
    st.wSecond = (WORD)tm.tm_sec;
    st.wMilliseconds = 0;
    return true;
}

int CTime::GetYear() const { return localTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return localTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return localTm(m_time).tm_mday; }
int CTime::GetHour() const { return localTm(m_time).tm_hour; }
int CTime::GetMinute() const { return localTm(m_time).tm_min; }
int CTime::GetSecond() const { return localTm(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return localTm(m_time).tm_wday + 1; }

CString CTime::Format(const char* fmt) const { return FormatTm(fmt, localTm(m_time)); }

CString CTime::FormatGmt(const char* fmt) const
{
    struct tm tm
    {};
    if (!GetGmtTm(&tm)) AfxThrowInvalidArgException();
    return FormatTm(fmt, tm);
}

CString CTime::Format(UINT nFormatID) const
{
    const char* fmt = AfxFindString(nFormatID);
    return fmt ? Format(fmt) : CString();
}

CString CTime::FormatGmt(UINT nFormatID) const
{
    const char* fmt = AfxFindString(nFormatID);
    return fmt ? FormatGmt(fmt) : CString();
}
