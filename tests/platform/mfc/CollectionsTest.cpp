/*
 * Exercises the list, array and map classes in memory, without archives. Lists are compared by
 * joining their elements into one string, forwards and backwards, so a broken link in either
 * direction shows up. The typed wrappers are tried with a class whose CObject part is not at its
 * start, where an unadjusted pointer would be wrong. Arrays and maps are checked for growth,
 * self-reference and removal during a walk. Empty lists, null positions and bad indexes are
 * expected to throw CInvalidArgException.
 */
#include "platform/mfc/Collections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exceptions are thrown as pointers and must be deleted by the catcher.
template <class F> bool throwsInvalidArg(F f)
{
    // Only the invalid-argument exception counts; one of another type leaves the function and
    // fails the test.
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

std::string joined(const CStringList& list)
{
    std::string out;
    // GetNext returns the current element and moves pos on, to null after the tail, which ends the
    // loop. An empty list gives an empty string.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        if (!out.empty()) out += ",";
        out += list.GetNext(pos).str();
    }
    return out;
}

// Follows the previous links, which the forward walk does not touch, so an insertion that sets
// only one direction is noticed.
std::string joinedBackwards(const CStringList& list)
{
    std::string out;
    for (POSITION pos = list.GetTailPosition(); pos;) {
        if (!out.empty()) out += ",";
        out += list.GetPrev(pos).str();
    }
    return out;
}

TEST(StringList, OrderInsertRemoveAndWalks)
{
    CStringList list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail("b");
    list.AddTail(CString("c"));
    list.AddHead("a");
    EXPECT_EQ(joined(list), "a,b,c");

    POSITION b = list.Find("b");
    ASSERT_NE(b, nullptr);
    // The position of b stays valid across both insertions, so it can serve as the anchor twice.
    list.InsertBefore(b, "a2");
    list.InsertAfter(b, "b2");
    EXPECT_EQ(joined(list), "a,a2,b,b2,c");
    EXPECT_EQ(joinedBackwards(list), "c,b2,b,a2,a");

    // Removing while walking: take the next position before removing the current one.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        POSITION cur = pos;
        if (list.GetNext(pos).GetLength() == 2) list.RemoveAt(cur);
    }
    EXPECT_EQ(joined(list), "a,b,c");
    EXPECT_EQ(list.GetCount(), 3);

    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "c");
    EXPECT_EQ(list.GetHead(), "b");
    EXPECT_EQ(list.GetTail(), "b");
    // Removing the last remaining element has to clear both ends, or a later walk would start at a
    // freed node.
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);

    // Inserting at a null position goes to the ends of an empty list.
    list.InsertAfter(nullptr, "x");
    list.InsertBefore(nullptr, "w");
    EXPECT_EQ(joined(list), "w,x");
}

TEST(StringList, FindIndexSetAtAndAppendingLists)
{
    CStringList list, other;
    for (const char* s : {"a", "b", "a"}) list.AddTail(s);
    POSITION first = list.Find("a");
    // The search begins after the given position, not at it; otherwise it would find the same "a"
    // again.
    POSITION second = list.Find("a", first);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.Find("a", second), nullptr);
    EXPECT_EQ(list.Find("zz"), nullptr);

    EXPECT_EQ(list.GetAt(list.FindIndex(1)), "b");
    // With three elements the valid indexes are 0 to 2; beyond that, and below zero, the result is
    // null and no exception.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.SetAt(list.FindIndex(2), "c");
    list.GetNext(first) = "A"; // GetNext hands out the element itself
    EXPECT_EQ(joined(list), "A,b,c");

    other.AddTail("y");
    other.AddTail("z");
    list.AddTail(&other);
    list.AddHead(&other);
    EXPECT_EQ(joined(list), "y,z,A,b,c,y,z");
    list.AddTail(&list); // itself: one copy of what it held
    // The list held 7 elements. The number to copy must be settled before appending, or the walk
    // would keep meeting its own new elements.
    EXPECT_EQ(list.GetCount(), 14);
}

