// The moon-phase function and the month date record: the worked examples of the algorithm, the
// new and full moons of two centuries against the ephemeris package, every phase in exactly one
// month in two time zones, and the record's XML and archive forms.
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/calendar/MoonPhases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class TimeZone
{
public:
    explicit TimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", tz, 1);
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

struct RefPhase
{
    int kind;
    COleDateTime ut;
};

// The phases the ephemeris package lists between two dates, in universal time.
std::vector<RefPhase> Ephem(const char* from, const char* to)
{
    const std::string cmd =
        std::string("/usr/bin/python3 " ORVIK_SOURCE_DIR "/tests/tables/moon_phases.py ") + from + " " + to;
    std::vector<RefPhase> out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    char line[64];
    while (std::fgets(line, sizeof(line), pipe)) {
        int kind, y, mo, d, h, mi, s;
        if (std::sscanf(line, "%d %d-%d-%d %d:%d:%d", &kind, &y, &mo, &d, &h, &mi, &s) == 7)
            out.push_back({kind, COleDateTime(y, mo, d, h, mi, s)});
    }
    if (pclose(pipe) != 0) out.clear();
    return out;
}

std::string Stamp(const COleDateTime& t) { return std::string(t.Format("%Y-%m-%d %H:%M")); }

std::vector<std::string> Events(const CMonthInfo& m)
{
    std::vector<std::string> out;
    for (const MoonPhaseEvent& e : m.GetMoonPhases())
        out.push_back(std::to_string(e.nKind) + " " + std::string(e.moment.Format("%d")));
    return out;
}

CMonthInfo Month(int year, int month, int day = 1)
{
    CMonthInfo m;
    m.SetDate(COleDateTime(year, month, day, 12, 0, 0));
    return m;
}

} // namespace

TEST(MoonPhases, WorkedExamples)
{
    // New moon of February 1977 (lunation -283) and last quarter of January 2044 (544.75).
    struct
    {
        double k;
        int phase;
        double jde;
    } cases[] = {{-283, 0, 2443192.65118}, {544.75, 3, 2467636.49186}};
    for (const auto& c : cases) {
        const double jde = MoonPhaseJde(c.k, c.phase);
        EXPECT_LT(std::fabs(jde - c.jde) * 86400, 5.0) << c.k;
    }
    EXPECT_EQ(Stamp(JulianDayToTime(2443192.65118)), "1977-02-18 03:37");
    EXPECT_EQ(Stamp(JulianDayToTime(2467636.49186)), "2044-01-21 23:48");
}

TEST(MoonPhases, NewAndFullMoonsAgainstEphem)
{
    TimeZone tz("UTC");
    const std::vector<RefPhase> ref = Ephem("1900/1/1", "2101/1/1");
    ASSERT_GT(ref.size(), 9900u) << "python3-ephem is needed (tools/deps.sh)";
    const std::vector<MoonPhaseEvent> mine =
        MoonPhasesBetween(COleDateTime(1899, 12, 25, 0, 0, 0), COleDateTime(2101, 1, 5, 0, 0, 0));
    int compared = 0;
    double worst[3] = {0, 0, 0};
    size_t j = 0;
    for (const RefPhase& r : ref) {
        if (r.kind != 0 && r.kind != 2) continue;
        while (j < mine.size() && mine[j].moment < r.ut - COleDateTimeSpan(3.0)) ++j;
        double best = 1e9;
        for (size_t i = j; i < mine.size() && mine[i].moment < r.ut + COleDateTimeSpan(3.0); ++i)
            if (mine[i].nKind == r.kind) best = std::min(best, std::fabs((double)(mine[i].moment - r.ut)) * 1440);
        ASSERT_LT(best, 10.0) << r.kind << " " << Stamp(r.ut);
        const int year = r.ut.GetYear();
        const int band = year <= 2024 ? 0 : year <= 2049 ? 1 : 2;
        worst[band] = std::max(worst[band], best);
        // The same day, unless the phase lies within minutes of midnight.
        const double minute = r.ut.GetHour() * 60 + r.ut.GetMinute();
        if (minute > 5 && minute < 1435) {
            bool sameDay = false;
            for (size_t i = j; i < mine.size() && mine[i].moment < r.ut + COleDateTimeSpan(3.0); ++i)
                sameDay |= mine[i].nKind == r.kind && mine[i].moment.GetDay() == r.ut.GetDay() &&
                           mine[i].moment.GetMonth() == r.ut.GetMonth();
            EXPECT_TRUE(sameDay) << r.kind << " " << Stamp(r.ut);
        }
        ++compared;
    }
    EXPECT_GT(compared, 4900);
    // Without the correction to universal time the difference grows with the years; both lists
    // cut their moments to whole seconds, hence the tenth of a minute more.
    EXPECT_LE(worst[0], 1.4 + 0.1);
    EXPECT_LE(worst[1], 2.1 + 0.1);
    EXPECT_LE(worst[2], 3.8 + 0.1);
}

