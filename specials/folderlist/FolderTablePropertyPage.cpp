/*
 * Edits the look of a folder list: LoadFromObject copies the object's format into the members and
 * controls, and OnApply writes it back. Font, colours, effects and angle go through helpers of
 * CTableFormatPage, while the three display switches and the width are handled here. SetObject
 * must be called before the dialog opens, as the page closes itself when there is no object or
 * root folder.
 */
#include "specials/folderlist/FolderTablePropertyPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/folderlist/DrawFolderList.h"

IMPLEMENT_DYNCREATE(CFolderTablePropertyPage, CTableFormatPage)

BEGIN_MESSAGE_MAP(CFolderTablePropertyPage, CTableFormatPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FL_SHOW_ROOT, IDC_FL_SHOW_LINES, OnChangeRange)
    ON_EN_CHANGE(IDC_FL_WIDTH, OnChange)
END_MESSAGE_MAP()

CFolderTablePropertyPage::CFolderTablePropertyPage()
    : CTableFormatPage(IDD_FOLDERLIST_FORMAT_PAGE, kPageNumber, IDC_FL_BACK_COLOR, IDC_FL_TEXT_COLOR)
{}

void CFolderTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CTableFormatPage::DoDataExchange(pDX);
    // An angle outside 0 to 3599 makes UpdateData(TRUE) fail, and OnApply then leaves the object
    // unchanged.
    DDV_MinMaxInt(pDX, m_nAngle, 0, 3599);
    DDX_Control(pDX, IDC_FL_WIDTH_SPIN, m_widthSpin);
    DDX_Check(pDX, IDC_FL_SHOW_ROOT, m_nRoot);
    DDX_Check(pDX, IDC_FL_SHOW_ICONS, m_nIcons);
    DDX_Check(pDX, IDC_FL_SHOW_LINES, m_nLines);
    DDX_Text(pDX, IDC_FL_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 0, 2970);
}

bool CFolderTablePropertyPage::LoadFromObject()
{
    if (!m_pObject || !m_pObject->GetRootFolder()) return false;
    const LOGFONT lf = m_pObject->GetLogFont();
    LoadFormat(m_pObject->GetBackground(), lf, m_pObject->GetColor(), m_pObject->GetEffect(), m_pObject->GetAngle(),
               true);
    const DWORD style = m_pObject->GetStyle();
    // Each style bit is reduced to 0 or 1, the values a check box expects.
    m_nRoot = (style & CDrawFolderList::kShowRoot) != 0;
    m_nIcons = (style & CDrawFolderList::kShowIcons) != 0;
    m_nLines = (style & CDrawFolderList::kShowLines) != 0;
    m_nWidth = m_pObject->GetTabSize();
    m_widthSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FL_WIDTH), 0);
    m_widthSpin.SetRange32(0, 2970);
    // Runs after all members are set, since it copies them into the controls.
    UpdateData(FALSE);
    ShowFont(lf);
    return true;
}

BOOL CFolderTablePropertyPage::OnInitDialog()
{
    CTableFormatPage::OnInitDialog();
    if (!LoadFromObject()) {
        CloseAsCancelled();
        return TRUE;
    }
    m_bReady = true;
    return TRUE;
}

BOOL CFolderTablePropertyPage::OnApply()
{
    if (m_pObject && UpdateData(TRUE)) {
        ApplyBackground(m_pObject->GetBackground());
        m_pObject->SetLogFont(ApplyFont(m_pObject->GetLogFont()));
        m_pObject->SetColor(m_textColor.GetColor());
        m_pObject->SetEffect(ApplyEffects(m_pObject->GetEffect()));
        // The style is put together from the three boxes: root and lines without icons give 1 | 4
        // = 5.
        m_pObject->SetStyle((m_nRoot ? 1u : 0u) | (m_nIcons ? 2u : 0u) | (m_nLines ? 4u : 0u));
        m_pObject->SetAngle(m_nAngle);
        m_pObject->SetTabSize(m_nWidth);
    }
    return CTableFormatPage::OnApply();
}
