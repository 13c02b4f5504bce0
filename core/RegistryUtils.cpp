#include "core/RegistryUtils.h"

#include <vector>

LONG RegDeleteKeyRecursive(HKEY hParent, LPCTSTR lpszSubKey)
{
    HKEY key = nullptr;
    LONG r = RegOpenKeyEx(hParent, lpszSubKey, 0, KEY_READ, &key);
    if (r != ERROR_SUCCESS) return r;
    DWORD count = 0, longest = 0;
    r = RegQueryInfoKey(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
    if (r != ERROR_SUCCESS) {
        RegCloseKey(key);
        return r;
    }
    std::vector<char> name(longest + 1);
    for (DWORD i = count; i-- > 0;) {
        DWORD cch = (DWORD)name.size();
        r = RegEnumKeyEx(key, i, name.data(), &cch, nullptr, nullptr, nullptr, nullptr);
        if (r != ERROR_SUCCESS) {
            RegCloseKey(key);
            return r;
        }
        RegDeleteKeyRecursive(key, name.data());
    }
    r = RegCloseKey(key);
    if (r != ERROR_SUCCESS) return r;
    return RegDeleteKey(hParent, lpszSubKey);
}
