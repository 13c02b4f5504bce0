// The table draw object and the base of the table-like objects (calendars, playlists, folder
// lists, crossword tables): a table model of cells laid out in the object's rectangle (or in the
// inner window of its mat), a background for the whole table and an optional mat frame. Cells
// are drawn on screen, scaled into page images and at printer resolution, turned with the
// object about the table's centre.
#pragma once

#include "drawing/DrawObj.h"
#include "platform/mfc/String.h"

#include <vector>

class CFont;
class CMat;
class CTableBackground;
class CTableCellObject;
class CTableModel;
class CTableRow;

class CDrawTable : public CDrawObj
{
    DECLARE_SERIAL(CDrawTable)
public:
    // Each makes the whole-table background and a model of rows x columns (0 x 0) with its cells.
    CDrawTable();
    explicit CDrawTable(const CRect& position);
    CDrawTable(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawTable() override;
    CDrawTable(const CDrawTable&) = delete;
    CDrawTable& operator=(const CDrawTable&) = delete;

    // The draw object's part, a mat flag byte and mat, a background flag byte and background,
    // then the model; nothing at all without a model.
    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    void DrawContent(CDC* pDC, const CRect& rcInvalid, int nFlag) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    // Position, model, angle, a copy of the mat and of the background; null without a model.
    CDrawObj* Clone() override;
    CMat* GetFrame() override { return m_pMat; }
    void DeleteFrame() override;
    bool HasFrame() override { return m_pMat != nullptr; }
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    // Rescales the columns and rows to the track rectangle (at least 10 units each; the
    // remainder goes one unit at a time to randomly picked lines).
    void CommitTrackRect() override;
    void CommitAngle() override;
    // A plain table is an "object" of type "plaintable": the model's "table" element, the column
    // widths, the rows with their heights and cells, and "properties" with the background and
    // the frame. The table-like objects derived from it write and read their own forms.
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;

    virtual void DrawTableBackground(CDC* pDC, const CRect& area);
    virtual CDrawTable* CloneToPage(CXmlPage* pPage);
    // One cell at printer resolution; the clip is pAreaRegion afterwards.
    virtual void PrintCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, HRGN hAreaRegion, int nOverfill);
    // One cell in device pixels, sx and sy device pixels per page unit; its background first.
    virtual void DrawCellScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double dScaleX, double dScaleY);
    // The same without the background, for cells whose background is already painted.
    void DrawCellContentScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double dScaleX, double dScaleY);
    // Paints one cell on screen; its background first when *pDrawBackground is set.
    virtual void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground);
    // Lays the cells out again from the object's properties (the calendars and lists).
    virtual void BuildTable() { ++m_nBuildCount; }
    int GetBuildCount() const { return m_nBuildCount; }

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
    void FitMat();
    bool GetRowCount(int* pCount) const;
    bool GetColumnCount(int* pCount) const;
    // Whether one more row (column) keeps the table within the size limit; the row and column
    // insertions refuse what does not.
    bool CanAddRow() const;
    bool CanAddColumn() const;
    bool InsertRow(int nIndex, const CTableRow* pTemplate);
    bool AppendRow(const CTableRow* pTemplate);
    bool DeleteRow(int nIndex);
    bool InsertColumn(int nIndex);
    bool AppendColumn();
    bool DeleteColumn(int nIndex);
    // Also marks the picture backgrounds of the line's cells dirty and prepares them again.
    bool SetRowHeight(int nRow, const int& nHeight);
    bool GetRowHeight(int nRow, int* pHeight) const;
    bool SetColumnWidth(int nColumn, const int& nWidth);
    bool GetColumnWidth(int nColumn, int* pWidth) const;
    // Builds the turned pictures of the picture backgrounds (the dirty ones, or all) for the
    // rectangles they cover.
    void PrepareBackgrounds(bool bForce);
    bool HasVisibleBackground() const;
    // Position, angle, model and background of the other table; the mat stays.
    void CopyFrom(const CDrawTable* pOther);
    void DeleteContents();

    // The rectangle the cells are laid out in: the normalised position, or the mat's inner
    // window mapped onto it when a loaded mat is attached.
    CRect GetTableArea() const;
    CRect GetTableArea(const CRect& rect) const;
    // A cell rectangle moved so that its centre turns with the table about the area's centre.
    static CRect TurnCellRect(const CRect& area, const CRect& cell, int nAngle);
    // The rectangle turned about its centre by the angle as a polygon region (the caller
    // deletes it), in device coordinates when bToDevice.
    HRGN CreateAreaRegion(CDC* pDC, const CRect& rect, bool bToDevice) const;
    CRect GetRotatedBounds(const CRect& rect) const;
    // The cells at printer resolution (pRect: the object in printer pixels).
    void PrintTable(CDC* pDC, const CRect* pRect, int nOffX, int nOffY, float fScaleX, float fScaleY, CRect clip,
                    int nOverfill);
    void DrawCellBackground(CDC* pDC, const CRect& rect, const CTableCellObject* pCell);
    void DrawCellBackgroundScaled(CDC* pDC, const CRect& rect, const CTableCellObject* pCell, double dScaleX,
                                  double dScaleY);
    // One line of text turned with the table about the cell's centre.
    void DrawRotatedTextLine(CDC* pDC, CRect lineRect, const CRect& cellRect, double dAngle, CString strText,
                             UINT nFormat, HFONT hRotatedFont);
    // The lines of a cell text in the selected font: a no-wrap text is one line as it stands;
    // else paragraphs at line feeds (carriage returns dropped, a bare empty paragraph lost)
    // wrapped by characters to the width.
    static std::vector<CString> SplitCellLines(CDC* pDC, const CString& strText, int nWidth, bool bNoWrap);

