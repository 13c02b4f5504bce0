// One entry of a crossword: its answer (the hint, written into the grid) and its question (the
// definition, shown in the clue table).
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CCrosswordItem : public CObject
{
    DECLARE_DYNAMIC(CCrosswordItem)
public:
    CCrosswordItem() = default;
    CCrosswordItem(const CString& strHint, const CString& strDefinition)
        : m_strHint(strHint), m_strDefinition(strDefinition)
    {}
    ~CCrosswordItem() override = default;

    CString GetHint() const { return m_strHint; }
    void SetHint(const CString& str) { m_strHint = str; }
    CString GetDefinition() const { return m_strDefinition; }
    void SetDefinition(const CString& str) { m_strDefinition = str; }
    CCrosswordItem* Clone() const { return new CCrosswordItem(m_strHint, m_strDefinition); }

    // Two length-prefixed texts: 8 bytes plus both lengths.
    DWORD GetScratchSize() const;
    // With record 0 a record of the scratch size is allocated; otherwise the record must hold
    // offset plus the size. A record allocated here is freed again when a write fails.
    virtual bool WriteScratch(DWORD& dwRecord, DWORD& dwOffset) const;
    virtual bool ReadScratch(DWORD dwRecord, DWORD& dwOffset);

private:
    CString m_strHint;
    CString m_strDefinition;
};
