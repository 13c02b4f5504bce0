// CCmdTarget and the message maps of the class library.
//
// A message map is a static table of entries, each with a thunk that unpacks the message and
// calls the handler with its class-library signature. The ON_ macros make the thunks as lambdas
// inside the class's own GetThisMessageMap, so handlers may stay protected.
// The entries for commands and plain messages are here; those for window messages and control
// notifications are in platform/user/MessageMap.h.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CCmdTarget;
class CCmdUI;

// What a thunk sees of one message.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result; // the thunk's answer
    UINT nID;       // commands and notifications
    int nCode;
    void* pExtra; // CCmdUI* for updates, NMHDR* for notifications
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

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT nKind;
    const UINT* pnRegistered;
    AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Special command codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT 0xFFFFFFFA

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND, a control's notification code, or CN_UPDATE_COMMAND_UI with
    // pExtra the CCmdUI) through this object's map. pHandlerInfo is kept for the class library's
    // signature and is not filled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // The cursor belongs to the window system; these are defined beside CWaitCursor.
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

// What OnCmdMsg carries for a WM_NOTIFY (nCode is MAKELONG(code, WM_NOTIFY)).
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// ---- the map and its command entries ----------------------------------------------------------
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, 0, nullptr, nullptr                                                                                \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// Entry builders. The thunk body sees _p (the object), _c (the call) and may set _c.result.
#define AFX_THUNK(...)                                                                                                 \
    [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {                                                                      \
        ThisClass* _p = static_cast<ThisClass*>(_t);                                                                   \
        (void)_p;                                                                                                      \
        (void)_c;                                                                                                      \
        __VA_ARGS__;                                                                                                   \
        return TRUE;                                                                                                   \
    }
#define AFX_THUNK_EX(...)                                                                                              \
    [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {                                                                      \
        ThisClass* _p = static_cast<ThisClass*>(_t);                                                                   \
        (void)_p;                                                                                                      \
        (void)_c;                                                                                                      \
        __VA_ARGS__;                                                                                                   \
    }
#define AFX_WM_ENTRY(msg, ...) {(UINT)(msg), 0, 0, 0, AfxWindowMessage, nullptr, AFX_THUNK(__VA_ARGS__)},

#define ON_MESSAGE(message, memberFxn) AFX_WM_ENTRY(message, _c.result = _p->memberFxn(_c.wParam, _c.lParam))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {0, 0, 0, 0, AfxRegistered, &(nMessageVariable), AFX_THUNK(_c.result = _p->memberFxn(_c.wParam, _c.lParam))},
#define ON_THREAD_MESSAGE(message, memberFxn) AFX_WM_ENTRY(message, _p->memberFxn(_c.wParam, _c.lParam))

#define ON_COMMAND(id, memberFxn)                                                                                      \
    {0, CN_COMMAND, (UINT)(id), (UINT)(id), AfxCommand, nullptr, AFX_THUNK(_p->memberFxn())},
#define ON_COMMAND_EX(id, memberFxn)                                                                                   \
    {0, CN_COMMAND, (UINT)(id), (UINT)(id), AfxCommand, nullptr, AFX_THUNK_EX(return _p->memberFxn(_c.nID))},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {0, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxCommand, nullptr, AFX_THUNK(_p->memberFxn(_c.nID))},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                     \
    {0, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxCommand, nullptr, AFX_THUNK_EX(return _p->memberFxn(_c.nID))},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    {0, 0, (UINT)(id), (UINT)(id), AfxUpdateCommandUI, nullptr, AFX_THUNK(_p->memberFxn((CCmdUI*)_c.pExtra))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                              \
    {0, 0, (UINT)(id), (UINT)(idLast), AfxUpdateCommandUI, nullptr, AFX_THUNK(_p->memberFxn((CCmdUI*)_c.pExtra))},
