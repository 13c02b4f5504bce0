// Reading one entry of an open zip archive into memory.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/String.h"

class CZipArchive;

// The entry (found without regard to case) in a new movable block of its uncompressed size,
// which the caller frees. False when there is no such entry or it cannot be read.
bool ExtractZipEntry(CZipArchive& zip, const CString& strName, HGLOBAL& hBlock, DWORD& nSize);
