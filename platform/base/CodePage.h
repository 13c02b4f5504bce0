// Conversion of 8-bit text to UTF-16. The system code page (CP_ACP, CP_OEMCP, CP_THREAD_ACP) is
// UTF-8 here; 1252 is Windows-1252.
#pragma once

#include "platform/base/Win32Types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#ifndef ERROR_NO_UNICODE_TRANSLATION
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#endif

// cbMultiByte -1 converts up to and with the terminating zero. cchWideChar 0 asks for the
// length needed. The result is the number of UTF-16 units written (or needed); 0 on failure,
// with the last error ERROR_INVALID_PARAMETER, ERROR_INSUFFICIENT_BUFFER or (with
// MB_ERR_INVALID_CHARS) ERROR_NO_UNICODE_TRANSLATION. Without that flag a broken sequence
// becomes U+FFFD.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);
