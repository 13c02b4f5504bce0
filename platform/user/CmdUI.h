// CCmdUI: a command's menu item, toolbar button or control as the update handlers see it.
#pragma once

#include "platform/base/Win32Types.h"

class CCmdTarget;
class CWnd;

// Marks a command's UI element (menu item, toolbar button, control) enabled, checked, named.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    void* m_pMenu = nullptr; // CMenu* of the menu being updated
    void* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr; // the control being updated
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Sends the update through the target's routing; TRUE when someone handled it. When nobody
    // did and bDisableIfNoHndler is set, the element is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
