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
    auto* doc = CreateObjectOfClass<CDocument>("CPrjManagerDocument");
    if (!doc) return fail();
    auto* frame = CreateObjectOfClass<CFrameWnd>("CPrjManagerWnd");
    if (!frame) {
        delete doc;
        return fail();
    }
    if (!CreateChildFrame(this, IDC_PRJTYPE_MANAGER_AREA, frame, doc)) return fail();
    m_pManagerWnd = frame;
    m_pDocument = doc;
    if (!doc->OnNewDocument()) return fail();
    frame->ActivateFrame(-1);
    return TRUE;
}

void CPrjTypeManagerPropertyPage::OnDestroy()
{
    // Views still there release the document as they go.
    if (m_pDocument && !m_pDocument->GetFirstViewPosition()) delete m_pDocument;
    m_pDocument = nullptr;
    m_pManagerWnd = nullptr;
    CPropertyPage::OnDestroy();
}
