// The playlist object: a table of the tracks of its CD title record.
#pragma once

#include "tables/DrawTable.h"

class CCdTitleObject;

class CDrawPlayList : public CDrawTable
{
    DECLARE_DYNAMIC(CDrawPlayList)
public:
    CDrawPlayList() = default;
    ~CDrawPlayList() override;

    CCdTitleObject* GetCdTitle() const { return m_pCdTitle; }
    // Takes the record out without deleting it.
    CCdTitleObject* DetachCdTitle();
    // Replaces the record, deleting the old one.
    void SetCdTitle(CCdTitleObject* pCdTitle);
    DWORD GetStyle() const { return m_dwStyle; }
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

private:
    CCdTitleObject* m_pCdTitle = nullptr;
    DWORD m_dwStyle = 15;
};
