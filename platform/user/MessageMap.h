// Message-map macros of the class library, with the handler signatures it gives them.
// Used in a class's source after BEGIN_MESSAGE_MAP(theClass, baseClass).
#pragma once

#include "platform/mfc/CmdTarget.h"
#include "platform/user/CmdUI.h"
#include "platform/user/WinUser.h"

// Notification codes that the map macros name.
#define BN_CLICKED 0
// Codes are unique only within one control class: BN_PAINT, CBN_SELCHANGE, LBN_SELCHANGE and
// STN_DBLCLK are all 1. A map entry names a code and an id but no control class, so the macro used
// must fit the kind of control behind the id.
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
// The error codes are negative, and the map macros cast every code to UINT, so -1 is stored in an
// entry as 0xFFFFFFFF.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define STN_CLICKED 0
#define STN_DBLCLK 1

// These values run in the same order as the WM_CTLCOLOR messages: each equals its message minus
// WM_CTLCOLORMSGBOX, so WM_CTLCOLORSTATIC (0x138) less 0x132 gives 6.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Both halves are read as signed 16-bit values, because points left of or above the origin are
// negative: a low word of 0xFFF6 gives x = -10. Whether the point is in client or screen
// coordinates depends on the message, and nothing is converted here.
#define AFX_PT_LPARAM CPoint(GET_X_LPARAM(_c.lParam), GET_Y_LPARAM(_c.lParam))
// The handle goes to FromHandle unchecked. Several messages may carry a null handle, for instance
// WM_SETFOCUS when no window had the focus before, so handlers must be ready for a sender that is
// not there.
#define AFX_WND_LPARAM CWnd::FromHandle((HWND)_c.lParam)
#define AFX_WND_WPARAM CWnd::FromHandle((HWND)_c.wParam)

// ---- window messages ---------------------------------------------------------------------
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, _c.result = _p->OnCreate((LPCREATESTRUCT)_c.lParam))
// The handler returns nothing, so the expression assigns no _c.result. Entries whose handler has
// an answer for the sender write it there themselves.
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, _p->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, _p->OnNcDestroy())
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, _p->OnClose())
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, _p->OnPaint())
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, _p->OnNcPaint())
// The returned value becomes the message's answer: nonzero says that the background is erased,
// zero leaves it marked for erasing at the next paint.
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, _c.result = _p->OnEraseBkgnd(CDC::FromHandle((HDC)_c.wParam)))
// The new client size comes packed in lParam, width in the low word: 0x01E00280 gives cx = 640 and
// cy = 480. wParam tells the kind of change, such as minimized or maximized.
#define ON_WM_SIZE()                                                                                                   \
    AFX_WM_ENTRY(WM_SIZE, _p->OnSize((UINT)_c.wParam, (short)LOWORD(_c.lParam), (short)HIWORD(_c.lParam)))
