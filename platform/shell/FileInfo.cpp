/*
 * Answers queries about a path with an icon number, type name, display name and attribute bits,
 * taken from Qt's file and MIME data. SHGetFileInfo settles the path, reduces it to a MIME type
 * name as key, and numberFor turns that key into a number in a process-wide list.
 * ShellGetIconImage goes the other way, from number to key to pixels. Both draw through imageOf,
 * which needs a GUI application. The list and the icon factory share one mutex, which is released
 * before drawing starts or the factory is called.
 */
#include "platform/shell/FileInfo.h"

#include "platform/base/PathResolver.h"
#include "platform/shell/ItemIdList.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// The shell's icon list: one number per kind of icon (folder, a file type's icon name).
struct IconList
{
    // Guards the three members below; it is not recursive, so code holding it must not call back
    // into this module.
    std::mutex mutex;
    std::map<std::string, int> numbers;
    // The inverse of numbers: keys[numbers[k]] == k. Entries are only appended, so a number once
    // handed out stays valid.
    std::vector<std::string> keys; // by number
    ShellIconFactory factory = nullptr;
};

IconList& icons()
{
    static IconList list;
    return list;
}

// The handle that stands for the shell's icon list.
char g_iconListTag;

bool haveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Tries the theme's icon for the type, then its generic icon, then the provider's plain file icon,
// so an unknown type still gets a picture where the provider has one.
QIcon iconForKey(const std::string& key)
{
    QFileIconProvider provider;
    if (key == "inode/directory") return provider.icon(QAbstractFileIconProvider::Folder);
    QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(key));
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return icon.isNull() ? provider.icon(QAbstractFileIconProvider::File) : icon;
}

// Numbers follow the order of first request: the first key gets 0, the next new one 1, and a
// repeated key gets its old number back. Lookup and insertion happen under one lock, so two
// threads cannot number the same key twice.
int numberFor(const std::string& key)
{
    auto& l = icons();
    std::lock_guard<std::mutex> lock(l.mutex);
    auto it = l.numbers.find(key);
    if (it != l.numbers.end()) return it->second;
    int n = (int)l.keys.size();
    l.keys.push_back(key);
    l.numbers.emplace(key, n);
    return n;
}

// Cuts the text to fit and ends it with a zero; size must be at least 1. The cut never splits a
// UTF-8 character: in an 80 byte field with a two byte letter at bytes 78 and 79, n starts at 79,
// finds a continuation byte there and drops to 78.
void copyText(char* to, size_t size, const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    size_t n = std::min((size_t)utf8.size(), size - 1);
    while (n > 0 && n < (size_t)utf8.size() && ((unsigned char)utf8[(qsizetype)n] & 0xC0) == 0x80) --n;
    std::memcpy(to, utf8.constData(), n);
    to[n] = 0;
}

bool imageOf(const std::string& key, int size, std::vector<uint32_t>& argb)
{
    if (!haveGui()) return false;
    QImage img = iconForKey(key).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) return false;
    // The pixmap can come back in another size than asked for, while callers rely on exactly size
    // * size pixels.
    if (img.width() != size || img.height() != size)
        img = img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32);
    argb.resize((size_t)size * (size_t)size);
    for (int y = 0; y < size; ++y) std::memcpy(&argb[(size_t)y * (size_t)size], img.constScanLine(y), (size_t)size * 4);
    return true;
}

} // namespace

ShellIconFactory SetShellIconFactory(ShellIconFactory factory)
{
    auto& l = icons();
    std::lock_guard<std::mutex> lock(l.mutex);
    ShellIconFactory old = l.factory;
    l.factory = factory;
    return old;
}

bool ShellGetIconImage(int iIcon, int size, std::vector<uint32_t>& argb)
{
    std::string key;
    {
        auto& l = icons();
        std::lock_guard<std::mutex> lock(l.mutex);
        if (iIcon < 0 || iIcon >= (int)l.keys.size() || size <= 0) return false;
        // The key is copied out so that the drawing runs without the lock.
        key = l.keys[(size_t)iIcon];
    }
    return imageOf(key, size, argb);
}

DWORD_PTR SHGetFileInfo(LPCTSTR pszPath, DWORD dwFileAttributes, SHFILEINFO* psfi, UINT cbFileInfo, UINT uFlags)
{
    if (!pszPath) return 0;
    // A caller's structure that is too small is refused before anything is written to it.
    if (psfi && cbFileInfo < sizeof(SHFILEINFO)) return 0;
    std::string path;
    if (uFlags & SHGFI_PIDL) {
        // With SHGFI_PIDL the pointer is no string at all and must not be read as one.
        char buf[MAX_PATH];
        if (!SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(pszPath), buf)) return 0;
        path = buf;
    } else {
        path = (uFlags & SHGFI_USEFILEATTRIBUTES) ? ToNativeSeparators(pszPath) : ResolvePath(pszPath);
    }
    QFileInfo info(QString::fromStdString(path));
    bool isDir;
    // Here the caller's attributes alone decide between folder and file, so the path need not
    // exist.
    if (uFlags & SHGFI_USEFILEATTRIBUTES) {
        isDir = (dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    } else {
        if (!info.exists()) return 0;
        isDir = info.isDir();
    }
    QMimeDatabase mimes;
    QMimeType type = isDir ? mimes.mimeTypeForName("inode/directory")
                     : (uFlags & SHGFI_USEFILEATTRIBUTES)
                         ? mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension)
                         : mimes.mimeTypeForFile(info);
    std::string key = isDir ? "inode/directory" : type.name().toStdString();
    int number = numberFor(key);
    if (psfi) {
        // Fields that were not asked for, or could not be filled, read as zero; hIcon stays null
        // when there is no factory or no picture.
        std::memset(psfi, 0, sizeof *psfi);
        psfi->iIcon = number;
        if (uFlags & SHGFI_DISPLAYNAME) copyText(psfi->szDisplayName, sizeof psfi->szDisplayName, info.fileName());
        if (uFlags & SHGFI_TYPENAME) copyText(psfi->szTypeName, sizeof psfi->szTypeName, type.comment());
        if (uFlags & SHGFI_ATTRIBUTES) {
            DWORD a = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
            if (isDir) a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
            if (info.isSymLink()) a |= SFGAO_LINK;
            if (info.isHidden()) a |= SFGAO_HIDDEN;
            if (info.exists() && !info.isWritable()) a |= SFGAO_READONLY;
            psfi->dwAttributes = a;
        }
        if (uFlags & SHGFI_ICON) {
            ShellIconFactory factory;
            {
                auto& l = icons();
                std::lock_guard<std::mutex> lock(l.mutex);
                factory = l.factory;
            }
            int size = (uFlags & SHGFI_SMALLICON) ? 16 : 32;
            std::vector<uint32_t> argb;
            if (factory && imageOf(key, size, argb)) psfi->hIcon = factory(size, size, argb.data());
        }
    }
    if (uFlags & SHGFI_SYSICONINDEX) return (DWORD_PTR)&g_iconListTag;
    return 1;
}
