// The grid control kit: a table of text cells, window class "MFCGridCtrl", over a Qt table.
// Rows and columns count from 0; the first rows and columns may be fixed (headings, shaded,
// never edited). Cells are edited in place when the grid is editable; the owner hears of each
// finished edit through WM_NOTIFY with GVN_ENDLABELEDIT (NM_GRIDVIEW), of a user's drag of a
// column or row border in the fixed cells through the resize notifications, and of a right click
// through WM_CONTEXTMENU with the grid's handle.
//
// A grid on a dialog comes from its template and is attached with DDX_GridControl, or is made
// with Create.
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/DataExchange.h"
#include "platform/user/Wnd.h"

#define GRIDCTRL_CLASSNAME "MFCGridCtrl"

#define GVN_BEGINLABELEDIT (0U - 105U)
#define GVN_ENDLABELEDIT (0U - 106U)
#define GVN_SELCHANGED (0U - 101U)
#define GVN_COLUMNRESIZEBEGIN 6024U
#define GVN_COLUMNRESIZEEND 6025U
#define GVN_ROWRESIZEBEGIN 6026U
#define GVN_ROWRESIZEEND 6027U

#define GVIS_SELECTED 0x0002

// Cell states.
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_READONLY 0x0008

struct NM_GRIDVIEW
{
    NMHDR hdr;
    int iRow;
    int iColumn;
};

// A cell position; (-1, -1) for none.
struct CCellID
{
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
};

// The rows and columns from min to max, both included; invalid with a min of -1.
struct CCellRange
{
    int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
    bool InRange(int nRow, int nCol) const
    {
        return IsValid() && nRow >= minRow && nRow <= maxRow && nCol >= minCol && nCol <= maxCol;
    }
};

// What a grid draws along one edge of a cell: lines one pixel wide side by side, inward.
struct GridCellEdge
{
    COLORREF colour = 0;
    int lines = 0;
};

// One cell: its text, its DrawText format (DT_LEFT, DT_CENTER, DT_RIGHT, DT_VCENTER, ...),
// colours, font, margin, parameter and selected state.
class CGridCellBase
{
public:
    virtual ~CGridCellBase() = default;
    virtual LPCTSTR GetText() const { return m_strText.GetString(); }
    virtual void SetText(LPCTSTR lpszText) { m_strText = lpszText ? lpszText : ""; }
    virtual UINT GetFormat() const { return m_nFormat; }
    virtual void SetFormat(UINT nFormat) { m_nFormat = nFormat; }
    // The background colour; CLR_DEFAULT leaves the default cell's (or the grid's) own.
    virtual COLORREF GetBackClr() const { return m_crBack; }
    virtual void SetBackClr(COLORREF cr) { m_crBack = cr; }
    // The text colour; CLR_DEFAULT leaves the grid's own.
    COLORREF GetTextClr() const { return m_crText; }
    void SetTextClr(COLORREF cr) { m_crText = cr; }
    // The font; null for the grid's own.
    const LOGFONT* GetFont() const { return m_bFont ? &m_font : nullptr; }
    void SetFont(const LOGFONT* pFont)
    {
        m_bFont = pFont != nullptr;
        if (pFont) m_font = *pFont;
    }
    // -1 takes the default cell's margin.
    int GetMargin() const { return m_nMargin; }
    void SetMargin(int nMargin) { m_nMargin = nMargin; }
    LPARAM GetData() const { return m_lParam; }
    void SetData(LPARAM lParam) { m_lParam = lParam; }
    // The selected state is the GVIS_SELECTED bit of the state.
    bool IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
    void SetSelected(bool b) { SetState(b ? GetState() | GVIS_SELECTED : GetState() & ~UINT(GVIS_SELECTED)); }
    // GVIS_ bits; a read-only cell is never edited in place.
    virtual UINT GetState() const { return m_nState; }
    virtual void SetState(UINT nState) { m_nState = nState; }

private:
    UINT m_nState = 0;
    CString m_strText;
    COLORREF m_crBack = CLR_DEFAULT;
    COLORREF m_crText = CLR_DEFAULT;
    UINT m_nFormat = 0x00000020 /* DT_SINGLELINE */ | 0x00000004 /* DT_VCENTER */;
    LOGFONT m_font{};
    bool m_bFont = false;
    int m_nMargin = -1;
    LPARAM m_lParam = 0;
};

class CGridCtrl : public CWnd
{
public:
    CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    // Registers "MFCGridCtrl" once; every grid's constructor calls it.
    static BOOL RegisterWindowClass();
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

