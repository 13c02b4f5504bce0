// The data behind a crossword object: the puzzle size, the entries, the crosswords generated from
// them with the current one, and the formatting of the grid ("hints") and clue ("defs") tables.
// Letters are characters: a cell holds one UTF-8 character, and letters compare without regard to
// case, character by character.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "specials/crossword/CrosswordGridList.h"
#include "specials/crossword/CrosswordItemList.h"
#include "tables/model/TableBackground.h"

#include <memory>

// Last error codes of the generator and of CreateEmptyGrid.
#define CROSSWORD_ERROR_NONE 0
#define CROSSWORD_ERROR_NO_ITEMS 2
#define CROSSWORD_ERROR_NO_START 3
#define CROSSWORD_ERROR_NO_ITEM_AT 4
#define CROSSWORD_ERROR_NO_ROWS 5
#define CROSSWORD_ERROR_NO_COLUMNS 6

// The largest number of rows or columns a crossword takes.
#define CROSSWORD_MAX_SIZE 255

class CCrosswordModel : public CObject
{
    DECLARE_DYNAMIC(CCrosswordModel)
public:
    // Seeds the process's random generator with 32767.
    CCrosswordModel();
    ~CCrosswordModel() override;
    CCrosswordModel(const CCrosswordModel&) = delete;
    CCrosswordModel& operator=(const CCrosswordModel&) = delete;

    // Builds a crossword from the entries and appends it (it is not made current); nIndex is its
    // index, or -1 when none was built (the reason in GetLastError).
    bool Generate(int& nIndex);
    // Writes the answer where it crosses most letters; relaxed (nRelax above 0) it may also stand
    // free. 1 when written, 0 when not.
    int TryPlaceWord(CCrosswordGrid* pGrid, const CCrosswordItem* pItem, int nRelax);
    // Whether the answer may stand at (nRow, nColumn) in the direction ("row" or "col") without
    // touching a letter it does not cross.
    bool CheckPlacement(CCrosswordGrid* pGrid, const CCrosswordItem* pItem, const CString& strDirection, int nRow,
                        int nColumn);
    int GetLastError() const { return m_nLastError; }
    // rows x columns empty cells; null (last error 5 or 6) without rows or columns.
    CCrosswordGrid* CreateEmptyGrid();

