/*
 * Keeps one integer per check box and moves it to and from the controls by data exchange. One code
 * serves several dialog templates, so a box is looked up before it is used. The rule sets which
 * boxes are enabled at the start and again whenever the object box is clicked.
 */
#include "editor/RemoveChoiceDlg.h"

#include "platform/user/DataExchange.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CRemoveChoiceDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RC_STENCIL, IDC_RC_OBJECT, OnBox)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RC_BACKGROUND, IDC_RC_CARD_BORDER, OnBox)
END_MESSAGE_MAP()

CRemoveChoiceDlg::CRemoveChoiceDlg(UINT nIDTemplate, Rule rule, const Presence& presence, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nTemplate(nIDTemplate), m_rule(rule), m_nFrame(presence.bFrame ? 1 : 0),
      m_nStencil(presence.bStencil ? 1 : 0), m_nBackground(presence.bBackground ? 1 : 0),
      m_nCardBorder(presence.bCardBorder ? 1 : 0)
{}

int* CRemoveChoiceDlg::StateOf(UINT nId)
{
    switch (nId) {
    case IDC_RC_OBJECT: return &m_nObject;
    case IDC_RC_FRAME: return &m_nFrame;
    case IDC_RC_STENCIL: return &m_nStencil;
    case IDC_RC_BACKGROUND: return &m_nBackground;
    case IDC_RC_CARD_BORDER: return &m_nCardBorder;
    }
    // The message map covers ranges of ids, so OnBox can be asked about an id with no box and must
    // test for null.
    return nullptr;
}

bool CRemoveChoiceDlg::Has(UINT nId) const { return m_hWnd && ::GetDlgItem(m_hWnd, (int)nId) != nullptr; }

void CRemoveChoiceDlg::Enable(UINT nId, bool bEnable)
{
    if (CWnd* box = GetDlgItem((int)nId)) box->EnableWindow(bEnable ? TRUE : FALSE);
}

bool CRemoveChoiceDlg::Automatic() const { return m_nTemplate == IDD_REMOVE_TABLE; }

void CRemoveChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Templates hold different subsets of the five boxes; exchanging one that is absent would
    // fail.
    for (UINT id : {IDC_RC_OBJECT, IDC_RC_FRAME, IDC_RC_STENCIL, IDC_RC_BACKGROUND, IDC_RC_CARD_BORDER})
        if (Has(id)) DDX_Check(pDX, (int)id, *StateOf(id));
}

BOOL CRemoveChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_rule == Rule::Framed) {
        Enable(IDC_RC_FRAME, m_nFrame > 0);
        if (m_nFrame == 0) m_nObject = 1;
    } else if (m_rule == Rule::Picture) {
        Enable(IDC_RC_STENCIL, m_nStencil > 0);
        Enable(IDC_RC_FRAME, m_nFrame > 0);
        if (m_nStencil == 0 && m_nFrame == 0) m_nObject = 1;
    }
    // The base call has already filled the boxes, so a changed m_nObject needs a second transfer
    // to show.
    UpdateData(FALSE);
    return TRUE;
}

void CRemoveChoiceDlg::OnBox(UINT nId)
{
    int* state = StateOf(nId);
    if (!state || !Has(nId)) return;
    // Automatic boxes have flipped before the click arrives, so their state is read. The others
    // are flipped in the member, 0 to 1 or back, and then written to the control.
    if (Automatic()) {
        UpdateData(TRUE);
    } else {
        *state = *state == 0 ? 1 : 0;
        UpdateData(FALSE);
    }
    if (nId != IDC_RC_OBJECT) return;
    // Only enabling changes below: a disabled box keeps its state, and the getters still report
    // it.
    const bool object = m_nObject > 0;
    switch (m_rule) {
    case Rule::None: break;
    case Rule::Framed: Enable(IDC_RC_FRAME, !object && m_nFrame > 0); break;
    case Rule::Picture:
        Enable(IDC_RC_STENCIL, !object && m_nStencil > 0);
        Enable(IDC_RC_FRAME, !object && m_nFrame > 0);
        break;
    case Rule::ObjectLocks: Enable(IDC_RC_FRAME, !object); break;
    }
}
