/*
 * Maps folder ids to the paths Qt reports and returns them as text or as an item id list. The
 * three public functions go through one helper, which finds the folder, makes it when asked and
 * checks the length. They differ in how they learn whether to make it and in their result codes.
 */
#include "platform/shell/SpecialFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cstring>

namespace {

QString folderOf(int csidl)
{
    using SP = QStandardPaths;
    // The flag bits are removed first: 0x8027 becomes 0x27, the pictures folder. An unknown id
    // ends as an empty string, which getFolder takes as failure.
    switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return SP::writableLocation(SP::DesktopLocation);
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS: return SP::writableLocation(SP::DocumentsLocation);
    case CSIDL_MYPICTURES: return SP::writableLocation(SP::PicturesLocation);
    case CSIDL_MYMUSIC: return SP::writableLocation(SP::MusicLocation);
    case CSIDL_MYVIDEO: return SP::writableLocation(SP::MoviesLocation);
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA: return SP::writableLocation(SP::GenericDataLocation);
    case CSIDL_INTERNET_CACHE: return SP::writableLocation(SP::GenericCacheLocation);
    case CSIDL_FONTS: return SP::writableLocation(SP::FontsLocation);
    case CSIDL_TEMPLATES: return QDir::homePath() + "/Templates";
    case CSIDL_PROFILE: return QDir::homePath();
    default: return QString();
    }
}

// The folder's path into a MAX_PATH buffer; false when unknown, too long or not made.
bool getFolder(int csidl, bool create, char* out)
{
    // Emptied before anything can fail, so a caller that ignores the result reads an empty path.
    if (out) out[0] = 0;
    QString folder = folderOf(csidl);
    if (folder.isEmpty()) return false;
    folder = QDir::cleanPath(folder);
    // mkpath also makes missing parents and succeeds when the folder is already there.
    if (create && !QDir().mkpath(folder)) return false;
    QByteArray utf8 = folder.toUtf8();
    // Counts UTF-8 bytes, not characters, and "=" is refused because the zero needs a byte.
    if (utf8.size() >= MAX_PATH) return false;
    if (out) std::memcpy(out, utf8.constData(), (size_t)utf8.size() + 1);
    return true;
}

} // namespace

BOOL SHGetSpecialFolderPath(HWND, LPSTR lpszPath, int csidl, BOOL fCreate)
{
    if (!lpszPath) return FALSE;
    // Either the argument or the flag inside csidl is enough to have the folder made.
    return getFolder(csidl, fCreate || (csidl & CSIDL_FLAG_CREATE), lpszPath) ? TRUE : FALSE;
}

HRESULT SHGetFolderPath(HWND, int csidl, HANDLE, DWORD, LPSTR pszPath)
{
    if (!pszPath) return E_INVALIDARG;
    return getFolder(csidl, (csidl & CSIDL_FLAG_CREATE) != 0, pszPath) ? S_OK : E_FAIL;
}

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* ppidl)
{
    if (!ppidl) return E_INVALIDARG;
    *ppidl = nullptr;
    char path[MAX_PATH];
    // Nothing is made on this way, so a folder that does not exist yet still gets its list.
    if (!getFolder(csidl, false, path)) return E_FAIL;
    *ppidl = ILCreateFromPath(path);
    return *ppidl ? S_OK : E_OUTOFMEMORY;
}