// The casts to short keep the sign, since a window may lie left of or above the origin: lParam
// 0x0014FFF6 gives x = -10, y = 20. Without them x would arrive as 65526.
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, _p->OnMove((short)LOWORD(_c.lParam), (short)HIWORD(_c.lParam)))
// The handler gets the sender's own structure and answers by changing it in place, which is why
// there is no result to store.
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, _p->OnGetMinMaxInfo((MINMAXINFO*)_c.lParam))
// lParam points to a full NCCALCSIZE_PARAMS only when wParam is TRUE. Otherwise it points to a
// single RECT, so a handler must test the flag before it reads past the first rectangle.
#define ON_WM_NCCALCSIZE() AFX_WM_ENTRY(WM_NCCALCSIZE, _p->OnNcCalcSize((BOOL)_c.wParam, (NCCALCSIZE_PARAMS*)_c.lParam))
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, _c.result = _p->OnNcHitTest(AFX_PT_LPARAM))
#define ON_WM_NCCREATE() AFX_WM_ENTRY(WM_NCCREATE, _c.result = _p->OnNcCreate((LPCREATESTRUCT)_c.lParam))
// Sent before the change takes effect, so what the handler writes into the structure alters the
// move or resize. The WM_WINDOWPOSCHANGED entry below passes the same type when the change is
// already made.
#define ON_WM_WINDOWPOSCHANGING() AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, _p->OnWindowPosChanging((WINDOWPOS*)_c.lParam))
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, _p->OnWindowPosChanged((WINDOWPOS*)_c.lParam))
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, _p->OnShowWindow((BOOL)_c.wParam, (UINT)_c.lParam))
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, _p->OnEnable((BOOL)_c.wParam))
// wParam names the other window of the focus change: here the one that loses the focus, in the
// WM_KILLFOCUS entry below the one that receives it.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, _p->OnSetFocus(AFX_WND_WPARAM))
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, _p->OnKillFocus(AFX_WND_WPARAM))
// wParam holds two values: the activation state in the low word and the minimized flag in the high
// word. 0x00010000 therefore means state 0 (inactive) with the flag TRUE.
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_WM_ENTRY(WM_ACTIVATE, _p->OnActivate(LOWORD(_c.wParam), AFX_WND_LPARAM, (BOOL)HIWORD(_c.wParam)))
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, _p->OnActivateApp((BOOL)_c.wParam, (DWORD)_c.lParam))
// The answer matters when wParam is FALSE: a result of FALSE then keeps the title bar from being
// drawn as inactive.
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, _c.result = _p->OnNcActivate((BOOL)_c.wParam))
// lParam packs the hit-test code in the low word and the mouse message that caused the activation
// in the high word. The answer decides both whether the window is activated and whether the click
// is then discarded.
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE,                                                                                     \
                 _c.result = _p->OnMouseActivate(AFX_WND_WPARAM, LOWORD(_c.lParam), HIWORD(_c.lParam)))
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_WM_ENTRY(WM_SETCURSOR, _c.result = _p->OnSetCursor(AFX_WND_WPARAM, LOWORD(_c.lParam), HIWORD(_c.lParam)))
// Reached by timers set without a callback: DispatchMessage calls the TIMERPROC itself when a
// WM_TIMER carries one in lParam, and that tick never gets to the window procedure.
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, _p->OnTimer((UINT_PTR)_c.wParam))
// The point is in screen coordinates. A menu asked for from the keyboard has lParam -1, which
// arrives as the point (-1, -1), so the handler must choose a place itself.
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, _p->OnContextMenu(AFX_WND_WPARAM, AFX_PT_LPARAM))
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, _p->OnCaptureChanged(AFX_WND_LPARAM))
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, _p->OnCancelMode())
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, _c.result = _p->OnGetDlgCode())
// wParam is passed on unmasked. The system uses its low four bits internally, so a handler must
// compare (nID & 0xFFF0) with the SC_ constants.
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, _p->OnSysCommand((UINT)_c.wParam, _c.lParam))
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, _p->OnSysColorChange())
// lParam may be null when the change names no section, so the handler must test the string before
// reading it.
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, _p->OnSettingChange((UINT)_c.wParam, (LPCTSTR)_c.lParam))
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, _c.result = _p->OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() AFX_WM_ENTRY(WM_PALETTECHANGED, _p->OnPaletteChanged(AFX_WND_WPARAM))
// The cast to int brings back the sign of the index: GWL_STYLE is -16 and GWL_EXSTYLE is -20,
// which an unsigned wParam cannot show.
#define ON_WM_STYLECHANGED() AFX_WM_ENTRY(WM_STYLECHANGED, _p->OnStyleChanged((int)_c.wParam, (LPSTYLESTRUCT)_c.lParam))
// Only the event in the low word is split off. lParam stays whole because its meaning depends on
// that event: a child's handle for creation and destruction, a packed point for a button press.
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, _p->OnParentNotify((UINT)LOWORD(_c.wParam), _c.lParam))
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, _p->OnDropFiles((HDROP)_c.wParam))
// The low word is the position of the submenu in its parent menu, not a command id; the high word
// is nonzero for the window menu.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_WM_ENTRY(WM_INITMENUPOPUP,                                                                                     \
                 _p->OnInitMenuPopup(CMenu::FromHandle((HMENU)_c.wParam), LOWORD(_c.lParam), (BOOL)HIWORD(_c.lParam)))
