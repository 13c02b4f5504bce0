/*
 * Turns calendar fields into a DATE and back, and does arithmetic, formatting and archiving on it.
 * Before day 0 a DATE does not grow evenly with time, so sums, differences and field reading go
 * through linear(), a continuous day count, and sums come back through fromLinear(). SetDateTime
 * and checkRange decide the status. The field getters, GetAsSystemTime and Format all rely on
 * fields(), which refuses a value that is not valid.
 */
#include "platform/mfc/OleDateTime.h"
#include "platform/base/CivilDate.h"
#include "platform/base/TimeApi.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Time.h"

#include <cmath>
#include <ctime>

namespace {

// This is -25569, so subtracting it turns a day number since 1970 into a DATE: 1 January 1970 is
// 25569.
const long long kDay0 = DaysFromCivil(1899, 12, 30); // DATE 0 as a day number since 1970
constexpr double kMinDate = -657434.0;               // 1 January 100
constexpr double kMaxDate = 2958466.0;               // 1 January 10000 (excluded)

} // namespace

COleDateTime COleDateTime::GetCurrentTime()
{
    time_t now = ::time(nullptr);
    struct tm tm;
    // localtime_r fills the caller's tm instead of shared static storage, so concurrent calls do
    // not disturb each other.
    localtime_r(&now, &tm);
    return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// Milliseconds are dropped. If either conversion fails, the value is invalid and its DATE stays
// 0.0.
COleDateTime::COleDateTime(const FILETIME& ft)
{
    FILETIME local;
    SYSTEMTIME st;
    if (FileTimeToLocalFileTime(&ft, &local) && FileTimeToSystemTime(&local, &st))
        SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    else
        m_status = invalid;
}

void COleDateTime::checkRange()
{
    m_status = (std::isfinite(m_dt) && m_dt >= kMinDate && m_dt < kMaxDate) ? valid : invalid;
}

int COleDateTime::SetDateTime(int y, int mo, int d, int h, int mi, int s)
{
    // The month is tested before DaysInMonth is called, so that function sees only months 1 to 12.
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    double day = (double)(DaysFromCivil(y, mo, d) - kDay0);
    double frac = (h * 3600 + mi * 60 + s) / 86400.0;
    // The fraction is added away from zero: 28 December 1899, 18:00 has day -2 and fraction 0.75,
    // giving -2.75 and not -1.25.
    m_dt = day >= 0 ? day + frac : day - frac;
    m_status = valid;
    return 0;
}

// Converts to days that run evenly through day 0. For -2.75, d is -2 and the result is -2 + 0.75 =
// -1.25. Both -0.5 and 0.5 mean noon of day 0 and give 0.5.
double COleDateTime::linear() const
{
    if (m_dt >= 0) return m_dt;
    double d = std::ceil(m_dt);
    return d - (m_dt - d);
}

// Inverse of linear(). For -1.25, d is -2 and frac is 0.75, giving -2.75. A whole day is returned
// unchanged.
DATE COleDateTime::fromLinear(double v)
{
    if (v >= 0) return v;
    double d = std::floor(v);
    double frac = v - d;
    return frac == 0 ? d : d - frac;
}

bool COleDateTime::fields(Fields& f) const
{
    if (m_status != valid) return false;
    // Rounded to the nearest second.
    long long seconds = (long long)std::floor(linear() * 86400.0 + 0.5);
    // Division must round down here, as C++ rounds toward zero. For linear -1.25, seconds is
    // -108000; day becomes -2 and secondOfDay 64800, which is 18:00. Plain division would give day
    // -1 and a negative time of day.
    long long day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    long long secondOfDay = seconds - day * 86400;
    long long y;
    int m, d;
    CivilFromDays(day + kDay0, y, m, d);
    f.year = (int)y;
    f.month = m;
    f.day = d;
    f.hour = (int)(secondOfDay / 3600);
    f.minute = (int)(secondOfDay / 60 % 60);
    f.second = (int)(secondOfDay % 60);
    f.dayOfWeek = WeekdayFromDays(day + kDay0) + 1;
    f.dayOfYear = (int)(day + kDay0 - DaysFromCivil(y, 1, 1)) + 1;
    return true;
}

// Each generated getter converts the whole value again; GetAsSystemTime delivers the fields, apart
// from the day of the year, in one conversion.
#define OLE_FIELD(name, member)                                                                                        \
    int COleDateTime::name() const                                                                                     \
    {                                                                                                                  \
        Fields f;                                                                                                      \
        return fields(f) ? f.member : AFX_OLE_DATETIME_ERROR;                                                          \
    }
OLE_FIELD(GetYear, year)
OLE_FIELD(GetMonth, month)
OLE_FIELD(GetDay, day)
OLE_FIELD(GetHour, hour)
OLE_FIELD(GetMinute, minute)
OLE_FIELD(GetSecond, second)
OLE_FIELD(GetDayOfWeek, dayOfWeek)
OLE_FIELD(GetDayOfYear, dayOfYear)
#undef OLE_FIELD

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    Fields f;
    if (!fields(f)) return false;
    // SYSTEMTIME counts weekdays from Sunday = 0, while Fields counts from 1. The milliseconds are
    // zero because fields() works in whole seconds.
    st = SYSTEMTIME{(WORD)f.year, (WORD)f.month,  (WORD)(f.dayOfWeek - 1), (WORD)f.day,
                    (WORD)f.hour, (WORD)f.minute, (WORD)f.second,          0};
    return true;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        r.m_status = invalid;
        return r;
    }
    // Adding to the DATE directly would go wrong before day 0. For -1.25 (06:00) plus 0.5, the
    // linear sum is -0.75 + 0.5 = -0.25, which becomes -1.75, 18:00 of the same day.
    r.m_dt = fromLinear(linear() + span.m_span);
    r.checkRange();
    return r;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan r(linear() - date.linear());
    if (m_status != valid || date.m_status != valid) r.SetStatus(COleDateTimeSpan::invalid);
    return r;
}

CString COleDateTime::Format(const char* fmt) const
{
    Fields f;
    if (!fmt || !fields(f)) return CString();
    struct tm tm
    {};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_wday = f.dayOfWeek - 1;
    tm.tm_yday = f.dayOfYear - 1;
    // A negative value means it is not known whether daylight saving time applies.
    tm.tm_isdst = -1;
    return FormatTm(fmt, tm);
}

CString COleDateTime::Format(UINT nFormatID) const
{
    const char* fmt = AfxFindString(nFormatID);
    return fmt ? Format(fmt) : CString();
}

CArchive& operator<<(CArchive& ar, const COleDateTime& date)
{
    ar << int(date.m_status);
    return ar << date.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& date)
{
    int status = 0;
    double dt = 0.0;
    ar >> status >> dt;
    // A value outside the calendar's range loads as invalid, like one that says so.
    const COleDateTime checked(std::isfinite(dt) ? dt : 0.0);
    date.m_dt = checked.m_dt;
    // Null is kept only together with a DATE in range; error and unknown status numbers become
    // invalid. A stored 3000000 marked valid also loads as invalid, though the number itself is
    // kept.
    date.m_status = status == COleDateTime::null && checked.m_status == COleDateTime::valid ? COleDateTime::null
                    : status == COleDateTime::valid                                         ? checked.m_status
                                                                                            : COleDateTime::invalid;
    return ar;
}
