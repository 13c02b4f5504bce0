// File icons, type names and display names from the desktop (SHGetFileInfo).
//
// Icons are numbered in a list of the shell's own (SHGFI_SYSICONINDEX gives that list's handle
// and the number in iIcon). The window system turns numbers into pictures with
// ShellGetIconImage and makes icon handles for SHGFI_ICON through the factory it installs.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstdint>
#include <vector>

#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_SHELLICONSIZE 0x000000004
#define SHGFI_PIDL 0x000000008
#define SHGFI_USEFILEATTRIBUTES 0x000000010
#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_EXETYPE 0x000002000
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LINKOVERLAY 0x000008000
#define SHGFI_SELECTED 0x000010000

#define SFGAO_CANCOPY 0x00000001
#define SFGAO_CANMOVE 0x00000002
#define SFGAO_CANRENAME 0x00000010
#define SFGAO_CANDELETE 0x00000020
#define SFGAO_LINK 0x00010000
#define SFGAO_READONLY 0x00040000
#define SFGAO_HIDDEN 0x00080000
#define SFGAO_FILESYSANCESTOR 0x10000000
#define SFGAO_FOLDER 0x20000000
#define SFGAO_FILESYSTEM 0x40000000

struct SHFILEINFO
{
    HICON hIcon;        // SHGFI_ICON; the caller destroys it (DestroyIcon)
    int iIcon;          // number of the icon in the shell's icon list
    DWORD dwAttributes; // SHGFI_ATTRIBUTES: SFGAO_ bits
    CHAR szDisplayName[MAX_PATH];
    CHAR szTypeName[80];
};

// With SHGFI_SYSICONINDEX the shell's icon list handle, else nonzero on success; 0 when the
// file does not exist (unless SHGFI_USEFILEATTRIBUTES, which takes the name and the attributes
// as given: FILE_ATTRIBUTE_DIRECTORY for a folder). With SHGFI_PIDL the path is an item id list.
DWORD_PTR SHGetFileInfo(LPCTSTR pszPath, DWORD dwFileAttributes, SHFILEINFO* psfi, UINT cbFileInfo, UINT uFlags);

// The picture of icon number iIcon at size x size pixels (ARGB, premultiplied not, rows top
// down); false for an unknown number or without a GUI application.
bool ShellGetIconImage(int iIcon, int size, std::vector<uint32_t>& argb);

// Makes an icon handle from a picture (ARGB rows, top down). Without a factory SHGFI_ICON
// leaves hIcon null.
using ShellIconFactory = HICON (*)(int width, int height, const uint32_t* argb);
ShellIconFactory SetShellIconFactory(ShellIconFactory factory);
