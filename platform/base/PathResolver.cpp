/*
 * Finds the file on a case-sensitive disk that a Windows-style path means. ResolvePath turns the
 * separators, returns at once when the path exists as written, and otherwise walks it component by
 * component, reading a directory only where the exact name is absent.
 */
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace {

bool exists(const std::string& p)
{
    // lstat does not follow links, so a link with a missing target still counts as an entry and
    // keeps its spelling.
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case; the smallest such name when
// several do, so that the choice does not depend on the order of the directory.
bool findNoCase(const std::string& dir, std::string_view name, std::string& found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = ::readdir(d)) {
        std::string_view n(e->d_name);
        if (Utf8CompareNoCase(n, name) != 0) continue;
        if (!any || n < std::string_view(found)) found.assign(n);
        any = true;
    }
    ::closedir(d);
    return any;
}

} // namespace

std::string ToNativeSeparators(std::string_view path)
{
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::string ResolvePath(std::string_view path)
{
    std::string p = ToNativeSeparators(path);
    if (p.empty() || exists(p)) return p;

    std::vector<std::string_view> parts;
    std::string_view rest(p);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }

    std::string out = p[0] == '/' ? "/" : "";
    size_t i = 0;
    for (; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        std::string candidate = out + std::string(part);
        // With "/data/Img" on disk, "/Data/img/new.bmp" becomes "/data/Img/new.bmp": two
        // components are matched by listing, the last is kept as given.
        if (part == "." || part == ".." || exists(candidate)) {
            out = candidate;
        } else {
            std::string found;
            if (!findNoCase(out, part, found)) break;
            out += found;
        }
        if (i + 1 < parts.size()) out += '/';
    }
    if (i < parts.size()) {
        // Nothing matched from here on: keep the rest as given.
        for (; i < parts.size(); ++i) {
            out += parts[i];
            if (i + 1 < parts.size()) out += '/';
        }
    }
    // Splitting dropped a trailing slash, so it is put back here.
    if (p.size() > 1 && p.back() == '/' && out.back() != '/') out += '/';
    return out;
}

BOOL PathFileExists(LPCTSTR pszPath)
{
    if (!pszPath || !*pszPath) return FALSE;
    struct stat st;
    // stat follows links, so a link whose target is missing gives FALSE, although ResolvePath
    // accepts it.
    return ::stat(ResolvePath(pszPath).c_str(), &st) == 0;
}

BOOL PathIsDirectory(LPCTSTR pszPath)
{
    if (!pszPath || !*pszPath) return FALSE;
    struct stat st;
    return ::stat(ResolvePath(pszPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
