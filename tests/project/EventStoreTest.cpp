// Occasions and participants: their fields, the file "events_2.dat" byte for byte, and damaged,
// cut and read-only files.
#include "UserDataFixture.h"

#include "project/EventStore.h"
#include "project/OVEvent.h"
#include "project/Participant.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Builds a text as the archive stores it: the length, then the bytes without a terminator. "Fest"
// gives 04 and four letters, and an empty text is a single zero byte.
std::string Text(const std::string& s)
{
    // Lengths below 255 take one byte.
    return std::string(1, (char)s.size()) + s;
}
// The four bytes of the number as they lie in memory, so -1 is four times FF.
std::string Int(int v) { return std::string((const char*)&v, 4); }

// An occasion has the fields 0 to 6 and a participant 0 to 9. The constructor fills just field 0;
// SetField() creates a missing field together with its name, and Clear() makes all of them exist
// with empty values. A position outside the range is ignored on writing and reads as an empty
// text.
TEST(EventRecordTest, FieldsByPosition)
{
    COVEvent event("Hochzeit");
    EXPECT_EQ(event.GetField(0), "Hochzeit");
    EXPECT_EQ(event.FindField(0)->GetName(), "EventName");
    event.SetField(1, "Mai");
    EXPECT_EQ(event.FindField(1)->GetName(), "EventDate");
    EXPECT_FALSE(event.AddField(7, "x"));
    event.SetField(7, "x");
    EXPECT_EQ(event.GetField(7), "");
    EXPECT_EQ(event.GetField(-1), "");
    EXPECT_EQ(event.FindField(5), nullptr);
    event.Clear();
    EXPECT_EQ(event.FindField(6)->GetName(), "no.of Participants");
    EXPECT_EQ(event.GetField(0), "");

    // Copying takes the seven fields only; the participants stay.
    COVEvent other("Taufe");
    event.GetParticipantList().AddTail(new CParticipant);
    event.CopyFrom(other);
    EXPECT_EQ(event.GetField(0), "Taufe");
    EXPECT_EQ(event.GetParticipantList().GetCount(), 1);

    CParticipant p;
    EXPECT_TRUE(p.AddField(0, "Frau"));
    EXPECT_FALSE(p.AddField(10, "x"));
    p.Clear();
    EXPECT_EQ(p.FindField(9)->GetName(), "Comment2");
    p.SetField(9, "vegetarisch");
    CParticipant q;
    q.CopyFrom(p);
    EXPECT_EQ(q.GetField(9), "vegetarisch");
}

struct EventStoreTest : UserDataFixture
{
    // One occasion with the number of persons given as text, and one participant.
    static COVEvent* Party(const char* persons)
    {
        auto* e = new COVEvent("Fest");
        for (int n = 1; n < 6; ++n) e->SetField(n, "");
        e->SetField(6, persons);
        auto* p = new CParticipant;
        p->Clear();
        p->SetField(2, "Stein");
        e->GetParticipantList().AddTail(p);
        return e;
    }
};

// Builds the expected bytes by hand, compares them with what the list writes, then lets the store
// read the same bytes. The round trip is not exact for the number of persons: "12 Gäste" comes
// back as "12", and an empty text as "0".
TEST_F(EventStoreTest, FileBothWays)
{
    // The number of persons is written as the number its text starts with.
    struct Case
    {
        const char* persons;
        int stored;
        const char* back;
    } cases[] = {{"12 Gäste", 12, "12"}, {"zwölf", 0, "0"}, {"", 0, "0"}, {" -3", -3, "-3"}};
    for (const Case& c : cases) {
        COVEventList list;
        list.AddTail(Party(c.persons));
        list.AddTail(new COVEvent("Leer"));
        list.GetTail()->Clear();
        const std::string bytes = Archived([&](CArchive& ar) {
            // The list does not write the selection itself. The file starts with the index of the
            // current occasion and that of the current participant, where -1 means none.
            ar << 0 << -1;
            list.Serialize(ar);
        });
        std::string expected = Int(0) + Int(-1) + Int(2);
        // After the count of 2 comes the first occasion: its name, five empty texts, the persons
        // as a number, and the count of participants. The participant has two empty texts, "Stein"
        // and seven more, ten in all. The second occasion has six empty texts and two zeros.
        expected += Text("Fest") + std::string(5, '\0') + Int(c.stored) + Int(1);
        expected += std::string(2, '\0') + Text("Stein") + std::string(7, '\0');
        expected += std::string(6, '\0') + Int(0) + Int(0);
        EXPECT_EQ(bytes, expected) << c.persons;

        WriteFileBytes(UserFile("events_2.dat"), bytes);
        CEventStore store;
        EXPECT_TRUE(store.LoadEvents());
        ASSERT_EQ(store.GetEventList().GetCount(), 2);
        EXPECT_EQ(store.GetEventList().GetHead()->GetField(6), c.back);
        EXPECT_EQ(store.GetEventList().GetTail()->GetParticipantList().GetCount(), 0);
        EXPECT_EQ(store.GetCurrentEvent(), store.GetEventList().GetHead());
        EXPECT_EQ(store.GetCurrentParticipant(), nullptr);
        EXPECT_EQ(store.GetCurrentEvent()->GetParticipantList().GetHead()->GetField(2), "Stein");
    }

    // 254 bytes take the prefix 0xFE, 255 bytes 0xFF and a 16-bit length.
    COVEvent e;
    e.Clear();
    e.SetField(0, std::string(254, 'a'));
    e.SetField(1, std::string(255, 'b'));
    const std::string bytes = Archived([&](CArchive& ar) { e.Serialize(ar); });
    EXPECT_EQ((unsigned char)bytes[0], 0xFE);
    // The first text takes 1 + 254 bytes, so the second starts at offset 255 with FF and then the
    // length 255 as FF 00. The explicit size 3 keeps the final zero byte in the expected text.
    EXPECT_EQ(bytes.substr(255, 3), std::string("\xFF\xFF\x00", 3));
}

