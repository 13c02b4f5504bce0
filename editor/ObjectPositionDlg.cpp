/*
 * Loads a draw object's rectangle and angle into plain members, exchanges them with the edit
 * fields and checks their ranges. OnInitDialog does the loading and then switches fields off
 * according to the object's class, its lock and whether it can rotate. The object is only read
 * here, so the results stay in the members. m_bReady holds OnChangeRotation back until the set-up
 * is over.
 */
#include "editor/ObjectPositionDlg.h"

#include "drawing/DrawGroup.h"
#include "drawing/DrawObj.h"
#include "drawing/DrawPoly.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CObjectPositionDlg, CDialog)
    ON_EN_CHANGE(IDC_POS_ROTATION, OnChangeRotation)
END_MESSAGE_MAP()

CObjectPositionDlg::CObjectPositionDlg(CDrawObj* pObj, CWnd* pParent)
    : CDialog(IDD_OBJECT_POSITION, pParent), m_pObj(pObj)
{}

void CObjectPositionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POS_HEIGHT, m_editHeight);
    DDX_Control(pDX, IDC_POS_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_POS_ROTATION, m_editRotation);
    DDX_Control(pDX, IDC_POS_ROTATION_SPIN, m_spin);
    DDX_Text(pDX, IDC_POS_WIDTH, m_nWidth);
    // A range check has to follow the DDX_Text of its own field directly, because a failed check
    // puts the focus on the control exchanged last.
    DDV_MinMaxInt(pDX, m_nWidth, 0, 3000);
    DDX_Text(pDX, IDC_POS_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 0, 3000);
    DDX_Text(pDX, IDC_POS_LEFT, m_nLeft);
    DDV_MinMaxInt(pDX, m_nLeft, -1000, 3000);
    DDX_Text(pDX, IDC_POS_TOP, m_nTop);
    DDV_MinMaxInt(pDX, m_nTop, -1000, 3000);
    DDX_Text(pDX, IDC_POS_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
}

BOOL CObjectPositionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pObj) {
        CRect r = m_pObj->GetPosition();
        // A rectangle with its sides swapped would give a negative width: left 500 and right 200
        // become left 200 and width 300.
        r.NormalizeRect();
        m_nLeft = r.left;
        m_nTop = r.top;
        m_nWidth = r.Width();
        m_nHeight = r.Height();
        m_nRotation = m_pObj->GetAngle();
    }
    m_spin.SetBuddy(&m_editRotation);
    m_spin.SetRange(0, 3599);
    // Moving the spin can change the edit's text and so fire OnChangeRotation; m_bReady is still
    // false, so the old field texts are not read back over the values just loaded.
    m_spin.SetPos(m_nRotation);
    UpdateData(FALSE);
    if (m_pObj) {
        if (m_pObj->IsKindOf(RUNTIME_CLASS(CDrawGroup))) {
            m_editRotation.EnableWindow(FALSE);
        } else if (m_pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
            m_editWidth.EnableWindow(FALSE);
            m_editHeight.EnableWindow(FALSE);
        }
        if (m_pObj->IsLocked()) {
            for (int id : {IDC_POS_LEFT, IDC_POS_TOP, IDC_POS_WIDTH, IDC_POS_HEIGHT})
                SendDlgItemMessage(id, EM_SETREADONLY, TRUE);
            m_spin.EnableWindow(FALSE);
            m_editRotation.SetReadOnly(TRUE);
        }
        if (!m_pObj->IsRotatable()) {
            m_spin.EnableWindow(FALSE);
            m_editRotation.SetReadOnly(TRUE);
        }
    }
    m_bReady = true;
    return TRUE;
}

// The members always hold the last valid values; a bad field speaks up at once.
void CObjectPositionDlg::OnChangeRotation()
{
    if (m_bReady) UpdateData(TRUE);
}
