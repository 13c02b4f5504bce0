/*
 * Sets up a manager document and its frame window when the page opens, and on destruction deletes
 * the document if it is still without a view.
 */
#include "resmanager/PrjTypeManagerPropertyPage.h"

#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "res/resource.h"
#include "ui/ChildFrameHost.h"

IMPLEMENT_DYNCREATE(CPrjTypeManagerPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrjTypeManagerPropertyPage, CPropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPrjTypeManagerPropertyPage::CPrjTypeManagerPropertyPage() : CPropertyPage(IDD_PRJTYPE_MANAGER) {}

void CPrjTypeManagerPropertyPage::DoDataExchange(CDataExchange* pDX) { CPropertyPage::DoDataExchange(pDX); }

BOOL CPrjTypeManagerPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto fail = [this] {
        EndDialog(IDCANCEL);
        return TRUE;
    };
    if (!HostNewDocument(this, IDC_PRJTYPE_MANAGER_AREA, "CPrjManagerDocument", "CPrjManagerWnd", m_pManagerWnd,
                         m_pDocument))
        return fail();
    // The frame exists only once hosting has succeeded, so every failure has to return before this
    // line.
    m_pManagerWnd->ActivateFrame(-1);
    return TRUE;
}

void CPrjTypeManagerPropertyPage::OnDestroy()
{
    DeleteUnviewedDocument(m_pDocument);
    // The frame window deletes itself, so the pointer is only cleared here, never deleted.
    m_pManagerWnd = nullptr;
    CPropertyPage::OnDestroy();
}
