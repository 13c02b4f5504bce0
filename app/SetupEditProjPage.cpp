/*
 * Loads the undo limit and grid spacing into members, lets the dialog data exchange carry them to
 * the edit controls, and on OK hands them to the undo manager and the UI manager. The colour takes
 * no part in the value exchange and lives in the picker itself. A flag keeps the initial fill from
 * counting as a change by the user.
 */
#include "app/SetupEditProjPage.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

IMPLEMENT_DYNCREATE(CSetupEditProjPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSetupEditProjPage, CPropertyPage)
    ON_EN_CHANGE(IDC_SETUP_UNDO_STEPS, OnChange)
    ON_EN_CHANGE(IDC_SETUP_GRID, OnChange)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorChosen)
    ON_BN_CLICKED(IDC_SETUP_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()

CSetupEditProjPage::CSetupEditProjPage() : CPropertyPage(IDD) {}

void CSetupEditProjPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETUP_BACKGROUND, m_colorPicker);
    DDX_Text(pDX, IDC_SETUP_UNDO_STEPS, m_nUndoSteps);
    // Each range check directly follows its own DDX_Text, since a failed check returns the focus
    // to the control exchanged last.
    DDV_MinMaxInt(pDX, m_nUndoSteps, (int)CUndoManager::kMinSteps, (int)CUndoManager::kMaxSteps);
    DDX_Text(pDX, IDC_SETUP_GRID, m_nGridSpacing);
    DDV_MinMaxInt(pDX, m_nGridSpacing, 1, 1000);
}

BOOL CSetupEditProjPage::OnInitDialog()
{
    // Loaded before the base call, whose data exchange copies the members into the controls.
    if (g_pUndoManager) m_nUndoSteps = (int)g_pUndoManager->GetMaxSteps();
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (ui) m_nGridSpacing = ui->GetGridSpacing();
    // Filling the edit controls fires EN_CHANGE, which OnChange must ignore meanwhile.
    m_bFilling = true;
    CPropertyPage::OnInitDialog();
    // The picker is attached to its control by the exchange in the base call, so the colour can
    // only be set after it.
    m_colorPicker.SetColor(ui ? ui->GetBackgroundColor() : CXMLUIManager::GetDefaultBackgroundColor());
    SendDlgItemMessage(IDC_SETUP_UNDO_SPIN, UDM_SETRANGE32, CUndoManager::kMinSteps, CUndoManager::kMaxSteps);
    SendDlgItemMessage(IDC_SETUP_GRID_SPIN, UDM_SETRANGE32, 1, 1000);
    m_bFilling = false;
    return TRUE;
}

void CSetupEditProjPage::OnChange()
{
    if (!m_bFilling) SetModified(TRUE);
}

LRESULT CSetupEditProjPage::OnColorChosen(WPARAM, LPARAM)
{
    SetModified(TRUE);
    return 0;
}

void CSetupEditProjPage::OnDefaults()
{
    if (AfxMessageBox(IDS_SETUP_DEFAULTS_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_colorPicker.SetColor(CXMLUIManager::GetDefaultBackgroundColor());
    m_nGridSpacing = CXMLUIManager::GetDefaultGridSpacing();
    m_nUndoSteps = (int)CUndoManager::kDefaultMaxSteps;
    // This changes the controls alone; the managers get the defaults in OnOK.
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CSetupEditProjPage::OnOK()
{
    if (CXMLUIManager* ui = CXMLUIManager::GetInstance()) {
        ui->SetBackgroundColor(m_colorPicker.GetColor());
        ui->SetGridSpacing(m_nGridSpacing);
    }
    if (g_pUndoManager) {
        g_pUndoManager->SetMaxSteps((UINT)m_nUndoSteps);
        g_pUndoManager->SaveSettings();
    }
}