    // ---- rows and columns ----
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);
    // Inserts a row before nRow (at the end for -1) with the heading in its first cell; the
    // new row's index, -1 when refused.
    int InsertRow(LPCTSTR lpszHeading, int nRow = -1);
    BOOL DeleteRow(int nRow);
    // Inserts a column before nCol (at the end for -1) with the heading in its first cell.
    int InsertColumn(LPCTSTR lpszHeading, int nCol = -1);
    BOOL DeleteColumn(int nCol);
    BOOL DeleteNonFixedRows();
    // Every row and column gone.
    BOOL DeleteAllItems();
    int GetRowHeight(int nRow) const;
    BOOL SetRowHeight(int nRow, int nHeight);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int nWidth);

    // ---- cells ----
    // Null for a cell outside the grid.
    CGridCellBase* GetCell(int nRow, int nCol) const;
    BOOL SetItemText(int nRow, int nCol, LPCTSTR lpszText);
    CString GetItemText(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* pFont);
    const LOGFONT* GetItemFont(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    // The cell's margin, the default cell's when it has none of its own.
    int GetItemMargin(int nRow, int nCol) const;
    // The cell new and unset items take their background and margin from (fixed cells have
    // one of their own).
    CGridCellBase* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol);
    int GetDefCellHeight() const;

    // ---- selection and hit test ----
    // The smallest range holding every selected cell; invalid when none is.
    CCellRange GetSelectedCellRange() const;
    // Selects exactly the cells of the range (fixed cells included).
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);
    // The cell under a point of the grid's client area, fixed cells included; invalid outside.
    CCellID GetCellFromPt(CPoint pt) const;
    // The cell's rectangle in the grid's client area (outside it when scrolled out of view).
    BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;

    // ---- zoom and cell edges ----
    void SetZoom(double dZoom) { m_dZoom = dZoom; }
    double GetZoom() const { return m_dZoom; }
    // The lines a subclass draws along the four edges (left, top, right, bottom) of a cell.
    virtual bool GetCellEdges(int nRow, int nCol, GridCellEdge edges[4]) const
    {
        (void)nRow, (void)nCol, (void)edges;
        return false;
    }
    // The cell's GVIS_ state; a selected state shows the cell selected in the window, and a
    // selection the user makes sets and clears GVIS_SELECTED.
    BOOL SetItemState(int nRow, int nCol, UINT nState);
    UINT GetItemState(int nRow, int nCol) const;
    void RedrawRow(int nRow);
    // The cell with the focus, (-1, -1) for none.
    BOOL SetFocusCell(int nRow, int nCol);
    void GetFocusCell(int& nRow, int& nCol) const;

    // ---- behaviour ----
    void SetEditable(BOOL bEditable = TRUE);
    BOOL IsEditable() const { return m_bEditable; }
    void EnableSelection(BOOL bEnable = TRUE);
    BOOL IsSelectable() const { return m_bSelection; }
    void EnableTitleTips(BOOL bEnable = TRUE);
    BOOL GetTitleTips() const { return m_bTitleTips; }
    void EnableDragAndDrop(BOOL bEnable = TRUE) { m_bDragAndDrop = bEnable; }
    BOOL GetDragAndDrop() const { return m_bDragAndDrop; }
    void SetRowResize(BOOL bResize = TRUE);
    BOOL GetRowResize() const { return m_bRowResize; }
    void SetColumnResize(BOOL bResize = TRUE);
    BOOL GetColumnResize() const { return m_bColumnResize; }
    void SetDefCellMargin(int nMargin);
    int GetDefCellMargin() const { return m_nMargin; }
    // Begins and ends a drag of a column's (row's) right (bottom) border, as the fixed cells
    // let the user: the owner hears the begin and end notifications; in between the width
    // (height) follows the pointer.
    void BeginColumnResize(int nCol);
    void BeginRowResize(int nRow);
    void EndResize();
    // Shows the cells again as they are now.
    void Refresh();
    // FALSE holds every change back from the window (calls nest); the last TRUE shows all
    // of them at once, as Refresh does. Filling many cells is then one pass over the window.
    void SetRedraw(BOOL bAllowDraw = TRUE);

    // The grid's state behind the window; public for the window's own procedure.
    struct Model;
    Model* GetModel() const { return m_pModel; }

private:
    void ApplyToWindow() const;

    Model* m_pModel;
    BOOL m_bEditable = TRUE;
    BOOL m_bSelection = TRUE;
    BOOL m_bTitleTips = TRUE;
    BOOL m_bDragAndDrop = FALSE;
    BOOL m_bRowResize = TRUE;
    BOOL m_bColumnResize = TRUE;
    int m_nMargin = 0;
    double m_dZoom = 1.0;
};

// Attaches the grid object to the dialog's control nIDC when the data go to the controls.
void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
