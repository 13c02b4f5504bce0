/*
 * Maps a profile flag to a check box with the sense reversed, and writes it back on OK.
 */
#include "app/SetupInterfacePage.h"

#include "platform/mfc/Profile.h"
#include "platform/user/DataExchange.h"
#include "platform/user/PaintDC.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CSetupInterfacePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSetupInterfacePage, CPropertyPage)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_SETUP_WIZARD_NOTICE, OnShowNotice)
END_MESSAGE_MAP()

CSetupInterfacePage::CSetupInterfacePage() : CPropertyPage(IDD) {}

void CSetupInterfacePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SETUP_WIZARD_NOTICE, m_nShowNotice);
}

BOOL CSetupInterfacePage::OnInitDialog()
{
    // Read before the base call, whose data exchange puts the value into the check box. A missing
    // entry reads as 0, so the box starts checked.
    m_nShowNotice = ProfileGetInt("Settings", "wizard_warning", 0) == 0 ? BST_CHECKED : BST_UNCHECKED;
    return CPropertyPage::OnInitDialog();
}

void CSetupInterfacePage::OnShowNotice() { SetModified(TRUE); }

void CSetupInterfacePage::OnOK()
{
    ProfileWriteInt("Settings", "wizard_warning", m_nShowNotice == BST_CHECKED ? 0 : 1);
}

BOOL CSetupInterfacePage::OnEraseBkgnd(CDC*) { return TRUE; }

// Constructing the CPaintDC validates the window; without it WM_PAINT would keep coming.
void CSetupInterfacePage::OnPaint() { CPaintDC dc(this); }
