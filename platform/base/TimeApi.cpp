/*
 * Converts between FILETIME ticks, Unix seconds and calendar fields, and reads the system clock in
 * each of these forms. FILETIME values are joined into one 64-bit tick count for arithmetic and
 * split again afterwards. The clock readers fill their fields through the C library, while the
 * calendar conversions use the day arithmetic of CivilDate.h and so do not depend on the time
 * zone. Only GetLocalTime and the two local FILETIME conversions consult the zone. The functions
 * keep no state of their own between calls.
 */
#include "platform/base/TimeApi.h"
#include "platform/base/CivilDate.h"

#include <ctime>

namespace {

constexpr LONGLONG kEpochDifference = 11644473600LL; // seconds from 1601 to 1970
constexpr LONGLONG kTicksPerSecond = 10000000LL;

ULONGLONG ticksOf(const FILETIME& ft) { return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime; }

FILETIME fileTimeOf(ULONGLONG ticks) { return FILETIME{(DWORD)ticks, (DWORD)(ticks >> 32)}; }

// struct tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024 and
// 1.
void fillSystemTime(const struct tm& tm, long nanoseconds, LPSYSTEMTIME st)
{
    st->wYear = (WORD)(tm.tm_year + 1900);
    st->wMonth = (WORD)(tm.tm_mon + 1);
    st->wDayOfWeek = (WORD)tm.tm_wday;
    st->wDay = (WORD)tm.tm_mday;
    st->wHour = (WORD)tm.tm_hour;
    st->wMinute = (WORD)tm.tm_min;
    st->wSecond = (WORD)tm.tm_sec;
    st->wMilliseconds = (WORD)(nanoseconds / 1000000);
}

// Offset of local time from UTC at the given instant, in seconds.
long localOffset(time_t t)
{
    // tm_gmtoff is positive east of UTC, for example 3600 where local time is one hour ahead, and
    // includes daylight saving in force at t.
    struct tm tm;
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

} // namespace

LONGLONG FileTimeToUnixSeconds(const FILETIME& ft)
{
    // The division drops the fraction of a second. The quotient is made signed before the
    // subtraction, so instants before 1970 come out negative: a zero FILETIME gives -11644473600.
    return (LONGLONG)(ticksOf(ft) / kTicksPerSecond) - kEpochDifference;
}

FILETIME UnixSecondsToFileTime(LONGLONG seconds, LONG nanoseconds)
{
    return fileTimeOf((ULONGLONG)((seconds + kEpochDifference) * kTicksPerSecond + nanoseconds / 100));
}

void GetLocalTime(LPSYSTEMTIME st)
{
    if (!st) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm;
    localtime_r(&ts.tv_sec, &tm);
    fillSystemTime(tm, ts.tv_nsec, st);
}

void GetSystemTime(LPSYSTEMTIME st)
{
    if (!st) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm;
    gmtime_r(&ts.tv_sec, &tm);
    fillSystemTime(tm, ts.tv_nsec, st);
}

void GetSystemTimeAsFileTime(LPFILETIME ft)
{
    if (!ft) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    *ft = UnixSecondsToFileTime(ts.tv_sec, ts.tv_nsec);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft)
{
    if (!st || !ft) return FALSE;
    // The month is checked before DaysInMonth is called with it, so that call sees only 1 to 12. A
    // leap second, 60, is refused.
    if (st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
        st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
        st->wMilliseconds > 999)
        return FALSE;
    LONGLONG days = DaysFromCivil(st->wYear, st->wMonth, st->wDay);
    LONGLONG seconds = days * 86400 + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
    *ft = UnixSecondsToFileTime(seconds, (LONG)st->wMilliseconds * 1000000);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st)
{
    if (!ft || !st) return FALSE;
    ULONGLONG ticks = ticksOf(*ft);
    // Tick counts with the top bit set are refused rather than turned into a date.
    if (ticks > 0x7FFFFFFFFFFFFFFFULL) return FALSE;
    LONGLONG totalSeconds = (LONGLONG)(ticks / kTicksPerSecond);
    // The epoch difference is exactly 134774 days, so it can be taken off in whole days. Splitting
    // the count from 1601 first keeps secondOfDay between 0 and 86399 even for dates before 1970.
    LONGLONG days = totalSeconds / 86400 - kEpochDifference / 86400;
    LONGLONG secondOfDay = totalSeconds % 86400;
    long long y;
    int m, d;
    CivilFromDays(days, y, m, d);
    st->wYear = (WORD)y;
    st->wMonth = (WORD)m;
    st->wDay = (WORD)d;
    st->wDayOfWeek = (WORD)WeekdayFromDays(days);
    st->wHour = (WORD)(secondOfDay / 3600);
    st->wMinute = (WORD)(secondOfDay / 60 % 60);
    st->wSecond = (WORD)(secondOfDay % 60);
    st->wMilliseconds = (WORD)(ticks % kTicksPerSecond / 10000);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local)
{
    if (!ft || !local) return FALSE;
    // The offset is negative west of UTC. Its unsigned form wraps modulo 2^64, so the addition
    // below still subtracts.
    LONGLONG offset = localOffset((time_t)FileTimeToUnixSeconds(*ft));
    *local = fileTimeOf(ticksOf(*ft) + (ULONGLONG)(offset * kTicksPerSecond));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME ft)
{
    if (!local || !ft) return FALSE;
    // The offset is that of the instant the local reading names, found from a first guess.
    time_t guess = (time_t)FileTimeToUnixSeconds(*local);
    // The second lookup matters near a clock change. If clocks go from UTC+1 to UTC+2 at 01:00
    // UTC, the local reading 01:30 taken as UTC finds two hours; looking again at 23:30 UTC finds
    // the right one hour.
    LONGLONG offset = localOffset(guess - localOffset(guess));
    *ft = fileTimeOf(ticksOf(*local) - (ULONGLONG)(offset * kTicksPerSecond));
    return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    // Both pointers must be valid, since unlike the conversions this does not test for null.
    ULONGLONG x = ticksOf(*a), y = ticksOf(*b);
    return x < y ? -1 : x > y ? 1 : 0;
}
