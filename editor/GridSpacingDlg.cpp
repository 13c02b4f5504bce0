/*
 * Edits one whole number through an edit field with arrows, checked when OK is pressed.
 */
#include "editor/GridSpacingDlg.h"

#include "platform/user/DataExchange.h"
#include "res/resource.h"

CGridSpacingDlg::CGridSpacingDlg(int nSpacing, CWnd* pParent) : CDialog(IDD_GRID_SPACING, pParent), m_nSpacing(nSpacing)
{}

void CGridSpacingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID_SPACING, m_edit);
    DDX_Control(pDX, IDC_GRID_SPACING_SPIN, m_spin);
    DDX_Text(pDX, IDC_GRID_SPACING, m_nSpacing);
    // Must directly follow the exchange of this field, since a refused value returns the focus to
    // the control exchanged last.
    DDV_MinMaxInt(pDX, m_nSpacing, 1, 1000);
}

BOOL CGridSpacingDlg::OnInitDialog()
{
    // Attaches the edit and spin controls, which the calls below need.
    CDialog::OnInitDialog();
    m_spin.SetBuddy(&m_edit);
    // The arrows reach 0, which OK then refuses.
    m_spin.SetRange(0, 1000);
    m_spin.SetPos(m_nSpacing);
    return TRUE;
}
