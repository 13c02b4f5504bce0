// What the shell opens for the program: a web address only as an http or https address, and a
// help file or video only as an existing file below the program folder or the install path, so
// that no profile value or data file can make the desktop start a program or a script.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

// True for "http://..." and "https://..." (scheme in any case) without blanks or control
// characters.
bool IsWebAddress(const CString& strAddress);
// Opens the address with the desktop; SE_ERR_NOASSOC without opening anything when it is no web
// address, else the result of ShellExecute (above 32 on success).
INT_PTR OpenWebAddress(const CString& strAddress);
// Opens the file with the desktop when it exists as a file below one of the two folders (links
// followed) and is no program; SE_ERR_FNF (SE_ERR_ACCESSDENIED for a program) without opening
// anything otherwise, else the result of ShellExecute.
INT_PTR OpenProgramFile(const CString& strPath, const CString& strProgramFolder, const CString& strInstallPath);
