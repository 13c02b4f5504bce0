/*
 * Runs a dialog built from a template, either modal in a nested loop or modeless. WM_INITDIALOG
 * reaches OnInitDialog through WindowProc, and from there UpdateData and DoDataExchange fill the
 * controls; OnOK runs the same exchange the other way and ends the dialog only when it succeeds.
 * EndDialog ends the modal loop, and DoModal then destroys the window and returns the result. The
 * window has to exist before UpdateData or the calls that send to m_hWnd are used.
 */
#include "platform/user/Dialog.h"

#include "platform/user/DataExchange.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        m_templateName = lpszTemplateName;
        // The copy keeps the name alive after the caller's string is gone; the pointer is valid
        // only as long as m_templateName is not changed.
        m_lpszTemplateName = m_templateName.GetString();
    } else {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
    }
}

CDialog::~CDialog() = default;

const DialogTemplate* CDialog::findTemplate() const
{
    if (m_lpDialogTemplate) return m_lpDialogTemplate;
    return m_lpszTemplateName ? FindDialogTemplate(m_lpszTemplateName) : nullptr;
}

HWND CDialog::PreModal()
{
    CWnd* p = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!p || !p->m_hWnd) return nullptr;
    // The owner is the top-level window, even when the given parent is a child inside it.
    return ::GetAncestor(p->m_hWnd, GA_ROOT);
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = findTemplate();
    if (!t) return -1;
    HWND parent = PreModal();
    m_nModalResult = -1;
    HWND h = CreateDialogFromTemplate(t, parent, nullptr, 0, this);
    if (!h) return -1;
    INT_PTR r = RunModalDialogLoop(h);
    m_nModalResult = (int)r;
    // Ending the loop only hides the dialog; the window is destroyed here, after the result has
    // been taken.
    if (m_hWnd) DestroyWindow();
    return r;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
        m_templateName = lpszTemplateName;
        m_lpszTemplateName = m_templateName.GetString();
    } else {
        m_lpszTemplateName = lpszTemplateName;
    }
    return CreateIndirect(FindDialogTemplate(m_lpszTemplateName), pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* t, CWnd* pParentWnd)
{
    if (!t) return FALSE;
    m_pParentWnd = pParentWnd;
    // DoModal climbs to the top-level window and falls back on the main window; here the parent is
    // taken as given.
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    return CreateDialogFromTemplate(t, parent, nullptr, 0, this) != nullptr;
}

BOOL CDialog::InitModalIndirect(const DialogTemplate* t, CWnd* pParentWnd)
{
    m_lpDialogTemplate = t;
    m_pParentWnd = pParentWnd;
    return t != nullptr;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { Default(); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The exception is thrown as a pointer and has to be released here. Members saved before
        // the failed check keep their new values.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* p)
{
    // The 1 says that wParam is a window handle; with 0 it would be read as a direction, as in
    // NextDlgCtrl and PrevDlgCtrl.
    if (p) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)p->m_hWnd, 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessage(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT r) const { ::MapDialogRect(m_hWnd, r); }
void CDialog::CheckDlgButton(int id, UINT c) { ::CheckDlgButton(m_hWnd, id, c); }
UINT CDialog::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CDialog::CheckRadioButton(int a, int b, int c) { ::CheckRadioButton(m_hWnd, a, b, c); }
int CDialog::GetCheckedRadioButton(int a, int b) const
{
    for (int id = a; id <= b; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    return 0;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) { return ::IsDialogMessage(m_hWnd, pMsg); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The class library's own handling comes first; the map may add to it.
        LRESULT r = 0;
        // A map entry that handles WM_INITDIALOG answers with its own r, and OnInitDialog is then
        // not called.
        if (OnWndMsg(message, wParam, lParam, &r)) return r;
        return OnInitDialog();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
