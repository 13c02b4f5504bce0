// COleDateTime and COleDateTimeSpan: the class library's date-time value, a DATE (days since
// 30 December 1899, the fraction the time of day; before that day the fraction still counts
// forward from midnight, so -1.25 is 29 December 1899, 06:00) with a status.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#define AFX_OLE_DATETIME_ERROR (-1)

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    {
        m_span = lDays + ((double)nHours) / 24 + ((double)nMins) / (24 * 60) + ((double)nSecs) / (24 * 60 * 60);
        m_status = valid;
    }

    // Whole units, the span first rounded by half a second away from zero, then truncated.
    double GetTotalDays() const { return (double)(LONGLONG)rounded(); }
    double GetTotalHours() const { return (double)(LONGLONG)(rounded() * 24); }
    double GetTotalMinutes() const { return (double)(LONGLONG)(rounded() * 24 * 60); }
    double GetTotalSeconds() const { return (double)(LONGLONG)(rounded() * 24 * 60 * 60); }
    LONG GetDays() const { return (LONG)GetTotalDays(); }
    LONG GetHours() const { return (LONG)((LONGLONG)GetTotalHours() % 24); }
    LONG GetMinutes() const { return (LONG)((LONGLONG)GetTotalMinutes() % 60); }
    LONG GetSeconds() const { return (LONG)((LONGLONG)GetTotalSeconds() % 60); }
    operator double() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& s) const { return combine(m_span + s.m_span, s); }
    COleDateTimeSpan operator-(const COleDateTimeSpan& s) const { return combine(m_span - s.m_span, s); }
    COleDateTimeSpan operator-() const
    {
        COleDateTimeSpan r(*this);
        r.m_span = -m_span;
        return r;
    }
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& s) { return *this = *this + s; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& s) { return *this = *this - s; }
    bool operator==(const COleDateTimeSpan& s) const { return m_status == s.m_status && m_span == s.m_span; }
    bool operator!=(const COleDateTimeSpan& s) const { return !(*this == s); }
    bool operator<(const COleDateTimeSpan& s) const { return m_span < s.m_span; }
    bool operator>(const COleDateTimeSpan& s) const { return m_span > s.m_span; }
    bool operator<=(const COleDateTimeSpan& s) const { return m_span <= s.m_span; }
    bool operator>=(const COleDateTimeSpan& s) const { return m_span >= s.m_span; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

private:
    double rounded() const { return m_span + (m_span < 0 ? -1.0 / 172800 : 1.0 / 172800); }
    COleDateTimeSpan combine(double v, const COleDateTimeSpan& other) const
    {
        COleDateTimeSpan r(v);
        if (m_status != valid || other.m_status != valid) r.m_status = invalid;
        return r;
    }
};

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // Now, in local time.
    static COleDateTime GetCurrentTime();

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) { checkRange(); }
    // Fields out of range (year outside 100..9999, 30 February, hour 24 ...) give an invalid value.
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(const FILETIME& ft); // UTC, taken into local time

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    // 0 when the value is valid afterwards, 1 when not.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // AFX_OLE_DATETIME_ERROR (-1) unless the value is valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const; // 1 = 1 January

    operator DATE() const { return m_dt; }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const { return *this + (-span); }
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    bool operator==(const COleDateTime& d) const { return m_status == d.m_status && m_dt == d.m_dt; }
    bool operator!=(const COleDateTime& d) const { return !(*this == d); }
    bool operator<(const COleDateTime& d) const { return linear() < d.linear(); }
    bool operator>(const COleDateTime& d) const { return linear() > d.linear(); }
    bool operator<=(const COleDateTime& d) const { return linear() <= d.linear(); }
    bool operator>=(const COleDateTime& d) const { return linear() >= d.linear(); }

    // strftime rules in the "C" locale; empty unless the value is valid.
    CString Format(const char* pFormat) const;
    CString Format(UINT nFormatID) const;

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    struct Fields
    {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool fields(Fields& f) const;
    double linear() const;
    static DATE fromLinear(double value);
    void checkRange();
};

class CArchive;
// The archive form of a date-time value: the status as a 32-bit integer, then the DATE. A status
// other than valid or null, or a DATE outside the calendar's range, loads as invalid.
CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& date);
