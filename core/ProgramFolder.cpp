#include "core/ProgramFolder.h"

#include "platform/base/Module.h"

#include <climits>

CString GetProgramFolder()
{
    char buf[PATH_MAX + 1] = {};
    const DWORD n = GetModuleFileName(nullptr, buf, PATH_MAX);
    if (n == 0 || n >= PATH_MAX) return CString();
    CString path(buf, (int)n);
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (path[i] == '/' || path[i] == '\\') return path.Left(i);
    return path;
}

void GetModulePath(CString& strPath) { strPath = GetProgramFolder(); }
