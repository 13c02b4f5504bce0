/*
 * Shows a transfer's progress in a modeless dialog, split into a reference-counted object for the
 * transfer and a window that deletes itself. The default callback checks for a cancel, then stores
 * the text in the shared state and posts messages that the window handles on its own thread.
 * Cancel travels the other way through the shared counter, which the next callback call reads.
 * Both halves hold the shared state, so either may go first.
 */
#include "app/WiaProgressDlg.h"

#include "platform/user/CommonControls.h"
#include "platform/user/Dialog.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

namespace {

const UINT kSetMessage = WM_APP + 40; // the shared text changed
const UINT kSetPercent = WM_APP + 41; // wParam: the position
const UINT kEnd = WM_APP + 42;
#ifndef IDCLOSE
#define IDCLOSE 8
#endif

// The dialog window itself; it deletes itself with its window.
class CWiaProgressWnd : public CDialog
{
public:
    explicit CWiaProgressWnd(std::shared_ptr<CWiaProgressDlg::Shared> pShared)
        : CDialog(IDD_WIA_PROGRESS), m_pShared(std::move(pShared))
    {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // With this range a percentage is used directly as the bar's position.
        SendDlgItemMessage(IDC_WIA_PROGRESS, PBM_SETRANGE32, 0, 100);
        return TRUE;
    }
    void OnCancel() override
    {
        // The window stays open, since the transfer stops only when the callback next runs and
        // returns S_FALSE. The base handler is not called because it would end the dialog.
        m_pShared->cancel.fetch_add(1);
        CString wait;
        wait.LoadString(IDS_WIA_PLEASE_WAIT);
        SetDlgItemText(IDCANCEL, wait);
    }
    // Keeps the Enter key from closing the dialog during a transfer.
    void OnOK() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case kSetMessage: {
            CString text;
            {
                // The lock covers only the copy, so the worker does not wait while the control is
                // updated. If several posts are pending, each shows the newest text.
                std::lock_guard<std::mutex> lock(m_pShared->mutex);
                text = m_pShared->text;
            }
            SetDlgItemText(IDC_WIA_MESSAGE, text);
            return 0;
        }
        case kSetPercent: SendDlgItemMessage(IDC_WIA_PROGRESS, PBM_SETPOS, wParam); return 0;
        // The window object is deleted during this call through PostNcDestroy, so no member may be
        // used after it.
        case kEnd: DestroyWindow(); return 0;
        default: return CDialog::WindowProc(message, wParam, lParam);
        }
    }
    void PostNcDestroy() override { delete this; }

private:
    std::shared_ptr<CWiaProgressDlg::Shared> m_pShared;
};

} // namespace

CWiaProgressDlg::CWiaProgressDlg(HWND hParent) : m_hParent(hParent)
{
    auto* wnd = new CWiaProgressWnd(m_pShared);
    if (!wnd->Create(IDD_WIA_PROGRESS, hParent ? CWnd::FromHandle(hParent) : nullptr)) {
        delete wnd;
        return;
    }
    wnd->ShowWindow(SW_SHOW);
    m_hDialog = wnd->m_hWnd;
}

CWiaProgressDlg::~CWiaProgressDlg()
{
    // The dialog ends on its own thread.
    if (m_hDialog) ::PostMessage(m_hDialog, kEnd, IDCLOSE, 0);
}

HRESULT CWiaProgressDlg::QueryInterface(const IID& riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown)) {
        *ppvObject = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG CWiaProgressDlg::AddRef() { return (ULONG)(m_nRefs.fetch_add(1) + 1); }

ULONG CWiaProgressDlg::Release()
{
    // Kept in a local because the object may be gone by the return. fetch_sub yields the old
    // count, so an old value of 1 means this was the last reference.
    const LONG refs = m_nRefs.fetch_sub(1) - 1;
    if (refs == 0) delete this;
    return (ULONG)refs;
}

void CWiaProgressDlg::SetMessage(const CString& strText)
{
    if (!m_hDialog) return;
    {
        // The text is stored before the message is posted, so the handler finds this text or a
        // later one.
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        m_pShared->text = strText;
    }
    ::PostMessage(m_hDialog, kSetMessage, 0, 0);
}

void CWiaProgressDlg::SetPercent(int nPercent)
{
    if (m_hDialog) ::PostMessage(m_hDialog, kSetPercent, (WPARAM)nPercent, 0);
}

HRESULT WiaDefaultProgressCallback(LONG lStatus, LONG lPercentComplete, void* pParam)
{
    auto* dlg = static_cast<CWiaProgressDlg*>(pParam);
    if (!dlg) return E_POINTER;
    if (dlg->Cancelled() != 0) return S_FALSE;
    // A status of several stages at once shows the earliest; one of none is refused.
    UINT id = 0;
    // For example, status 3 has bits 1 and 2 set and shows the "from device" text.
    if (lStatus & 1)
        id = IDS_WIA_FROM_DEVICE;
    else if (lStatus & 2)
        id = IDS_WIA_PROCESSING;
    else if (lStatus & 4)
        id = IDS_WIA_TO_CLIENT;
    else
        return E_INVALIDARG;
    CString text;
    text.Format(id, (int)lPercentComplete);
    dlg->SetMessage(text);
    dlg->SetPercent((int)lPercentComplete);
    return S_OK;
}
