// Types shared by the zip archive classes.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <vector>

typedef CString CZipString;
typedef std::vector<CZipString> CZipStringArray;

// Entry positions in an archive; a lookup that finds nothing gives a negative index.
typedef int ZIP_INDEX_TYPE;
typedef std::vector<ZIP_INDEX_TYPE> CZipIndexesArray;
#define ZIP_FILE_INDEX_NOT_FOUND (-1)

typedef ULONGLONG ZIP_SIZE_TYPE;
