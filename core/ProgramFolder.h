// The program's folder: the running program file's path up to, not including, its last separator.
#pragma once

#include "platform/mfc/String.h"

CString GetProgramFolder();
// The same, in the form the application object offers it.
void GetModulePath(CString& strPath);
