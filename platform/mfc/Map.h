// Hash maps of the class library. GetStartPosition/GetNextAssoc walk the entries in the order
// they were first added; removing the entry just returned by GetNextAssoc is allowed.
#pragma once

#include "platform/mfc/List.h"

#include <string_view>
#include <vector>

// A null key hashes like empty text. This non-template overload is chosen for const char*; a plain
// char* argument would match the template below better and have its address hashed instead of its
// text.
inline UINT HashKey(const char* key)
{
    // FNV-1a over the bytes
    UINT h = 2166136261u;
    for (const unsigned char* p = (const unsigned char*)(key ? key : ""); *p; ++p) h = (h ^ *p) * 16777619u;
    return h;
}
inline UINT HashKey(const CString& key) { return HashKey(key.GetString()); }
// Numbers and pointers
template <class ARG_KEY> UINT HashKey(ARG_KEY key)
{
    // Folds higher bits into the low ones before multiplying, since aligned addresses differ
    // little at the bottom. For 0x1000 the folded value is 0x1100.
    UINT_PTR v = (UINT_PTR)key;
    return (UINT)((v ^ (v >> 4) ^ (v >> 32)) * 2654435761u);
}

// Each node sits in two chains: nextInBucket links the nodes of one bucket for lookup, while prev
// and next link all nodes in order of insertion for walking. Both must be updated on insertion and
// removal. The buckets hold no ownership; the nodes are freed through the insertion chain. Objects
// behind pointer values are not deleted.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
    struct Node
    {
        Node* nextInBucket;
        Node* prev;
        Node* next;
        // Kept so that rehash needs no key access and find can skip most key comparisons.
        UINT hash;
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // rValue is left untouched when the key is missing.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        Node* n = find(key, HashKey(key));
        if (!n) return FALSE;
        rValue = n->value;
        return TRUE;
    }
    // A missing key is added with a value-initialised value, such as a null pointer or 0, so use
    // Lookup to test for presence. The reference lasts until the entry is removed, because
    // rehashing relinks nodes without moving them.
    VALUE& operator[](ARG_KEY key)
    {
        UINT h = HashKey(key);
        Node* n = find(key, h);
        if (!n) n = insert(key, h);
        return n->value;
    }
    // Replacing the value of a known key keeps its place in the walking order.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key)
    {
        // Also prevents a modulo by zero before the first insertion.
        if (m_buckets.empty()) return FALSE;
        UINT h = HashKey(key);
        // Points at the pointer that leads to n, be it the bucket head or a predecessor's field,
        // so the first node needs no special case when unlinking.
        Node** link = &m_buckets[h % m_buckets.size()];
        for (Node* n = *link; n; link = &n->nextInBucket, n = n->nextInBucket) {
            if (n->hash == h && n->key == key) {
                *link = n->nextInBucket;
                if (n->prev)
                    n->prev->next = n->next;
                else
                    m_pFirst = n->next;
                if (n->next)
                    n->next->prev = n->prev;
                else
                    m_pLast = n->prev;
                delete n;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        for (Node* n = m_pFirst; n;) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_pFirst = m_pLast = nullptr;
        m_nCount = 0;
        // The table keeps its size, but the heads must be cleared, as they point to deleted nodes.
        std::fill(m_buckets.begin(), m_buckets.end(), nullptr);
    }

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_pFirst); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (!rNextPosition) AfxThrowInvalidArgException();
        Node* n = reinterpret_cast<Node*>(rNextPosition);
        rKey = n->key;
        rValue = n->value;
        // Moves on before returning, and becomes null after the last entry. Rehashing leaves this
        // chain alone, so adding entries does not disturb a walk.
        rNextPosition = reinterpret_cast<POSITION>(n->next);
    }

    UINT GetHashTableSize() const { return (UINT)m_buckets.size(); }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        (void)bAllocNow;
        // Works on a filled map too: the entries are spread over the new buckets. A size of 0 is
        // replaced, since the hash is taken modulo the size.
        rehash(hashSize ? hashSize : 17);
    }

private:
    Node* find(ARG_KEY key, UINT h) const
    {
        if (m_buckets.empty()) return nullptr;
        for (Node* n = m_buckets[h % m_buckets.size()]; n; n = n->nextInBucket)
            if (n->hash == h && n->key == key) return n;
        return nullptr;
    }
    Node* insert(ARG_KEY key, UINT h)
    {
        if (m_buckets.empty())
            rehash(17);
        else if ((size_t)m_nCount >= m_buckets.size() * 2)
            rehash((UINT)(m_buckets.size() * 4 + 1));
        Node* n = new Node{nullptr, m_pLast, nullptr, h, KEY(key), VALUE()};
        Node*& head = m_buckets[h % m_buckets.size()];
        n->nextInBucket = head;
        head = n;
        if (m_pLast)
            m_pLast->next = n;
        else
            m_pFirst = n;
        m_pLast = n;
        ++m_nCount;
        return n;
    }
    // The size must not be 0. Old bucket chains are dropped and rebuilt from the insertion chain,
    // overwriting each nextInBucket.
    void rehash(UINT size)
    {
        m_buckets.assign(size, nullptr);
        for (Node* n = m_pFirst; n; n = n->next) {
            Node*& head = m_buckets[n->hash % size];
            n->nextInBucket = head;
            head = n;
        }
    }

    std::vector<Node*> m_buckets;
    Node* m_pFirst = nullptr;
    Node* m_pLast = nullptr;
    INT_PTR m_nCount = 0;
};

// The named maps. String keys are passed as text and compared byte for byte.
class CMapStringToPtr : public CMap<CString, const char*, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
};
class CMapStringToOb : public CMap<CString, const char*, CObject*, CObject*>
{
    DECLARE_DYNAMIC(CMapStringToOb)
};
class CMapStringToString : public CMap<CString, const char*, CString, const char*>
{
    DECLARE_DYNAMIC(CMapStringToString)
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
};
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_DYNAMIC(CMapWordToOb)
};
