// Type-safe wrappers over the pointer lists and arrays. Elements are handed out by value, so a
// class whose CObject part is not its first base still comes back as the right address.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/List.h"

#include <type_traits>
#include <utility>

// Puts a typed face on an untyped pointer container: the templates derive from the given list or
// array and hide its element methods with ones that take and return TYPE. They add no state, so
// storage and positions remain the base's business. Values going in convert implicitly to the
// base's pointer type, and values coming out pass through static_cast. That cast is unchecked, so
// whatever is stored through a reference to the base class must really be a TYPE.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
    using Base = BASE_CLASS;
    using Stored = std::remove_reference_t<decltype(std::declval<Base&>().GetHead())>;
    // Stored is what the base's GetHead yields, without its reference. For a CObject pointer
    // static_cast shifts the address: if the CObject part lies 8 bytes into TYPE, 8 is subtracted.
    static TYPE cast(Stored p) { return static_cast<TYPE>(p); }

public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : Base(nBlockSize) {}

    TYPE GetHead() const { return cast(Base::GetHead()); }
    TYPE GetTail() const { return cast(Base::GetTail()); }
    TYPE RemoveHead() { return cast(Base::RemoveHead()); }
    TYPE RemoveTail() { return cast(Base::RemoveTail()); }
    TYPE GetNext(POSITION& rPosition) const { return cast(Base::GetNext(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return cast(Base::GetPrev(rPosition)); }
    TYPE GetAt(POSITION position) const { return cast(Base::GetAt(position)); }
    void SetAt(POSITION position, TYPE newElement) { Base::SetAt(position, newElement); }

    POSITION AddHead(TYPE newElement) { return Base::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return Base::AddTail(newElement); }
    // Takes a list of the same TYPE, so elements of another type cannot be merged in.
    void AddHead(const CTypedPtrList* pNewList) { Base::AddHead(pNewList); }
    void AddTail(const CTypedPtrList* pNewList) { Base::AddTail(pNewList); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return Base::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return Base::InsertAfter(position, newElement); }
    // The search value converts to the base's pointer type just as AddHead's argument does, so a
    // shifted address still matches.
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const { return Base::Find(searchValue, startAfter); }
};

template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
    using Base = BASE_CLASS;

public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(Base::GetAt(nIndex)); }
    // Returns a copy of the pointer, so an element is replaced through SetAt and not by assigning
    // to the subscript.
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { Base::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { Base::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return Base::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return Base::Append(src); }
    void Copy(const CTypedPtrArray& src) { Base::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { Base::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { Base::InsertAt(nStartIndex, pNewArray); }
};
