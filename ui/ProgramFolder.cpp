#include "ui/ProgramFolder.h"

#include "platform/base/Module.h"

void GetModulePath(CString& strPath)
{
    char buf[MAX_PATH + 1] = {};
    GetModuleFileName(nullptr, buf, MAX_PATH);
    CString path(buf);
    int cut = -1;
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (path[i] == '/' || path[i] == '\\') {
            cut = i;
            break;
        }
    strPath = cut >= 0 ? CString(path.str().substr(0, size_t(cut))) : path;
}
