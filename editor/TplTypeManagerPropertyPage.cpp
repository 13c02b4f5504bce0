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
    auto* doc = CreateObjectOfClass<CDocument>("CTplManagerDocument");
    if (!doc) return fail();
    auto* frame = CreateObjectOfClass<CFrameWnd>("CTplManagerWnd");
    if (!frame) {
        delete doc;
        return fail();
    }
    // The document is nobody's until the frame's views take it.
    if (!CreateChildFrame(this, IDC_TPLTYPE_MANAGER_AREA, frame, doc)) return fail();
    m_pManagerWnd = frame;
    m_pDocument = doc;
    if (!doc->OnNewDocument()) return fail();
    frame->ShowWindow(SW_SHOW);
    return TRUE;
}

void CTplTypeManagerPropertyPage::OnDestroy()
{
    // The page is destroyed before its children: views still there will release the document.
    if (m_pDocument && !m_pDocument->GetFirstViewPosition()) delete m_pDocument;
    m_pDocument = nullptr;
    m_pManagerWnd = nullptr;
    CPropertyPage::OnDestroy();
}
