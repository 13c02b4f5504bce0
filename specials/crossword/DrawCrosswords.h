// The crossword object: it holds the crossword model and shows it through two tables of the
// page, the grid table (numbered rows and columns, locked and text cells) and the clue table
// (the questions by row and by column). The object paints nothing; it builds and refits the two
// tables from the model and reads and writes the model inside the page's XML.
#pragma once

#include "drawing/DrawObj.h"

class CCrosswordCell;
class CCrosswordModel;
class CDrawCrosswordsTable;

class CDrawCrosswords : public CDrawObj
{
    DECLARE_SERIAL(CDrawCrosswords)
public:
    CDrawCrosswords() = default;
    explicit CDrawCrosswords(const CRect& position) : CDrawObj(position) {}
    // Deletes the model and the tables no page has taken; tables on a page lose their link.
    ~CDrawCrosswords() override;
    CDrawCrosswords(const CDrawCrosswords&) = delete;
    CDrawCrosswords& operator=(const CDrawCrosswords&) = delete;

    CCrosswordModel* GetModel() const { return m_pModel; }
    // Takes the model out without deleting it.
    CCrosswordModel* DetachModel();
    // Replaces the model, deleting the old one; with a model and bRegenerate the tables are
    // rebuilt from it (the clue font of a new clue table becomes the fitted grid font).
    void SetModel(CCrosswordModel* pModel, bool bRegenerate);

    CDrawCrosswordsTable* GetHintsTable() const { return m_pHintsTable; }
    CDrawCrosswordsTable* GetDefsTable() const { return m_pDefsTable; }
    // Takes the table as its grid (clue) table and links it back; a table held before is deleted
    // when no page has taken it.
    void SetHintsTable(CDrawCrosswordsTable* pTable);
    void SetDefsTable(CDrawCrosswordsTable* pTable);
    // A table being destroyed drops its link here.
    void ForgetTable(const CDrawCrosswordsTable* pTable);
    // The page (or an undo command) has taken the tables held: it draws, saves and deletes them
    // from now on. Tables made later are the object's until they are handed over too.
    void SetTablesOnPage(bool bOnPage);

    // Adds to the list the crossword and both tables of every crossword part in it (once each),
    // so that delete, cut and copy take the whole unit.
    static void AddUnitMembers(CDrawObjList& list);
    // Replaces every crossword table of the list by its crossword (once), for copying: the
    // crossword carries its model and builds its tables again.
    static void ReduceToUnits(CDrawObjList& list);
    // After pasting: the tables of a pasted crossword that no page holds yet, grid table first;
    // the caller adds them to the page and then calls SetTablesOnPage(true).
    static void TablesToPlace(CDrawObj* pPasted, CDrawObjList& tables);

    // Builds the grid table and the clue table from the model, creating them when the object
    // holds none; false only without a model.
    bool Regenerate(bool bKeepDefsFont);
    // Builds the grid table again for its current rectangle; false only without a model.
    bool RefitGrid();

    // The draw object's part, then the model (as its XML element) behind a flag byte.
    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    // At the same position, with a deep copy of the model and clones of the two tables.
    CDrawObj* Clone() override;
    bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset) override;
    bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset) override;
    // The base element with the type "crosswords" and the model's "crosswordsobject".
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    // A "crosswordsobject" child replaces the model and the tables are rebuilt, keeping the
    // stored clue font; without one the object stays as it was.
    void ReadXml(IXMLElement* pElement) override;
    // Makes sure a model and both tables exist: missing tables are rebuilt from the model held,
    // and only an object without a model gets a new one.
    bool LoadResources() override;

    // The font fitting of the grid: lfHeight is changed until the sample "10" fills a cell of
    // nWidth x nHeight; it ends for every cell size, also when the font does not follow.
    static void FitGridFont(LOGFONT& lf, int nWidth, int nHeight, UINT nAlign);

private:
    // Steps shared by Regenerate and RefitGrid: makes or resizes the grid table, fits the font
    // and fills and places the table. bResizeAlways recreates an existing table's cells.
    void BuildGridTable(bool bResizeAlways);
    void BuildDefsTable(bool bNewTables, bool bKeepDefsFont, const CRect& defsRect);
    // The question of a word starting in the cell.
    CString ClueOf(const CCrosswordCell* pCell, const CString& strWord) const;
    void LinkTable(CDrawCrosswordsTable* pTable);
    void ReleaseTable(CDrawCrosswordsTable*& pTable, bool bOnPage);

    CDrawCrosswordsTable* m_pDefsTable = nullptr;
    CDrawCrosswordsTable* m_pHintsTable = nullptr;
    CCrosswordModel* m_pModel = nullptr;
    bool m_bHintsOnPage = false;
    bool m_bDefsOnPage = false;
};
