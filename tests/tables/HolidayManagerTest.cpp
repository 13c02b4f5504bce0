// Holiday regions, their copies between the live and the edited list, and holiday.dat.
#include "platform/base/MessageBox.h"
#include "tables/holidays/Holiday.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exercises the holiday regions: matching dates, handing out ids, copying between the live and the
// edited list, and reading and writing holiday.dat. Each fixture test gets its own temporary
// directory and a manager pointed at a user's and an installed path, where no file exists until
// the test makes one. Message boxes land in m_boxes instead of on screen, so a test can count what
// the manager reported. The last test works without the fixture and checks the data file in the
// source tree.
class Holidays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time, or one after the
        // other, from seeing each other's files.
        m_dir = fs::temp_directory_path() / ("holidays_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir / "user");
        fs::create_directories(m_dir / "installed");
        m_manager.SetFiles(User().c_str(), Installed().c_str());
        // Returning IDOK answers the box at once, so no test waits for a user.
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        SetMessageBoxHandler(m_old);
        fs::remove_all(m_dir);
    }
    std::string User() const { return (m_dir / "user" / "holiday.dat").string(); }
    std::string Installed() const { return (m_dir / "installed" / "holiday.dat").string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    // Holidays are given as name, day, month: {"Tag der Arbeit", 1, 5} is the first of May. The
    // returned pointer lets a test check later whether the list still holds the same object.
    CHolidayRegion* AddRegion(CHolidayRegionList& list, int id, const char* name,
                              std::vector<std::tuple<const char*, int, int>> holidays)
    {
        auto* r = new CHolidayRegion;
        r->SetId(id);
        r->SetName(name);
        for (auto [n, d, m] : holidays) {
            auto* h = new CHoliday;
            h->SetName(n);
            h->SetDay(d);
            h->SetMonth(m);
            r->AddTail(h);
        }
        list.AddTail(r);
        return r;
    }

    fs::path m_dir;
    CHolidayManager m_manager;
    MessageBoxHandler m_old;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(Holidays, DatesIdsAndLookups)
{
    CHoliday eve;
    eve.SetDay(24);
    eve.SetMonth(12);
    EXPECT_TRUE(eve.IsHolidayOn(COleDateTime(2023, 12, 24, 18, 0, 0)));
    // Another year and another time of day match too: only day and month count.
    EXPECT_TRUE(eve.IsHolidayOn(COleDateTime(1999, 12, 24, 0, 0, 0)));
    EXPECT_FALSE(eve.IsHolidayOn(COleDateTime(2023, 12, 25, 0, 0, 0)));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(eve.IsHolidayOn(invalid));
    CHoliday missing;
    missing.SetDay(0);
    // Day 0 matches no date.
    EXPECT_FALSE(missing.IsHolidayOn(COleDateTime(2023, 1, 1, 0, 0, 0)));

    CHolidayRegionList& live = m_manager.GetLiveRegions();
    EXPECT_EQ(m_manager.GetNextRegionId(false), 1);
    AddRegion(live, -1, "minus", {});
    // One more than the highest id would be 0 here, but ids handed out start at 1.
    EXPECT_EQ(m_manager.GetNextRegionId(false), 1);
    CHolidayRegion* first = AddRegion(live, 3, "a", {});
    AddRegion(live, 7, "b", {});
    AddRegion(live, 3, "c", {});
    // The highest id decides, not the number of regions or the gaps: with -1, 3, 7 and 3 the next
    // is 7 + 1 = 8.
    EXPECT_EQ(m_manager.GetNextRegionId(false), 8);
    // The argument true asks about the edited list, which is still empty.
    EXPECT_EQ(m_manager.GetNextRegionId(true), 1);
    // Two regions carry id 3; the first in list order is found.
    EXPECT_EQ(m_manager.FindRegionById(3), first);
    EXPECT_EQ(m_manager.FindRegionById(5), nullptr);
}

TEST_F(Holidays, EditCommitAndSaveRoundTrip)
{
    AddRegion(m_manager.GetLiveRegions(), 1, "Eins", {{"Neujahr", 1, 1}, {"Tag der Arbeit", 1, 5}});
    AddRegion(m_manager.GetLiveRegions(), 2, "Zwei", {{"X", 3, 3}});
    AddRegion(m_manager.GetLiveRegions(), 4, "Vier", {});
    CHolidayRegion* kept = m_manager.GetLiveRegions().GetAt(0);

    // False copies live to edited, true copies edited back to live.
    m_manager.CopyRegions(false);
    CHolidayRegionList& edited = m_manager.GetEditedRegions();
    ASSERT_EQ(edited.GetCount(), 3);
    EXPECT_NE(edited.GetAt(0), kept); // copies, never shared
    // Takes out id 2, so id 4 moves from index 2 to index 1. The commit therefore can't pair the
    // regions of the two lists by position.
    edited.Remove(edited.GetAt(1));
    edited.GetAt(0)->SetName("Eins neu");
    auto* extra = new CHoliday;
    extra->SetName("Ä-Tag");
    extra->SetDay(9);
    extra->SetMonth(9);
    edited.GetAt(0)->AddTail(extra);
    m_manager.CopyRegions(true);

    CHolidayRegionList& live = m_manager.GetLiveRegions();
    // A region missing from the edited list disappears from the live one on commit, leaving ids 1
    // and 4.
    ASSERT_EQ(live.GetCount(), 2);
    EXPECT_EQ(live.GetAt(0), kept); // the live objects are reused
    EXPECT_EQ(live.GetAt(0)->GetName(), CString("Eins neu"));
    // Two holidays from the start and the added one, which keeps its place at the end.
    ASSERT_EQ(live.GetAt(0)->GetCount(), 3);
    EXPECT_EQ(live.GetAt(0)->GetAt(2)->GetName(), CString("Ä-Tag"));
    EXPECT_EQ(live.GetAt(1)->GetId(), 4);

    ASSERT_TRUE(m_manager.Save());
    // A second manager on the same paths has only the file to go by, so the comparison below
    // covers what was really written.
    CHolidayManager other;
    other.SetFiles(User().c_str(), Installed().c_str());
    ASSERT_TRUE(other.Load());
    CHolidayRegionList& back = other.GetLiveRegions();
    ASSERT_EQ(back.GetCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(back.GetAt(r)->GetId(), live.GetAt(r)->GetId());
        EXPECT_EQ(back.GetAt(r)->GetName(), live.GetAt(r)->GetName());
        // The counts must agree before the inner loop may index both regions.
        ASSERT_EQ(back.GetAt(r)->GetCount(), live.GetAt(r)->GetCount());
        for (int h = 0; h < live.GetAt(r)->GetCount(); ++h) {
            EXPECT_EQ(back.GetAt(r)->GetAt(h)->GetName(), live.GetAt(r)->GetAt(h)->GetName());
            EXPECT_EQ(back.GetAt(r)->GetAt(h)->GetDay(), live.GetAt(r)->GetAt(h)->GetDay());
            EXPECT_EQ(back.GetAt(r)->GetAt(h)->GetMonth(), live.GetAt(r)->GetAt(h)->GetMonth());
        }
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(Holidays, ReadingTheFile)
{
    // Any root and child names; missing numbers read as 0.
    Write(Installed(), "<?xml version=\"1.0\"?><x><y id=\"5\" name=\"R\"><z name=\"H\" day=\"2\"/></y><y/></x>");
    ASSERT_TRUE(m_manager.Load());
    CHolidayRegionList& live = m_manager.GetLiveRegions();
    ASSERT_EQ(live.GetCount(), 2);
    EXPECT_EQ(live.GetAt(0)->GetId(), 5);
    EXPECT_EQ(live.GetAt(0)->GetAt(0)->GetDay(), 2);
    EXPECT_EQ(live.GetAt(0)->GetAt(0)->GetMonth(), 0);
    // An element without attributes still counts as a region, with id 0.
    EXPECT_EQ(live.GetAt(1)->GetId(), 0);

    // The user's copy comes first.
    Write(User(), "<regions><region id=\"9\" name=\"U\" type=\"2\"/></regions>");
    ASSERT_TRUE(m_manager.Load());
    // Loading again replaces the list: one region, not three. The reference taken before the
    // second Load still shows the current content.
    ASSERT_EQ(live.GetCount(), 1);
    EXPECT_EQ(live.GetAt(0)->GetType(), 2);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(Holidays, MissingAndDamagedFiles)
{
    // Nothing there: no regions, no message.
    EXPECT_FALSE(m_manager.Load());
    EXPECT_EQ(m_manager.GetLiveRegions().GetCount(), 0);
    EXPECT_TRUE(m_boxes.empty());

    // A damaged user's file: reported once, kept aside, the installed one read instead.
    Write(User(), "<regions><region id=\"1\"");
    Write(Installed(), "<regions><region id=\"3\" name=\"I\"/></regions>");
    // Load still succeeds, because the installed file steps in.
    EXPECT_TRUE(m_manager.Load());
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(fs::exists(User() + ".bak"));
    // The damaged file was moved, not copied, which is why the next Load doesn't meet it again.
    EXPECT_FALSE(fs::exists(User()));
    ASSERT_EQ(m_manager.GetLiveRegions().GetCount(), 1);
    EXPECT_EQ(m_manager.GetLiveRegions().GetAt(0)->GetId(), 3);
    // The next start finds no damaged file and says nothing.
    m_boxes.clear();
    EXPECT_TRUE(m_manager.Load());
    EXPECT_TRUE(m_boxes.empty());
}

TEST(HolidayData, DefaultFileHoldsTheGermanRegions)
{
    CHolidayManager manager;
    // The file goes in as the user's path with no installed one behind it, so a successful Load
    // means this very file was read.
    manager.SetFiles(ORVIK_SOURCE_DIR "/data/holiday.dat", "");
    ASSERT_TRUE(manager.Load());
    CHolidayRegionList& live = manager.GetLiveRegions();
    // One nationwide region and the sixteen federal states.
    ASSERT_EQ(live.GetCount(), 17);
    EXPECT_EQ(live.GetAt(0)->GetName(), CString("Deutschland (bundesweit)"));
    EXPECT_EQ(live.GetAt(0)->GetCount(), 5);
    struct Case
    {
        // Several dates appear with both answers, such as 6 January for Bayern and Berlin, so a
        // holiday entered for the wrong state shows up.
        const char* region;
        int day, month;
        bool holiday;
    } cases[] = {
        {"Bayern", 6, 1, true},
        {"Berlin", 6, 1, false},
        {"Berlin", 8, 3, true},
        {"Saarland", 15, 8, true},
        {"Thüringen", 20, 9, true},
        {"Hessen", 31, 10, false},
        {"Schleswig-Holstein", 31, 10, true},
        {"Nordrhein-Westfalen", 1, 11, true},
        {"Sachsen", 1, 11, false},
        {"Hessen", 3, 10, true},
        {"Hessen", 24, 12, false},
    };
    for (const Case& c : cases) {
        const CHolidayRegion* region = nullptr;
        for (const CHolidayRegion* r : live.GetRegions())
            if (r->GetName() == CString(c.region)) region = r;
        // Stops before the pointer is used if a name, umlauts included, isn't found exactly as
        // written.
        ASSERT_NE(region, nullptr) << c.region;
        EXPECT_EQ(region->HasHolidayOn(COleDateTime(2025, c.month, c.day, 0, 0, 0)), c.holiday) << c.region;
    }
    // With 17 regions in the list, finding all ids from 1 to 17 also proves that none is used
    // twice.
    for (int id = 1; id <= 17; ++id) EXPECT_NE(manager.FindRegionById(id), nullptr) << id;
}
