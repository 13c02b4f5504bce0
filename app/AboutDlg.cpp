#include "app/AboutDlg.h"

#include "ui/XMLUIManager.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CXMLDialog)
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CXMLDialog(pParent) {}

CAboutDlg::~CAboutDlg() = default;

int CAboutDlg::ShowModal()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    CWnd* made = ui ? ui->CreateDialogByClass("DLG_ABOUT", AfxGetMainWnd()) : nullptr;
    auto* dlg = dynamic_cast<CDialog*>(made);
    if (!dlg) {
        delete made;
        return -1;
    }
    int result = int(dlg->DoModal());
    delete dlg;
    return result;
}

BOOL CAboutDlg::OnInitDialog()
{
    CXMLDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CAboutDlg::OnNcLButtonDown(UINT, CPoint)
{
    // The whole dialog answers as its frame, so any click ends it. No system move follows: it
    // would only start dragging a window that is closing.
    EndDialog(IDCANCEL);
}
