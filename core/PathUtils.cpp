#include "core/PathUtils.h"

#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "res/resource.h"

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

CString ComparablePath(const CString& strPath)
{
    CString p = BackslashesToSlashes(strPath);
    while (p.Find("//") >= 0) p.Replace("//", "/");
    return NormalizePath(p);
}

CString PathBelowFolder(const CString& strFolder, const CString& strPath)
{
    CString folder = ComparablePath(strFolder);
    const CString path = ComparablePath(strPath);
    while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/') folder.Truncate(folder.GetLength() - 1);
    if (folder.IsEmpty() || path.GetLength() <= folder.GetLength() + 1) return CString();
    if (path[folder.GetLength()] != '/') return CString();
    if (Utf8CompareNoCase(path.Left(folder.GetLength()).str(), folder.str()) != 0) return CString();
    // A ".." that normalising could not take away climbs out again.
    const CString rest = path.Mid(folder.GetLength() + 1);
    return ("/" + rest + "/").Find("/../") < 0 ? rest : CString();
}

bool CheckStorablePath(const CString& strPath)
{
    if (strPath.Find('\\') < 0) return true;
    CString text;
    text.Format(IDS_PATH_NOT_STORABLE, LegacyTextToUtf8(strPath.str()).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return false;
}
