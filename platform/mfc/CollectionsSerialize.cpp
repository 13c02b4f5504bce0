// Archive forms of the serializable collections: a count (CArchive::WriteCount) followed by
// the elements. Loading appends element by element, so a damaged count ends in the archive's
// own end-of-file exception instead of a huge allocation.
#include "platform/mfc/Collections.h"

#include "platform/mfc/Archive.h"

// Loaded strings go behind those already in the list; unlike the arrays below, the list is not
// emptied first.
void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetCount());
        // GetNext returns the current element and advances pos, which becomes null after the last
        // one.
        for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    } else {
        DWORD_PTR n = ar.ReadCount();
        for (DWORD_PTR i = 0; i < n; ++i) {
            CString s;
            ar >> s;
            AddTail(s);
        }
    }
}

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetCount());
        for (POSITION pos = GetHeadPosition(); pos;) ar.WriteObject(GetNext(pos));
    } else {
        DWORD_PTR n = ar.ReadCount();
        // A null class means no particular class is expected, so the list can hold mixed types. If
        // reading throws midway, the objects added so far stay in the list.
        for (DWORD_PTR i = 0; i < n; ++i) AddTail(ar.ReadObject(nullptr));
    }
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    } else {
        // Loading replaces the contents, and does so before the count is read: a failed load
        // leaves the elements read so far, not the old ones.
        RemoveAll();
        DWORD_PTR n = ar.ReadCount();
        // Reserves at most 4096 places: a count of 1,000,000 reserves 4096, and the array grows
        // further only as elements really arrive.
        reserveForLoad(n);
        for (DWORD_PTR i = 0; i < n; ++i) {
            CString s;
            ar >> s;
            Add(s);
        }
    }
}

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i) ar.WriteObject(GetAt(i));
    } else {
        // Drops the old pointers without deleting their objects, so whoever owns those must still
        // hold them elsewhere.
        RemoveAll();
        DWORD_PTR n = ar.ReadCount();
        reserveForLoad(n);
        for (DWORD_PTR i = 0; i < n; ++i) Add(ar.ReadObject(nullptr));
    }
}

void CDWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    } else {
        RemoveAll();
        DWORD_PTR n = ar.ReadCount();
        reserveForLoad(n);
        for (DWORD_PTR i = 0; i < n; ++i) {
            DWORD v;
            ar >> v;
            Add(v);
        }
    }
}

// The expected class is handed to ReadObject, and the downcast relies on it. The old value of pOb
// is overwritten, not deleted.
#define IMPLEMENT_COLLECTION_EXTRACT(class_name)                                                                       \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                                               \
    {                                                                                                                  \
        pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name));                                                   \
        return ar;                                                                                                     \
    }

IMPLEMENT_COLLECTION_EXTRACT(CObList)
IMPLEMENT_COLLECTION_EXTRACT(CStringList)
IMPLEMENT_COLLECTION_EXTRACT(CObArray)
IMPLEMENT_COLLECTION_EXTRACT(CStringArray)
IMPLEMENT_COLLECTION_EXTRACT(CDWordArray)
