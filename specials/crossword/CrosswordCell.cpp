/*
 * Manages the one entry a cell may own, which is replaced, destroyed or cloned along with the
 * cell.
 */
#include "specials/crossword/CrosswordCell.h"

#include "platform/base/Utf8.h"
#include "specials/crossword/CrosswordItem.h"

IMPLEMENT_DYNAMIC(CCrosswordCell, CObject)

CCrosswordCell::~CCrosswordCell() { delete m_pItem; }

void CCrosswordCell::SetItem(CCrosswordItem* pItem)
{
    // Setting the entry already held must not free it, or the cell would keep a dangling pointer.
    if (pItem != m_pItem) delete m_pItem;
    m_pItem = pItem;
}

bool CCrosswordCell::HoldsLetter() const { return Utf8CompareNoCase(m_strString.str(), "blank") != 0; }

CCrosswordCell* CCrosswordCell::Clone() const
{
    auto* p = new CCrosswordCell;
    p->m_bHead = m_bHead;
    p->m_bRowHead = m_bRowHead;
    p->m_bColHead = m_bColHead;
    p->m_bRow = m_bRow;
    p->m_bCol = m_bCol;
    p->m_strRowWord = m_strRowWord;
    p->m_strColWord = m_strColWord;
    p->m_strString = m_strString;
    // Each copy frees its own entry.
    if (m_pItem) p->m_pItem = m_pItem->Clone();
    return p;
}
