#include "platform/user/Wnd.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/WindowInternal.h"

#include <map>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The object whose window is being created on this thread. CreateEx sets it and
// AfxHookWindowCreate takes it, because no handle exists yet by which the object could be found.
thread_local CWnd* t_pWndInit = nullptr;
// The message AfxWndProc is handling on this thread. Default, ReflectLastMsg and
// SendChildNotifyLastMsg read their arguments from here, so handlers need not pass the raw wParam
// and lParam along.
thread_local MSG t_lastSent{};
// Owns the temporary objects made by FromHandle until DeleteTempMap frees them. An entry can
// outlive its window, in which case its object's handle has been set to null.
std::unordered_map<HWND, CWnd*> g_tempMap;
// Class names handed out by AfxRegisterWndClass. Callers keep pointers into these strings, which
// works because std::map does not move its nodes on insertion and nothing here erases an entry.
std::map<std::string, std::string> g_afxClasses;

// Registers the default class on first use and afterwards finds it through GetClassInfo. Its
// procedure is plain DefWindowProc, since AfxHookWindowCreate puts AfxWndProc in front of it for
// windows that belong to a CWnd.
bool ensureAfxWndClass()
{
    WNDCLASS wc;
    if (GetClassInfo(nullptr, AFX_WND_CLASS, &wc)) return true;
    WNDCLASS n{};
    n.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    n.lpfnWndProc = ::DefWindowProc;
    n.hCursor = LoadCursor(nullptr, IDC_ARROW);
    n.lpszClassName = AFX_WND_CLASS;
    return RegisterClass(&n) != 0;
}

// Offers a parent's message to the child control it concerns. Just permanent objects are asked, as
// a temporary one is a bare CWnd with no handlers of a derived class. FALSE tells the caller to go
// on with the parent's own handling.
BOOL reflectTo(HWND hChild, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* child = CWnd::FromHandlePermanent(hChild);
    if (!child) return FALSE;
    return child->OnChildNotify(msg, wParam, lParam, pResult);
}

} // namespace

// ---- attaching -------------------------------------------------------------------------------------
void AfxHookWindowCreate(HWND hwnd)
{
    // Empties the slot before calling Attach and PreSubclassWindow. If PreSubclassWindow creates
    // further windows, they must not claim this same object.
    CWnd* p = t_pWndInit;
    if (!p) return;
    t_pWndInit = nullptr;
    p->Attach(hwnd);
    // As for a subclassed window, the object sees its window before the window's first message.
    p->PreSubclassWindow();
    WNDPROC old = (WNDPROC)::GetWindowLongPtr(hwnd, GWLP_WNDPROC);
    // Storing AfxWndProc as its own predecessor would make DefWindowProc call back into AfxWndProc
    // without end, so m_pfnSuper is set just for a different procedure.
    if (old != &CWnd::AfxWndProc) p->m_pfnSuper = old;
    ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, (LONG_PTR)&CWnd::AfxWndProc);
}

// Cuts the links that remain once a window is gone, for instance when a derived OnNcDestroy did
// not reach the base and so did not detach. A temporary object stays in g_tempMap with a null
// handle, so a pointer obtained earlier remains valid until DeleteTempMap runs.
void DetachAfterNcDestroy(WindowRecord& w)
{
    if (w.wnd) {
        w.wnd->m_hWnd = nullptr;
        w.wnd = nullptr;
    }
    auto it = g_tempMap.find(w.handle);
    if (it != g_tempMap.end()) it->second->m_hWnd = nullptr;
}

CWnd::CWnd() = default;
// Leaves the window's record alone, so FromHandlePermanent will not return this object. FromHandle
// marks it temporary right after construction, which keeps the destructor from treating the window
// as its own.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// Destroys a window that is still attached. By this time virtual calls resolve to CWnd's versions,
// so overrides in a derived class no longer see the messages of this destruction. A class that
// needs them must call DestroyWindow from its own destructor or earlier.
CWnd::~CWnd()
{
    if (m_bTemporary) return;
    if (WindowRecord* w = FindWindowRecord(m_hWnd); w && w->wnd == this) {
        // When the window is already on its way down, as when the object is deleted from one of
        // its last messages, a second DestroyWindow is avoided and the record is just unlinked.
        if (!w->destroying) ::DestroyWindow(m_hWnd);
        // Destruction may have removed the record or detached the object, so the record is looked
        // up afresh instead of reusing the old pointer.
        if ((w = FindWindowRecord(m_hWnd)) && w->wnd == this) w->wnd = nullptr;
    }
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    WindowRecord* w = FindWindowRecord(hWnd);
    return w ? w->wnd : nullptr;
}

