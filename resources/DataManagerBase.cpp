#include "resources/DataManagerBase.h"

#include "platform/base/Module.h"

CDataManagerBase::CDataManagerBase()
{
    char path[4096] = {0};
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    CString file(path, (int)n);
    int slash = file.ReverseFind('/');
    int back = file.ReverseFind('\\');
    int at = slash > back ? slash : back;
    m_strProgramFolder = at >= 0 ? file.Left(at) : CString();
}

CDataManagerBase::~CDataManagerBase() = default;
