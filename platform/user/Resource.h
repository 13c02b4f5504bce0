// The program's resources: string table, dialog templates, menus, accelerators, bitmaps, icons,
// cursors and raw data, compiled from the scripts in res/ and registered at start-up.
//
// What FindResource/LoadResource/LockResource give, by type:
//   RT_BITMAP                 the BMP file without its 14-byte BITMAPFILEHEADER (a packed DIB)
//   RT_GROUP_ICON, RT_ICON    the whole .ico file (RT_ICON finds the same entry)
//   RT_GROUP_CURSOR, RT_CURSOR the whole .cur file (RT_CURSOR finds the same entry)
//   RT_DIALOG                 a DialogTemplate (see FindDialogTemplate)
//   RT_MENU                   a MenuTemplate (see FindMenuTemplate)
//   RT_ACCELERATOR            an array of ACCEL, SizeofResource / sizeof(ACCEL) entries
//   RT_STRING                 block (id / 16 + 1): 16 pointers to UTF-8 texts, null for a missing id
//   RT_TOOLBAR                version 1, image width, height, count, ids (0 a separator): WORDs
//   RT_RCDATA and named types the bytes as written
// Names are numbers (MAKEINTRESOURCE, or "#123") or texts compared without regard to case.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstddef>

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// One control of a dialog template. Coordinates are dialog units.
struct DialogItemTemplate
{
    const char* className; // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" or a window class
    const char* text;      // UTF-8; null when the text is a resource number (textId)
    WORD textId;           // icon or bitmap number of a static control; 0 with a text
    int id;                // control id; IDC_STATIC is -1
    DWORD style;           // WS_CHILD | WS_VISIBLE and the control's own styles
    DWORD exStyle;
    short x, y, cx, cy;
    DWORD helpId;
};

// A dialog template as the resource compiler writes it.
struct DialogTemplate
{
    DWORD style; // DS_SETFONT is set when the template names a font
    DWORD exStyle;
    short x, y, cx, cy;
    const char* caption;  // UTF-8, never null
    const char* menuName; // null: no menu; else the menu's name, or null with menuId
    WORD menuId;
    const char* className; // null: the dialog class
    WORD pointSize;        // font, when DS_SETFONT
    WORD weight;
    BYTE italic;
    BYTE charset;
    const char* faceName; // null without a font
    BOOL extended;        // written as DIALOGEX
    DWORD helpId;
    UINT itemCount;
    const DialogItemTemplate* items;
};

// One item of a menu template. Popups hold their items.
struct MenuItemTemplate
{
    const char* text; // UTF-8 with '&' mnemonics and "\t" before an accelerator text; "" for separators
    UINT id;
    UINT flags; // as for AppendMenu: MF_POPUP 0x10, MF_SEPARATOR 0x800, MF_CHECKED 0x8, MF_GRAYED 0x1,
                // MF_DISABLED 0x2, MF_MENUBARBREAK 0x20, MF_MENUBREAK 0x40, MF_HELP 0x4000
    UINT type;  // MFT_ bits
    UINT state; // MFS_ bits
    DWORD helpId;
    UINT itemCount;
    const MenuItemTemplate* items;
};

struct MenuTemplate
{
    BOOL extended;  // written as MENUEX
    UINT itemCount; // the menu bar's items (or the one popup of a context menu)
    const MenuItemTemplate* items;
};

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// One entry of the compiled resource tables.
struct ResourceEntry
{
    WORD typeId;          // RT_ number, 0 for a named type
    const char* typeName; // named type (upper case), else null
    WORD id;              // 0 for a named resource
    const char* name;     // named resource, else null
    const void* data;
    DWORD size;
};

// Registers a module's tables; a null module is the program. Later registrations of the same
// type and name replace earlier ones.
void AfxRegisterResources(const ResourceEntry* entries, size_t count, HMODULE module = nullptr);
// Removes a module's tables (a plug-in being unloaded).
void AfxUnregisterResources(HMODULE module);

// The module whose resources the program uses: the one set with AfxSetResourceHandle, else the
// application's instance handle, else the program's module (GetModuleHandle(nullptr)).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that has a resource of this name and type: the resource module or the program.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// The program's resources are found with a null module, the instance or the resource handle.
HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType);
HRSRC FindResourceEx(HMODULE hModule, LPCTSTR lpType, LPCTSTR lpName, WORD wLanguage);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
// The resource's bytes; they stay valid as long as the module's tables are registered.
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Resources need no freeing; FALSE, as on Win32.
BOOL FreeResource(HGLOBAL hResData);

// Calls the function with the name of each resource of the type (MAKEINTRESOURCE for numbers), in
// the order of their type-and-name keys, until it returns FALSE; FALSE when the module has none.
typedef BOOL(CALLBACK* ENUMRESNAMEPROC)(HMODULE hModule, LPCTSTR lpType, LPTSTR lpName, LONG_PTR lParam);
BOOL EnumResourceNames(HMODULE hModule, LPCTSTR lpType, ENUMRESNAMEPROC lpEnumFunc, LONG_PTR lParam);

// The string's length in bytes; 0 when the id is missing. The text is cut at a character
// boundary to fit nBufferMax - 1 bytes.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax);

// The templates the dialog manager and the menu code build from; null when missing.
const DialogTemplate* FindDialogTemplate(LPCTSTR lpszNameOrId, HMODULE hModule = nullptr);
const MenuTemplate* FindMenuTemplate(LPCTSTR lpszNameOrId, HMODULE hModule = nullptr);
// The accelerator table and its length in *pCount; null when missing.
const ACCEL* FindAcceleratorTable(LPCTSTR lpszNameOrId, int* pCount, HMODULE hModule = nullptr);
