// The week date record: first days, moon phases against published dates and the ephem package,
// and its XML and archive forms.
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "tables/calendar/MoonPhases.h"
#include "tables/calendar/WeekInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the test body under a time zone and puts the old one back.
class TimeZone
{
public:
    explicit TimeZone(const char* tz)
    {
        // The value is copied into m_old because a later setenv may invalidate the pointer from
        // getenv. m_had tells a TZ that was set, even to nothing, from one that was not set at
        // all.
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", tz, 1);
        // The C library may keep using the zone it read earlier until tzset makes it read TZ
        // again; the destructor needs the same call.
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

// SetYear and SetWeek alone do not refresh the phases, so the tests work on a clone, which holds
// those of the year and week just set. The caller owns it.
std::unique_ptr<CWeekInfo> Week(int year, int week)
{
    CWeekInfo base;
    base.SetYear(year);
    base.SetWeek(week);
    return std::unique_ptr<CWeekInfo>(base.Clone());
}

// Drops the time of day. The sweep below builds its reference keys in the same zero-padded form,
// so both sides can be looked up by this text.
std::string Day(const COleDateTime& t) { return std::string(t.Format("%Y-%m-%d")); }

// "kind day" for each phase of the record's own seven days (it holds those of the days around
// them too, for calendars that start their week elsewhere).
std::vector<std::string> Phases(const CWeekInfo& w)
{
    std::vector<std::string> out;
    // The end is exclusive: a phase at the midnight that closes the seventh day belongs to the
    // next week.
    const COleDateTime first = w.GetFirstDay(), end = first + COleDateTimeSpan(7.0);
    for (const auto& p : w.GetMoonPhases())
        if (!(p.moment < first) && p.moment < end) out.push_back(std::to_string(p.nKind) + " " + Day(p.moment));
    return out;
}

class WeekInfoZones : public ::testing::TestWithParam<const char*>
{};

TEST_P(WeekInfoZones, FirstDaysAndPublishedPhases)
{
    TimeZone tz(GetParam());
    struct
    {
        int year, week;
        // Week 1 begins on 1 January whatever its weekday, and each week adds seven days. Week 53
        // starts 52 * 7 = 364 days later: 31 December in 2023, but 30 December in the leap year
        // 2024.
        const char* firstDay;
    } days[] = {{2023, 1, "2023-01-01"}, {2023, 53, "2023-12-31"}, {2024, 53, "2024-12-30"}, {1999, 2, "1999-01-08"}};
    for (const auto& d : days) {
        CWeekInfo w;
        w.SetYear(d.year);
        w.SetWeek(d.week);
        EXPECT_EQ(Day(w.GetFirstDay()), d.firstDay) << d.year << "/" << d.week;
    }

    struct
    {
        int year, week;
        std::vector<std::string> phases;
    } cases[] = {
        {2000, 1, {"0 2000-01-06"}},
        // The full moon of 2 February lies in the week that begins on 29 January.
        {2007, 5, {"2 2007-02-02"}},
        // Before the first lunation the week still finds its own full moon.
        {1999, 1, {"2 1999-01-02"}},
        {2023, 39, {"2 2023-09-29"}},
        {2023, 40, {"3 2023-10-06"}},
    };
    for (const auto& c : cases) {
        auto w = Week(c.year, c.week);
        EXPECT_EQ(Phases(*w), c.phases) << c.year << "/" << c.week;
    }

    auto w = Week(2007, 5);
    // The lookup goes by calendar day, so 23:00 still finds the full moon of that morning, while
    // the day before finds nothing.
    EXPECT_EQ(w->GetMoonPhase(COleDateTime(2007, 2, 2, 23, 0, 0)), 2);
    EXPECT_EQ(w->GetMoonPhase(COleDateTime(2007, 2, 1, 12, 0, 0)), CWeekInfo::kNoPhase);
    EXPECT_EQ(w->GetMoonPhase(COleDateTime(2007, 1, 29, 0, 0, 0)), CWeekInfo::kNoPhase);
}

INSTANTIATE_TEST_SUITE_P(Zones, WeekInfoZones, ::testing::Values("UTC", "Europe/Berlin"));

TEST(WeekInfo, ConversionIgnoresDaylightSavingGap)
{
    TimeZone tz("Europe/Berlin");
    // 26 March 2023, 02:15 does not exist in Berlin; the moment stays as computed.
    const COleDateTime t = JulianDayToTime(2460029.5 + 0.09375);
    // Julian days begin at noon, so a fraction of .5 is midnight; 0.09375 of a day is 2.25 hours,
    // hence 02:15. A conversion by way of local time would shift it, as Berlin clocks jump from
    // 02:00 to 03:00 that day.
    EXPECT_EQ(std::string(t.Format("%Y-%m-%d %H:%M")), "2023-03-26 02:15");
    EXPECT_EQ(std::string(JulianDayToTime(2451545.0).Format("%Y-%m-%d %H:%M")), "2000-01-01 12:00");
    // Dates before the first lunation count downwards from -1. A quotient cut toward zero would
    // give 0 here as well.
    EXPECT_EQ(LunationAtOrBefore(COleDateTime(2000, 1, 5, 0, 0, 0)), -1);
    EXPECT_EQ(LunationAtOrBefore(COleDateTime(2000, 1, 6, 0, 0, 0)), 0);
}

TEST(WeekInfo, CopyCloneAndCompare)
{
    auto a = Week(2000, 1);
    CWeekInfo b;
    b.CopyFrom(nullptr);
    EXPECT_TRUE(b.GetMoonPhases().empty());
    EXPECT_EQ(b.GetWeek(), 1);
    EXPECT_EQ(b.GetYear(), COleDateTime::GetCurrentTime().GetYear());
    b.CopyFrom(a.get());
    EXPECT_TRUE(b == *a);
    EXPECT_EQ(Phases(b), Phases(*a));
    // Setting the week leaves the phases until the next recalculation.
    b.SetWeek(5);
    // The phases of both records are still equal at this point, so the difference comes from the
    // week number.
    EXPECT_TRUE(b != *a);
    ASSERT_EQ(b.GetMoonPhases().size(), a->GetMoonPhases().size());
    EXPECT_TRUE(b.GetMoonPhases()[0].moment == a->GetMoonPhases()[0].moment);
    // The record's year is 2000, yet a text search does not find it.
    EXPECT_FALSE(b.ContainsText("2000"));
}

TEST(WeekInfo, XmlRoundTripAndMissingAttributes)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("object", root.put()));
    ASSERT_TRUE(doc);
    auto w = Week(2007, 5);
    XmlElementRef e(w->WriteXml(doc));
    ASSERT_TRUE(e);
    EXPECT_EQ(std::string(XmlGetTagName(e)), "week");
    CString year;
    ASSERT_TRUE(XmlGetStringAttribute(e, "year", year));
    EXPECT_EQ(std::string(year), "2007");

