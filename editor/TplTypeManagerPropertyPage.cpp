#include "editor/TplTypeManagerPropertyPage.h"

#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "res/resource.h"
#include "ui/ChildFrameHost.h"

IMPLEMENT_DYNCREATE(CTplTypeManagerPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTplTypeManagerPropertyPage, CPropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTplTypeManagerPropertyPage::CTplTypeManagerPropertyPage() : CPropertyPage(IDD_TPLTYPE_MANAGER) {}

void CTplTypeManagerPropertyPage::DoDataExchange(CDataExchange* pDX) { CPropertyPage::DoDataExchange(pDX); }

BOOL CTplTypeManagerPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto fail = [this] {
        EndDialog(IDCANCEL);
        return FALSE;
    };
    if (!GetDlgItem(IDC_TPLTYPE_MANAGER_AREA)) return fail();
    if (!HostNewDocument(this, IDC_TPLTYPE_MANAGER_AREA, "CTplManagerDocument", "CTplManagerWnd", m_pManagerWnd,
                         m_pDocument))
        return fail();
    m_pManagerWnd->ShowWindow(SW_SHOW);
    return TRUE;
}

void CTplTypeManagerPropertyPage::OnDestroy()
{
    // The page is destroyed before its children.
    DeleteUnviewedDocument(m_pDocument);
    m_pManagerWnd = nullptr;
    CPropertyPage::OnDestroy();
}