// wParam is the id of the control, or 0 when a menu asks. The handler answers by filling in the
// sender's structure.
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_MEASUREITEM, _p->OnMeasureItem((int)_c.wParam, (LPMEASUREITEMSTRUCT)_c.lParam))
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, _p->OnDrawItem((int)_c.wParam, (LPDRAWITEMSTRUCT)_c.lParam))
// The brush that the handler returns travels back as the LRESULT. The sender paints with it after
// the handler has returned, so it must outlive the call, and a brush local to the handler would
// not do.
#define AFX_CTLCOLOR_ENTRY(msg, kind)                                                                                  \
    AFX_WM_ENTRY(msg, _c.result = (LRESULT)_p->OnCtlColor(CDC::FromHandle((HDC)_c.wParam), AFX_WND_LPARAM, kind))
// One map line becomes seven entries that share the handler, which tells them apart by the kind
// argument. No commas stand between them, so each entry has to bring its own trailing comma.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX)                                                             \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)                                                                 \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)                                                           \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN)                                                                   \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG, CTLCOLOR_DLG)                                                                   \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR)                                                       \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
// The sender may be a slider or an up-down control: the pointer is only handed on, never downcast.
#define ON_WM_HSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_HSCROLL,                                                                                           \
                 _p->OnHScroll(LOWORD(_c.wParam), HIWORD(_c.wParam), reinterpret_cast<CScrollBar*>(AFX_WND_LPARAM)))
// The position is only the 16 bits of the high word, and it has meaning just for the thumb codes.
// For longer ranges a handler has to ask the scroll bar for its position. lParam is null when the
// window's own scroll bar sends the message.
#define ON_WM_VSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_VSCROLL,                                                                                           \
                 _p->OnVScroll(LOWORD(_c.wParam), HIWORD(_c.wParam), reinterpret_cast<CScrollBar*>(AFX_WND_LPARAM)))

// For the messages mapped through this macro, wParam holds the MK_ key and button flags and the
// point is in client coordinates. The method name is pasted after _p->, so a class that lacks the
// handler fails to compile.
#define AFX_MOUSE_ENTRY(msg, fn) AFX_WM_ENTRY(msg, _p->fn((UINT)_c.wParam, AFX_PT_LPARAM))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
// This message carries neither flags nor a point, so it cannot go through AFX_MOUSE_ENTRY. Like
// WM_MOUSEHOVER it comes only after tracking was requested, and must be requested again after each
// one.
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, _p->OnMouseLeave())
// Unlike the button messages, the wheel gives its point in screen coordinates. The delta is the
// signed high word of wParam: 0xFF880008 means a delta of -120 with the Ctrl key down.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, _c.result = _p->OnMouseWheel(GET_KEYSTATE_WPARAM(_c.wParam),                           \
                                                             GET_WHEEL_DELTA_WPARAM(_c.wParam), AFX_PT_LPARAM))
// The expansion equals that of AFX_MOUSE_ENTRY, but the arguments mean something else: wParam is a
// hit-test code, not key flags, and the point is in screen coordinates. Code shared between the
// two kinds of handler must convert first.
#define AFX_NCMOUSE_ENTRY(msg, fn) AFX_WM_ENTRY(msg, _p->fn((UINT)_c.wParam, AFX_PT_LPARAM))
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)

