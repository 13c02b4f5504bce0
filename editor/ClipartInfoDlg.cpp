/*
 * Shows a clipart's texts and picture in a dialog and keeps m_nRotation in step with the edit
 * field. DoDataExchange carries the number both ways; OnChangeRotation runs it for edits, but only
 * once OnInitDialog has set m_bReady.
 */
#include "editor/ClipartInfoDlg.h"

#include "platform/user/DataExchange.h"
#include "platform/user/PaintDC.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "resources/DataManager.h"

BEGIN_MESSAGE_MAP(CClipartInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_CLI_ROTATION, OnChangeRotation)
END_MESSAGE_MAP()

CClipartInfoDlg::CClipartInfoDlg(CClipart* pClipart, int nAngle, bool bLocked, CWnd* pParent)
    : CDialog(IDD_CLIPART_INFO, pParent), m_pClipart(pClipart), m_bLocked(bLocked), m_nRotation(nAngle)
{}

void CClipartInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLI_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_CLI_ROTATION, m_rotationEdit);
    DDX_Control(pDX, IDC_CLI_CATEGORY_LABEL, m_categoryLabel);
    DDX_Control(pDX, IDC_CLI_CATEGORY, m_category);
    DDX_Control(pDX, IDC_CLI_TITLE_LABEL, m_titleLabel);
    DDX_Control(pDX, IDC_CLI_FILE_LABEL, m_fileLabel);
    DDX_Control(pDX, IDC_CLI_TITLE, m_title);
    DDX_Control(pDX, IDC_CLI_FILE, m_file);
    DDX_Text(pDX, IDC_CLI_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
}

BOOL CClipartInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The controls only borrow the font, so it is a member and lives as long as they do.
    m_labelFont.CreateFont(14, 0, 0, 0, 700, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    for (CStatic* label : {&m_fileLabel, &m_titleLabel, &m_categoryLabel}) label->SetFont(&m_labelFont);
    if (m_pClipart) {
        m_file.SetWindowText(g_pDataManager ? g_pDataManager->GetObjectUrl(m_pClipart) : m_pClipart->GetUrl());
        m_title.SetWindowText(m_pClipart->GetTitle());
        m_category.SetWindowText(m_pClipart->GetCategory());
    }
    m_rotationSpin.SetBuddy(&m_rotationEdit);
    m_rotationSpin.SetRange32(0, 3599);
    UpdateData(FALSE);
    // Set after the fields are filled, because filling the edit field itself sends EN_CHANGE,
    // which would otherwise read the field back during set-up.
    m_bReady = true;
    if (m_bLocked) {
        m_rotationSpin.EnableWindow(FALSE);
        m_rotationEdit.SetReadOnly(TRUE);
    }
    return TRUE;
}

void CClipartInfoDlg::OnPaint()
{
    // Made before the early return: CPaintDC validates the update region, and without that Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* area = GetDlgItem(IDC_CLI_AREA);
    if (!m_pClipart || !area) return;
    CRect rc;
    area->GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_pClipart->DrawOpaque(dc.GetSafeHdc(), rc);
}

void CClipartInfoDlg::OnChangeRotation()
{
    // An edit is stored at once, so GetAngle follows the field without waiting for OK.
    if (m_bReady) UpdateData(TRUE);
}
