#include "editor/TplTypeManagerPropertyPage.h"

#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "res/resource.h"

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
    CWnd* area = GetDlgItem(IDC_TPLTYPE_MANAGER_AREA);
    if (!area) return fail();
    CRect rc;
    area->GetWindowRect(&rc);
    ScreenToClient(&rc);

    CRuntimeClass* docClass = CRuntimeClass::FromName("CTplManagerDocument");
    CObject* made = docClass ? docClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(made);
    if (!doc || !made->IsKindOf(docClass)) {
        delete made;
        return fail();
    }
    CRuntimeClass* wndClass = CRuntimeClass::FromName("CTplManagerWnd");
    CObject* wndObject = wndClass ? wndClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(wndObject);
    if (!frame) {
        delete wndObject;
        delete doc;
        return fail();
    }
    m_pManagerWnd = frame;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    LPCTSTR cls =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, (HBRUSH)(COLOR_WINDOW + 1), nullptr);
    // The document is nobody's until the frame's views take it.
    // Made as a child of the page (the frame's own creation makes top-level windows only).
    if (!frame->CreateEx(WS_EX_CONTROLPARENT, cls, nullptr, WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.Width(),
                         rc.Height(), m_hWnd, nullptr, &context)) {
        m_pManagerWnd = nullptr;
        delete doc;
        return fail();
    }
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
