/*
 * Keeps one percentage in step between the edit field, the sheet and the preview document.
 * OnInitDialog takes it from the sheet and embeds the preview; CommitPercent, run when the field
 * loses the focus or the spin button is released, brings a typed value into range and has the
 * pictures rebuilt. OnKillActive hands the committed value to the sheet, and OnSetActive fetches
 * it again if it has changed there. Until the first value arrives m_percent is −1.
 */
#include "mail/MailPreviewPage.h"

#include "mail/MailPictures.h"
#include "mail/MailPreviewDocument.h"
#include "mail/MailPreviewView.h"
#include "mail/MailPreviewWndFrame.h"
#include "mail/SendMailPropertySheet.h"
#include "platform/user/DataExchange.h"
#include "platform/user/WaitCursor.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "ui/ChildFrameHost.h"

CMailPreviewPage::CMailPreviewPage() : CPropertyPage(IDD_MAIL_PREVIEW_PAGE) {}

CMailPreviewPage::~CMailPreviewPage() = default;

CSendMailPropertySheet* CMailPreviewPage::Sheet() const { return dynamic_cast<CSendMailPropertySheet*>(m_pSheet); }

CMailPreviewDocument* CMailPreviewPage::GetPreviewDocument() const
{
    CMailPreviewView* view = m_frame ? m_frame->GetPreviewView() : nullptr;
    return view ? view->GetPreviewDocument() : nullptr;
}

void CMailPreviewPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIL_PERCENT_SPIN, m_spin);
    DDX_Text(pDX, IDC_MAIL_PERCENT, m_percent);
    DDX_Text(pDX, IDC_MAIL_SIZE, m_sizeText);
}

// Without a project the size (−1, −1) counts as 0 x 0. Only the member changes here; the callers
// bring it to the screen with UpdateData(FALSE).
void CMailPreviewPage::UpdateSizeText()
{
    m_sizeText = MailSizeText(m_project ? m_project->GetPageSize() : CSize(-1, -1), m_percent);
}

BOOL CMailPreviewPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_project) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CWnd* edit = GetDlgItem(IDC_MAIL_PERCENT);
    if (edit && m_spin.GetSafeHwnd()) {
        m_spin.SetBuddy(edit);
        m_spin.SetRange(kMailPercentMin, kMailPercentMax);
    }
    if (CSendMailPropertySheet* sheet = Sheet()) m_percent = ClampMailPercent(sheet->GetPercent());
    UpdateData(FALSE);
    if (!CreatePreview()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    UpdateSizeText();
    UpdateData(FALSE);
    return TRUE;
}

bool CMailPreviewPage::CreatePreview()
{
    CObject* object = RUNTIME_CLASS(CMailPreviewDocument)->CreateObject();
    auto* doc = dynamic_cast<CMailPreviewDocument*>(object);
    if (!doc) {
        delete object;
        return false;
    }
    auto* frame = dynamic_cast<CMailPreviewWndFrame*>(RUNTIME_CLASS(CMailPreviewWndFrame)->CreateObject());
    if (!frame) {
        delete doc;
        return false;
    }
    if (!CreateChildFrame(this, IDC_MAIL_PREVIEW_PLACE, frame, doc, RUNTIME_CLASS(CMailPreviewView))) return false;
    m_frame = frame;
    // OnNewDocument empties the document through DeleteContents, so it has to run before
    // SetPercent. Pictures built earlier would be lost, and SetPercent would not build them again
    // at the same percentage.
    if (!doc->OnNewDocument()) return false;
    doc->SetProject(m_project);
    doc->SetPercent(m_percent);
    CComboBox& zoom = frame->GetZoomBar().m_zoomBox;
    zoom.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the message is sent by hand to carry the first entry's
    // zoom to the document. The pictures must exist by now, since a best fit is worked out from
    // the picture size.
    frame->GetZoomBar().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIL_ZOOM_BOX, CBN_SELCHANGE),
                                    LPARAM(zoom.GetSafeHwnd()));
    doc->SetCurrentPage(0);
    frame->ActivateFrame(-1);
    // SetCurrentPage(0) returns early because a new document is already at page 0, so the frame
    // gets its page count from here.
    frame->SendMessage(MPM_PAGE_INFO, 0, LPARAM(doc->GetPageCount()));
    return true;
}

