// Opening a file, folder or web address with the desktop's default application.
// Nothing goes through a command line: the target becomes one URL that the desktop opens, so a
// file name is never read as options or commands.
#pragma once

#include "platform/base/Win32Types.h"

#include <functional>
#include <string>

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31

// Verbs "open" (or null) and "explore" open the target; others give SE_ERR_NOASSOC. The target
// is a file or folder (relative to lpDirectory, "\" allowed; "file:" addresses too) or an
// address with a scheme ("http:", "mailto:" ...). Parameters are not passed on. The result is
// greater than 32 on success; else SE_ERR_FNF for a missing file, SE_ERR_PNF for a missing
// folder on its way, SE_ERR_NOASSOC when nothing opens it.
HINSTANCE ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                       INT nShowCmd);

// Opens one URL ("file:///..." for files); true when the desktop took it. The default asks
// the desktop (QDesktopServices); tests install one that records. An empty handler restores
// the default. Returns the handler it replaces.
using ShellOpenHandler = std::function<bool(const std::string& url)>;
ShellOpenHandler SetShellOpenHandler(ShellOpenHandler handler);