// lParam is split into the repeat count and the flags word. 0x401E0001 gives a count of 1 and
// flags 0x401E: scan code 0x1E, with bit 0x4000 saying that the key was already down.
#define AFX_KEY_ENTRY(msg, fn)                                                                                         \
    AFX_WM_ENTRY(msg, _p->fn((UINT)_c.wParam, (UINT)LOWORD(_c.lParam), (UINT)HIWORD(_c.lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// TranslateMessage queues one WM_CHAR per UTF-8 byte, so the handler runs once per byte and not
// once per character: U+00E9 comes as 0xC3 and then 0xA9. The count and flags are those of the
// key-down message, repeated for each byte.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)

// The id fills both the first and the last place of the range, so one control is a range of length
// one. The handler takes no arguments, and the trailing comma lets entries follow each other
// without separators.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {0, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), AfxCommand, nullptr, AFX_THUNK(_p->memberFxn())},
// The last id belongs to the range: 1001 and 1004 cover four controls. Since they share one
// handler, it gets _c.nID to tell which of them sent the notification.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    {0, (UINT)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxCommand, nullptr, AFX_THUNK(_p->memberFxn(_c.nID))},
// BN_CLICKED is 0, the same code that a menu choice carries in WM_COMMAND. A button and a menu
// item with the same id therefore look alike to this entry.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// A plain push button sends this code and the two focus codes below only if it has the BS_NOTIFY
// style; without it the entry is never reached.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE comes before the edit control draws the altered text and EN_CHANGE after it, so a
// handler that resizes the control belongs here.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
// List box and combo box codes part ways from 3 on: LBN_SETFOCUS is 4, which is CBN_KILLFOCUS.
// Used with a combo box id, this macro would call the handler when the focus leaves.
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Expands to two arguments, so it must stand bare in a call's argument list; parentheses around
// the whole would turn it into a comma expression. _c.pExtra must point to an AFX_NOTIFY, which
// holds for the AfxNotify entries but not for the reflected ones below.
#define AFX_NOTIFY_ARGS ((AFX_NOTIFY*)_c.pExtra)->pNMHDR, ((AFX_NOTIFY*)_c.pExtra)->pResult
// Codes of the common controls are negative, and the cast makes them fit an unsigned field inside
// braces, where a negative constant would be a narrowing error: NM_CLICK (-2) is stored as
// 0xFFFFFFFE. The handler answers through the result pointer, not by a return value.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    {0, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), AfxNotify, nullptr, AFX_THUNK(_p->memberFxn(AFX_NOTIFY_ARGS))},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    {0,                                                                                                                \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     AfxNotify,                                                                                                        \
     nullptr,                                                                                                          \
     AFX_THUNK(_p->memberFxn(_c.nID, AFX_NOTIFY_ARGS))},
// The body returns the handler's own value to the caller of the thunk. By the MFC convention FALSE
// means not handled, so the notification goes on to other handlers; the handler must return on
// every path.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                       \
    {0,                                                                                                                \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     AfxNotify,                                                                                                        \
     nullptr,                                                                                                          \
     AFX_THUNK_EX(return _p->memberFxn(_c.nID, AFX_NOTIFY_ARGS))},
// Joins the two variants above: the id tells which control in the range sent the notification, and
// the return value tells whether it is dealt with.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                                         \
    {0,                                                                                                                \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     AfxNotify,                                                                                                        \
     nullptr,                                                                                                          \
     AFX_THUNK_EX(return _p->memberFxn(_c.nID, AFX_NOTIFY_ARGS))},

// ---- reflected notifications: handled by the control that sent them ------------------------------
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {0, (UINT)(wNotifyCode), 0, 0, AfxReflectCommand, nullptr, AFX_THUNK(_p->memberFxn())},
// Here the handler's return value leaves the thunk, so a control can look at its own notification
// and, by returning FALSE, still let the parent have it.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    {0, (UINT)(wNotifyCode), 0, 0, AfxReflectCommand, nullptr, AFX_THUNK_EX(return _p->memberFxn())},
// Both ids are 0, since the control handles its own message and has no sender to pick out.
// _c.pExtra is the LRESULT pointer itself here, not an AFX_NOTIFY, so AFX_NOTIFY_ARGS must not be
// used in its place.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    {0,                                                                                                                \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxReflectNotify,                                                                                                 \
     nullptr,                                                                                                          \
     AFX_THUNK(_p->memberFxn((NMHDR*)_c.lParam, (LRESULT*)_c.pExtra))},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    {0,                                                                                                                \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxReflectNotify,                                                                                                 \
     nullptr,                                                                                                          \
     AFX_THUNK_EX(return _p->memberFxn((NMHDR*)_c.lParam, (LRESULT*)_c.pExtra))},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
// The handler gets no window argument, because the control being coloured is the object itself.
// The message box and dialog kinds are left out, as no control sends them. Adding OCM__BASE keeps
// a reflected message apart from the same message sent by the control's own children.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    AFX_WM_ENTRY(OCM__BASE + WM_CTLCOLOREDIT,                                                                          \
                 _c.result = (LRESULT)_p->CtlColor(CDC::FromHandle((HDC)_c.wParam), CTLCOLOR_EDIT))                    \
    AFX_WM_ENTRY(OCM__BASE + WM_CTLCOLORLISTBOX,                                                                       \
                 _c.result = (LRESULT)_p->CtlColor(CDC::FromHandle((HDC)_c.wParam), CTLCOLOR_LISTBOX))                 \
    AFX_WM_ENTRY(OCM__BASE + WM_CTLCOLORBTN,                                                                           \
                 _c.result = (LRESULT)_p->CtlColor(CDC::FromHandle((HDC)_c.wParam), CTLCOLOR_BTN))                     \
    AFX_WM_ENTRY(OCM__BASE + WM_CTLCOLORSCROLLBAR,                                                                     \
                 _c.result = (LRESULT)_p->CtlColor(CDC::FromHandle((HDC)_c.wParam), CTLCOLOR_SCROLLBAR))               \
    AFX_WM_ENTRY(OCM__BASE + WM_CTLCOLORSTATIC,                                                                        \
                 _c.result = (LRESULT)_p->CtlColor(CDC::FromHandle((HDC)_c.wParam), CTLCOLOR_STATIC))
