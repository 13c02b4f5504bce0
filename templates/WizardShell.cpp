/*
 * Holds the single set of callbacks through which the start wizard reaches the main window, and
 * presses that window's buttons by posting mouse messages.
 */
#include "templates/WizardShell.h"

#include "platform/user/Wnd.h"
#include "platform/user/WinUser.h"

CWizardShell& CWizardShell::Get()
{
    static CWizardShell shell;
    return shell;
}

void CWizardShell::PressButton(int nId, bool bWithRelease)
{
    CWnd* main = Get().mainWnd ? Get().mainWnd() : nullptr;
    CWnd* button = main && main->GetSafeHwnd() ? main->GetDlgItem(nId) : nullptr;
    if (!button) return;
    // Posted, not sent, so the call returns before the button has handled the press.
    button->PostMessage(WM_LBUTTONDOWN, 0, 0);
    if (bWithRelease) button->PostMessage(WM_LBUTTONUP, 0, 0);
}
