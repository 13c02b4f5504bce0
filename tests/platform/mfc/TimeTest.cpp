/*
 * Checks the CTime, SYSTEMTIME/FILETIME and COleDateTime code against fixed dates whose expected
 * numbers are written out in tables. Tests that touch local time run in a fixture that pins the
 * process's time zone before the test and puts the old one back afterwards, so an expected UTC
 * second holds on a machine in another zone. The COleDateTime tables need no zone, as they map
 * calendar fields straight to day numbers and back. Bad input is covered too: CTime throws, the
 * SYSTEMTIME conversion returns false, and COleDateTime turns invalid.
 */
#include "platform/base/TimeApi.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/Time.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// Central European time with summer time, without relying on an installed zone database.
class LocalTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be read before setenv below replaces it. The pointer may refer to the environment
        // itself, so the text is copied into m_oldTz rather than kept as a pointer.
        const char* old = std::getenv("TZ");
        m_hadTz = old != nullptr;
        if (old) m_oldTz = old;
        // In POSIX notation the sign is reversed: CET-1 means one hour ahead of UTC. Summer time
        // runs from the last Sunday in March, at the default 02:00, to the last Sunday in October
        // at 03:00 summer time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library caches the zone, so a changed TZ needs tzset to take effect reliably.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a TZ that was set to an empty text from one that was not set at all; the two are
    // restored differently.
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(LocalTime, CTimeFieldsFromLocalParts)
{
    struct
    {
        int y, mo, d, h, mi, s;
        // The expected UTC second. 18:00 on 15 March 2005 is 17:00 UTC, hence 1110906000; 03:30 on
        // 29 October 2023 is 02:30 UTC, as the clock has already gone back and this local time
        // occurs once.
        time_t utc;
        // Counts from 1 = Sunday to 7 = Saturday, unlike SYSTEMTIME and struct tm, which start at
        // 0 = Sunday.
        int dayOfWeek;
    } const cases[] = {
        {2005, 3, 15, 18, 0, 0, 1110906000, 3},  // winter: UTC+1, a Tuesday
        {2015, 7, 2, 12, 30, 15, 1435833015, 5}, // summer: UTC+2, a Thursday
        {2000, 1, 1, 0, 0, 0, 946681200, 7},     // a Saturday
        {2023, 10, 29, 3, 30, 0, 1698546600, 1}, // after the change back, a Sunday
    };
    for (const auto& c : cases) {
        CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetTime(), c.utc) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
    }

    // The exception is thrown as a pointer, in the MFC way, so the handler has to release it with
    // Delete.
    try {
        CTime bad(2005, 13, 1, 0, 0, 0);
        ADD_FAILURE() << "month 13 accepted";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST_F(LocalTime, CTimeFormatIsTheCLocaleWhateverTheProcessSets)
{
    // A null locale only queries. The returned text may be overwritten by the next setlocale call,
    // so it is copied before the locale is changed.
    const char* before = setlocale(LC_TIME, nullptr);
    std::string saved = before ? before : "C";
    setlocale(LC_TIME, "de_DE.UTF-8"); // may not exist; the result must not depend on it

    CTime t(2005, 3, 15, 18, 4, 9);
    EXPECT_EQ(t.Format("%A, %B %d, %Y, %H:%M:%S"), "Tuesday, March 15, 2005, 18:04:09");
    EXPECT_EQ(t.Format("%d.%m.%y"), "15.03.05");
    EXPECT_EQ(t.FormatGmt("%H:%M"), "17:04");
    EXPECT_EQ(t.Format(""), "");
    EXPECT_EQ(t.Format("%p"), "PM");
    setlocale(LC_TIME, saved.c_str());

    // From 15 March 18:04:09 to 16 March 20:05:10 is 1 day, 2 hours, 1 minute and 1 second: 86400
    // + 7200 + 60 + 1 = 93661. GetHours and its neighbours return the remainder within the next
    // larger unit, not totals.
    CTimeSpan span = CTime(2005, 3, 16, 20, 5, 10) - t;
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.GetSeconds(), 1);
    EXPECT_EQ(span.GetTotalSeconds(), 93661);
    EXPECT_EQ(span.Format("%D Tage %H:%M:%S %%"), "1 Tage 02:01:01 %");
    EXPECT_EQ((t + CTimeSpan(0, 0, 0, 60)).GetMinute(), 5);
    EXPECT_TRUE(t < t + CTimeSpan(1));
}

