// The Win32 clock and time conversions. FILETIME counts 100-nanosecond steps since
// 1 January 1601 UTC; local time follows the process's time zone (TZ).
#pragma once

#include "platform/base/Win32Types.h"

void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpFileTime);
// FALSE for fields out of range (month 13, 30 February, hour 24 ...); wDayOfWeek is not read.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

// Helpers for the platform layer: seconds since 1970 UTC and back.
LONGLONG FileTimeToUnixSeconds(const FILETIME& ft);
FILETIME UnixSecondsToFileTime(LONGLONG seconds, LONG nanoseconds = 0);