// Prefers the permanent object, then a cached temporary one, then makes a new one. Null or a
// handle that is no window gives null. A temporary result lasts until DeleteTempMap, so store the
// HWND rather than the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd) return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd)) return p;
    if (!::IsWindow(hWnd)) return nullptr;
    // The reference is to the map's own slot, which operator[] creates as null for a new handle.
    // Assigning to t below therefore also stores the object in the map.
    CWnd*& t = g_tempMap[hWnd];
    if (!t) {
        t = new CWnd(hWnd);
        t->m_bTemporary = true;
    }
    // Needed for a reused entry: DetachAfterNcDestroy nulls the object's handle when its window
    // dies, and a later window may get the same handle value.
    t->m_hWnd = hWnd;
    return t;
}

void CWnd::DeleteTempMap()
{
    // Swapping first leaves g_tempMap empty and usable while the old objects are deleted. Their
    // windows survive, because the destructor returns at once for a temporary object.
    std::unordered_map<HWND, CWnd*> m;
    m.swap(g_tempMap);
    for (auto& [h, p] : m) delete p;
}

// A window has at most one permanent object. Attaching to a window that already has one, or to a
// handle without a record, fails and changes nothing.
BOOL CWnd::Attach(HWND hWndNew)
{
    WindowRecord* w = FindWindowRecord(hWndNew);
    if (!w || w->wnd) return FALSE;
    w->wnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Unlinks both directions but leaves AfxWndProc installed. With no permanent object found,
// AfxWndProc then passes messages to ::DefWindowProc and not to the saved procedure;
// UnsubclassWindow restores that one first.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (WindowRecord* w = FindWindowRecord(h); w && w->wnd == this) w->wnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

// ---- creation ----------------------------------------------------------------------------------------
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*)
{
    // RECT holds edges and CreateEx wants sizes: left 10 and right 110 give a width of 100. For a
    // child window the menu argument carries the control ID, hence the cast of nID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The initializer follows the field order of CREATESTRUCT, where height comes before width and
    // y before x. PreCreateWindow may edit the values, and CreateWindowEx below reads them from cs
    // rather than from the parameters.
    CREATESTRUCT cs{lpParam, nullptr, nIDorHMenu,    hWndParent,     nHeight,       nWidth,
                    y,       x,       (LONG)dwStyle, lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so PostNcDestroy is called by hand. A class that
        // deletes itself there is then freed on this path too, and the caller must not touch such
        // an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    // One creation can begin while another object is still waiting for its window. Keeping the
    // earlier pointer and putting it back lets the outer creation still find its object.
    CWnd* saved = t_pWndInit;
    t_pWndInit = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that failed after its first message has detached (and maybe deleted) this object.
    t_pWndInit = saved == this ? nullptr : saved;
    // Judged by the local handle, since reading m_hWnd would touch an object that may no longer
    // exist.
    return h != nullptr;
}

// Fills in the default class when none was given. An override that sets its own class name first
// makes the base skip that registration.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        if (!ensureAfxWndClass()) return FALSE;
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

// Takes over an existing window. Attach comes first so that PreSubclassWindow can use m_hWnd, and
// AfxWndProc goes in last, so messages sent from PreSubclassWindow still reach the window's old
// procedure.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)&CWnd::AfxWndProc);
    if (old != &CWnd::AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent) return FALSE;
    HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
    return h && SubclassWindow(h);
}

