// Message boxes. Without a window system the boxes go to a handler; the window system installs
// one that shows real dialogs, and tests install one that records what a user would see.
#pragma once

#include "platform/base/Win32Types.h"

#include <functional>
#include <string>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONMASK 0x000000F0L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

struct MessageBoxRequest
{
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs the handler that shows message boxes; returns the one it replaces. An empty handler
// restores the default, which writes the box to standard error and answers with its first button.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The first button of a box of this type (IDOK, IDABORT, IDYES or IDRETRY).
int DefaultMessageBoxAnswer(UINT type);

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
// Boxes of the class library carry the application's name as caption.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
void MessageBeep(UINT uType);
// Installs what sounds MessageBeep; returns the one it replaces. Without one the beep is silent.
using MessageBeepHandler = std::function<void(UINT)>;
MessageBeepHandler SetMessageBeepHandler(MessageBeepHandler handler);

// The application's name: profile key, log file name and message-box caption.
void AfxSetAppName(const char* name);
const char* AfxGetAppName();
