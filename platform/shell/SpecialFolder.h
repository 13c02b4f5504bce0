// The user's special folders, mapped to the desktop's (XDG) folders.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/shell/ItemIdList.h"

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_MYMUSIC 0x000d
#define CSIDL_MYVIDEO 0x000e
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_FONTS 0x0014
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_INTERNET_CACHE 0x0020
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_COMMON_DOCUMENTS 0x002e
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// Desktop, documents, pictures, music and videos are the desktop's user folders; the
// application-data folders (also the common one, which the user could not write to here) are
// $XDG_DATA_HOME; the profile is the home folder. Other ids fail.
// The path has no trailing "/" and fits MAX_PATH bytes; with fCreate (CSIDL_FLAG_CREATE) a
// missing folder is made.
BOOL SHGetSpecialFolderPath(HWND hwndOwner, LPSTR lpszPath, int csidl, BOOL fCreate);
// S_OK, or E_FAIL (unknown id, a path too long, a folder that could not be made).
HRESULT SHGetFolderPath(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
// The folder as an item id list for SHGetPathFromIDList; the caller frees it.
HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl);
