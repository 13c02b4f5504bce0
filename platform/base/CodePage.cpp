#include "platform/base/CodePage.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"

#include <cstring>
#include <string>
#include <vector>

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar)
{
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : size_t(cbMultiByte);
    std::string_view in(lpMultiByteStr, n);
    std::string utf8;
    if (CodePage == 1252) {
        utf8 = Windows1252ToUtf8(in);
        in = utf8;
    } else if (CodePage != CP_ACP && CodePage != CP_OEMCP && CodePage != CP_THREAD_ACP && CodePage != CP_UTF8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<WCHAR> out;
    for (size_t i = 0; i < in.size();) {
        char32_t cp = Utf8Decode(in, i);
        if (cp >= 0xDC00 && cp <= 0xDCFF) {
            if (dwFlags & MB_ERR_INVALID_CHARS) {
                SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                return 0;
            }
            cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(WCHAR(0xD800 + (cp >> 10)));
            out.push_back(WCHAR(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(WCHAR(cp));
        }
    }
    if (cchWideChar == 0) return int(out.size());
    if (out.size() > size_t(cchWideChar)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpWideCharStr, out.data(), out.size() * sizeof(WCHAR));
    return int(out.size());
}
