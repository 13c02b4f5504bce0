// The progress of a WIA picture transfer: a small dialog with a text, a bar and "Cancel", which
// only records the user's wish to stop. The dialog lives on the user-interface thread; the
// transfer runs on a worker thread, which reaches the dialog only through posted messages. The
// object is reference-counted; the last Release ends the dialog.
#pragma once

#include "platform/acquire/Wia.h"
#include "platform/mfc/String.h"

#include <atomic>
#include <memory>
#include <mutex>

class CWiaProgressDlg final : public IUnknown
{
public:
    // Made on the user-interface thread, owned by the parent; the dialog shows at once. Without
    // its template there is no dialog, and the object still works.
    explicit CWiaProgressDlg(HWND hParent);

    HRESULT QueryInterface(const IID& riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // How often Cancel was pressed (or the dialog closed); from any thread.
    LONG Cancelled() const { return m_pShared->cancel.load(); }
    // From any thread: the text of the message line, the bar's position (0 to 100).
    void SetMessage(const CString& strText);
    void SetPercent(int nPercent);

    HWND GetDialogWindow() const { return m_hDialog; }

private:
    ~CWiaProgressDlg();

    std::atomic<LONG> m_nRefs{0};
    HWND m_hDialog = nullptr;
    HWND m_hParent;

public:
    // Shared with the dialog window, which may outlive this object by a message or two: the
    // cancel counter and the latest message text.
    struct Shared
    {
        std::atomic<LONG> cancel{0};
        std::mutex mutex;
        CString text;
    };

private:
    std::shared_ptr<Shared> m_pShared = std::make_shared<Shared>();
};

// The progress callback of a transfer with that dialog: S_FALSE once the user cancelled, S_OK after
// showing status 1, 2 or 4 (strings 182 to 184 with the percentage), E_INVALIDARG for another
// status, E_POINTER without a dialog.
HRESULT WiaDefaultProgressCallback(LONG lStatus, LONG lPercentComplete, void* pParam);