// Two statements make up the entry: the void DrawItem call, then the result TRUE, which reports
// the message as processed. The semicolon may stand inside the macro argument because only commas
// separate arguments.
#define ON_WM_DRAWITEM_REFLECT() AFX_WM_ENTRY(OCM_DRAWITEM, _p->DrawItem((LPDRAWITEMSTRUCT)_c.lParam); _c.result = TRUE)
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    AFX_WM_ENTRY(OCM_MEASUREITEM, _p->MeasureItem((LPMEASUREITEMSTRUCT)_c.lParam); _c.result = TRUE)
#define ON_WM_DELETEITEM_REFLECT()                                                                                     \
    AFX_WM_ENTRY(OCM_DELETEITEM, _p->DeleteItem((LPDELETEITEMSTRUCT)_c.lParam); _c.result = TRUE)
// Only the scroll code and position are passed: the control in lParam would be the object itself.
// The position is again limited to 16 bits.
#define ON_WM_HSCROLL_REFLECT() AFX_WM_ENTRY(OCM_HSCROLL, _p->HScroll(LOWORD(_c.wParam), HIWORD(_c.wParam)))
#define ON_WM_VSCROLL_REFLECT() AFX_WM_ENTRY(OCM_VSCROLL, _p->VScroll(LOWORD(_c.wParam), HIWORD(_c.wParam)))
// Takes the message apart just as ON_WM_PARENTNOTIFY does, but calls ParentNotify, so a class can
// map both the plain and the reflected message without the handlers colliding.
#define ON_WM_PARENTNOTIFY_REFLECT()                                                                                   \
    AFX_WM_ENTRY(OCM_PARENTNOTIFY, _p->ParentNotify((UINT)LOWORD(_c.wParam), _c.lParam))
