/*
 * Gives the info panels their common frame: SetObject saves pending edits before it changes the
 * object, using the tests and the Fill that the derived panels supply, and SendToFrame reaches the
 * manager through the chain of parent windows.
 */
#include "templates/manager/TplInfoPanelBase.h"

#include "core/PathUtils.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/FrameWnd.h"
#include "res/resource.h"

#include <ctime>

BOOL CTplInfoPanelBase::SetObject(LPARAM object, BOOL bKeep)
{
    // ApplyChanges is reached only with an object, without bKeep and with real edits; its failure
    // stops the switch before Fill can overwrite the fields.
    if (HasObject() && !bKeep && IsModified() && !ApplyChanges(TRUE)) return FALSE;
    Fill(object);
    return TRUE;
}

BOOL CTplInfoPanelBase::CreatePanel(CWnd* pParent)
{
    if (!Create(m_nTemplate, pParent)) return FALSE;
    CRect rc;
    GetClientRect(&rc);
    // Taken before the view stretches the panel, so it keeps the dialog template's size.
    m_sizeInitial = CSize(rc.Width(), rc.Height());
    return TRUE;
}

CFrameWnd* CTplInfoPanelBase::GetManagerFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
    return nullptr;
}

LRESULT CTplInfoPanelBase::SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    CFrameWnd* f = GetManagerFrame();
    return f ? f->SendMessage(msg, wParam, lParam) : 0;
}

void CTplInfoPanelBase::ReportSaveFailure(const CString& strPath)
{
    CString text(MAKEINTRESOURCE(IDS_SAVE_FAILED));
    if (!strPath.IsEmpty()) text += "\n" + PathForMessage(strPath);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

CString CTplInfoPanelBase::FormatTime(int64_t t)
{
    time_t tt = (time_t)t;
    struct tm local
    {};
    if (!localtime_r(&tt, &local)) return CString();
    char buf[128];
    size_t n = strftime(buf, sizeof buf, "%A, %B %d, %Y, %H:%M:%S", &local);
    // A result of 0 means the text did not fit, and the buffer's contents are then undefined.
    return n ? CString(buf) : CString();
}
