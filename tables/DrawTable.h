// The table draw object and the base of the table-like objects (calendars, playlists, folder
// lists, crossword tables): a table model of cells laid out in the object's rectangle, a
// background for the whole table and an optional mat frame.
#pragma once

#include "drawing/DrawObj.h"

class CMat;
class CTableBackground;
class CTableCellObject;
class CTableModel;

class CDrawTable : public CDrawObj
{
    DECLARE_DYNAMIC(CDrawTable)
public:
    // Each makes the whole-table background and a model of rows x columns (0 x 0) with its cells.
    CDrawTable();
    explicit CDrawTable(const CRect& position);
    CDrawTable(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawTable() override;
    CDrawTable(const CDrawTable&) = delete;
    CDrawTable& operator=(const CDrawTable&) = delete;

    CMat* GetFrame() override { return m_pMat; }
    bool HasFrame() override { return m_pMat != nullptr; }
    // The draw object's part, then the model.
    void Serialize(CArchive& ar) override;

    CTableModel* GetTableModel() const { return m_pModel; }
    // Takes the model out without deleting it.
    CTableModel* DetachTableModel();
    // Replaces the model, deleting the old one.
    void SetTableModel(CTableModel* pModel);
    CTableBackground* GetBackground() const { return m_pBackground; }
    // Replaces the whole-table background, deleting the old one; null allowed.
    void SetBackground(CTableBackground* pBackground);
    // The mat frame, or none; detaching forgets it without deleting it.
    CMat* DetachMat();
    void SetMat(CMat* pMat);
    bool GetRowCount(int* pCount) const;
    bool GetColumnCount(int* pCount) const;

    // Builds the turned pictures of the picture backgrounds (the dirty ones, or all) for the
    // rectangles they cover.
    void RenderBackgrounds(bool bAll);
    // Lays the cells out again from the object's properties.
    virtual void BuildTable() { ++m_nBuildCount; }
    int GetBuildCount() const { return m_nBuildCount; }
    // Paints one cell on screen; its background first when *pDrawBackground is set.
    virtual void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground);
    // The cell's background: its colour (a picture background is the table painter's).
    void DrawCellBackground(CDC* pDC, const CRect& rect, const CTableCellObject* pCell);

private:
    CTableModel* m_pModel = nullptr;
    CTableBackground* m_pBackground = nullptr;
    CMat* m_pMat = nullptr;
    int m_nBuildCount = 0;
};
