// Growable arrays of the class library. Indexes outside the array throw CInvalidArgException;
// SetAtGrow and InsertAt grow the array instead.
#pragma once

#include "platform/mfc/Exception.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <algorithm>
#include <vector>

// Signed-index wrapper around a std::vector. The element accessors go through checked(), so a bad
// index throws before the vector is touched. References and pointers handed out by GetAt,
// ElementAt, operator[] and GetData become invalid as soon as a growing call reallocates. TYPE
// must be default-constructible for the calls that resize, and copyable. ARG_TYPE is how elements
// are passed in: by reference by default, by value in the pointer and integer arrays below.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    CArray() = default;
    // Copying is explicit, through Copy or Append, so an array cannot be passed by value
    // unnoticed.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // Gives -1 for an empty array, so a loop up to and including this bound runs zero times.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // Added elements are value-initialized (0 for numbers, null for pointers); shrinking destroys
    // the tail. The default nGrowBy of -1 keeps the step set earlier.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0) AfxThrowInvalidArgException();
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        // With size and capacity 10 and a step of 16, SetSize(11) reserves max(11, 26) = 26, so
        // growing on to 26 does not reallocate.
        if ((size_t)nNewSize > m_data.capacity() && m_nGrowBy > 0 && (size_t)nNewSize > m_data.size())
            m_data.reserve(std::max((size_t)nNewSize, m_data.size() + (size_t)m_nGrowBy));
        m_data.resize((size_t)nNewSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    // Keeps the capacity for refilling; FreeExtra is the call that asks to give it back.
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Elements between the old end and nIndex are value-initialized: with size 3, SetAtGrow(5, x)
    // gives size 6, and elements 3 and 4 are blank.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0) AfxThrowInvalidArgException();
        if ((size_t)nIndex >= m_data.size()) {
            TYPE copy(newElement); // the argument may live in this array
            m_data.resize((size_t)nIndex + 1);
            m_data[(size_t)nIndex] = std::move(copy);
        } else {
            m_data[(size_t)nIndex] = newElement;
        }
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        return GetSize() - 1;
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& src)
    {
        // Taken before the insertion. If src is empty, this equals the size and is not a valid
        // index.
        INT_PTR old = GetSize();
        if (&src == this) {
            // A vector may not insert a range of its own iterators, so appending the array to
            // itself needs a copy.
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src)
    {
        // Only the elements are taken over; the growth step of this array stays.
        if (&src != this) m_data = src.m_data;
    }

    // Inserting at or past the end grows the array to the index first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
        if (nCount == 0) return;
        // newElement may refer to an element that the resize or insert below moves.
        TYPE copy(newElement);
        // With size 2, InsertAt(4, x, 2) first resizes to 4 and then inserts two, giving size 6.
        // At nIndex == size the resize changes nothing.
        if ((size_t)nIndex >= m_data.size()) m_data.resize((size_t)nIndex);
        m_data.insert(m_data.begin() + nIndex, (size_t)nCount, copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
        // An empty source leaves the array as it is, even if nStartIndex lies past the end.
        if (pNewArray->m_data.empty()) return;
        // The copy allows pNewArray to be this array.
        std::vector<TYPE> copy(pNewArray->m_data);
        if ((size_t)nStartIndex >= m_data.size()) m_data.resize((size_t)nStartIndex);
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // nCount is compared with the remaining length because nIndex + nCount could overflow.
        // Index == size passes only with a count of 0.
        if (nIndex < 0 || nCount < 0 || nIndex > GetSize() || nCount > GetSize() - nIndex)
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

protected:
    // Reserves room for n more elements, bounded so that a damaged count cannot allocate much.
    void reserveForLoad(DWORD_PTR n) { m_data.reserve(m_data.size() + (size_t)std::min<DWORD_PTR>(n, 4096)); }

private:
    size_t checked(INT_PTR nIndex) const
    {
        // Tested while still signed: -1 cast to size_t would become a huge offset.
        if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
        return (size_t)nIndex;
    }

    std::vector<TYPE> m_data;
    // Used by SetSize alone; 0 leaves growth to the vector, as Add does in any case.
    INT_PTR m_nGrowBy = 0;
};

// Holds plain pointers: removing elements or destroying the array does not delete the objects.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
public:
    // Declaring Add here hides the base's version, so the CString overload is repeated below.
    INT_PTR Add(const char* newElement) { return CArray::Add(CString(newElement)); }
    INT_PTR Add(const CString& newElement) { return CArray::Add(newElement); }
    void Serialize(CArchive& ar) override;
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_DYNAMIC(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_DYNAMIC(CByteArray)
};