class MonthZones : public ::testing::TestWithParam<const char*>
{};

// Each phase of 1900 to 2100 belongs to exactly one month record, and the months hold as many
// phases as the ephemeris lists for them.
TEST_P(MonthZones, EveryPhaseInExactlyOneMonth)
{
    TimeZone tz(GetParam());
    std::map<std::string, int> seen;
    std::map<std::pair<int, int>, int> perMonth;
    for (int year = 1900; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month) {
            CMonthInfo m = Month(year, month, 15);
            for (const MoonPhaseEvent& e : m.GetMoonPhases()) {
                ASSERT_EQ(e.moment.GetYear(), year);
                ASSERT_EQ(e.moment.GetMonth(), month);
                ++seen[std::to_string(e.nKind) + Stamp(e.moment)];
            }
            perMonth[{year, month}] = (int)m.GetMoonPhases().size();
        }
    for (const auto& [key, n] : seen) ASSERT_EQ(n, 1) << key;
    const std::vector<RefPhase> ref = Ephem("1899/12/30", "2101/1/2");
    ASSERT_GT(ref.size(), 9900u);
    std::map<std::pair<int, int>, int> refPerMonth;
    std::set<std::pair<int, int>> edges; // months next to a phase within minutes of their boundary
    for (const RefPhase& r : ref) {
        const COleDateTime local = UniversalToLocal(r.ut);
        const std::pair<int, int> ym{local.GetYear(), local.GetMonth()};
        ++refPerMonth[ym];
        const COleDateTime before = local - COleDateTimeSpan(0, 0, 5, 0), after = local + COleDateTimeSpan(0, 0, 5, 0);
        if (before.GetMonth() != local.GetMonth() || after.GetMonth() != local.GetMonth()) {
            edges.insert({before.GetYear(), before.GetMonth()});
            edges.insert({after.GetYear(), after.GetMonth()});
        }
    }
    for (const auto& [ym, n] : perMonth) {
        if (edges.count(ym)) continue;
        EXPECT_EQ(n, refPerMonth[ym]) << ym.first << "-" << ym.second;
    }
    // The months the truncated lunation used to lose a phase in.
    const std::pair<int, int> july2000{2000, 7}, august2027{2027, 8};
    EXPECT_EQ(perMonth[july2000], 5);
    EXPECT_EQ(perMonth[august2027], refPerMonth[august2027]);
}

INSTANTIATE_TEST_SUITE_P(Zones, MonthZones, ::testing::Values("UTC", "Europe/Berlin"));

