// The install path and the program folder, shared by the resource data manager.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CDataManagerBase : public CObject
{
public:
    CDataManagerBase();
    ~CDataManagerBase() override;

protected:
    CString m_strInstallPath;
    // The folder of the running program file, without a trailing separator.
    CString m_strProgramFolder;
};