    int GetRows() const { return m_nRows; }
    void SetRows(int n) { m_nRows = n; }
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int n) { m_nColumns = n; }

    CCrosswordGrid* GetGrid(int nIndex) const;
    int GetGridCount() const { return (int)m_grids.GetSize(); }
    void AddGrid(CCrosswordGrid* pGrid);
    // The current grid index is left as it is.
    bool DeleteGrid(int nIndex);
    void DeleteAllGrids();
    int GetCurrentGridIndex() const { return m_nCurrentGrid; }
    // False, nothing changed, when the index is not below the number of grids.
    bool SetCurrentGridIndex(int nIndex);
    CCrosswordGrid* GetCurrentGrid() const { return GetGrid(m_nCurrentGrid); }

    // With bRestore the entries set aside by a running generation come back first.
    CCrosswordItemList& GetItemList(bool bRestore);
    int GetTotalItemCount() const { return (int)(m_items.GetCount() + m_setAside.GetCount()); }
    void AddItem(const CString& strHint, const CString& strDefinition);

    void SetHintsAngle(int n) { m_hints.nAngle = n; }
    int GetHintsAngle() const { return m_hints.nAngle; }
    void SetHintsHAlign(int n) { m_hints.nHAlign = n; }
    int GetHintsHAlign() const { return m_hints.nHAlign; }
    void SetHintsVAlign(int n) { m_hints.nVAlign = n; }
    int GetHintsVAlign() const { return m_hints.nVAlign; }
    void SetHintsEffect(int n) { m_hints.nEffect = n; }
    int GetHintsEffect() const { return m_hints.nEffect; }
    void SetHintsTextColor(COLORREF c) { m_hints.textColor = c; }
    COLORREF GetHintsTextColor() const { return m_hints.textColor; }
    LOGFONT& GetHintsFont() { return m_hints.font; }
    LOGPEN& GetHintsBorderPen() { return m_hints.borderPen; }
    void SetDefsAngle(int n) { m_defs.nAngle = n; }
    int GetDefsAngle() const { return m_defs.nAngle; }
    void SetDefsHAlign(int n) { m_defs.nHAlign = n; }
    int GetDefsHAlign() const { return m_defs.nHAlign; }
    void SetDefsVAlign(int n) { m_defs.nVAlign = n; }
    int GetDefsVAlign() const { return m_defs.nVAlign; }
    void SetDefsEffect(int n) { m_defs.nEffect = n; }
    int GetDefsEffect() const { return m_defs.nEffect; }
    void SetDefsTextColor(COLORREF c) { m_defs.textColor = c; }
    COLORREF GetDefsTextColor() const { return m_defs.textColor; }
    LOGFONT& GetDefsFont() { return m_defs.font; }
    LOGPEN& GetDefsBorderPen() { return m_defs.borderPen; }
    CTableBackground* GetTextCellBackground() const { return m_pTextCellBackground.get(); }
    CTableBackground* GetLockedCellBackground() const { return m_pLockedCellBackground.get(); }
    CTableBackground* GetDefsBackground() const { return m_pDefsBackground.get(); }
    // Clears the remove bits, then every effect group the add bits touch, then sets the add bits.
    void ModifyHintsEffect(int nRemove, int nAdd) { m_hints.nEffect = ModifyEffect(m_hints.nEffect, nRemove, nAdd); }
    void ModifyDefsEffect(int nRemove, int nAdd) { m_defs.nEffect = ModifyEffect(m_defs.nEffect, nRemove, nAdd); }

    CCrosswordModel* Clone() const;
    void CopyFrom(const CCrosswordModel* pOther);

    // A new element "crosswordsobject" of the document; the caller appends it.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc) const;
    // Reads onto a fresh model; rows and columns are kept within 1 to 255.
    virtual void ReadXml(IXMLElement* pElement);

    DWORD GetScratchSize() const;
    // Writes entries and formatting; after the whole record is written the entries are deleted
    // (they come back with ReadScratch). With record 0 a record is allocated, and freed again
    // when a write fails.
    virtual bool WriteScratch(DWORD& dwRecord, DWORD& dwOffset);
    // Appends the stored entries and restores the formatting; rows and columns stay.
    virtual bool ReadScratch(DWORD dwRecord, DWORD& dwOffset);
    // The undo command's form: a record of its own.
    bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    bool ReadFromScratch(DWORD hRecord);

    static double Random01();
    int RandomItemIndex() const;

private:
    struct TableFormat
    {
        int nAngle = 0;
        int nHAlign = 1;
        int nVAlign = 4;
        int nEffect = 0;
        COLORREF textColor = 0;
        LOGFONT font{};
        LOGPEN borderPen{};
    };
    class Board;

    static int ModifyEffect(int nValue, int nRemove, int nAdd);
    static void DefaultFont(LOGFONT& lf);
    void RestoreSetAside();
    CCrosswordItem* TakeRotated(int k);
    bool FailGeneration(CCrosswordGrid* pGrid, int nError);
    static int TryPlaceOnBoard(Board& board, const CCrosswordItem* pItem, int nRelax);

    int m_nCurrentGrid = -1;
    TableFormat m_defs;
    TableFormat m_hints;
    std::unique_ptr<CTableBackground> m_pDefsBackground;
    std::unique_ptr<CTableBackground> m_pLockedCellBackground;
    std::unique_ptr<CTableBackground> m_pTextCellBackground;
    CCrosswordGridList m_grids;
    int m_nRows = 10;
    int m_nColumns = 10;
    CCrosswordItemList m_items;
    CCrosswordItemList m_setAside;
    int m_nLastError = 0;
};
