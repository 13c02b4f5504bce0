// The shell's file operations: copy, move, rename and delete, deleting to the desktop's trash
// when undo is allowed.
#pragma once

#include "platform/base/Win32Types.h"

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

typedef WORD FILEOP_FLAGS;
#define FOF_MULTIDESTFILES 0x0001
#define FOF_CONFIRMMOUSE 0x0002
#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMATION 0x0010
#define FOF_WANTMAPPINGHANDLE 0x0020
#define FOF_ALLOWUNDO 0x0040
#define FOF_FILESONLY 0x0080
#define FOF_SIMPLEPROGRESS 0x0100
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400
#define FOF_NOCOPYSECURITYATTRIBS 0x0800
#define FOF_NORECURSION 0x1000

struct SHFILEOPSTRUCT
{
    HWND hwnd;
    UINT wFunc;
    LPCSTR pFrom; // names, each ended by a zero, the list by a second zero; "*" and "?" in the last part
    LPCSTR pTo;   // one folder or name, read up to its first zero; with FOF_MULTIDESTFILES a list
                  // like pFrom, one target per source
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCSTR lpszProgressTitle;
};
typedef SHFILEOPSTRUCT* LPSHFILEOPSTRUCT;

// 0 on success, else an ERROR_ code. Without FOF_NOCONFIRMATION the user is asked (message
// boxes) before a file is replaced or deleted; without FOF_NOCONFIRMMKDIR before a missing target
// folder is made; without FOF_NOERRORUI a failure is shown. A declined question sets
// fAnyOperationsAborted and gives ERROR_CANCELLED. Copies are written beside their target and
// renamed into place, so a failed copy leaves no partial file.
int SHFileOperation(LPSHFILEOPSTRUCT lpFileOp);
