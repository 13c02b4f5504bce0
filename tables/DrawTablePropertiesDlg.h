// The dialog in which a plain table is edited: its cells as an editable grid (a heading row, a
// heading column and a last "*" line for a row not yet in the table), the focus cell's text and
// line sizes, the rotation, the preview option, the zoom, the cell property sheet and the text
// export and import. Every change goes straight into the table; the editing view keeps the
// copy from before the dialog and makes one undo step of the whole run (or restores the copy).
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "tables/TableGridCtrl.h"

#include <vector>

class CDrawTable;
class CTableCellObject;
class CTemplatesView;

class CDrawTablePropertiesDlg : public CDialog
{
    DECLARE_DYNCREATE(CDrawTablePropertiesDlg)
public:
    CDrawTablePropertiesDlg() : CDrawTablePropertiesDlg(nullptr, nullptr) {}
    CDrawTablePropertiesDlg(CDrawTable* pTable, CTemplatesView* pView);

    // The editing view's Properties command on a plain table: the dialog over a copy kept
    // aside; OK records the edited model as one undo step, anything else restores the copy.
    static INT_PTR Edit(CDrawTable* pTable, CTemplatesView* pView);

    // Fills the grid from the table, lays it out at the zoom, shows the focus cell's values.
    void FillGrid();
    void LayoutGrid();
    void UpdateCellControls();
    // Loads the popup for the grid cell (focus and selection as a right click sets them) with
    // the check marks of the selection's common alignment; null for no menu. The caller destroys it.
    HMENU MakeContextMenu(int nRow, int nCol);
    // The zoom the best view gives the grid.
    double BestZoom() const;
    // What "Import" does once the file and the options are chosen: the model reads the file (and
    // refuses it, the table unchanged, with the model's message), the picture backgrounds are
    // prepared and the object's rectangle follows the new total width and height.
    static bool ImportText(CDrawTable* pTable, const CString& strPath, char cSeparator, const char* pQualifier);

    CTableGridCtrl& GetGrid() { return m_grid; }
    double GetZoom() const { return m_dZoom; }
    int GetFocusRow() const { return m_nFocusRow; }
    int GetFocusColumn() const { return m_nFocusColumn; }

    CSpinButtonCtrl m_widthSpin;
    CSpinButtonCtrl m_heightSpin;
    CEdit m_textBox;
    CSpinButtonCtrl m_angleSpin;
    int m_nAngle = 0;
    BOOL m_bPreview = TRUE;
    CString m_strCellText;
    int m_nCellHeight = 0;
    int m_nCellWidth = 0;
    int m_nZoomIndex = -1;
    int m_nRowCount = 0;
    int m_nColumnCount = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnAlign(UINT nID);
    afx_msg void OnInsertRow();
    afx_msg void OnInsertColumn();
    afx_msg void OnDeleteRows();
    afx_msg void OnDeleteColumns();
    afx_msg void OnAppendRow();
    afx_msg void OnAppendColumn();
    afx_msg void OnCellProperties();
    afx_msg void OnTextChange();
    afx_msg void OnHeightChange();
    afx_msg void OnWidthChange();
    afx_msg void OnAngleChange();
    afx_msg void OnPreview();
    afx_msg void OnZoomChange();
    afx_msg void OnExport();
    afx_msg void OnImport();
    DECLARE_MESSAGE_MAP()

private:
    void FillItem(int nGridRow, int nGridCol, CTableCellObject* pCell);
    void FillNewRowItem(int nGridRow, int nGridCol);
    void AppendNewRowLine();
    // The new-row line becomes a table row; the text goes into the cell of the column first.
    bool TakeNewRowLine(int nColumn, const CString* pText);
    std::vector<CTableCellObject*> SelectedCells() const;
    void InvalidateTable();
    void FollowHeight(int nOldTotal);
    void FollowWidth(int nOldTotal);
    // The dialog's own writes to the text box and size fields are not the user's.
    bool m_bWriting = false;

    CTableGridCtrl m_grid;
    CTemplatesView* m_pView;
    CDrawTable* m_pTable;
    double m_dZoom = 1.0;
    int m_nFocusColumn = -1;
    int m_nFocusRow = -1;
    int m_nResizeStartHeight = 0;
    int m_nResizeStartWidth = 0;
};