// A missing file counts as success with nothing selected, whereas a cut or damaged one makes
// LoadEvents() return false and keeps the occasions read completely before the fault.
TEST_F(EventStoreTest, MissingCutAndDamagedFiles)
{
    CEventStore none;
    EXPECT_TRUE(none.LoadEvents());
    int e = 0, p = 0;
    none.GetSelection(e, p);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(p, -1);

    COVEventList list;
    for (int i = 0; i < 3; ++i) list.AddTail(Party("2"));
    const std::string whole = Archived([&](CArchive& ar) {
        ar << 5 << 0;
        list.Serialize(ar);
    });
    WriteFileBytes(UserFile("events_2.dat"), whole);
    {
        // An index past the list selects nothing.
        CEventStore store;
        EXPECT_TRUE(store.LoadEvents());
        EXPECT_EQ(store.GetEventList().GetCount(), 3);
        EXPECT_EQ(store.GetCurrentEvent(), nullptr);
    }
    // Cut inside the third occasion: the first two stay.
    const size_t one = (whole.size() - 12) / 3;
    WriteFileBytes(UserFile("events_2.dat"), whole.substr(0, 12 + 2 * one + one / 2));
    {
        CEventStore store;
        EXPECT_FALSE(store.LoadEvents());
        EXPECT_EQ(store.GetEventList().GetCount(), 2);
        store.GetSelection(e, p);
        // GetSelection() returns the index as stored, even though no occasion has it.
        EXPECT_EQ(e, 5);
    }
    // Damaged counts and lengths, and every cut, fail without reading past the data.
    const std::string damaged[] = {Int(0) + Int(0) + Int(-1), Int(0) + Int(0) + Int(0x7FFFFFFF),
                                   Int(0) + Int(0) + Int(1) + "\xFF\xFF\xFF\xFF\xFF\xFF\x7F",
                                   Int(0) + Int(0) + Int(1) + std::string(6, '\0') + Int(0) + Int(-5)};
    for (const std::string& bytes : damaged) {
        WriteFileBytes(UserFile("events_2.dat"), bytes);
        CEventStore store;
        EXPECT_FALSE(store.LoadEvents());
        EXPECT_EQ(store.GetEventList().GetCount(), 0);
    }
    // Starts at 1 and steps by 3, so the cuts fall inside the indexes, counts and texts alike. The
    // complete length is left out, since it would load.
    for (size_t cut = 1; cut < whole.size(); cut += 3) {
        WriteFileBytes(UserFile("events_2.dat"), whole.substr(0, cut));
        CEventStore store;
        EXPECT_FALSE(store.LoadEvents()) << cut;
    }
}

TEST_F(EventStoreTest, ReadingLeavesTheModeAlone)
{
    COVEventList list;
    list.AddTail(Party("1"));
    WriteFileBytes(UserFile("events_2.dat"), Archived([&](CArchive& ar) {
                       ar << 0 << 0;
                       list.Serialize(ar);
                   }));
    // The owner may only read the file, so loading must manage without write access and must not
    // alter the mode to get it.
    chmod(UserFile("events_2.dat").c_str(), 0400);
    CEventStore store;
    EXPECT_TRUE(store.LoadEvents());
    // Both stored indexes are 0, which selects the first participant of the first occasion.
    EXPECT_EQ(store.GetCurrentParticipant()->GetField(2), "Stein");
    struct stat st;
    ASSERT_EQ(stat(UserFile("events_2.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u);
}

} // namespace
