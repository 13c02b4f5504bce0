/*
 * Moves a table's column and row counts between the edit fields and the members and keeps both
 * within 1 to 100.
 */
#include "editor/TableSizeDlg.h"

#include "platform/user/DataExchange.h"
#include "res/resource.h"

CTableSizeDlg::CTableSizeDlg(CWnd* pParent) : CDialog(IDD_TABLE_SIZE, pParent) {}

void CTableSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TS_ROWS_SPIN, m_rowsSpin);
    DDX_Control(pDX, IDC_TS_COLUMNS_SPIN, m_columnsSpin);
    DDX_Text(pDX, IDC_TS_COLUMNS, m_nColumns);
    // Each range check directly follows its field's DDX_Text, because a failed check returns the
    // focus to the control exchanged last.
    DDV_MinMaxInt(pDX, m_nColumns, 1, 100);
    DDX_Text(pDX, IDC_TS_ROWS, m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, 1, 100);
}

BOOL CTableSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_columnsSpin.SetBuddy(GetDlgItem(IDC_TS_COLUMNS));
    m_rowsSpin.SetBuddy(GetDlgItem(IDC_TS_ROWS));
    m_columnsSpin.SetRange32(1, 100);
    m_rowsSpin.SetRange32(1, 100);
    UpdateData(FALSE);
    return TRUE;
}
