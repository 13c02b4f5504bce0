/*
 * Reads video.dat from the program folder into two parallel list boxes, one with titles and one
 * with file names, and opens the file that belongs to a double-clicked title. The row index is the
 * only link between the two, so both lists must keep the same order.
 */
#include "app/VideoTipDlg.h"

#include "app/MainApp.h"
#include "app/ShellOpen.h"
#include "core/ProgramFolder.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/WinApp.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <string>

BEGIN_MESSAGE_MAP(CVideoTipDlg, CDialog)
    ON_LBN_DBLCLK(IDC_VIDEO_TITLES, OnDblClkTitles)
END_MESSAGE_MAP()

CVideoTipDlg::CVideoTipDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Splits at the first ";;": in "Intro;;a.avi" it is found at 5, which gives the title "Intro" and,
// from 7 on, the file "a.avi".
bool CVideoTipDlg::ParseLine(const CString& strLine, CString& strTitle, CString& strFile)
{
    const int at = strLine.Find(";;");
    if (at < 0) return false;
    strTitle = strLine.Left(at);
    strFile = strLine.Mid(at + 2);
    return true;
}

void CVideoTipDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIDEO_TITLES, m_titles);
    DDX_Control(pDX, IDC_VIDEO_FILES, m_files);
}

BOOL CVideoTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::string bytes;
    const std::string path = ResolvePath((GetProgramFolder() + "/video.dat").str());
    if (ReadWholeFile(path.c_str(), bytes, 1u << 20) != 0) {
        AfxMessageBox(IDS_VIDEO_LIST_FAILED, MB_OK);
        return TRUE;
    }
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The last line may lack a newline; start then becomes the size plus 1, which ends the
        // loop.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // With CRLF line ends the carriage return would otherwise stay on the file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        CString title, file;
        // A line without the separator, an empty one included, goes into neither list, which keeps
        // the rows paired.
        if (!ParseLine(line.c_str(), title, file)) continue;
        m_titles.AddString(title);
        m_files.AddString(file);
    }
    return TRUE;
}

void CVideoTipDlg::OnDblClkTitles()
{
    const int selected = m_titles.GetCurSel();
    if (selected < 0) return;
    CMainApp* app = GetMainApp();
    if (app && !app->CheckInstallCD()) return;
    CString file;
    m_files.GetText(selected, file);
    const CString install = g_pDataManager ? g_pDataManager->GetInstallPath() : CString();
    // Joined without a separator, so the slash must come from the install path or the entry.
    const CString path = install + file;
    if (OpenProgramFile(path, GetProgramFolder(), install) == SE_ERR_FNF) {
        CString text;
        text.LoadString(IDS_OPEN_FILE_FAILED);
        AfxMessageBox(text + " " + path, MB_OK);
    }
}