// Puts the earlier procedure back before detaching, so the window keeps working without this
// object. The handle is returned because Detach clears m_hWnd; the window itself is not destroyed.
HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd) return nullptr;
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)(m_pfnSuper ? m_pfnSuper : ::DefWindowProc));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- messages -------------------------------------------------------------------------------------------
LRESULT CWnd::AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* p = FromHandlePermanent(hWnd);
    if (!p) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    // Sends nest: a WM_PAINT handler may send WM_SETTEXT, which comes through here again.
    // Restoring the outer message afterwards lets Default in the paint handler still forward
    // WM_PAINT. The copy lives on the stack, so it does not depend on the object.
    MSG saved = t_lastSent;
    t_lastSent = MSG{hWnd, nMsg, wParam, lParam, CurrentMessageTime(), POINT{0, 0}, 0};
    // The object may be gone when WindowProc returns (self-deletion at WM_NCDESTROY).
    LRESULT r = p->WindowProc(nMsg, wParam, lParam);
    t_lastSent = saved;
    return r;
}

const MSG* CWnd::GetCurrentMessage() { return &t_lastSent; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
    return r;
}

// Chooses who gets a message. Commands and notifications go to OnCommand and OnNotify and do not
// reach the message lookup at the end. Messages about a control are offered to that control first,
// and this window's own map is tried if the control declines. FALSE makes WindowProc call
// DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = 0;
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            if (pResult) *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        if (OnNotify(wParam, lParam, &r)) {
            if (pResult) *pResult = r;
            return TRUE;
        }
        return FALSE;
    case WM_DRAWITEM: {
        auto* dis = (DRAWITEMSTRUCT*)lParam;
        // Menu items are drawn by the window that owns the menu, and hwndItem is then no control
        // window, so they skip reflection.
        if (dis && dis->CtlType != ODT_MENU && reflectTo(dis->hwndItem, message, wParam, lParam, &r)) {
            if (pResult) *pResult = r;
            return TRUE;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto* mis = (MEASUREITEMSTRUCT*)lParam;
        // MEASUREITEMSTRUCT has no window handle, so the control is found by its ID among this
        // window's children.
        if (mis && mis->CtlType != ODT_MENU &&
            reflectTo(::GetDlgItem(m_hWnd, (int)mis->CtlID), message, wParam, lParam, &r)) {
            if (pResult) *pResult = r;
            return TRUE;
        }
        break;
    }
    case WM_DELETEITEM: {
        auto* dis = (DELETEITEMSTRUCT*)lParam;
        if (dis && reflectTo(dis->hwndItem, message, wParam, lParam, &r)) {
            if (pResult) *pResult = r;
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The result is the background brush. A control that handles the message but returns null
        // counts as not having answered, which gives the parent's own handler a chance to supply
        // one.
        if (reflectTo((HWND)lParam, message, wParam, lParam, &r) && r) {
            if (pResult) *pResult = r;
            return TRUE;
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam names the scroll bar control. It is null when the window's own bar is scrolled,
        // and then there is no child to ask.
        if (lParam && reflectTo((HWND)lParam, message, wParam, lParam, &r)) {
            if (pResult) *pResult = r;
            return TRUE;
        }
        break;
    case WM_PARENTNOTIFY:
        // lParam is a child's handle just for creation and destruction. For mouse button notices
        // it holds coordinates and must not be read as a handle.
        if ((LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) &&
            reflectTo((HWND)lParam, message, wParam, lParam, &r))
            return TRUE;
        break;
    default: break;
    }
    AFX_MSGCALL call{message, wParam, lParam, 0, 0, 0, nullptr};
    if (DispatchToMap(AfxWindowMessage, message, 0, 0, call)) {
        if (pResult) *pResult = call.result;
        return TRUE;
    }
    return FALSE;
}

// Ends the chain for messages nobody handled. m_pfnSuper is called through CallWindowProc, so a
// subclassed control keeps its built-in behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Replays the message as it arrived. A handler that changes its own parameters and then calls
// Default does not alter what the window procedure receives.
LRESULT CWnd::Default()
{
    const MSG& m = t_lastSent;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    FilterToolTipMessage(pMsg, this);
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Goes from the target window up through its parents, so the innermost object can consume a
    // key or mouse message first. hWndStop is itself asked, because the comparison follows the
    // call; a null hWndStop lets the walk run until there is no parent left.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->PreTranslateMessage(pMsg)) return TRUE;
        if (h == hWndStop) break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A wParam of 0x030003E9 splits into ID 1001 (0x3E9) and code 0x0300, which is EN_CHANGE. The
    // control gets the first chance through reflection, then OnCmdMsg searches for a handler.
    UINT nID = LOWORD(wParam);
    HWND hCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hCtrl) {
        if (reflectTo(hCtrl, WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    } else {
        // Without a control the command came from a menu or an accelerator, whose high words
        // differ (0 and 1). Using one code for both lets a single map entry serve the two.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* n = (NMHDR*)lParam;
    if (!n) return FALSE;
    if (n->hwndFrom && reflectTo(n->hwndFrom, WM_NOTIFY, n->idFrom, lParam, pResult)) return TRUE;
    AFX_NOTIFY notify{pResult, n};
    // Packs the notification code into the low word and WM_NOTIFY into the high word, which
    // separates it from a WM_COMMAND code. NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg((UINT)n->idFrom, MAKELONG((WORD)n->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control's side. Commands and notifications are looked up among the reflect entries
// by their code; other messages are shifted by OCM__BASE and sent through OnWndMsg again, where
// the shifted number matches none of the switch cases and goes to the map lookup.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT local = 0;
    // OnCommand and the two last-message helpers can pass null here, so the result gets a local
    // place to go.
    if (!pResult) pResult = &local;
    if (message == WM_COMMAND) {
        AFX_MSGCALL call{OCM_COMMAND, wParam, lParam, 0, 0, HIWORD(wParam), nullptr};
        return DispatchToMap(AfxReflectCommand, 0, HIWORD(wParam), 0, call);
    }
    if (message == WM_NOTIFY) {
        auto* n = (NMHDR*)lParam;
        AFX_MSGCALL call{OCM_NOTIFY, wParam, lParam, 0, 0, (int)n->code, pResult};
        return DispatchToMap(AfxReflectNotify, 0, n->code, 0, call);
    }
    return OnWndMsg(OCM__BASE + message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    const MSG& m = t_lastSent;
    return reflectTo(hWndChild, m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& m = t_lastSent;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h;) {
        // Fetched before the message is sent, because the handler may destroy h and its sibling
        // link would be lost.
        HWND next = ::GetWindow(h, GW_HWNDNEXT);
        if (bOnlyPerm) {
            if (CWnd* p = FromHandlePermanent(h)) p->WindowProc(message, wParam, lParam);
        } else {
            ::SendMessage(h, message, wParam, lParam);
        }
        // The child may be gone after handling the message. FromHandle makes a temporary object
        // for a child without a permanent one, so the recursion also passes through plain windows
        // to the CWnd objects below them.
        if (bDeep && ::IsWindow(h)) FromHandle(h)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
        h = next;
    }
}

// ---- the tree -------------------------------------------------------------------------------------------
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* p) { return FromHandle(::SetParent(m_hWnd, p ? p->m_hWnd : nullptr)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetParent(m_hWnd)); }
void CWnd::SetOwner(CWnd* p)
{
    // Child windows have a parent and no owner, so for them the call does nothing.
    if (WindowRecord* w = FindWindowRecord(m_hWnd); w && !w->isChild()) w->owner = p ? p->m_hWnd : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    return top == m_hWnd && !::GetParent(m_hWnd) ? FromHandle(top) : FromHandle(top);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND h = m_hWnd;
    while (WindowRecord* w = FindWindowRecord(h)) {
        if (!w->isChild()) break;
        h = w->parent;
    }
    return FromHandle(::GetParent(h) ? ::GetParent(h) : h);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtr(m_hWnd, GWLP_ID, nID); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
// Returns the window that had the focus before, as Win32 does, or null if there was none.
// SetCapture, SetActiveWindow and SetParent likewise return the previous one.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetDesktopWindow()
{
    // One shared object with no handle attached. MapWindowPoints turns it into a null target,
    // which Win32 takes as screen coordinates.
    static CWnd desktop;
    return &desktop;
}
CWnd* CWnd::FindWindow(LPCTSTR c, LPCTSTR n) { return FromHandle(::FindWindow(c, n)); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

// ---- geometry ---------------------------------------------------------------------------------------------
void CWnd::GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
// A RECT is laid out as two POINTs, left/top and right/bottom, so each corner is converted as a
// point.
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT p, UINT n) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, p, n);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT r) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, (LPPOINT)r, 2);
}
void CWnd::MoveWindow(int x, int y, int w, int h, BOOL b) { ::MoveWindow(m_hWnd, x, y, w, h, b); }
void CWnd::MoveWindow(LPCRECT r, BOOL b)
{
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, b);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT nFlags)
{
    // The class library's wndTop, wndBottom... are CWnd objects whose handle is the special value.
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

// Picks the area in screen coordinates: the client area of the reference window for a child, the
// full rectangle of a visible owner, otherwise the primary screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT me, area;
    ::GetWindowRect(m_hWnd, &me);
    HWND ref = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if ((GetStyle() & WS_CHILD) && ref) {
        ::GetClientRect(ref, &area);
        ::MapWindowPoints(ref, nullptr, (LPPOINT)&area, 2);
    } else if (ref && ::IsWindowVisible(ref)) {
        ::GetWindowRect(ref, &area);
    } else {
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    int w = me.right - me.left, h = me.bottom - me.top;
    // An area from 100 to 500 and a width of 200 give x = 100 + (400 - 200) / 2 = 200. The result
    // is not clamped: a window wider than the area starts left of it.
    POINT p{area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2};
    // SetWindowPos places a child relative to its parent's client area, so the screen position is
    // converted back.
    if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &p);
    ::SetWindowPos(m_hWnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// After success the system owns hRgn, and the caller must neither use nor delete it.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

// ---- styles -------------------------------------------------------------------------------------------------
DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_EXSTYLE); }

