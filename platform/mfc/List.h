// Doubly linked lists of the class library, walked with POSITION values.
// A POSITION is the address of a node; it stays valid until that node is removed.
// Access through a null POSITION or to an empty list throws CInvalidArgException.
#pragma once

#include "platform/mfc/Exception.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// Never defined: the type only keeps POSITION apart from other pointers, and the containers cast
// it to their own node type.
struct PositionTag;
typedef PositionTag* POSITION;
// A marker that is not a node address; node() rejects it along with null.
#define BEFORE_START_POSITION ((POSITION)-1L)

// Owns its nodes, each allocated separately, but not what pointer elements point to. m_pHead and
// m_pTail are both null exactly when the list is empty, and m_nCount follows each link and unlink.
// Insertions go through linkBefore or linkAfter and single removals through unlink, so those three
// keep the ends and the count right.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
    struct Node
    {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    // The block size is accepted and ignored.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return nonEmpty(m_pHead)->data; }
    const TYPE& GetHead() const { return nonEmpty(m_pHead)->data; }
    TYPE& GetTail() { return nonEmpty(m_pTail)->data; }
    const TYPE& GetTail() const { return nonEmpty(m_pTail)->data; }

    TYPE RemoveHead()
    {
        Node* n = nonEmpty(m_pHead);
        // The value must be moved out first, because unlink deletes the node.
        TYPE v = std::move(n->data);
        unlink(n);
        return v;
    }
    TYPE RemoveTail()
    {
        Node* n = nonEmpty(m_pTail);
        TYPE v = std::move(n->data);
        unlink(n);
        return v;
    }

    POSITION AddHead(ARG_TYPE newElement) { return pos(linkBefore(m_pHead, newElement)); }
    POSITION AddTail(ARG_TYPE newElement) { return pos(linkAfter(m_pTail, newElement)); }
    // Adding a list to itself adds one copy of what it held before.
    void AddHead(const CList* pNewList)
    {
        if (!pNewList) return;
        // The copy keeps the walk apart from the list being changed when both are the same.
        // Walking it backwards keeps the order: adding [1, 2] in front of [3] inserts 2, then 1,
        // and gives [1, 2, 3].
        CList copy;
        copy.AddTail(pNewList);
        for (Node* n = copy.m_pTail; n; n = n->prev) AddHead(n->data);
    }
    void AddTail(const CList* pNewList)
    {
        if (!pNewList) return;
        // The end is fixed before anything is added. When a list is added to itself, new nodes
        // appear behind this one and the walk would otherwise never finish; [1, 2] becomes [1, 2,
        // 1, 2].
        Node* last = pNewList->m_pTail;
        for (Node* n = pNewList->m_pHead; n; n = n->next) {
            AddTail(n->data);
            if (n == last) break;
        }
    }
    void RemoveAll()
    {
        for (Node* n = m_pHead; n;) {
            // Read before the delete, since the node is gone afterwards.
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return pos(m_pHead); }
    POSITION GetTailPosition() const { return pos(m_pTail); }
    // Returns the element at rPosition and moves rPosition on, to null after the last one. Since
    // it has already moved, the returned element's node can be removed if its position was saved
    // before the call.
    TYPE& GetNext(POSITION& rPosition)
    {
        Node* n = node(rPosition);
        rPosition = pos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        Node* n = node(rPosition);
        rPosition = pos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        Node* n = node(rPosition);
        rPosition = pos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        Node* n = node(rPosition);
        rPosition = pos(n->prev);
        return n->data;
    }

    TYPE& GetAt(POSITION position) { return node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return node(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { node(position)->data = newElement; }
    void RemoveAt(POSITION position) { unlink(node(position)); }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        return pos(linkBefore(position ? node(position) : m_pHead, newElement));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        return pos(linkAfter(position ? node(position) : m_pTail, newElement));
    }

    // Searches from after startAfter (from the head when null); null when not found.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // Starting after the given node lets a caller pass the last hit back in to find the next
        // equal element.
        Node* n = startAfter ? node(startAfter)->next : m_pHead;
        for (; n; n = n->next)
            if (n->data == searchValue) return pos(n);
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        // Indexes start at 0; one outside the list gives null and no exception. The walk is linear
        // from the head.
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        Node* n = m_pHead;
        while (nIndex-- > 0) n = n->next;
        return pos(n);
    }

protected:
    void Copy(const CList& src)
    {
        // Without this check RemoveAll would empty the source before it is copied.
        if (&src == this) return;
        RemoveAll();
        AddTail(&src);
    }

private:
    static POSITION pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    // Catches null and the marker only. A position from another list or of a removed node is not
    // detected, so callers must not pass one.
    static Node* node(POSITION p)
    {
        if (!p || p == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(p);
    }
    static Node* nonEmpty(Node* n)
    {
        if (!n) AfxThrowInvalidArgException();
        return n;
    }
    // A null neighbour is passed only for an empty list, where the new node becomes both head and
    // tail. With a null neighbour in a filled list, the existing nodes would be cut off.
    Node* linkBefore(Node* at, ARG_TYPE value)
    {
        // The element is copied before any link changes, so a copy that throws leaves the list as
        // it was.
        Node* n = new Node{at, at ? at->prev : nullptr, TYPE(value)};
        if (n->prev)
            n->prev->next = n;
        else
            m_pHead = n;
        if (at)
            at->prev = n;
        else
            m_pTail = n;
        ++m_nCount;
        return n;
    }
    // Mirror of linkBefore: the new node goes between at and its successor, and becomes the tail
    // if there is none.
    Node* linkAfter(Node* at, ARG_TYPE value)
    {
        Node* n = new Node{at ? at->next : nullptr, at, TYPE(value)};
        if (n->next)
            n->next->prev = n;
        else
            m_pTail = n;
        if (at)
            at->next = n;
        else
            m_pHead = n;
        ++m_nCount;
        return n;
    }
    // The node must belong to this list. Its neighbours, or the list ends where it has none, are
    // joined before it is deleted; for a sole node both ends become null.
    void unlink(Node* n)
    {
        if (n->prev)
            n->prev->next = n->next;
        else
            m_pHead = n->next;
        if (n->next)
            n->next->prev = n->prev;
        else
            m_pTail = n->prev;
        --m_nCount;
        delete n;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

// Holds plain object pointers: removing an entry or destroying the list does not delete the
// objects.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Declaring AddHead and AddTail here hides all the base overloads of those names, so the ones
// taking a whole list are forwarded too.
class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    POSITION AddHead(const char* newElement) { return CList::AddHead(CString(newElement)); }
    POSITION AddTail(const char* newElement) { return CList::AddTail(CString(newElement)); }
    POSITION AddHead(const CString& newElement) { return CList::AddHead(newElement); }
    POSITION AddTail(const CString& newElement) { return CList::AddTail(newElement); }
    void AddHead(const CStringList* pNewList) { CList::AddHead(pNewList); }
    void AddTail(const CStringList* pNewList) { CList::AddTail(pNewList); }
    void Serialize(CArchive& ar) override;
};
