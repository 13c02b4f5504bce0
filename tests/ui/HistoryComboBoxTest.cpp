/*
 * Checks a combo box that keeps its most recent texts first and stores them as numbered profile
 * values. The fixture points the configuration at a temporary directory and creates an application
 * object, whose profile functions prepare and inspect the stored values. Tests create the control,
 * call LoadHistory, then add texts and save. LoadHistory names the section and the value prefix:
 * Item gives Item0, Item1 and so on for the list, and Item itself for the field text.
 */
#include "support/WindowTestKit.h"
#include "UiTestSupport.h"

#include "platform/base/Registry.h"
#include "platform/mfc/WinApp.h"
#include "ui/HistoryComboBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class HistoryCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
        // Closed after the directory has changed, so that a store opened by an earlier test does
        // not carry over.
        RegCloseStore();
        app = std::make_unique<CWinApp>("Orvik Verlaufstest");
    }
    void TearDown() override
    {
        app.reset();
        RegCloseStore();
    }
    // A combo box the program creates itself, as the search field.
    void Create(CHistoryComboBox& c, DWORD style = CBS_DROPDOWN | CBS_SORT)
    {
        ASSERT_TRUE(
            c.Create(WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, RECT{10, 10, 210, 150}, &parent, 5));
    }
    CString Profile(const char* key) { return app->GetProfileString("SearchHistory", key, ""); }
    static std::vector<std::string> Items(CHistoryComboBox& c)
    {
        std::vector<std::string> v;
        for (int i = 0; i < c.GetCount(); ++i) v.push_back(c.GetLBText(i).GetString());
        return v;
    }

    UiTempDir dir;
    std::unique_ptr<CWinApp> app;
    RecordingOwner parent;
};

TEST_F(HistoryCombo, RepeatedTextMovesToTheTopTrimmedAndIsSavedWithTheFieldText)
{
    CHistoryComboBox c;
    Create(c);
    EXPECT_EQ(c.LoadHistory("SearchHistory", "Item", TRUE, nullptr), "");
    c.AddString("abc");
    c.AddString("  def ");
    c.AddString("abc");
    EXPECT_EQ(Items(c), (std::vector<std::string>{"abc", "def"}));
    EXPECT_FALSE(c.GetStyle() & CBS_SORT); // the list stays most recent first
    c.SetWindowText("ghi");
    // Saving takes the field text in as the newest entry, so ghi becomes Item0 and abc moves to
    // Item1; Item holds the field text alone.
    c.SaveHistory(TRUE);
    EXPECT_EQ(Profile("Item0"), "ghi");
    EXPECT_EQ(Profile("Item1"), "abc");
    EXPECT_EQ(Profile("Item2"), "def");
    EXPECT_EQ(Profile("Item"), "ghi");
    EXPECT_EQ(Profile("Item3"), "");
}

TEST_F(HistoryCombo, EleventhEntryPushesTheOldestOutAndStaleValuesAreDeleted)
{
    app->WriteProfileString("SearchHistory", "Item10", "alt10");
    app->WriteProfileString("SearchHistory", "Item11", "alt11");
    CHistoryComboBox c;
    Create(c);
    c.LoadHistory("SearchHistory", "Item", FALSE, nullptr);
    EXPECT_EQ(c.GetCount(), 0); // entry 0 missing: nothing further is read
    // Eleven entries meet a list that holds ten: t0 falls out, t10 stands at 0 and t1 at 9.
    for (int i = 0; i < 11; ++i) {
        CString s;
        s.Format("t%d", i);
        c.AddString(s);
    }
    ASSERT_EQ(c.GetCount(), 10);
    EXPECT_EQ(c.GetLBText(0), "t10");
    EXPECT_EQ(c.GetLBText(9), "t1");
    c.SaveHistory(FALSE);
    EXPECT_EQ(Profile("Item9"), "t1");
    // Item10 and Item11 were stored before the load and directly follow the ten saved entries, so
    // saving deletes them both.
    EXPECT_EQ(Profile("Item10"), "");
    EXPECT_EQ(Profile("Item11"), "");
}

TEST_F(HistoryCombo, LoadingStopsAtAGapAndRestoresTheFieldTextNotInTheList)
{
    app->WriteProfileString("SearchHistory", "Item0", "eins");
    app->WriteProfileString("SearchHistory", "Item1", "zwei");
    // Item2 is missing, so loading stops after zwei and vier does not enter the list.
    app->WriteProfileString("SearchHistory", "Item3", "vier");
    app->WriteProfileString("SearchHistory", "Item", "frei");
    CHistoryComboBox c;
    Create(c);
    EXPECT_EQ(c.LoadHistory("SearchHistory", "Item", TRUE, nullptr), "frei");
    EXPECT_EQ(Items(c), (std::vector<std::string>{"eins", "zwei"}));
    CString text;
    c.GetWindowText(text);
    EXPECT_EQ(text, "frei");
    c.SaveHistory(FALSE);
    EXPECT_EQ(Profile("Item3"), "vier"); // beyond the first missing value nothing is deleted
}

TEST_F(HistoryCombo, WithoutSectionItIsAPlainComboBox)
{
    CHistoryComboBox c(TRUE);
    // The default style includes CBS_SORT, which still orders the entries here, unlike in the
    // tests that name a section.
    Create(c);
    EXPECT_EQ(c.LoadHistory(nullptr, "Item"), "");
    c.AddString("b");
    c.AddString("a");
    EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "b"})); // sorted, as its style says
    c.SaveHistory(TRUE);
    EXPECT_EQ(Profile("Item0"), "");
}

} // namespace
