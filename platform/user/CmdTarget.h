// CCmdTarget and the message maps of the class library.
//
// A message map is a static table of entries, each with a thunk that unpacks the message and
// calls the handler with its class-library signature. The ON_ macros (MessageMap.h) make the
// thunks as lambdas inside the class's own GetThisMessageMap, so handlers may stay protected.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// What a thunk sees of one message.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;  // the thunk's answer
    UINT nID;        // commands and notifications
    int nCode;
    void* pExtra;    // CCmdUI* for updates, NMHDR* for notifications
};

// Returns FALSE when the handler declined (ON_COMMAND_EX, ON_NOTIFY_EX...), so the search goes on.
typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// Kinds of entries beside plain window messages.
enum AfxEntryKind : UINT {
    AfxWindowMessage = 0,
    AfxCommand,         // WM_COMMAND from a control or menu, by id range and notification code
    AfxUpdateCommandUI, // CN_UPDATE_COMMAND_UI
    AfxNotify,          // WM_NOTIFY by id range and code
    AfxReflectCommand,  // reflected WM_COMMAND (=BN_CLICKED ...)
    AfxReflectNotify,   // reflected WM_NOTIFY
    AfxRegistered,      // a registered message (nMessage holds a pointer to its id)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT nKind;
    const UINT* pnRegistered;
    AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Special command codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT 0xFFFFFFFA

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND, a control's notification code, or CN_UPDATE_COMMAND_UI with
    // pExtra the CCmdUI) through this object's map. pHandlerInfo is kept for the class library's
    // signature and is not filled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Searches the maps of this object's class chain; the entry's thunk is called, and TRUE comes
    // back when it took the message.
    BOOL DispatchToMap(UINT nKind, UINT nMessage, UINT nCode, UINT nID, AFX_MSGCALL& call);
    BOOL HasMapEntry(UINT nKind, UINT nCode, UINT nID) const;
};

// Marks a command's UI element (menu item, toolbar button, control) enabled, checked, named.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    void* m_pMenu = nullptr;      // CMenu* of the menu being updated
    void* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;     // the control being updated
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

// Shows the wait cursor while it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();
};
