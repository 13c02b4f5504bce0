// The playlist object: a table laid out from its CD title record and its style (title row,
// subtitle row, number column, play-time column). It cannot be rotated.
#pragma once

#include "tables/DrawTable.h"

class CCdTitleObject;

class CDrawPlayList : public CDrawTable
{
    DECLARE_SERIAL(CDrawPlayList)
public:
    enum { kTitleRow = 1, kSubtitleRow = 2, kNumberColumn = 4, kTimeColumn = 8 };

    CDrawPlayList();
    CDrawPlayList(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawPlayList() override;

    CCdTitleObject* GetCdTitle() const { return m_pCdTitle; }
    // Takes the record out without deleting it.
    CCdTitleObject* DetachCdTitle();
    // Replaces the record, deleting the old one; the table is laid out by BuildTable.
    void SetCdTitle(CCdTitleObject* pCdTitle);
    DWORD GetStyle() const { return m_dwStyle; }
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

    // Lays the table out from the record and the style, then fits the rectangle to it.
    void BuildTable() override;

    void Serialize(CArchive& ar) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    bool ContainsText(CStringList& texts) override;

private:
    CCdTitleObject* m_pCdTitle = nullptr;
    DWORD m_dwStyle = 15;
};