TEST(StringList, EmptyAndNullPositionsThrow)
{
    CStringList list;
    EXPECT_TRUE(throwsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveTail(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { list.GetAt(nullptr); }));
    EXPECT_TRUE(throwsInvalidArg([&] {
        // A variable is needed because GetNext takes the position by reference and changes it.
        POSITION p = nullptr;
        list.GetNext(p);
    }));
}

struct Shape : CObject
{
    explicit Shape(int n) : id(n) {}
    int id;
};
struct Base2
{
    virtual ~Base2() = default;
    // Together with the virtual destructor this gives the base some size, so the CObject part of
    // Marked does not start at the object's own address.
    int pad = 7;
};
// CObject not first: the pointer changes on the way to CObject* and must change back.
struct Marked : Base2, CObject
{
    explicit Marked(int n) : id(n) {}
    int id;
};

TEST(TypedPtrList, HandsBackTheRightPointers)
{
    Shape s1(1), s2(2);
    Marked m1(10), m2(20);
    // The objects live on the stack, so the list must only refer to them and never delete them.
    CTypedPtrList<CObList, Shape*> shapes;
    shapes.AddTail(&s1);
    shapes.AddHead(&s2);
    EXPECT_EQ(shapes.GetHead()->id, 2);
    POSITION pos = shapes.GetHeadPosition();
    EXPECT_EQ(shapes.GetNext(pos), &s2);
    EXPECT_EQ(shapes.GetNext(pos), &s1);
    EXPECT_EQ(pos, nullptr);

    CTypedPtrList<CObList, Marked*> marked;
    marked.AddTail(&m1);
    marked.AddTail(&m2);
    EXPECT_EQ(marked.GetTail(), &m2);
    // Reading id is the real test: with a pointer that was not changed back, it would read from
    // the wrong place.
    EXPECT_EQ(marked.RemoveHead()->id, 10);
    EXPECT_NE(marked.Find(&m2), nullptr);

    CTypedPtrArray<CPtrArray, Shape*> arr;
    arr.Add(&s1);
    // Index 2 in an array of size 1 grows it to 3, and the gap at index 1 is filled with null.
    arr.SetAtGrow(2, &s2);
    EXPECT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr[0]->id, 1);
    EXPECT_EQ(arr[1], nullptr);
    EXPECT_EQ(arr.GetAt(2), &s2);
}

TEST(Array, GrowthInsertRemoveAndBounds)
{
    CDWordArray a;
    a.SetSize(3, 16);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetUpperBound(), 2);
    EXPECT_EQ(a[0], 0u); // new elements start at zero
    // Appends after the three zeros, so value i sits at index i + 3: the last one, 999, is at
    // 1002.
    for (DWORD i = 0; i < 1000; ++i) a.Add(i);
    EXPECT_EQ(a.GetSize(), 1003);
    EXPECT_EQ(a.GetAt(1002), 999u);

    a.RemoveAt(0, 3);
    EXPECT_EQ(a[0], 0u);
    EXPECT_EQ(a[1], 1u);
    // Inserts two copies and moves the rest up, so the 1 that was at index 1 is now at 3.
    a.InsertAt(1, 77, 2);
    EXPECT_EQ(a[1], 77u);
    EXPECT_EQ(a[2], 77u);
    EXPECT_EQ(a[3], 1u);
    // Cuts the array to 0, 77. Inserting at 5 then grows it to 6, and index 4, which held 2 before
    // the cut, must be zero again.
    a.SetSize(2);
    a.InsertAt(5, 9); // past the end grows first
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[4], 0u);
    EXPECT_EQ(a[5], 9u);
    a.SetAtGrow(7, 8);
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a.GetData()[7], 8u);

    a.ElementAt(0) = 5;
    EXPECT_EQ(a.GetAt(0), 5u);

    // The two values just outside the valid range 0 to 7.
    for (INT_PTR bad : {(INT_PTR)-1, a.GetSize()}) {
        EXPECT_TRUE(throwsInvalidArg([&] { a.GetAt(bad); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { a.SetAt(bad, 1); })) << bad;
    }
    // Index 7 exists, but two elements from there would reach index 8, so the whole call is
    // refused.
    EXPECT_TRUE(throwsInvalidArg([&] { a.RemoveAt(7, 2); }));
    EXPECT_TRUE(throwsInvalidArg([&] { a.SetAtGrow(-1, 0); }));
    EXPECT_EQ(a.GetSize(), 8); // nothing changed by the failed calls
}

