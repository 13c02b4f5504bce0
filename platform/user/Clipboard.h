// The clipboard over the desktop's: text, device-independent bitmaps and registered private
// formats carrying bytes (each under a MIME type of its own).
#pragma once

#include "platform/base/Win32Types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15
#define CF_DIBV5 17

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes over the block.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The block stays the clipboard's; it is valid until the clipboard is closed.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount);
int CountClipboardFormats();
HWND GetClipboardOwner();
