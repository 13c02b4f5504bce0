/*
 * Runs a file dialog with an extra panel that follows the chosen file type. OnTypeChange shows
 * either the option box or the resolution buttons through ShowOption, and the click handlers
 * record the choices in members, which the getters return after the window has gone. SetPageSize
 * and SetTemplateFolder must be called before the dialog opens, since their values are used while
 * it starts. OnFileNameOK has the last word on the chosen name.
 */
#include "project/SaveProjectDlg.h"

#include "core/PathUtils.h"
#include "platform/base/MessageBox.h"
#include "platform/user/MessageMap.h"
#include "res/resource.h"
#include "resources/DataManager.h"

IMPLEMENT_DYNAMIC(CSaveProjectDlg, CFileDialog)

BEGIN_MESSAGE_MAP(CSaveProjectDlg, CFileDialog)
    ON_BN_CLICKED(IDC_SP_EMBED_OBJECTS, OnOption)
    ON_BN_CLICKED(IDC_SP_TITLE_DATABASE, OnTitleDatabase)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SP_DPI_72, IDC_SP_DPI_300, OnResolution)
END_MESSAGE_MAP()

namespace {

const int kResolutionIds[] = {IDC_SP_RESOLUTION, IDC_SP_DPI_72, IDC_SP_DPI_150, IDC_SP_DPI_300};
const long long kMaxAreaFor300Dpi = 1650000;

} // namespace

CSaveProjectDlg::CSaveProjectDlg(BOOL bOpen, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                 LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpen, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_SAVE_PROJECT);
    m_ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;
}

void CSaveProjectDlg::SetTemplateFolder(const CString& strFolder, const CString& strTplExt)
{
    m_strTemplateFolder = strFolder;
    m_strTplExt = strTplExt;
    m_ofn.nFilterIndex = 2;
    // The structure keeps a bare pointer into m_strTemplateFolder, so the string must not change
    // until the dialog has closed.
    m_ofn.lpstrInitialDir = m_strTemplateFolder.IsEmpty() ? nullptr : m_strTemplateFolder.GetString();
}

int CSaveProjectDlg::GetDpi() const
{
    switch (m_nResolution) {
    case 1: return 150;
    case 2: return 300;
    default: return 72;
    }
}

void CSaveProjectDlg::ShowOption(bool bShow)
{
    if (CWnd* w = GetDlgItem(IDC_SP_EMBED_OBJECTS)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    for (int id : kResolutionIds)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bShow ? SW_HIDE : SW_SHOW);
    if (!bShow) {
        // Every change to a picture type, even from another picture type, goes back to 72 dpi;
        // button and member are reset together.
        CheckRadioButton(IDC_SP_DPI_72, IDC_SP_DPI_300, IDC_SP_DPI_72);
        m_nResolution = 0;
    }
}

BOOL CSaveProjectDlg::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    CheckDlgButton(IDC_SP_EMBED_OBJECTS, m_nOption ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SP_TITLE_DATABASE, m_nTitleDatabase ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* w = GetDlgItem(IDC_SP_TITLE_DATABASE)) w->ShowWindow(SW_SHOW);
    for (int id : kResolutionIds)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    // The product is taken in 64 bits, as 50000 by 50000 would overflow an int. A page of 1100 by
    // 1500 gives exactly 1650000 and keeps 300 dpi; 1101 by 1500 loses it.
    if ((long long)m_pageSize.cx * m_pageSize.cy > kMaxAreaFor300Dpi)
        if (CWnd* w = GetDlgItem(IDC_SP_DPI_300)) w->EnableWindow(FALSE);
    // Opened on another type than the first, the panel shows what that type offers.
    if (m_ofn.nFilterIndex != 1) OnTypeChange();
    return TRUE;
}

void CSaveProjectDlg::OnTypeChange()
{
    CFileDialog::OnTypeChange();
    const int index = (int)m_ofn.nFilterIndex;
    const bool extended = g_pDataManager && g_pDataManager->IsExtendedMode();
    // Filter indexes count from 1. The extended mode has the template type at 2, which moves the
    // picture types from 2 to 4 up to 3 to 5. An index beyond them leaves the panel as it is.
    const int firstPicture = extended ? 3 : 2;
    const int lastPicture = extended ? 5 : 4;
    if (index == 1 || (extended && index == 2)) {
        if (extended) {
            CString text;
            text.LoadString(index == 1 ? IDS_SP_EMBED_OBJECTS : IDS_SP_TEMPLATE_LIST);
            SetDlgItemText(IDC_SP_EMBED_OBJECTS, text);
        }
        ShowOption(true);
    } else if (index >= firstPicture && index <= lastPicture) {
        ShowOption(false);
    }
}

BOOL CSaveProjectDlg::OnFileNameOK()
{
    if (CFileDialog::OnFileNameOK()) return TRUE;
    // TRUE from this method keeps the dialog open. The folder rule applies when a template folder
    // is set, the option is ticked and the extension matches, ignoring case; other names pass.
    if (m_strTemplateFolder.IsEmpty() || !m_nOption || GetFileExt().CompareNoCase(m_strTplExt) != 0) return FALSE;
    if (!PathBelowFolder(m_strTemplateFolder, GetPathName()).IsEmpty()) return FALSE;
    CString text;
    text.Format(IDS_SP_TEMPLATE_OUTSIDE, PathForMessage(m_strTemplateFolder).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return TRUE;
}

// The value is flipped, not read from the box, so it relies on OnInitDialog having ticked the box
// from the same member.
void CSaveProjectDlg::OnOption() { m_nOption = m_nOption ? 0 : 1; }

void CSaveProjectDlg::OnTitleDatabase() { m_nTitleDatabase = m_nTitleDatabase ? 0 : 1; }

// The three button ids must be consecutive in the order 72, 150, 300: the middle one gives 1,
// which GetDpi turns into 150.
void CSaveProjectDlg::OnResolution(UINT nID) { m_nResolution = (int)(nID - IDC_SP_DPI_72); }
