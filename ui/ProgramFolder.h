// The program's folder: the running program file's path up to, not including, its last slash.
// The application object's GetModulePath gives the same.
#pragma once

#include "platform/mfc/String.h"

void GetModulePath(CString& strPath);
