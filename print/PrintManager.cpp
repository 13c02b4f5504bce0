#include "print/PrintManager.h"

#include "platform/user/CommonControls.h"
#include "platform/user/Wnd.h"

CPrintManager* g_pPrintManager = nullptr;

namespace {
// The progress bar of the print progress dialog.
constexpr int IdcPrintProgress = 1335;
} // namespace

bool CPrintManager::StepProgress(CWnd* pDlg, int nDelta)
{
    if (!pDlg || !pDlg->GetSafeHwnd() || !pDlg->IsWindow()) return false;
    const CRuntimeClass* cls = CRuntimeClass::FromName("CPrintDlg");
    if (!cls || !pDlg->IsKindOf(cls)) return false;
    CWnd* bar = pDlg->GetDlgItem(IdcPrintProgress);
    if (!bar) return false;
    if (nDelta < 0)
        bar->SendMessage(PBM_STEPIT, 0, 0);
    else
        bar->SendMessage(PBM_DELTAPOS, WPARAM(nDelta), 0);
    bar->Invalidate();
    bar->UpdateWindow();
    return true;
}