// Removal comes before addition, so a bit named in both ends up set: 0x5 with remove 0x4 and add
// 0x2 gives 0x3. If nothing changes, it returns FALSE and skips SetWindowPos even when nFlags is
// given.
static BOOL modifyStyle(HWND h, int index, DWORD remove, DWORD add, UINT nFlags)
{
    DWORD s = (DWORD)::GetWindowLong(h, index);
    DWORD n = (s & ~remove) | add;
    if (s == n) return FALSE;
    ::SetWindowLong(h, index, (LONG)n);
    if (nFlags)
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD r, DWORD a, UINT f) { return modifyStyle(m_hWnd, GWL_STYLE, r, a, f); }
BOOL CWnd::ModifyStyleEx(DWORD r, DWORD a, UINT f) { return modifyStyle(m_hWnd, GWL_EXSTYLE, r, a, f); }

// ---- text --------------------------------------------------------------------------------------------------
void CWnd::SetWindowText(LPCTSTR s) { ::SetWindowText(m_hWnd, s); }
int CWnd::GetWindowText(LPTSTR buf, int n) const { return ::GetWindowText(m_hWnd, buf, n); }
void CWnd::GetWindowText(CString& s) const
{
    // The length excludes the terminator, while the count passed to GetWindowText includes it,
    // hence n + 1.
    int n = ::GetWindowTextLength(m_hWnd);
    char* b = s.GetBufferSetLength(n);
    ::GetWindowText(m_hWnd, b, n + 1);
    s.ReleaseBuffer(n);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCTSTR s) { ::SetDlgItemText(m_hWnd, nID, s); }