TEST(MonthInfo, PhaseDaysInLocalTime)
{
    {
        TimeZone tz("Europe/Berlin");
        // 01:21 UT is 03:21 summer time on the day the clocks change.
        CMonthInfo march = Month(2001, 3);
        EXPECT_EQ(march.GetMoonPhase(COleDateTime(2001, 3, 25, 0, 0, 0)), 0);
        // 22:56 UT on 31 August is past midnight in Berlin: a September phase.
        EXPECT_EQ(Month(2006, 8).GetMoonPhase(COleDateTime(2006, 8, 31, 0, 0, 0)), CMonthInfo::kNoPhase);
        EXPECT_EQ(Month(2006, 9).GetMoonPhase(COleDateTime(2006, 9, 1, 0, 0, 0)), 1);
    }
    TimeZone tz("UTC");
    EXPECT_EQ(Month(2006, 8).GetMoonPhase(COleDateTime(2006, 8, 31, 23, 0, 0)), 1);
    EXPECT_EQ(Events(Month(2000, 1)), (std::vector<std::string>{"0 06", "1 14", "2 21", "3 28"}));
    EXPECT_EQ(Events(Month(2015, 7)), (std::vector<std::string>{"2 02", "3 08", "0 16", "1 24", "2 31"}));
    // January 1999 keeps the phases of the lunation before the truncated one.
    EXPECT_EQ(Events(Month(1999, 1)), (std::vector<std::string>{"2 02", "3 09", "0 17", "1 24", "2 31"}));
}

TEST(MonthInfo, CompareCopyAndForms)
{
    TimeZone tz("UTC");
    CMonthInfo a = Month(2005, 3, 15), b = Month(2005, 3, 2);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != Month(2005, 4));
    EXPECT_TRUE(a != Month(2006, 3));
    std::unique_ptr<CMonthInfo> clone(a.Clone());
    EXPECT_TRUE(*clone == a);
    EXPECT_EQ(Events(*clone), Events(a));
    CMonthInfo c = Month(1990, 1);
    c.CopyFrom(nullptr);
    EXPECT_EQ(c.GetYear(), 1990);
    EXPECT_FALSE(a.ContainsText("2005"));

    // XML: the whole day number only.
    a.SetDate(COleDateTime(2005, 3, 15, 18, 0, 0));
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("object", root.put()));
    XmlElementRef e(a.WriteXml(doc));
    ASSERT_TRUE(e);
    EXPECT_EQ(std::string(XmlGetTagName(e)), "month");
    CString text;
    ASSERT_TRUE(XmlGetStringAttribute(e, "datetime", text));
    EXPECT_EQ(std::string(text), "38426");
    CMonthInfo r = Month(1990, 1);
    r.ReadXml(e);
    EXPECT_EQ(Stamp(r.GetDate()), "2005-03-15 00:00");
    EXPECT_EQ(Events(r), Events(a));
    XmlElementRef empty(XmlCreateElement(doc, 0, "month"));
    r.ReadXml(empty);
    EXPECT_EQ(Stamp(r.GetDate()), "1899-12-30 00:00");
    // A day number far out of range reads as an invalid date and is written back as day 0.
    XmlElementRef huge(XmlCreateElement(doc, 0, "month"));
    XmlSetAttribute(huge, "status", "0");
    XmlSetAttribute(huge, "datetime", "1.1e73");
    r.ReadXml(huge);
    EXPECT_NE(r.GetDate().GetStatus(), COleDateTime::valid);
    XmlElementRef back(r.WriteXml(doc));
    ASSERT_TRUE(XmlGetStringAttribute(back, "datetime", text));
    EXPECT_EQ(std::string(text), "0");

    // Archive: status and value; a bad status leaves no phases.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        a.Serialize(ar);
    }
    EXPECT_EQ(file.GetLength(), 12u);
    file.SeekToBegin();
    CMonthInfo s = Month(1990, 1);
    {
        CArchive ar(&file, CArchive::load);
        s.Serialize(ar);
    }
    EXPECT_TRUE(s == a);
    EXPECT_EQ(Events(s), Events(a));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    s.SetDate(invalid);
    EXPECT_TRUE(s.GetMoonPhases().empty());
    EXPECT_EQ(s.GetMoonPhase(COleDateTime(2005, 3, 10, 0, 0, 0)), CMonthInfo::kNoPhase);
    DWORD h = 7;
    EXPECT_TRUE(s.WriteToScratch(&h, nullptr));
    EXPECT_EQ(h, 0u);
    EXPECT_TRUE(s.ReadFromScratch(0));
}