TEST_F(LocalTime, SystemTimeAndFileTime)
{
    // The third field is the day of the week, before the day of the month. It is 0 here although
    // the date is a Tuesday: the conversion takes no notice of it, and the way back computes 2.
    SYSTEMTIME st{2005, 3, 0, 15, 17, 4, 9, 250};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(FileTimeToUnixSeconds(ft), 1110906249);
    // A FILETIME counts steps of 100 ns, 10,000,000 to the second, so the remainder is the part
    // below a second: 250 ms are 2,500,000 steps. FileTimeToUnixSeconds drops this part.
    EXPECT_EQ(((ULONGLONG)ft.dwHighDateTime << 32 | ft.dwLowDateTime) % 10000000, 2500000u);

    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, 2005);
    EXPECT_EQ(back.wMonth, 3);
    EXPECT_EQ(back.wDay, 15);
    EXPECT_EQ(back.wDayOfWeek, 2); // Tuesday, 0 = Sunday
    EXPECT_EQ(back.wHour, 17);
    EXPECT_EQ(back.wMilliseconds, 250);

    FILETIME epoch{0, 0};
    ASSERT_TRUE(FileTimeToSystemTime(&epoch, &back));
    EXPECT_EQ(back.wYear, 1601);
    EXPECT_EQ(back.wDayOfWeek, 1); // 1 January 1601 was a Monday

    // 29 February in a common year, month 13, hour 24, and a year before 1601, where the FILETIME
    // count starts.
    for (SYSTEMTIME bad : {SYSTEMTIME{2005, 2, 0, 29, 0, 0, 0, 0}, SYSTEMTIME{2005, 13, 0, 1, 0, 0, 0, 0},
                           SYSTEMTIME{2005, 1, 0, 1, 24, 0, 0, 0}, SYSTEMTIME{1600, 1, 0, 1, 0, 0, 0, 0}})
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft)) << bad.wYear << "-" << bad.wMonth << "-" << bad.wDay;

    FILETIME local;
    // The loop above handed ft to the failing calls as their output, so it is filled again from
    // st.
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
    EXPECT_EQ(FileTimeToUnixSeconds(local) - FileTimeToUnixSeconds(ft), 3600);
    FILETIME utcAgain;
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utcAgain));
    EXPECT_EQ(CompareFileTime(&utcAgain, &ft), 0);

    CTime fromFile(ft);
    EXPECT_EQ(fromFile.GetHour(), 18); // read in local time
}

TEST(OleDateTime, FieldsAndDayNumbers)
{
    struct
    {
        int y, mo, d, h, mi, s;
        // Days since 30 December 1899, with the time of day as the fraction: 38426.75 is 18:00 on
        // 15 March 2005.
        double dt;
        int dayOfWeek, dayOfYear;
    } const cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {2005, 3, 15, 18, 0, 0, 38426.75, 3, 74},
        {2000, 1, 6, 0, 0, 0, 36531.0, 5, 6},
        {1899, 12, 29, 6, 0, 0, -1.25, 6, 363}, // before day 0 the fraction still counts forward
        {1800, 1, 1, 12, 0, 0, -36522.5, 4, 1},
        {2024, 2, 29, 23, 59, 59, 45351.0 + 86399.0 / 86400, 5, 60},
    };
    for (const auto& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_NEAR(t.m_dt, c.dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
        // The way back starts from the table's number, not from t, so an error in one direction
        // can't cancel one in the other.
        COleDateTime back(c.dt);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetMinute(), c.mi);
        EXPECT_EQ(back.GetSecond(), c.s);
        EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.GetDayOfYear(), c.dayOfYear);
    }
    // A reading a hair before midnight rounds to the next day.
    EXPECT_EQ(COleDateTime(38427.0 - 1e-7).GetDay(), 16);
}

