// Archive records of album objects that break off or carry impossible values: the archive's
// exception, nothing left allocated (the leak checker watches), and no half-filled object.
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "resources/DPBackground.h"
#include "resources/Outline.h"
#include "resources/UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<BYTE> Record(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// True when reading the bytes ends in an archive exception.
bool Refused(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file;
    file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CArchiveException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(DamagedRecord, OutlineAreaBlockLargerThanTheRecord)
{
    // One area whose first block claims nearly 4 GiB, followed by a few bytes only.
    std::vector<BYTE> bytes = Record([](CArchive& ar) {
        ar << CString("u") << CString("c") << CString("t") << (DWORD)0 << (DWORD)0 << (DWORD)0 << (DWORD)0 << (int)0;
        ar << (DWORD)1;                                  // areas follow
        ar << (DWORD)1 << (DWORD)0x00FF00 << (DWORD)1;   // filled, colour, one block
        ar << (DWORD)0xFFFFFFF0 << (DWORD)1 << (DWORD)2; // the block's size and a little data
    });
    COutline outline;
    EXPECT_TRUE(Refused(bytes, [&](CArchive& ar) { outline.SerializeFull(ar, FALSE); }));
    EXPECT_EQ(outline.FindArea(CPoint(0, 0)), -1);
}

TEST(DamagedRecord, DesignPaperThumbnailThatBreaksOff)
{
    // Thumbnail present, its picture size read, then the record ends.
    std::vector<BYTE> bytes = Record([](CArchive& ar) { ar << (DWORD)0 << (DWORD)1 << (DWORD)100; });
    CDPBackground background;
    EXPECT_TRUE(Refused(bytes, [&](CArchive& ar) { background.SerializeContent(ar); }));
    EXPECT_EQ(background.GetThumbnail(), nullptr);
}

TEST(DamagedRecord, UserDataFieldTableTravelsWithTheCount)
{
    static const int parts[] = {3, 4};
    CUserData field(7, "First name Surname", parts, 2);
    std::vector<BYTE> stored = Record([&](CArchive& ar) { field.Serialize(ar); });
    CUserData back;
    EXPECT_FALSE(Refused(stored, [&](CArchive& ar) { back.Serialize(ar); }));
    ASSERT_EQ(back.GetComponentCount(), 2);
    ASSERT_NE(back.GetComponents(), nullptr);
    EXPECT_EQ(back.GetComponents()[0], 3);
    EXPECT_EQ(back.GetComponents()[1], 4);
    EXPECT_EQ(Record([&](CArchive& ar) { back.Serialize(ar); }), stored);

    // A count without its table, a negative count and one beyond any field are refused and
    // leave the field as it was.
    const std::vector<std::vector<BYTE>> damaged = {
        Record([](CArchive& ar) { ar << 1 << CString("x") << 2; }),
        Record([](CArchive& ar) { ar << 1 << CString("x") << -1; }),
        Record([](CArchive& ar) { ar << 1 << CString("x") << 1000000 << 1 << 2; }),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        CUserData kept(5, "Surname", parts, 1);
        EXPECT_TRUE(Refused(damaged[i], [&](CArchive& ar) { kept.Serialize(ar); })) << i;
        EXPECT_EQ(kept.GetFieldId(), 5) << i;
        EXPECT_EQ(kept.GetName(), "Surname") << i;
        EXPECT_EQ(kept.GetComponents(), parts) << i;
    }
}

} // namespace