int CWnd::GetDlgItemText(int nID, CString& s) const
{
    // Emptied first, so a missing control yields an empty string and length 0 instead of the
    // caller's old text.
    s.Empty();
    if (CWnd* p = GetDlgItem(nID)) p->GetWindowText(s);
    return s.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT v, BOOL bSigned)
{
    CString s;
    if (bSigned)
        s.Format("%d", (int)v);
    else
        s.Format("%u", v);
    SetDlgItemText(nID, s);
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* ok, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
    const char* p = s.GetString();
    char* end = nullptr;
    // Parses in 64 bits so that values beyond 32 bits can be seen and refused. strtoull accepts a
    // minus sign and wraps, so "-1" read as unsigned turns back into -1 here and fails the v >= 0
    // test.
    long long v = bSigned ? strtoll(p, &end, 10) : (long long)strtoull(p, &end, 10);
    // The whole trimmed text must be a number: "12ab" stops at the a, and empty text leaves end
    // equal to p. Both yield 0 with *ok FALSE, so without ok a failure looks like a real 0.
    bool good = end && end != p && *end == 0 &&
                (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= (long long)UINT32_MAX));
    if (ok) *ok = good;
    return good ? (UINT)v : 0;
}

// ---- painting -----------------------------------------------------------------------------------------------
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT r, BOOL bErase) { ::InvalidateRect(m_hWnd, r, bErase); }
void CWnd::ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
BOOL CWnd::GetUpdateRect(LPRECT r, BOOL bErase) { return ::GetUpdateRect(m_hWnd, r, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::ScrollWindow(int x, int y, LPCRECT r, LPCRECT c) { ::ScrollWindow(m_hWnd, x, y, r, c); }
void CWnd::SetRedraw(BOOL b) { ::SendMessage(m_hWnd, WM_SETREDRAW, b, 0); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, ms, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
void CWnd::CreateSolidCaret(int w, int h) { ::CreateCaret(m_hWnd, nullptr, w, h); }
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void CWnd::SetCaretPos(POINT p) { ::SetCaretPos(p.x, p.y); }
CPoint CWnd::GetCaretPos()
{
    POINT p{0, 0};
    ::GetCaretPos(&p);
    return CPoint(p);
}
HMENU CWnd::GetMenuHandle() const
{
    WindowRecord* w = FindWindowRecord(m_hWnd);
    // For a child window the menu argument of creation carried its control ID, so no menu is
    // reported.
    return w && !w->isChild() ? w->menu : nullptr;
}
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return ::MessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}
BOOL CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    // Scroll bars belong to the non-client area: the style bit decides whether room is kept.
    DWORD bits = nBar == 0 ? WS_HSCROLL : nBar == 1 ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
    // Hiding the vertical bar, nBar 1, becomes ModifyStyle(WS_VSCROLL, 0). SWP_FRAMECHANGED makes
    // the window recompute its client area, without which the new style bit would not change the
    // layout.
    ModifyStyle(bShow ? 0 : bits, bShow ? bits : 0, SWP_FRAMECHANGED);
    return TRUE;
}
INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }
void CWnd::DoDataExchange(CDataExchange*) {}

