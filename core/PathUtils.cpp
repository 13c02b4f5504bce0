#include "core/PathUtils.h"

#include "platform/base/PathResolver.h"

#include <string>

namespace {

// Removes every "<sep>.<sep>": the text before it is kept and the text from its second separator on.
void CollapseDots(std::string& s, const char* pattern)
{
    for (size_t i; (i = s.find(pattern)) != std::string::npos;) s.erase(i, 2);
}

// Removes every "<sep>..<sep>" with the folder before it. The folder is looked for back to the
// nearest separator of either kind.
void CollapseParents(std::string& s, const char* pattern)
{
    size_t from = 0;
    for (size_t i; (i = s.find(pattern, from)) != std::string::npos;) {
        size_t sep = i ? s.find_last_of("/\\", i - 1) : std::string::npos;
        size_t start = sep == std::string::npos ? 0 : sep + 1;
        std::string folder = s.substr(start, i - start);
        if (i == 0) {
            s.erase(0, 3); // ".." of the root is the root
        } else if (folder == ".." || folder == ".") {
            from = i + 1; // nothing to go back over
        } else if (sep == std::string::npos && folder.back() == ':') {
            s.erase(i, 3); // a drive: "c:/../x" gives "c:/x"
        } else if (sep == std::string::npos) {
            s.erase(0, i + 4); // first folder of a relative path
        } else {
            s.erase(sep, i + 3 - sep);
        }
    }
}

} // namespace

CString NormalizePath(const CString& strPath)
{
    std::string s = strPath.str();
    CollapseDots(s, "/./");
    CollapseDots(s, "\\.\\");
    CollapseParents(s, "/../");
    CollapseParents(s, "\\..\\");
    return CString(std::move(s));
}

CString BackslashesToSlashes(const CString& strText)
{
    CString s = strText;
    s.Replace('\\', '/');
    return s;
}

CString PathForMessage(const CString& strPath) { return CString(ResolvePath(strPath.str())); }

CString PathBelowFolder(const CString& strFolder, const CString& strPath)
{
    CString folder = BackslashesToSlashes(NormalizePath(strFolder));
    while (folder.GetLength() > 1 && folder.Right(1) == "/") folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty()) return CString();
    const CString prefix = folder + "/", path = BackslashesToSlashes(NormalizePath(strPath));
    CString lowerPrefix = prefix, lowerPath = path;
    lowerPrefix.MakeLower();
    lowerPath.MakeLower();
    if (lowerPath.GetLength() <= lowerPrefix.GetLength() || lowerPath.Left(lowerPrefix.GetLength()) != lowerPrefix)
        return CString();
    return path.Mid(prefix.GetLength());
}
