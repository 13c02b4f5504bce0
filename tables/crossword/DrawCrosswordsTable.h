// A table of a crossword object: its grid table or its clue table. It is drawn and printed as
// every table; it links back to its crossword (not owned), reports its angle to the crossword's
// model and has the crossword refit the grid after a resize. The links are cleared from both
// ends when either object is destroyed, so neither ever points at a freed object.
#pragma once

#include "tables/DrawTable.h"

class CDrawCrosswords;

class CDrawCrosswordsTable : public CDrawTable
{
    DECLARE_SERIAL(CDrawCrosswordsTable)
public:
    CDrawCrosswordsTable() = default;
    explicit CDrawCrosswordsTable(const CRect& position) : CDrawTable(position) {}
    CDrawCrosswordsTable(const CRect& position, const int& nRows, const int& nColumns)
        : CDrawTable(position, nRows, nColumns)
    {}
    ~CDrawCrosswordsTable() override;

    void SetCrosswords(CDrawCrosswords* pCrosswords) { m_pCrosswords = pCrosswords; }
    CDrawCrosswords* GetCrosswords() const { return m_pCrosswords; }
    // The table's copy and then the owner link; nothing for null.
    void CopyFrom(const CDrawCrosswordsTable* pOther);

    // On its own the table archives as a plain table (its cells, no owner): the crossword
    // rebuilds its tables from its model.
    void Serialize(CArchive& ar) override;
    // Position, cells, angle and a copy of the mat; no owner and a background without colour.
    CDrawObj* Clone() override;
    // An "object" of type "tableobject" with the model's "table" element and "properties"
    // holding the background and the frame; the cells stay in the crossword's model.
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    bool SetAngle(int nAngle) override;
    void CommitTrackRect() override;
    void CommitAngle() override;

private:
    bool IsHintsTable() const;
    bool IsDefsTable() const;

    CDrawCrosswords* m_pCrosswords = nullptr;
};
