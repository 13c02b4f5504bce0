// The shell's folder browser over the desktop's folder dialog.
//
// The browser's callback gets a handle that stands for the open browser; messages sent to it
// (BFFM_SETSELECTION, BFFM_SETSTATUSTEXT, BFFM_ENABLEOK) reach ShellBrowseDialogMessage, which
// the window system's SendMessage calls for handles that IsShellBrowseDialog accepts.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/shell/ItemIdList.h"

#include <functional>
#include <optional>
#include <string>

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_DONTGOBELOWDOMAIN 0x0002
#define BIF_STATUSTEXT 0x0004
#define BIF_RETURNFSANCESTORS 0x0008
#define BIF_EDITBOX 0x0010
#define BIF_VALIDATE 0x0020
#define BIF_NEWDIALOGSTYLE 0x0040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x0200

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSTATUSTEXT 0x0464
#define BFFM_ENABLEOK 0x0465
#define BFFM_SETSELECTION 0x0466

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO
{
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot; // null: the whole file system
    LPSTR pszDisplayName;   // receives the chosen folder's name (MAX_PATH bytes); may be null
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFO* LPBROWSEINFO;

// The chosen folder as an item id list (free with CoTaskMemFree), or null when the user
// cancelled or no folder dialog can be shown (no application object with widgets).
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO lpbi);

bool IsShellBrowseDialog(HWND hwnd);
LRESULT ShellBrowseDialogMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// What the browser asks of the user.
struct FolderBrowseRequest
{
    HWND owner = nullptr;
    std::string title;
    std::string root;      // empty: no limit
    std::string selection; // the folder to start in, as the callback set it
};
// The chosen folder, or nothing when cancelled.
using FolderBrowseHandler = std::function<std::optional<std::string>(const FolderBrowseRequest&)>;
// Installs the handler that asks the user; returns the one it replaces. An empty handler
// restores the default, the desktop's folder dialog. Tests install one that answers.
FolderBrowseHandler SetFolderBrowseHandler(FolderBrowseHandler handler);