TEST(OleDateTime, InvalidValuesGiveMinusOne)
{
    // An impossible day, month, year or hour, a day number far past the year 9999, and a NaN,
    // which has to be caught although it compares false with both range limits.
    for (COleDateTime bad :
         {COleDateTime(2005, 2, 29, 0, 0, 0), COleDateTime(2005, 13, 1, 0, 0, 0), COleDateTime(99, 1, 1, 0, 0, 0),
          COleDateTime(2005, 1, 1, 24, 0, 0), COleDateTime(1e9), COleDateTime(std::nan(""))}) {
        EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(bad.GetYear(), -1);
        EXPECT_EQ(bad.GetMonth(), -1);
        EXPECT_EQ(bad.GetDayOfWeek(), -1);
        EXPECT_EQ(bad.Format("%Y"), "");
    }
    COleDateTime t;
    EXPECT_EQ(t.SetDate(2004, 2, 29), 0);
    // 2100 is divisible by 100 but not by 400, so it has no 29 February. SetDate returns the new
    // status, and the value of 2004 set before does not survive the failure.
    EXPECT_EQ(t.SetDate(2100, 2, 29), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    COleDateTime sum = t + COleDateTimeSpan(1.0);
    EXPECT_EQ(sum.GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, SpansAndArithmetic)
{
    COleDateTime jan6(2000, 1, 6, 0, 0, 0);
    COleDateTime jan1999(1999, 1, 1, 0, 0, 0);
    COleDateTimeSpan back = jan1999 - jan6;
    EXPECT_DOUBLE_EQ(back.GetTotalDays(), -370.0);
    EXPECT_DOUBLE_EQ(back.GetTotalMinutes(), -370.0 * 1440);
    EXPECT_EQ((int)(back.GetTotalMinutes() / 42524.04528), -12); // truncated toward zero

    // Half a second is rounded away from zero before the whole units are taken.
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(59.6 / 86400).GetTotalSeconds(), 60.0);
    // Adding half a second and cutting off would give -59 here, so the rounding has to follow the
    // sign.
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(-59.6 / 86400).GetTotalSeconds(), -60.0);
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(59.4 / 86400).GetTotalSeconds(), 59.0);

    COleDateTimeSpan s(1, 2, 3, 4);
    EXPECT_EQ(s.GetDays(), 1);
    EXPECT_EQ(s.GetHours(), 2);
    EXPECT_EQ(s.GetMinutes(), 3);
    EXPECT_EQ(s.GetSeconds(), 4);

    // Adding across day 0 keeps moving forward in time.
    COleDateTime before(1899, 12, 29, 18, 0, 0);
    // The stored number for 29 December 18:00 is -1.75. Adding 0.5 to it directly would give
    // -1.25, which is 06:00 on the same day, earlier than the start. The sum has to be made on a
    // continuous scale: -0.25 + 0.5 = 0.25, 06:00 on 30 December.
    COleDateTime after = before + COleDateTimeSpan(0.5);
    EXPECT_EQ(after.GetDay(), 30);
    EXPECT_EQ(after.GetHour(), 6);
    EXPECT_NEAR(after.m_dt, 0.25, 1e-9);
    // The same holds for differences: the raw numbers 0.25 and -1.75 lie 2.0 apart, the two times
    // half a day.
    EXPECT_NEAR((after - before).m_span, 0.5, 1e-9);
    EXPECT_TRUE(before < after);
    EXPECT_EQ((after - COleDateTimeSpan(0.5)).GetHour(), 18);
    EXPECT_EQ((COleDateTime(2005, 3, 1, 0, 0, 0) - COleDateTimeSpan(1.0)).GetDay(), 28);

    EXPECT_EQ(COleDateTime(2005, 3, 15, 18, 0, 0).Format("%A %d.%m.%Y %H:%M"), "Tuesday 15.03.2005 18:00");
}

TEST_F(LocalTime, OleCurrentTimeIsLocal)
{
    time_t now = time(nullptr);
    struct tm tm;
    localtime_r(&now, &tm);
    COleDateTime t = COleDateTime::GetCurrentTime();
    EXPECT_EQ(t.GetYear(), tm.tm_year + 1900);
    EXPECT_EQ(t.GetDayOfYear(), tm.tm_yday + 1);
    // The clock is read twice, so the minute may have moved on by one between the readings.
    EXPECT_NEAR(t.GetHour() * 60 + t.GetMinute(), tm.tm_hour * 60 + tm.tm_min, 1);
}

} // namespace