TEST(Array, StringsAppendCopyAndSelfReference)
{
    CStringArray a, b;
    a.Add("x");
    a.Add(CString("y"));
    b.Add("z");
    // Append returns the index of the first new element, which is the old size.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.Append(a), 3); // appending to itself doubles it
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[5], "z");

    a.InsertAt(1, &b);
    EXPECT_EQ(a[1], "z");
    EXPECT_EQ(a[2], "y");

    // An argument that lives in the array survives the growth it causes.
    a.SetAtGrow(100, a[0]);
    EXPECT_EQ(a[100], "x");
    a.Add(a[100]);
    EXPECT_EQ(a[101], "x");

    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 102);
    // Emptying the source shows that Copy gave b its own elements.
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b[1], "z");
}

TEST(Map, LookupSetRemoveAndWalk)
{
    CMapStringToPtr m;
    int one = 1, two = 2;
    void* v = nullptr;
    EXPECT_FALSE(m.Lookup("a", v));
    m.SetAt("a", &one);
    // operator[] creates the missing entry and returns a reference to its value, which is then
    // assigned.
    m["b"] = &two;
    EXPECT_TRUE(m.Lookup("a", v));
    EXPECT_EQ(v, &one);
    EXPECT_TRUE(m.Lookup(CString("b"), v));
    EXPECT_EQ(v, &two);
    EXPECT_FALSE(m.Lookup("A", v)); // keys compare exactly
    // An existing key gets its value replaced, so the count stays at 2.
    m.SetAt("a", &two);
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_EQ(m["a"], &two);

    EXPECT_TRUE(m.RemoveKey("a"));
    EXPECT_FALSE(m.RemoveKey("a"));
    EXPECT_EQ(m.GetCount(), 1);
    EXPECT_EQ(m["new"], nullptr); // operator[] adds a null entry
    EXPECT_EQ(m.GetCount(), 2);
}

TEST(Map, ManyEntriesAndRemovingDuringTheWalk)
{
    CMapWordToPtr m;
    // Storing k + 1 keeps the values apart from null, even for key 0.
    for (WORD k = 0; k < 500; ++k) m.SetAt(k, (void*)(UINT_PTR)(k + 1));
    EXPECT_EQ(m.GetCount(), 500);
    void* v = nullptr;
    EXPECT_TRUE(m.Lookup(377, v));
    EXPECT_EQ((UINT_PTR)v, 378u);

    int seen = 0;
    for (POSITION pos = m.GetStartPosition(); pos;) {
        WORD k;
        m.GetNextAssoc(pos, k, v);
        EXPECT_EQ((UINT_PTR)v, (UINT_PTR)k + 1);
        // GetNextAssoc has already moved pos on, so removing the returned entry does not disturb
        // the walk. The 250 odd keys go, and seen still reaches 500, so none was skipped.
        if (k % 2) m.RemoveKey(k); // the entry just returned
        ++seen;
    }
    EXPECT_EQ(seen, 500);
    EXPECT_EQ(m.GetCount(), 250);
    EXPECT_FALSE(m.Lookup(377, v));
    EXPECT_TRUE(m.Lookup(376, v));

    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);
    // A null value is still an entry: presence depends on the key, not on the value.
    m.SetAt(1, nullptr);
    EXPECT_EQ(m.GetCount(), 1);
}

TEST(Map, StringValuesAndPointerKeys)
{
    CMapStringToString names;
    names["de"] = "Deutsch";
    names.SetAt("en", "Englisch");
    CString s;
    EXPECT_TRUE(names.Lookup("de", s));
    EXPECT_EQ(s, "Deutsch");

    CMapPtrToPtr ptrs;
    int a, b;
    // Pointer keys compare by address, so the uninitialised contents of a and b do not matter.
    ptrs.SetAt(&a, &b);
    void* v;
    EXPECT_TRUE(ptrs.Lookup(&a, v));
    EXPECT_EQ(v, &b);
    EXPECT_FALSE(ptrs.Lookup(&b, v));
}

} // namespace
