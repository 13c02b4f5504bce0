/*
 * Puts a CResManagerWnd frame and its document inside a property page. OnInitDialog creates both,
 * gives the frame the data manager's resource types and starts the document; if a step fails, the
 * dialog ends with IDCANCEL. Until OnDestroy clears them, the two member pointers let the cancel
 * query reach the frame.
 */
#include "resmanager/ResTypeManagerPropertyPage.h"

#include "platform/user/Document.h"
#include "res/resource.h"
#include "resmanager/ResManagerDocument.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/DataManager.h"
#include "ui/ChildFrameHost.h"

IMPLEMENT_DYNAMIC(CResTypeManagerPropertyPage, CPropertyPage)
IMPLEMENT_DYNCREATE(CResManagerDocument, CDocument)

BEGIN_MESSAGE_MAP(CResTypeManagerPropertyPage, CPropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CResTypeManagerPropertyPage::CResTypeManagerPropertyPage() : CPropertyPage(IDD_RESTYPE_MANAGER) {}

void CResTypeManagerPropertyPage::DoDataExchange(CDataExchange* pDX) { CPropertyPage::DoDataExchange(pDX); }

BOOL CResTypeManagerPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto fail = [this] {
        EndDialog(IDCANCEL);
        return TRUE;
    };
    if (CWnd* sheet = GetParent()) {
        if (CWnd* ok = sheet->GetDlgItem(IDOK); ok && ok->GetSafeHwnd()) ok->ShowWindow(SW_HIDE);
        if (CWnd* cancel = sheet->GetDlgItem(IDCANCEL); cancel && cancel->GetSafeHwnd()) {
            // With OK hidden, this button is the one left of the two, so it reads as closing the
            // sheet.
            CString text;
            text.LoadString(IDS_CLOSE);
            cancel->SetWindowText(text);
        }
    }
    auto* doc = CreateObjectOfClass<CResManagerDocument>("CResManagerDocument");
    if (!doc) return fail();
    auto* frame = CreateObjectOfClass<CResManagerWnd>("CResManagerWnd");
    if (!frame) {
        delete doc;
        return fail();
    }
    if (!CreateChildFrame(this, IDC_RESTYPE_MANAGER_AREA, frame, doc)) return fail();
    m_pManagerWnd = frame;
    m_pDocument = doc;
    if (g_pDataManager) {
        CResTypeList& types = g_pDataManager->GetResTypeList();
        for (POSITION pos = types.GetHeadPosition(); pos;) frame->AddResType(types.GetNext(pos));
    }
    if (!doc->OnNewDocument()) return fail();
    frame->ActivateFrame(-1);
    return TRUE;
}

BOOL CResTypeManagerPropertyPage::OnQueryCancel()
{
    // CancelEditing returns false when a label was being edited, so that first cancel only ends
    // the edit and the sheet stays open; the next one goes through to the base class.
    if (m_pManagerWnd && m_pManagerWnd->GetSafeHwnd() && !m_pManagerWnd->CancelEditing()) return FALSE;
    return CPropertyPage::OnQueryCancel();
}

void CResTypeManagerPropertyPage::OnDestroy()
{
    // A document that still has a view is not deleted here, because the view would keep a pointer
    // to it.
    if (m_pDocument && !m_pDocument->GetFirstViewPosition()) delete m_pDocument;
    m_pDocument = nullptr;
    m_pManagerWnd = nullptr;
    CPropertyPage::OnDestroy();
}
