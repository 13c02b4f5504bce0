/*
 * Carries out the Windows module calls with dlopen, dlsym and dlclose; the handle from dlopen
 * itself serves as the HMODULE. LoadLibrary and GetModuleHandle both go through resolve, so a name
 * that loaded a module also finds it again later. Failures set the last error and return null,
 * FALSE or 0.
 */
#include "platform/base/Module.h"
#include "platform/base/Utf8.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string programPath()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned count.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    return std::string(buf, (size_t)n);
}

std::string programFolder()
{
    std::string p = programPath();
    size_t slash = p.rfind('/');
    // For a program at "/prog" this gives an empty folder, which still works because findInFolder
    // adds the "/" itself.
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

bool endsWithNoCase(const std::string& s, const char* suffix)
{
    size_t n = std::strlen(suffix);
    return s.size() >= n && Utf8CompareNoCase(std::string_view(s).substr(s.size() - n), suffix) == 0;
}

// The file in folder whose name matches one of the candidates, tried in order, as written first.
std::string findInFolder(const std::string& folder, const std::vector<std::string>& candidates)
{
    // All exact spellings come before any match without case: for "Foo.dll" an existing
    // "libFoo.so" wins over a "foo.dll". This pass also needs no directory listing.
    for (const auto& c : candidates)
        if (access((folder + "/" + c).c_str(), F_OK) == 0) return folder + "/" + c;
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
        closedir(d);
    }
    for (const auto& c : candidates)
        for (const auto& n : names)
            if (Utf8CompareNoCase(n, c) == 0) return folder + "/" + n;
    return std::string();
}

std::vector<std::string> candidatesFor(const std::string& name)
{
    std::vector<std::string> c{name};
    if (endsWithNoCase(name, ".dll")) {
        // The suffix is four characters long in any case: "Codec.DLL" gives the stem "Codec" and
        // the candidates "Codec.DLL", "Codec.so" and "libCodec.so".
        std::string stem = name.substr(0, name.size() - 4);
        c.push_back(stem + ".so");
        c.push_back("lib" + stem + ".so");
    }
    return c;
}

// Resolves a name as LoadLibrary and GetModuleHandle take it; empty when nothing is found.
std::string resolve(const char* name)
{
    std::string n(name);
    for (char& ch : n)
        if (ch == '\\') ch = '/';
    // A name with a folder part is used as given, with neither the folder search nor the ".so"
    // forms.
    if (n.find('/') != std::string::npos) return n;
    std::string found = findInFolder(programFolder(), candidatesFor(n));
    if (!found.empty()) return found;
    if (!endsWithNoCase(n, ".dll")) return n; // the system's search
    return std::string();
}

} // namespace

HMODULE LoadLibrary(LPCTSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string path = resolve(name);
    // RTLD_NOW binds all functions now, so an unresolved one fails the load here and not at its
    // first call.
    void* h = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HMODULE>(h);
}

BOOL FreeLibrary(HMODULE h)
{
    if (!h || dlclose(h) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

FARPROC GetProcAddress(HMODULE h, LPCSTR name)
{
    // An ordinal is a small number in place of a pointer and must not reach dlsym, which would
    // read it as text.
    if (!h || !name || IS_INTRESOURCE(name)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    dlerror();
    void* p = dlsym(h, name);
    if (!p) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(p);
}

HMODULE GetModuleHandle(LPCTSTR name)
{
    if (!name) {
        // The program's own handle stays open for the process's lifetime, as on Windows.
        static void* self = dlopen(nullptr, RTLD_NOW);
        return static_cast<HMODULE>(self);
    }
    std::string path = resolve(name);
    // With RTLD_NOLOAD dlopen gives a handle only when the module is already loaded.
    void* h = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    dlclose(h); // RTLD_NOLOAD took a reference; the module stays loaded by its owner
    return static_cast<HMODULE>(h);
}

DWORD GetModuleFileName(HMODULE h, LPTSTR buffer, DWORD nSize)
{
    std::string path;
    if (!h || h == GetModuleHandle(nullptr)) {
        path = programPath();
    } else {
        struct link_map* map = nullptr;
        if (dlinfo(h, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
            char real[PATH_MAX];
            path = realpath(map->l_name, real) ? real : map->l_name;
        }
    }
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        if (buffer && nSize) buffer[0] = 0;
        return 0;
    }
    if (!buffer || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Equal size is already too long because of the terminating zero: a path of 10 characters
    // needs nSize 11, and with nSize 10 the caller gets 9 characters.
    if (path.size() >= nSize) {
        std::memcpy(buffer, path.data(), nSize - 1);
        buffer[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return (DWORD)path.size();
}
