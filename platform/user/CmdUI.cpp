#include "platform/user/CmdUI.h"

#include "platform/mfc/CmdTarget.h"
#include "platform/user/Wnd.h"

// The base acts on a control (m_pOther); menus and toolbars bring their own kinds.
void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pOther) m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int) {}
void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }
void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget) return FALSE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (handled && m_bContinueRouting) handled = FALSE;
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        // Nothing answered for the command: without a handler it cannot run.
        if (!pTarget->HasMapEntry(AfxCommand, CN_COMMAND, m_nID)) Enable(FALSE);
    }
    return handled;
}
