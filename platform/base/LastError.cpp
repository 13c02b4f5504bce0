#include "platform/base/LastError.h"

// Weak, so that a kernel layer keeping the code elsewhere can supply its own pair.
namespace {
thread_local DWORD t_lastError = 0;
}

__attribute__((weak)) DWORD GetLastError() { return t_lastError; }
__attribute__((weak)) void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }
