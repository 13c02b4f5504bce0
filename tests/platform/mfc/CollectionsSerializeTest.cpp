// Archive forms of the collections.

#include "platform/mfc/Archive.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/MemFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CSerialItem : public CObject
{
    DECLARE_SERIAL(CSerialItem)
public:
    // The default argument also makes this the default constructor, which the serial macros need
    // to create an item before its data is loaded.
    CSerialItem(int v = 0) : value(v) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << (LONG)value;
        else {
            // Loaded through a LONG to match the four bytes written above, whatever type the field
            // has.
            LONG v;
            ar >> v;
            value = v;
        }
    }
    int value;
};
IMPLEMENT_SERIAL(CSerialItem, CObject, 1)

template <class T> std::vector<BYTE> store(T& collection)
{
    // Calls Serialize directly, so the bytes hold only the count and the elements, without a class
    // tag for the collection. The archive is closed before the file length is read, since buffered
    // bytes would be missing from it.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        collection.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// An exception from a damaged archive passes through to the caller, which still holds the partly
// loaded collection.
template <class T> void load(const std::vector<BYTE>& bytes, T& collection)
{
    CMemFile file;
    file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    collection.Serialize(ar);
}

TEST(CollectionsArchive, StoredFormsAndRoundTrips)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail("bc");
    std::vector<BYTE> bytes = store(list);
    // A WORD count of 2, then the strings with their one-byte lengths. The DWORD array below has
    // the same count, followed by four bytes per element, low byte first.
    EXPECT_EQ(bytes, (std::vector<BYTE>{2, 0, 1, 'a', 2, 'b', 'c'}));
    CStringList listBack;
    load(bytes, listBack);
    ASSERT_EQ(listBack.GetCount(), 2);
    EXPECT_EQ(listBack.GetTail(), "bc");

    CDWordArray dw;
    dw.Add(1);
    dw.Add(0x01020304);
    bytes = store(dw);
    EXPECT_EQ(bytes, (std::vector<BYTE>{2, 0, 1, 0, 0, 0, 4, 3, 2, 1}));
    CDWordArray dwBack;
    dwBack.Add(99); // loading replaces an array's contents
    load(bytes, dwBack);
    ASSERT_EQ(dwBack.GetSize(), 2);
    EXPECT_EQ(dwBack[1], 0x01020304u);

    CStringArray sa;
    sa.Add("Größe");
    CStringArray saBack;
    load(store(sa), saBack);
    ASSERT_EQ(saBack.GetSize(), 1);
    EXPECT_EQ(saBack[0], "Größe");

    // One object stored twice comes back as one object.
    CSerialItem* item = new CSerialItem(5);
    CObList objs;
    objs.AddTail(item);
    objs.AddTail(item);
    CObList objsBack;
    load(store(objs), objsBack);
    ASSERT_EQ(objsBack.GetCount(), 2);
    CObject* first = objsBack.GetHead();
    EXPECT_EQ(first, objsBack.GetTail());
    ASSERT_TRUE(first->IsKindOf(RUNTIME_CLASS(CSerialItem)));
    EXPECT_EQ(static_cast<CSerialItem*>(first)->value, 5);
    // The lists do not own their objects. Both entries of the loaded list are this one object, so
    // a single delete frees it.
    delete first;
    delete item;
}

TEST(CollectionsArchive, DamagedCountThrowsWithoutAHugeAllocation)
{
    // A count of 0x40000000 elements with nothing behind it.
    const std::vector<BYTE> bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40};
    // 0x40000000 DWORD elements would need 4 GiB, so sizing the array from the count alone would
    // attempt exactly that before the missing data was noticed.
    CDWordArray dw;
    CStringList list;
    for (int which = 0; which < 2; ++which) {
        bool thrown = false;
        try {
            if (which == 0)
                load(bytes, dw);
            else
                load(bytes, list);
        } catch (CArchiveException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << which;
    }
}

// A collection read as an object whose reading breaks off takes the elements it created with it
// (the leak checker sees any left over), but not an object read before it.
TEST(CollectionsArchive, HalfReadCollectionFreesOnlyTheElementsItCreated)
{
    // Runs once for the list and once for the array, with the same elements in the same order.
    for (bool array : {false, true}) {
        CSerialItem before(1), a(2), b(3);
        CObList list;
        CObArray arr;
        for (CObject* o : {(CObject*)&before, (CObject*)&a, (CObject*)&b, (CObject*)&a}) {
            list.AddTail(o);
            arr.Add(o);
        }
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Stored ahead of the collection, so inside the collection this item is only a
            // reference to an object the reader already has.
            ar << (CObject*)&before;
            if (array)
                ar << (CObject*)&arr;
            else
                ar << (CObject*)&list;
            ar.Close();
        }
        std::vector<BYTE> bytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        // The data ends with b's four-byte value and a two-byte reference to a. Cutting three
        // bytes removes the reference and one byte of the value, so reading stops inside b, after
        // a was created.
        bytes.resize(bytes.size() - 3); // the last new element breaks off

        CMemFile damaged;
        damaged.Write(bytes.data(), (UINT)bytes.size());
        damaged.SeekToBegin();
        CArchive ar(&damaged, CArchive::load);
        CObject* first = nullptr;
        ar >> first;
        ASSERT_NE(first, nullptr);
        bool thrown = false;
        try {
            CObject* collection = nullptr;
            ar >> collection;
        } catch (CArchiveException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << array;
        // Fails, or reads freed memory, if the clean-up also took the object that was loaded
        // before the collection.
        EXPECT_EQ(static_cast<CSerialItem*>(first)->value, 1);
        delete first;
    }
}

// The same for a collection inside the half-read one: its elements have no holder either.
TEST(CollectionsArchive, HalfReadCollectionFreesNestedCollections)
{
    CSerialItem a(1), b(2);
    CStringList strings;
    strings.AddTail("x");
    CObList inner;
    inner.AddTail(&a);
    inner.AddTail(&strings);
    // The outer array holds a list, which in turn holds an item and a string list, so freeing only
    // the direct elements would leave two objects behind.
    CObArray outer;
    outer.Add(&inner);
    outer.Add(&b);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (CObject*)&outer;
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    // The last four bytes are b's value, so cutting two leaves it half read.
    bytes.resize(bytes.size() - 2); // b breaks off after the inner list was read whole

    CMemFile damaged;
    damaged.Write(bytes.data(), (UINT)bytes.size());
    damaged.SeekToBegin();
    CArchive ar(&damaged, CArchive::load);
    bool thrown = false;
    try {
        CObject* o = nullptr;
        ar >> o;
    } catch (CArchiveException* e) {
        thrown = true;
        e->Delete();
    }
    // The caller never received a pointer to the partly read objects and cannot free them here; a
    // leak checker reports what the clean-up left.
    EXPECT_TRUE(thrown);
}

} // namespace
