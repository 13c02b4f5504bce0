// Modules: shared objects loaded at run time.
// LoadLibrary takes a path ("\" or "/") or a bare file name. A bare name is looked for in the
// program's folder, without regard to letter case, as written and in the Linux forms of a
// Windows name ("Name.dll" -> "Name.so", "libName.so"); a bare name that is not a ".dll" name
// and is not found there goes to the system's library search.
#pragma once

#include "platform/base/LastError.h"
#include "platform/base/Win32Types.h"

// Cast to the function's real type before calling; void() converts to any function type without a warning.
typedef void (*FARPROC)();

HMODULE LoadLibrary(LPCTSTR lpLibFileName);
BOOL FreeLibrary(HMODULE hLibModule);
// By name; lookups by ordinal fail with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Null gives the program itself; a name gives an already loaded module or null.
HMODULE GetModuleHandle(LPCTSTR lpModuleName);
// The full path of the program (null module) or of a loaded module. A result that does not fit
// is cut to nSize - 1 characters; the return value is then nSize and the last error
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);