BOOL CMailPreviewPage::OnSetActive()
{
    CWaitCursor wait;
    CSendMailPropertySheet* sheet = Sheet();
    // A sheet value of 150 against 100 here rebuilds the pictures at 150; equal values cost
    // nothing.
    if (sheet && sheet->GetPercent() != m_percent && m_percent != -1) {
        m_percent = ClampMailPercent(sheet->GetPercent());
        UpdateSizeText();
        UpdateData(FALSE);
        // The zoom stays as it was; only the pictures are built anew.
        if (CMailPreviewDocument* doc = GetPreviewDocument()) doc->SetPercent(m_percent);
    }
    return CPropertyPage::OnSetActive();
}

BOOL CMailPreviewPage::OnKillActive()
{
    // The value last committed goes to the sheet, not one still being typed.
    const int committed = m_percent;
    // The base call reads the edit field into m_percent, which is why the committed value is put
    // back afterwards.
    BOOL result = CPropertyPage::OnKillActive();
    m_percent = committed;
    if (CSendMailPropertySheet* sheet = Sheet()) sheet->SetPercent(m_percent);
    return result;
}

LRESULT CMailPreviewPage::CommitPercent(WPARAM, LPARAM)
{
    CWaitCursor wait;
    // Kept before UpdateData overwrites m_percent. With 100 before and 500 typed, 300 is
    // committed, shown and built; typing 100 again builds nothing.
    const int before = m_percent;
    if (!UpdateData(TRUE)) return 1;
    // Values outside the design range are brought into it and shown as they are used.
    const int committed = ClampMailPercent(m_percent);
    m_percent = committed;
    UpdateSizeText();
    UpdateData(FALSE);
    if (committed == before) return 1;
    if (CMailPreviewDocument* doc = GetPreviewDocument()) doc->SetPercent(m_percent);
    if (m_frame) {
        CComboBox& zoom = m_frame->GetZoomBar().m_zoomBox;
        const int entry = zoom.GetCurSel();
        // A best fit depends on the picture's pixel size: where 400 pixels are free, a width of
        // 800 gives 50 % and a width of 1600 gives 25 %. A fixed zoom stays as it is.
        if (entry >= 0 && int(zoom.GetItemData(entry)) == kZoomBestFit)
            m_frame->SendMessage(MPM_SET_ZOOM, 0, LPARAM(kZoomBestFit));
    }
    return 1;
}

void CMailPreviewPage::OnPercentKillFocus() { CommitPercent(0, 0); }

// Typing shows the size at once; the preview follows when the value is committed.
void CMailPreviewPage::OnPercentEdited()
{
    // At −1 the percentage has not been taken from the sheet yet, though filling the field during
    // initialisation can already raise EN_CHANGE.
    if (!m_project || m_percent == -1) return;
    BOOL ok = FALSE;
    const int typed = int(GetDlgItemInt(IDC_MAIL_PERCENT, &ok, TRUE));
    if (!ok) return;
    m_sizeText = MailSizeText(m_project->GetPageSize(), ClampMailPercent(typed));
    // Written straight to the control, as UpdateData(FALSE) would also replace the text being
    // typed. The 1 on the way to 150 shows the size for 10 and leaves m_percent alone.
    SetDlgItemText(IDC_MAIL_SIZE, m_sizeText);
}

BOOL CMailPreviewPage::OnApply()
{
    CWaitCursor wait;
    if (CMailPreviewDocument* doc = GetPreviewDocument()) doc->SetPercent(m_percent);
    UpdateSizeText();
    UpdateData(FALSE);
    // In MFC a FALSE from OnApply refuses the apply, which keeps the sheet open.
    return FALSE;
}

void CMailPreviewPage::OnBack()
{
    if (CSendMailPropertySheet* sheet = Sheet()) sheet->SetActivePage(0);
}

BEGIN_MESSAGE_MAP(CMailPreviewPage, CPropertyPage)
    ON_EN_KILLFOCUS(IDC_MAIL_PERCENT, OnPercentKillFocus)
    ON_BN_CLICKED(IDC_MAIL_PREVIEW_BACK, OnBack)
    ON_MESSAGE(WM_SPIN_RELEASED, CommitPercent)
    ON_EN_CHANGE(IDC_MAIL_PERCENT, OnPercentEdited)
END_MESSAGE_MAP()
