// The calling thread's last error code (ERROR_*).
#pragma once

#include "platform/base/Win32Types.h"

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