    CWeekInfo r;
    r.ReadXml(e);
    // Equality alone would not prove that the phases came back, so they are compared separately.
    EXPECT_TRUE(r == *w);
    EXPECT_EQ(Phases(r), Phases(*w));

    XmlElementRef partial(XmlCreateElement(doc, 0, "week"));
    XmlSetAttribute(partial, "year", "1999");
    XmlSetAttribute(partial, "week", "x");
    // An unreadable week keeps the value r already had, 5, while the year changes to 1999. The
    // element carries no phases, so ReadXml must calculate them anew: the week runs from 29
    // January to 4 February 1999.
    r.ReadXml(partial);
    EXPECT_EQ(r.GetYear(), 1999);
    EXPECT_EQ(r.GetWeek(), 5);
    EXPECT_EQ(Phases(r), (std::vector<std::string>{"2 1999-01-31"}));
}

TEST(WeekInfo, ArchiveRoundTripAndShortArchive)
{
    auto w = Week(1999, 1);
    CMemFile file;
    {
        // The inner block ends the archive, which flushes its buffer into the file; only then are
        // the length and the rewind below meaningful.
        CArchive ar(&file, CArchive::store);
        w->Serialize(ar);
    }
    // Eight bytes leave no room for the phases; loading has to work them out from the year and
    // week.
    EXPECT_EQ(file.GetLength(), 8u);
    file.SeekToBegin();
    CWeekInfo r;
    {
        CArchive ar(&file, CArchive::load);
        r.Serialize(ar);
    }
    EXPECT_TRUE(r == *w);
    EXPECT_EQ(Phases(r), Phases(*w));

    // A cut archive throws and leaves the record as it was.
    BYTE four[4] = {1, 0, 0, 0};
    // Four bytes satisfy only half of the record. Loading must have read everything before it
    // changes a member, or r would be left half overwritten.
    CMemFile shortFile(four, sizeof(four));
    CArchive ar(&shortFile, CArchive::load);
    bool thrown = false;
    try {
        r.Serialize(ar);
    } catch (CArchiveException* e) {
        thrown = true;
        // MFC throws this exception by pointer, so whoever catches it must release it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(r.GetYear(), 1999);
    EXPECT_EQ(r.GetWeek(), 1);
}

TEST(WeekInfo, OutOfRangeYearsHoldNoPhases)
{
    // COleDateTime covers the years 100 to 9999, so none of these has a valid first day.
    for (int year : {0, -5, 10000}) {
        auto w = Week(year, 1);
        EXPECT_TRUE(w->GetMoonPhases().empty()) << year;
        // Week 1 of 2000 does have a phase on this day; the answer depends on the record's own
        // list, not on the date alone.
        EXPECT_EQ(w->GetMoonPhase(COleDateTime(2000, 1, 6, 0, 0, 0)), CWeekInfo::kNoPhase);
    }
    // Seven times this week number exceeds a 32-bit int, so the day offset must not wrap round
    // into a plausible date.
    auto w = Week(2000, 2000000000);
    EXPECT_TRUE(w->GetMoonPhases().empty());
}

// Every week from 1900 to 2100 against the ephemeris package: the same phases on the same days,
// except phases within minutes of midnight.
TEST(WeekInfo, SweepAgainstEphem)
{
    TimeZone tz("UTC"); // the reference lists universal time
    // The range reaches past both ends of the sweep, because week 53 of 2100 runs into January
    // 2101 and the neighbouring days are looked up too.
    const std::string cmd = "/usr/bin/python3 " ORVIK_SOURCE_DIR "/tests/tables/moon_phases.py 1899/12/20 2101/1/10";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    struct Ref
    {
        int kind;
        double minuteOfDay;
    };
    std::multimap<std::string, Ref> ref;
    char line[64];
    while (std::fgets(line, sizeof(line), pipe)) {
        int kind, y, mo, d, h, mi, s;
        if (std::sscanf(line, "%d %d-%d-%d %d:%d:%d", &kind, &y, &mo, &d, &h, &mi, &s) != 7) continue;
        char day[16];
        std::snprintf(day, sizeof(day), "%04d-%02d-%02d", y, mo, d);
        ref.insert({day, {kind, h * 60.0 + mi + s / 60.0}});
    }
    ASSERT_EQ(pclose(pipe), 0) << "python3-ephem is needed (tools/deps.sh)";
    // Four phases in each of about 12.4 lunations a year give nearly 10000 over 201 years; far
    // fewer means the list was cut short.
    ASSERT_GT(ref.size(), 9000u);

    auto nearMidnight = [](double minuteOfDay) { return minuteOfDay < 10 || minuteOfDay > 24 * 60 - 10; };
    // Only the first nine mismatches are printed, but the counter goes on, so the check at the end
    // sees them all.
    int weeks = 0, compared = 0, mismatches = 0;
    for (int year = 1900; year <= 2100; ++year)
        for (int week = 1; week <= 53; ++week, ++weeks) {
            // Week 53 overlaps week 1 of the next year, so the days they share are compared twice.
            auto w = Week(year, week);
            std::multimap<std::string, int> mine;
            for (const auto& p : w->GetMoonPhases()) mine.insert({Day(p.moment), p.nKind});
            const COleDateTime first = w->GetFirstDay();
            for (int i = 0; i < 7; ++i) {
                const std::string day = Day(first + COleDateTimeSpan((double)i));
                auto [a, b] = ref.equal_range(day);
                // First direction: each reference phase of the day must be in the record, unless
                // it lies within ten minutes of midnight.
                for (auto it = a; it != b; ++it) {
                    ++compared;
                    bool found = false;
                    for (auto [m, n] = mine.equal_range(day); m != n; ++m) found |= m->second == it->second.kind;
                    if (!found && !nearMidnight(it->second.minuteOfDay) && ++mismatches < 10)
                        ADD_FAILURE() << "missing " << it->second.kind << " on " << day;
                }
                // Second direction: the record must hold no phase on this day that the reference
                // lacks.
                for (auto [m, n] = mine.equal_range(day); m != n; ++m) {
                    bool found = false;
                    // Noon stands for "no neighbour found" and is never near midnight, so such a
                    // phase counts as a mismatch. If the reference has the same kind at 23:55 the
                    // day before, minute becomes 1435 and the phase is excused.
                    double minute = 720;
                    for (auto it = a; it != b; ++it)
                        if (it->second.kind == m->second) found = true;
                    // A phase ephem puts on the neighbouring day just across midnight.
                    for (const char* sign : {"-", "+"}) {
                        const COleDateTime other =
                            (first + COleDateTimeSpan((double)i)) + COleDateTimeSpan(sign[0] == '-' ? -1.0 : 1.0);
                        for (auto [x, y] = ref.equal_range(Day(other)); x != y; ++x)
                            if (x->second.kind == m->second) minute = x->second.minuteOfDay;
                    }
                    if (!found && !nearMidnight(minute) && ++mismatches < 10)
                        ADD_FAILURE() << "extra " << m->second << " on " << day;
                }
            }
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(weeks, 201 * 53);
    // Zero mismatches would mean little if hardly any reference phase had been looked up.
    EXPECT_GT(compared, 9000);
}

} // namespace
