// CRC-32 of a file's bytes (the zlib CRC: reflected polynomial 0xEDB88320).
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <cstddef>

// 0 with the CRC in crc, or the system error code of the failed open or read (crc is then 0).
DWORD FileCrc32(LPCTSTR lpszPath, DWORD& crc);
// Continues a CRC over more bytes; start with 0.
DWORD Crc32Update(DWORD crc, const void* data, size_t size);
