/*
 * Lets the user pick a face or a size with one combo box, the kind deciding template, control and
 * list. The choice travels in m_strChoice: a size is read and checked during data exchange, a face
 * in OnOK.
 */
#include "editor/FormatChoiceDlg.h"

#include "drawing/DrawTextRendering.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

CFormatChoiceDlg::CFormatChoiceDlg(Kind kind, const CString& strCurrent, CWnd* pParent)
    : CDialog(kind == kFace ? IDD_FORMAT_FACE : IDD_FORMAT_SIZE, pParent), m_kind(kind), m_strChoice(strCurrent)
{}

int CFormatChoiceDlg::GetPoints() const
{
    const int points = TextRendering::LeadingInteger(m_strChoice);
    return points > 0 ? points : 0;
}

void CFormatChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_kind == kFace ? IDC_FP_FACE : IDC_FP_SIZE, m_box);
    if (m_kind != kSize || !pDX->m_bSaveAndValidate) return;
    // The size field shows the chosen entry or what was typed; an empty one changes nothing.
    DDX_CBString(pDX, IDC_FP_SIZE, m_strChoice);
    // Only the leading number is checked, so 0 and 1000 are refused and 999 passes. A refusal
    // keeps the dialog open.
    if (!m_strChoice.IsEmpty())
        DDV_MinMaxInt(pDX, TextRendering::LeadingInteger(m_strChoice), 1, CFontPanel::kMaxPoints);
}

BOOL CFormatChoiceDlg::OnInitDialog()
{
    // The base call attaches m_box through DoDataExchange, so it has to come before the list is
    // filled.
    CDialog::OnInitDialog();
    if (m_kind == kFace) {
        CFontPanel::FillFaces(m_box);
        m_box.SetCurSel(m_strChoice.IsEmpty() ? -1 : m_box.FindStringExact(-1, m_strChoice));
    } else {
        CFontPanel::FillSizes(m_box);
        if (GetPoints() > 0) CFontPanel::ShowPoints(m_box, GetPoints());
    }
    return TRUE;
}

void CFormatChoiceDlg::OnOK()
{
    if (m_kind == kFace) {
        // The face is read before the base class ends the dialog; no selection yields an empty
        // choice.
        const int sel = m_box.GetCurSel();
        if (sel >= 0)
            m_box.GetLBText(sel, m_strChoice);
        else
            m_strChoice.Empty();
    }
    CDialog::OnOK();
}
