// The dialog manager: dialogs built from templates, dialog units, keyboard navigation, and the
// dialog-item calls.
#pragma once

#include "platform/user/Controls.h"
#include "platform/user/Resource.h"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B
#define WM_NEXTDLGCTL 0x0028
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Builds a dialog from a template; the window is shown when the template says WS_VISIBLE.
HWND CreateDialogIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
#define CreateDialog(hInst, name, parent, proc) CreateDialogParam(hInst, name, parent, proc, 0)
class CWnd;
// The dialog manager's own form: pWnd (may be null) is attached to the dialog before its controls
// are made and before WM_INITDIALOG.
HWND CreateDialogFromTemplate(const DialogTemplate* t, HWND hParent, DLGPROC proc, LPARAM param, CWnd* pWnd);
// Runs a modal dialog in a nested loop; -1 when the template is missing or creation failed.
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, const DialogTemplate* hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
#define DialogBox(hInst, name, parent, proc) DialogBoxParam(hInst, name, parent, proc, 0)
// Ends a modal dialog: its loop returns nResult. Hides the dialog.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
// Runs a modal loop for an existing dialog window until EndDialog; returns its result.
INT_PTR RunModalDialogLoop(HWND hDlg);
// True once EndDialog ended hDlg's modal loop, or when hDlg is no dialog.
BOOL IsDialogEnded(HWND hDlg);

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
// Keyboard navigation of a dialog: Tab, Shift+Tab, Enter (the default button), Escape (IDCANCEL),
// arrow keys within a group. TRUE when the message was for the dialog and has been handled.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// Base units of the system font: LOWORD horizontal, HIWORD vertical.
LONG GetDialogBaseUnits();
// The base units of a font: x the average character width, y the character height.
SIZE DialogBaseUnitsOf(HFONT hfont);

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
