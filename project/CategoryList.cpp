/*
 * Keeps the categories of one file as an owned pointer list and offers look-ups, ordering and a
 * template total over it. Look-ups by id or name walk from the head and stop at the first match.
 * Sorting and moving change the list in memory first, then have a category rewrite the file
 * through SaveHoldingList, so their result also tells whether that write succeeded.
 */
#include "project/CategoryList.h"

#include "platform/base/Utf8.h"
#include "project/Category.h"
#include "project/CategoryOrder.h"

IMPLEMENT_DYNCREATE(CCategoryList, CObject)

CCategoryList::~CCategoryList() { RemoveAll(); }

void CCategoryList::RemoveAll()
{
    while (!m_list.IsEmpty()) delete m_list.RemoveHead();
}

bool CCategoryList::Contains(const CCategory* pCategory) const
{
    // Compares addresses, not contents; the cast only fits the list's element type.
    return pCategory && m_list.Find(const_cast<CCategory*>(pCategory)) != nullptr;
}

CCategory* CCategoryList::FindById(int nId) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        CCategory* c = m_list.GetNext(pos);
        if (c->GetId() == nId) return c;
    }
    return nullptr;
}

CCategory* CCategoryList::FindByName(const CString& strName) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        CCategory* c = m_list.GetNext(pos);
        if (Utf8CompareNoCase(c->GetName().str(), strName.str()) == 0) return c;
    }
    return nullptr;
}

BOOL CCategoryList::SortCategories(int nMode, BOOL bAscending)
{
    if (m_list.IsEmpty()) return TRUE;
    // A square page has cx equal to cy, so it sorts with the upright ones.
    auto landscape = [](const CCategory* c) { return c->GetSize().cx > c->GetSize().cy; };
    ExchangeSortList(m_list, [&](CCategory* a, CCategory* b) {
        switch (nMode) {
        case 1: {
            int cmp = Utf8CompareNoCase(a->GetName().str(), b->GetName().str());
            return bAscending ? cmp > 0 : cmp < 0;
        }
        // Equal items never exchange directly, yet their order can change around a third:
        // ascending, upright P1, P2 and landscape L become L, P2, P1, because L swaps places with
        // P1.
        case 2: return bAscending ? !landscape(a) && landscape(b) : landscape(a) && !landscape(b);
        case 3: return bAscending ? !a->IsVerso() && b->IsVerso() : a->IsVerso() && !b->IsVerso();
        default: return false;
        }
    });
    return m_list.GetHead()->SaveHoldingList();
}

BOOL CCategoryList::Move(CCategory* pCategory, int nMove)
{
    // A refused move returns before the save, so the file is rewritten only after a real change of
    // order.
    if (!pCategory || !MoveListItem(m_list, pCategory, OrderMove(nMove))) return FALSE;
    return pCategory->SaveHoldingList();
}

BOOL CCategoryList::MoveCategoryToTop(CCategory* p) { return Move(p, int(OrderMove::ToTop)); }
BOOL CCategoryList::MoveCategoryUp(CCategory* p) { return Move(p, int(OrderMove::Up)); }
BOOL CCategoryList::MoveCategoryDown(CCategory* p) { return Move(p, int(OrderMove::Down)); }
BOOL CCategoryList::MoveCategoryToBottom(CCategory* p) { return Move(p, int(OrderMove::ToBottom)); }

int CCategoryList::CompareCategoryPositions(const CCategory* a, const CCategory* b) const
{
    return CompareListPositions(m_list, const_cast<CCategory*>(a), const_cast<CCategory*>(b));
}

int CCategoryList::CountTemplates() const
{
    int n = 0;
    for (POSITION pos = m_list.GetHeadPosition(); pos;) n += m_list.GetNext(pos)->CountTemplates();
    return n;
}