protected:
    // The frame of the table-like objects that write their own forms: in the XML a "frame"
    // reference in the element's "properties" (made when missing and a frame is there), in the
    // archive a flag byte and the mat, from format 4.1 on. Older files and archives have none;
    // reading them leaves the object as it is.
    void WriteFrameXml(IXMLDocument* pDoc, IXMLElement* pObject, IXMLElement* pProperties);
    void ReadFrameXml(IXMLElement* pProperties);
    void SerializeFrame(CArchive& ar);
    // Loads the mat's pictures when it has none yet, and fits it to the object.
    void LoadFrame();
    // The calendars' resize: column widths by dScaleX, row heights by dScaleY (rounded), at least
    // 10 units each; the remainder to the scaled totals goes one unit at a time to lines picked
    // at random, never below one unit.
    void ScaleLines(double dScaleX, double dScaleY);

private:
    enum class Output { screen, scaled, print };
    // The shared walk of the three renderers.
    void RenderCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, Output output, double dScaleX, double dScaleY,
                    HRGN hAreaRegion, int nOverfill);
    void DrawCellBorders(CDC* pDC, const CRect& rect, const CTableCellObject* pCell, Output output, double dScaleX,
                         double dScaleY);
    // Paints a picture into the rectangle, tiled or stretched, clipped to the turned rectangle.
    void PaintPicture(CDC* pDC, const CRect& area, const CTableBackground* pBackground, double dScaleX, double dScaleY,
                      bool bTurnTiles);
    // Calls f(cell, rect) for every cell of the walk with spans over the given area, row
    // heights and widths converted by the two functions; with a visible area, for the cells that
    // meet it only.
    template <class Height, class Width, class F>
    void WalkCells(const CRect& area, Height height, Width width, bool bSpans, F f,
                   const CRect* pVisible = nullptr) const;
    // The part of the rectangle inside the DC's clip box (the whole rectangle when the DC has none).
    static CRect VisibleArea(CDC* pDC, const CRect& rect);
    void DrawMat(CDC* pDC, const CRect& rect);

    CTableBackground* m_pBackground = nullptr;
    CMat* m_pMat = nullptr;
    CTableModel* m_pModel = nullptr;
    int m_nBuildCount = 0;
};
