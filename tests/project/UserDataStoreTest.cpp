// The user data store: its field tables and texts, the current record from "users_2.dat", the
// extended mode's sample record and the current occasion from "events_2.dat".
#include "UserDataFixture.h"

#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "resources/DataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sys/stat.h>

namespace {

// The four tables hold 20 + 18 + 9 + 14 = 61 fields, numbered 0 to 60 without gaps or repeats. The
// constructor sets the global pointer and the destructor clears it, hence the inner block; the
// tables stay empty until BuildFieldTables() runs.
TEST(UserDataStoreTest, FourTablesNumberEveryFieldOnce)
{
    EXPECT_EQ(g_pUserDataStore, nullptr);
    {
        CUserDataStore store;
        EXPECT_EQ(g_pUserDataStore, &store);
        EXPECT_TRUE(store.GetPrivateFields().IsEmpty());
        store.BuildFieldTables();
        EXPECT_EQ(store.GetPrivateFields().GetCount(), 20);
        EXPECT_EQ(store.GetBusinessFields().GetCount(), 18);
        EXPECT_EQ(store.GetEventFields().GetCount(), 9);
        EXPECT_EQ(store.GetParticipantFields().GetCount(), 14);

        // Table by table, in table order.
        CArray<int, int> ids;
        CStringArray names;
        store.CollectFieldIds(ids);
        store.CollectFieldNames(names);
        std::vector<int> expected;
        // The private table takes the first two groups (13 + 7 ids), the business table the next
        // two (13 + 5). The last run covers the occasions, 38 to 46, and the participants, 47 to
        // 60. Within the first two tables the ids are not ascending, so a position must not be
        // used as an id.
        for (int n = 0; n <= 12; ++n) expected.push_back(n);
        for (int n : {32, 26, 27, 28, 29, 34, 36}) expected.push_back(n);
        for (int n = 13; n <= 25; ++n) expected.push_back(n);
        for (int n : {33, 30, 31, 35, 37}) expected.push_back(n);
        for (int n = 38; n <= 60; ++n) expected.push_back(n);
        ASSERT_EQ(ids.GetSize(), 61);
        ASSERT_EQ(names.GetSize(), 61);
        EXPECT_EQ(std::vector<int>(ids.GetData(), ids.GetData() + ids.GetSize()), expected);
        // Position 14 holds id 26: thirteen ids from 0 to 12 come first, then 32.
        EXPECT_EQ(names[14], "First name Surname");

        struct Case
        {
            int id;
            const char* name;
            // Indexes into the record the field belongs to, not field ids. Id 37 reads values 19,
            // 27 and 18 of the user, where 27 is the county, whereas field id 27 is the full name
            // with title.
            std::vector<int> parts;
        };
        const Case cases[] = {{0, "Surname", {0}},
                              {27, "Title First name Surname", {16, 1, 0}},
                              {37, "B_City B_County B_ZIP", {19, 27, 18}},
                              {40, "No.of participants", {6}},
                              {60, "P_Country P_ZIP P_City", {6, 4, 5}}};
        for (const Case& c : cases) {
            CUserData* field = store.FindField(c.id);
            ASSERT_NE(field, nullptr) << c.id;
            EXPECT_EQ(field->GetName(), c.name);
            EXPECT_EQ(store.GetFieldName(c.id), c.name);
            EXPECT_EQ(std::vector<int>(field->GetComponents(), field->GetComponents() + field->GetComponentCount()),
                      c.parts);
            EXPECT_EQ(field->IsMultiValue(), c.parts.size() > 1);
        }
        // The first number past each end of the range gives no field and an empty name instead of
        // failing.
        for (int id : {61, -1}) {
            EXPECT_EQ(store.FindField(id), nullptr);
            EXPECT_EQ(store.GetFieldName(id), "");
        }
    }
    EXPECT_EQ(g_pUserDataStore, nullptr);
}

TEST(UserDataStoreTest, FieldTexts)
{
    CUserDataStore store;
    store.BuildFieldTables();
    // TRUE fills the record with the sample person, so the expected texts below mix sample values
    // with the two changed here.
    CUser user(TRUE);
    user.SetFieldValue(16, "");
    user.SetFieldValue(13, "Bayern");
    // The constructor's text becomes field 0, the occasion's name; the other fields are set by
    // index.
    COVEvent event("Sommerfest");
    event.SetField(1, "1. Juli");
    event.SetField(2, "Jonas");
    event.SetField(3, "Berg");
    event.SetField(4, "Dr.");
    event.SetField(5, "");
    event.SetField(6, "40");
    CParticipant guest;
    // Clear() comes before the fields are set, and the title stays empty, which is why id 58
    // starts with a separator.
    guest.Clear();
    guest.SetField(1, "Lea");
    guest.SetField(2, "Stein");

    struct Case
    {
        int id;
        const char* text;
    } cases[] = {
        {27, " Erika Mustermann"},     // an empty title still takes its separator
        {36, "Neustadt Bayern 12345"}, // town, region, postcode
        {29, "Deutschland 12345 Neustadt"},
        {37, "Musterstadt Rheinland-Pfalz 54321"},
        {25, "Postfach 10 20 30"},
        {40, "40"},
        {46, "Dr. Jonas Berg"},
        {44, ""},
        {58, " Lea Stein"},
        {61, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(store.GetFieldText(&user, &event, &guest, c.id, " "), c.text) << c.id;
    // Missing records give empty values, the separators stay.
    EXPECT_EQ(store.GetFieldText(nullptr, nullptr, nullptr, 27, "/"), "//");
    EXPECT_EQ(store.GetFieldText(nullptr, nullptr, nullptr, 46, "-"), "--");
    // A field with a single part takes no separator, and a private field needs neither occasion
    // nor participant.
    EXPECT_EQ(store.GetFieldText(&user, nullptr, nullptr, 0, " "), "Mustermann");
}

struct UserDataStoreFileTest : UserDataFixture
{
    // A users_2.dat of the given version, current index and records (entry texts made from them).
    static std::string UsersFile(const char* version, int current, const std::vector<CUser*>& records)
    {
        // The order is version, current index, number of texts, one text per record, number of
        // records, then the records. The index is written unchecked, so a test can store one that
        // fits no record, such as 5 or -1.
        return Archived([&](CArchive& ar) {
            ar << CString(version) << current << (int)records.size();
            for (CUser* u : records) ar << CString(u->GetFieldValue(0));
            ar << (int)records.size();
            for (CUser* u : records) u->Serialize(ar);
        });
    }
};

TEST_F(UserDataStoreFileTest, CurrentRecordFromUsersFile)
{
    CUser anna, bert;
    anna.AddField(0, "Arndt");
    bert.AddField(0, "Bauer");
    const std::string good = UsersFile("2.0", 1, {&anna, &bert});
    // A missing file, another version and an index past the end all fall back to the sample record
    // without a message and still count as success. Only the file saved with index -1 and no
    // records fails, with one message and no current record.
    struct Case
    {
        const char* what;
        std::string bytes; // empty: no file
        bool answer;
        const char* surname; // of the current record; null for none
        int messages;
    } cases[] = {
        {"no file: the sample data", "", true, "Mustermann", 0},
        {"the stored choice", good, true, "Bauer", 0},
        {"one record", UsersFile("2.0", 0, {&anna}), true, "Arndt", 0},
        {"another version", UsersFile("1.0", 1, {&anna, &bert}), true, "Mustermann", 0},
        {"index past the records", UsersFile("2.0", 5, {&anna, &bert}), true, "Mustermann", 0},
        {"saved without users", UsersFile("2.0", -1, {}), false, nullptr, 1},
    };
    for (const Case& c : cases) {
        // Clears away the previous row's file, or the row without one would read it.
        std::filesystem::remove(UserFile("users_2.dat"));
        if (!c.bytes.empty()) WriteFileBytes(UserFile("users_2.dat"), c.bytes);
        messages.clear();
        CUserDataStore store;
        EXPECT_EQ(store.LoadUsers(), (BOOL)c.answer) << c.what;
        // A wrong count ends the test here, before messages[0] is read from an empty list.
        ASSERT_EQ(messages.size(), (size_t)c.messages) << c.what;
        if (c.messages) {
            EXPECT_EQ(messages[0], "Benutzer kann nicht gefunden werden!");
        }
        if (c.surname) {
            ASSERT_NE(store.GetCurrentUser(), nullptr) << c.what;
            EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(0), c.surname) << c.what;
        } else {
            EXPECT_EQ(store.GetCurrentUser(), nullptr) << c.what;
        }
    }
}

TEST_F(UserDataStoreFileTest, DamagedUsersFileIsKeptAndReported)
{
    CUser anna(TRUE);
    const std::string good = UsersFile("2.0", 0, {&anna});
    // Cut inside the record: reported once, kept as a copy, the current record unchanged.
    for (size_t cut : {good.size() - 1, good.size() / 2, (size_t)6}) {
        const std::string damaged = good.substr(0, cut);
        WriteFileBytes(UserFile("users_2.dat"), damaged);
        // A fixed mode makes the later check independent of the umask, and it differs from the
        // 0600 expected of the copy.
        chmod(UserFile("users_2.dat").c_str(), 0644);
        // Without this, a copy left by the previous cut could pass for the one this load has to
        // make.
        std::filesystem::remove(UserFile("users_2.dat.bak"));
        messages.clear();
        CUserDataStore store;
        CUser before;
        before.AddField(0, "Vorher");
        // Gives the store a record of its own, so that a failed load can be seen to leave it in
        // place.
        store.SetCurrentUser(&before);
        EXPECT_FALSE(store.LoadUsers()) << cut;
        ASSERT_EQ(messages.size(), 1u) << cut;
        EXPECT_NE(messages[0].find("users_2.dat.bak"), std::string::npos) << messages[0];
        EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(0), "Vorher");
        EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat")), damaged) << "the file itself stays";
        EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat.bak")), damaged);
        struct stat st;
        ASSERT_EQ(stat(UserFile("users_2.dat").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << "reading never changes the mode";
        ASSERT_EQ(stat(UserFile("users_2.dat.bak").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(UserDataStoreFileTest, ExtendedModeShowsTheSample)
{
    CUserDataStore store;
    // The sample record has to exist before the extended mode can show it.
    store.CreateSampleUser();
    CUser own;
    own.AddField(0, "Eigene");
    // A null record is refused with a message and the answer FALSE.
    EXPECT_FALSE(store.SetCurrentUser(nullptr));
    ASSERT_EQ(messages, std::vector<std::string>{"Benutzer kann nicht gefunden werden!"});
    EXPECT_TRUE(store.SetCurrentUser(&own));
    own.GetFieldAt(0)->SetValue("geändert");
    EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(0), "Eigene") << "the store keeps a copy";
    {
        // The mode is written first because LoadSettings() reads it; the store then returns the
        // sample object itself, not a copy, as the pointer comparison shows.
        ProfileWriteString("Settings", "QM", "1");
        CDataManager manager;
        manager.LoadSettings();
        EXPECT_EQ(store.GetCurrentUser(), store.GetSampleUser());
        EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(0), "Mustermann");
        ProfileWriteString("Settings", "QM", "");
    }
    // With the mode cleared, a new manager brings the user's own record back: the extended mode
    // only hid it and did not overwrite it.
    CDataManager plain;
    plain.LoadSettings();
    EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(0), "Eigene");
}

TEST_F(UserDataStoreFileTest, CurrentOccasionAndParticipant)
{
    // Writes one occasion with one participant, preceded by the two selected indexes. Only index 0
    // fits either list, so 1, 3 and -1 select nothing.
    auto eventsFile = [](int event, int participant) {
        return Archived([&](CArchive& ar) {
            COVEventList list;
            auto* party = new COVEvent("Sommerfest");
            for (int n = 1; n < 7; ++n) party->SetField(n, n == 6 ? "40" : "x");
            auto* guest = new CParticipant;
            guest->Clear();
            guest->SetField(1, "Lea");
            party->GetParticipantList().AddTail(guest);
            list.AddTail(party);
            ar << event << participant;
            list.Serialize(ar);
        });
    };
    // The answer depends on the occasion alone. With participant index 3 the load still succeeds
    // and just leaves the participant empty, while a bad occasion index fails and empties both.
    struct Case
    {
        const char* what;
        std::string bytes;
        bool answer;
        const char* event;
        const char* participant;
    } cases[] = {
        {"no file", "", false, "", ""},
        {"occasion and participant", eventsFile(0, 0), true, "Sommerfest", "Lea"},
        {"no participant at the index", eventsFile(0, 3), true, "Sommerfest", ""},
        {"no occasion selected", eventsFile(-1, 0), false, "", ""},
        {"occasion index past the list", eventsFile(1, 0), false, "", ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(UserFile("events_2.dat"));
        if (!c.bytes.empty()) WriteFileBytes(UserFile("events_2.dat"), c.bytes);
        CUserDataStore store;
        // The old name must vanish even when the load fails, so an empty result proves that the
        // occasion was cleared and not merely never set.
        store.GetCurrentEvent()->SetField(0, "alt");
        EXPECT_EQ(store.LoadCurrentEvent(), (BOOL)c.answer) << c.what;
        EXPECT_EQ(store.GetCurrentEvent()->GetField(0), c.event) << c.what;
        EXPECT_EQ(store.GetCurrentParticipant()->GetField(1), c.participant) << c.what;
    }
    // Serial printing sets participants by copy.
    CUserDataStore store;
    CParticipant next;
    next.Clear();
    next.SetField(2, "Kern");
    store.SetParticipant(&next);
    // Null is ignored here and the participant set before stays. Changing next afterwards has no
    // effect either, so GetParticipant() still hands out "Kern".
    store.SetParticipant(nullptr);
    next.SetField(2, "anders");
    CParticipant out;
    store.GetParticipant(&out);
    EXPECT_EQ(out.GetField(2), "Kern");
}

} // namespace
