// One square of a generated crossword: empty ("blank") or one character of an answer, with the
// flags of the words it belongs to and, where a word starts, the word and a copy of its entry.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CCrosswordItem;

class CCrosswordCell : public CObject
{
    DECLARE_DYNAMIC(CCrosswordCell)
public:
    CCrosswordCell() = default;
    ~CCrosswordCell() override;
    CCrosswordCell(const CCrosswordCell&) = delete;
    CCrosswordCell& operator=(const CCrosswordCell&) = delete;

    // A deep copy, item copy included.
    CCrosswordCell* Clone() const;
    // True when the cell holds a character (its string is not "blank", in any case).
    bool HoldsLetter() const;

    CCrosswordItem* GetItem() const { return m_pItem; }
    // Takes the item over, freeing the one held.
    void SetItem(CCrosswordItem* pItem);

    BYTE m_bHead = 0;
    BYTE m_bRowHead = 0;
    BYTE m_bColHead = 0;
    BYTE m_bRow = 0;
    BYTE m_bCol = 0;
    CString m_strRowWord;
    CString m_strColWord;
    CString m_strString = "blank";

private:
    CCrosswordItem* m_pItem = nullptr;
};
