// CWnd: the class library's window object, attached to an HWND. Messages reach its WindowProc,
// which looks them up in the message maps of its class chain; what no map takes goes to
// DefWindowProc, which calls the window procedure the CWnd replaced (the class's own).
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/user/CmdUI.h"
#include "platform/user/MessageMap.h"
#include "platform/user/WinUser.h"

#include <type_traits>

// Declared by name alone so that this header does not pull in the drawing and control headers. The
// member templates below look inside such types when they are instantiated, by which time the
// caller must have included the full definition.
class CDC;
class CMenu;
class CScrollBar;
class CFont;
class CRgn;
class CDataExchange;
struct TOOLINFO;

// An instance is either permanent, recorded in the window's record and receiving its messages, or
// temporary, a mere wrapper that can make calls on a window. Destroying a permanent object also
// destroys its window unless Detach was called first; destroying a temporary one leaves the window
// alone.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    explicit CWnd(HWND hWnd); // attaches no handle; for the class library's temporary objects
    ~CWnd() override;

    // Null before creation and again after the window is destroyed or detached. Code should change
    // it through Attach and Detach, since assigning it directly leaves the window's record
    // pointing elsewhere.
    HWND m_hWnd = nullptr;
    // Lets a CWnd be passed where a Win32 function expects an HWND. With a pointer, dereference it
    // or use GetSafeHwnd.
    operator HWND() const { return m_hWnd; }
    // Reads a member, so the object itself must exist; what may be null is the handle returned.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Compares windows and not objects: a temporary and a permanent object for one window are
    // equal, and so are two objects that have no window.
    bool operator==(const CWnd& w) const { return m_hWnd == w.m_hWnd; }

    // The permanent object of a window, or a temporary one made for it (deleted at idle time).
    static CWnd* FromHandle(HWND hWnd);
    // Returns just an attached object and creates nothing, so null means that no CWnd receives
    // this window's messages.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Invalidates the temporary pointers FromHandle has given out, so it must not run while code
    // further up the stack still uses one.
    static void DeleteTempMap();
    // Links object and window but leaves the window procedure as it is. To receive messages as
    // well, use SubclassWindow.
    BOOL Attach(HWND hWndNew);
    // Returns the handle and gives up the window, which then outlives this object.
    HWND Detach();

    // ---- creation and destruction ----
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // The overload the others lead to. Create calls it directly, so an override of the RECT
    // version below does not see windows made through Create; to affect both paths, override this
    // one or PreCreateWindow.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // Returns FALSE when there is no window. An object that deletes itself in PostNcDestroy is
    // gone when this returns.
    virtual BOOL DestroyWindow();
    // Called before the window exists, so m_hWnd is not usable yet. Changes to cs take effect, and
    // returning FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs for created and for subclassed windows alike, which makes it the common place for
    // set-up that needs m_hWnd. A subclassed window was created earlier, so its OnCreate is not
    // called.
    virtual void PreSubclassWindow();
    // The last call made on the object when its window goes, or when PreCreateWindow refuses.
    // Objects made with new can delete themselves here; the base does nothing.
    virtual void PostNcDestroy();
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);

    BOOL SubclassWindow(HWND hWnd);
    // Looks up a control of pParent by ID and subclasses it. FALSE if the parent is null, the
    // control does not exist, or it already has a permanent object.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Afterwards the object has no window and can be attached to another one.
    HWND UnsubclassWindow();

    // ---- messages ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means handled, with the result in *pResult when that is not null. An override should
    // pass messages it does not take to the base, or the message maps are bypassed.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sees a queued message before it is dispatched; TRUE consumes it. The base feeds the tooltips
    // and returns FALSE, so an override that skips the base also leaves this window's tooltips
    // without their mouse messages.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called on the control for a message that was sent to its parent. TRUE keeps the parent from
    // handling it. pResult can be null.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Passes the message now being handled on to a child, for a parent whose own handler wants the
    // control to decide.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    // Default handling of the message being handled now.
    LRESULT Default();
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Points at a thread variable that nested messages overwrite and restore. Copy the MSG if it
    // is needed after the handler returns.
    static const MSG* GetCurrentMessage();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // With bOnlyPerm, just windows that have a permanent CWnd get the message, by a direct call to
    // WindowProc; otherwise it is sent to the window. bDeep continues below the direct children.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);

    // ---- the tree ----
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    // Has an effect on windows that are not children; null removes the owner.
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CWnd* GetDlgItem(int nID) const;
    // Yields the bare handle and so avoids creating a temporary object.
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    // Returns the previous ID.
    int SetDlgCtrlID(int nID);
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const;
    static CWnd* WindowFromPoint(POINT point);
    static CWnd* GetFocus();
    CWnd* SetFocus();
    static CWnd* GetCapture();
    CWnd* SetCapture();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetDesktopWindow();
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    // Returns nonzero if the window was disabled before the call, as the Win32 function does, and
    // not whether the call succeeded.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    // ---- geometry ----
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // A null pWndInsertAfter is passed on as handle 0, which is HWND_TOP. Add SWP_NOZORDER to
    // leave the stacking order alone.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void BringWindowToTop();
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
    int GetWindowRgn(HRGN hRgn) const;

    // ---- styles ----
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // TRUE if the style changed. Pass SWP_FRAMECHANGED in nFlags when the bits affect the frame,
    // since with nFlags 0 the window is not told to recompute it.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // ---- text and font ----
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // A signed result comes back as its bit pattern, so -5 arrives as 0xFFFFFFFB and the caller
    // casts it to int. Pass lpTrans to tell a zero from a failure.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    // The drawing layer's wrappers are used by name only where they are complete.
    template <class F = CFont> void SetFont(std::type_identity_t<F>* pFont, BOOL bRedraw = TRUE)
    {
        ::SendMessage(m_hWnd, WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
    }
    template <class F = CFont> F* GetFont() const
    {
        return F::FromHandle((HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    }

    // ---- painting ----
    template <class D = CDC> D* GetDC() { return D::FromHandle(::GetDC(m_hWnd)); }
    template <class D = CDC> D* GetWindowDC() { return D::FromHandle(::GetWindowDC(m_hWnd)); }
    // Gives back a context obtained from GetDC or GetWindowDC and returns 0 for null.
    // type_identity_t keeps the argument out of template deduction, so D stays at its default and
    // a derived wrapper or nullptr can be passed without naming the type.
    template <class D = CDC> int ReleaseDC(std::type_identity_t<D>* pDC)
    {
        return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
    }
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    template <class R = CRgn> void InvalidateRgn(std::type_identity_t<R>* pRgn, BOOL bErase = TRUE)
    {
        ::InvalidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr, bErase);
    }
    void ValidateRect(LPCRECT lpRect);
    template <class R = CRgn> void ValidateRgn(std::type_identity_t<R>* pRgn)
    {
        ::ValidateRgn(m_hWnd, pRgn ? (HRGN)pRgn->GetSafeHandle() : nullptr);
    }
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    void UpdateWindow();
    // The defaults invalidate the window, erase it and repaint before returning. R cannot be
    // deduced from nullptr, so the default argument supplies it.
    template <class R = CRgn>
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, std::type_identity_t<R>* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, flags);
    }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);
    template <class R = CRgn>
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, std::type_identity_t<R>* prgnUpdate,
                       LPRECT lpRectUpdate, UINT flags)
    {
        return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                                prgnUpdate ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, lpRectUpdate, flags);
    }
    // Turning redraw back on does not by itself repaint what changed meanwhile; call Invalidate
    // afterwards.
    void SetRedraw(BOOL bRedraw = TRUE);

    // ---- timers, carets, menus ----
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);
    void CreateSolidCaret(int nWidth, int nHeight);
    void ShowCaret();
    void HideCaret();
    // Static because a caret belongs to the thread's message queue and not to one window.
    static void SetCaretPos(POINT point);
    static CPoint GetCaretPos();
    HMENU GetMenuHandle() const;
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);
    BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    // The value identifies the tool under the point, and -1 means there is none. The base has no
    // tools, so a window with tooltips overrides this.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    // The class library's tooltips: while on, the mouse messages on their way to this window or
    // its children ask OnToolHitTest for the tool under the mouse, and one tooltip control of the
    // thread shows its text (a callback text is asked of the tool's window with TTN_NEEDTEXT).
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    bool IsToolTipsEnabled() const { return m_bToolTips; }
    virtual void DoDataExchange(CDataExchange* pDX);

    // The window procedure of every window a CWnd was created for or subclassed.
    static LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

    // The procedure this object's window had before (the class's own, or a subclassed one).
    WNDPROC m_pfnSuper = nullptr;
    // Set by FromHandle. The destructor checks it first, so that freeing a wrapper does not
    // destroy somebody else's window.
    bool m_bTemporary = false;
    bool m_bToolTips = false;

protected:
    // ---- default handlers that call Default() ----
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The arguments are decoded for the handler's convenience. The base versions do not use them,
    // so passing changed values to the base has no effect; altering a structure behind a pointer
    // does, because Default forwards that same pointer.
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // Gives CWnd the map at the root of the window classes. Its one entry is WM_NCDESTROY, which
    // detaches the object.
    DECLARE_MESSAGE_MAP()
};

// A window class for the class library's own windows, registered once per combination; the name
// stays valid for the life of the program.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
// TRUE also when a class of that name already exists. Unlike AfxRegisterWndClass, the caller
// chooses the name and procedure.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);
CWnd* AfxGetMainWnd();
// The window class every CWnd::Create without a class name uses ("AfxWnd").
#define AFX_WND_CLASS "AfxWnd"
