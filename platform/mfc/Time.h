// CTime (a moment, whole seconds since 1970 UTC, read in local time) and CTimeSpan.
// Format follows strftime in the "C" locale, whatever locale the process has set.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <ctime>

// A signed 64-bit count of seconds underlies two small value types, one for a moment and one for a
// length of time. Subtracting two moments gives a span, and adding a span to a moment or taking it
// away gives a moment. Arithmetic and comparisons work on the raw counts and know nothing of time
// zones: adding one day adds 86400 seconds, so the local hour can shift across a summer-time
// change. Calendar fields are worked out when asked for.
typedef int64_t __time64_t;

class CTimeSpan
{
public:
    CTimeSpan() = default;
    CTimeSpan(__time64_t time) : m_timeSpan(time) {}
    // The parts are summed without a range check, so they carry: 25 hours alone make 90000
    // seconds, which read back as 1 day and 1 hour. The days are widened to 64 bits before
    // multiplying, which keeps large values from overflowing a 32-bit LONG.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(((__time64_t)lDays * 24 * 3600) + nHours * 3600LL + nMins * 60LL + nSecs)
    {}

    // Division truncates toward zero, so a negative span has negative parts: -90000 seconds give
    // -1 day and -1 hour.
    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    // GetHours, GetMinutes and GetSeconds subtract the next larger unit from a total. For 93784
    // seconds: 26 - 1 * 24 = 2 hours, 1563 - 26 * 60 = 3 minutes, 93784 - 1563 * 60 = 4 seconds.
    LONG GetHours() const { return (LONG)(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetMinutes() const { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONG GetSeconds() const { return (LONG)(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(m_timeSpan + s.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(m_timeSpan - s.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan s)
    {
        m_timeSpan += s.m_timeSpan;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan s)
    {
        m_timeSpan -= s.m_timeSpan;
        return *this;
    }
    bool operator==(CTimeSpan s) const { return m_timeSpan == s.m_timeSpan; }
    bool operator!=(CTimeSpan s) const { return m_timeSpan != s.m_timeSpan; }
    bool operator<(CTimeSpan s) const { return m_timeSpan < s.m_timeSpan; }
    bool operator>(CTimeSpan s) const { return m_timeSpan > s.m_timeSpan; }
    bool operator<=(CTimeSpan s) const { return m_timeSpan <= s.m_timeSpan; }
    bool operator>=(CTimeSpan s) const { return m_timeSpan >= s.m_timeSpan; }

    // %D days, %H hours (0-23), %M minutes, %S seconds, %% a percent sign.
    CString Format(const char* pFormat) const;

private:
    __time64_t m_timeSpan = 0;
};

class CTime
{
public:
    static CTime GetCurrentTime();
    static BOOL IsValidFILETIME(const FILETIME& ft);

    CTime() = default;
    CTime(__time64_t time) : m_time(time) {}
    // Local time; nDST < 0 lets the C library decide whether summer time applies.
    // Throws CInvalidArgException for fields out of range.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1);

    __time64_t GetTime() const { return m_time; }
    // Fills the caller's buffer and returns it, or returns null when ptm is null or the conversion
    // fails.
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    // On false, st is left untouched.
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // Each field getter makes its own conversion and throws if that fails; to read several fields
    // of one moment, a single GetLocalTm call does the work once.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    CString Format(const char* pszFormat) const;
    CString FormatGmt(const char* pszFormat) const;
    CString Format(UINT nFormatID) const;
    CString FormatGmt(UINT nFormatID) const;

    // Both classes convert implicitly from a count, so a bare number after the minus sign is
    // ambiguous; wrap it in CTimeSpan or CTime.
    CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan s)
    {
        m_time += s.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan s)
    {
        m_time -= s.GetTimeSpan();
        return *this;
    }
    bool operator==(CTime t) const { return m_time == t.m_time; }
    bool operator!=(CTime t) const { return m_time != t.m_time; }
    bool operator<(CTime t) const { return m_time < t.m_time; }
    bool operator>(CTime t) const { return m_time > t.m_time; }
    bool operator<=(CTime t) const { return m_time <= t.m_time; }
    bool operator>=(CTime t) const { return m_time >= t.m_time; }

private:
    __time64_t m_time = 0;
};

// strftime in the "C" locale into a CString; used by the time classes.
CString FormatTm(const char* pszFormat, const struct tm& tm);