// ---- default handlers ------------------------------------------------------------------------------------------
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// These base handlers ignore their parameters and forward the stored message through Default. Just
// OnNcDestroy is entered in CWnd's own map; the others run when a derived class maps the message
// or calls the base from its handler.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
// The order matters. Default still needs m_hWnd and m_pfnSuper, Detach then clears the link, and
// PostNcDestroy comes last because an override may delete the object. Nothing may touch a member
// after it. A derived handler must call this one for PostNcDestroy to run.
void CWnd::OnNcDestroy()
{
    Default();
    Detach();
    PostNcDestroy();
}
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// ---- window classes of the class library -----------------------------------------------------------------------
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    char name[96];
    // The name encodes the combination, so equal arguments meet the same map entry: style 3 with
    // null handles gives "Afx:3:0:0:0". With 64-bit values the longest name is 63 characters,
    // which fits the buffer.
    snprintf(name, sizeof(name), "Afx:%x:%lx:%lx:%lx", nClassStyle, (unsigned long)(uintptr_t)hCursor,
             (unsigned long)(uintptr_t)hbrBackground, (unsigned long)(uintptr_t)hIcon);
    auto it = g_afxClasses.find(name);
    if (it != g_afxClasses.end()) return it->second.c_str();
    // The class is registered under the stored copy and the same pointer is returned, because the
    // local buffer ends with this call.
    std::string& stored = g_afxClasses[name];
    stored = name;
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = stored.c_str();
    RegisterClass(&wc);
    return stored.c_str();
}

BOOL AfxRegisterClass(WNDCLASS* wc)
{
    WNDCLASS existing;
    // A class already registered under this name counts as success, and its other fields are not
    // compared. The first registration therefore decides style, cursor and procedure.
    if (wc && GetClassInfo(wc->hInstance, wc->lpszClassName, &existing)) return TRUE;
    return RegisterClass(wc) != 0;
}
