/*
 * Serves the file system through reference-counted shell interfaces. A caller starts at the
 * desktop folder, lists it or parses a name into an item id list, and binds such a list to get a
 * folder that lists a directory. Lists carry full paths, so a folder object can answer for items
 * it did not list itself. A directory listing also records the kind of each item it gives out, and
 * later comparisons and attribute queries on the same object use that record before they ask the
 * file system. Enumerators work on a snapshot of paths taken when they are made.
 */
#include "platform/shell/ShellFolder.h"
#include "platform/shell/FileInfo.h"

#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"

#include <QStorageInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <dirent.h>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumIDList = {0x000214F2, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

const IID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Compares raw bytes, which works because an IID has no padding between its fields.
bool SameIid(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

// UTF-16 up to its terminating zero as UTF-8; false for a lone surrogate.
bool Utf16ToUtf8(const WCHAR* s, std::string& out, ULONG& units)
{
    units = 0;
    for (; s[units]; ++units) {
        char32_t cp = s[units];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate at the very end reads the terminating zero here, which is below
            // 0xDC00, so the loop never runs past the string.
            char32_t lo = s[units + 1];
            if (lo < 0xDC00 || lo > 0xDFFF) return false;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The pair counts as two
            // units, one added here and one by the loop.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            ++units;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        Utf8Append(out, cp);
    }
    return true;
}

// Carries the IUnknown part for one interface. The count starts at 1, so whoever creates an object
// owns that first reference and must call Release once. Objects have to come from new, because the
// last Release deletes them; the protected destructor keeps others from doing so through this
// class.
template <class Base> class RefCounted : public Base
{
public:
    RefCounted(const IID& iid) : m_iid(iid) {}
    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (!SameIid(riid, kIUnknown) && !SameIid(riid, m_iid)) return E_NOINTERFACE;
        this->AddRef();
        *ppv = this;
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The decremented value is kept in a local because m_refs must not be read again: another
        // thread may release the last reference in between, and after delete the member is gone.
        ULONG n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<ULONG> m_refs{1};
    // A reference, not a copy: the IID passed in must outlive the object, as the namespace-scope
    // constants here do.
    const IID& m_iid;
};

// Blocks from malloc, as CoTaskMemFree and ILFree take them.
class ShellMalloc final : public RefCounted<IMalloc>
{
public:
    ShellMalloc() : RefCounted(IID_IMalloc) {}
    // malloc(0) may return null, which a caller would take for a failure, so an empty request gets
    // one byte.
    void* Alloc(SIZE_T cb) override { return std::malloc(cb ? cb : 1); }
    void* Realloc(void* pv, SIZE_T cb) override { return std::realloc(pv, cb); }
    void Free(void* pv) override { std::free(pv); }
    SIZE_T GetSize(void*) override { return SIZE_T(-1); }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

// The path a list holds, whatever its length; empty for a null or malformed list.
std::string PidlPath(LPCITEMIDLIST pidl)
{
    if (!pidl || pidl->mkid.cb < 3) return std::string();
    const char* path = reinterpret_cast<const char*>(pidl->mkid.abID);
    // The length is bounded by cb, so an item without a terminating zero is not read past its end.
    // A cb of 5 allows at most 3 bytes.
    return std::string(path, strnlen(path, (size_t)pidl->mkid.cb - 2));
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // A relative or unset HOME counts as no home folder, since lists hold absolute paths.
    return home && *home == '/' ? std::string(home) : std::string();
}

bool IsFolderPath(const std::string& path)
{
    struct stat st
    {};
    // stat follows links, so a link to a folder is a folder, and one that leads nowhere is not.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string BaseName(const std::string& path)
{
    // The root is its own name; the steps below would leave it empty. "/media/usb/" loses its last
    // slash and gives "usb".
    if (path == "/") return path;
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Hands out lists for a fixed vector of paths. m_next is the index of the next path and stays
// within 0 to m_paths.size(); Reset only rewinds it and does not read the folder again.
class PathEnum final : public RefCounted<IEnumIDList>
{
public:
    explicit PathEnum(std::vector<std::string> paths) : RefCounted(IID_IEnumIDList), m_paths(std::move(paths)) {}
    HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override
    {
        if (!rgelt) return E_POINTER;
        ULONG n = 0;
        // A path that cannot become a list is passed over and the loop goes on, so the filled part
        // of rgelt has no gaps. With 3 good paths and celt 2, the first call gives 2 and S_OK, the
        // second 1 and S_FALSE.
        while (n < celt && m_next < m_paths.size()) {
            // The names as the folder gives them: a "\" there is no separator.
            LPITEMIDLIST pidl = ILCreateFromNativePath(m_paths[m_next++].c_str());
            if (pidl) rgelt[n++] = pidl;
        }
        if (pceltFetched) *pceltFetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        // Clamped to the end, so a later Next finds nothing instead of indexing past the vector.
        m_next = std::min(m_paths.size(), m_next + celt);
        return m_next < m_paths.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_next = 0;
        return S_OK;
    }

private:
    std::vector<std::string> m_paths;
    size_t m_next = 0;
};

// What every folder shares: items are named by their full paths, wherever they are asked.
class FolderBase : public RefCounted<IShellFolder>
{
public:
    FolderBase() : RefCounted(IID_IShellFolder) {}
    HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx*, const IID& riid, void** ppv) override;
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) override
    {
        const std::string a = PidlPath(pidl1), b = PidlPath(pidl2);
        const bool fa = IsFolder(a), fb = IsFolder(b);
        // Differing kinds decide at once, with the folder first; names matter only between two
        // folders or two other items.
        int r = fa != fb ? (fa ? -1 : 1) : ShellCompareNames(BaseName(a).c_str(), BaseName(b).c_str());
        // Names such as "a01" and "a1" compare equal above, so the full paths break the tie. Only
        // identical paths give 0, which keeps a sort by this method definite.
        if (r == 0) r = a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
        // -1 becomes 0x0000FFFF: the high half stays zero, so the code still reads as success, and
        // the caller gets the sign back by casting the low 16 bits to a short.
        return HRESULT(USHORT(SHORT(r < 0 ? -1 : r > 0 ? 1 : 0)));
    }
    // The kind from this folder's listing when it listed the item, else from the file system: a
    // sort of a large folder makes no file-system call per comparison.
    bool IsFolder(const std::string& path) const
    {
        const auto it = m_listed.find(path);
        // The recorded kind is the one seen at listing time and is refreshed only when this object
        // lists the item again.
        return it != m_listed.end() ? it->second : IsFolderPath(path);
    }
    HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, ULONG* rgfInOut) override
    {
        if (!rgfInOut || (cidl && !apidl)) return E_POINTER;
        ULONG common = *rgfInOut;
        // The kind of an item this folder listed is known from the listing: a scan of a large
        // tree asks for nothing else and so costs no further file-system call per item.
        constexpr ULONG kKnown = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
        // The short way needs a single item and no bit outside kKnown. One further bit, such as
        // SFGAO_LINK, sends the query through the file-system calls below.
        if (cidl == 1 && !(common & ~kKnown))
            if (const auto it = m_listed.find(PidlPath(apidl[0])); it != m_listed.end()) {
                *rgfInOut = common & (SFGAO_FILESYSTEM | (it->second ? SFGAO_FOLDER | SFGAO_FILESYSANCESTOR : 0));
                return S_OK;
            }
        for (UINT i = 0; i < cidl; ++i) {
            const std::string path = PidlPath(apidl[i]);
            struct stat st
            {
            }, lst{};
            // lstat looks at the link itself, so a link without a target still counts as an
            // existing item. The early return leaves *rgfInOut as the caller set it.
            if (path.empty() || lstat(path.c_str(), &lst) != 0) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
            const bool exists = stat(path.c_str(), &st) == 0;
            ULONG a = SFGAO_FILESYSTEM | SFGAO_CANCOPY;
            if (exists && S_ISDIR(st.st_mode)) a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
            if (S_ISLNK(lst.st_mode)) a |= SFGAO_LINK;
            if (BaseName(path)[0] == '.') a |= SFGAO_HIDDEN;
            if (access(path.c_str(), W_OK) != 0)
                a |= SFGAO_READONLY;
            else
                a |= SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
            // Each item can only clear bits: a folder and a plain file together lose SFGAO_FOLDER.
            // With cidl 0 the mask comes back unchanged.
            common &= a;
        }
        *rgfInOut = common;
        return S_OK;
    }
    HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, DWORD uFlags, STRRET* pName) override
    {
        if (!pName) return E_POINTER;
        const std::string path = PidlPath(pidl);
        if (path.empty()) return E_INVALIDARG;
        // SHGDN_INFOLDER wins over SHGDN_FORPARSING: 0x8000 gives the full path, 0x8001 just the
        // last part.
        const std::string name = (uFlags & SHGDN_FORPARSING) && !(uFlags & SHGDN_INFOLDER) ? path : BaseName(path);
        // The zero must fit too, so the longest name taken is 4095 bytes.
        if (name.size() >= sizeof pName->cStr) return E_OUTOFMEMORY;
        pName->uType = STRRET_CSTR;
        std::memcpy(pName->cStr, name.c_str(), name.size() + 1);
        return S_OK;
    }
    HRESULT ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten, LPITEMIDLIST* ppidl,
                             ULONG*) override;

protected:
    // The items of this folder's listings, and whether each is a folder.
    std::unordered_map<std::string, bool> m_listed;
};

// A folder of the file system.
class FileSystemFolder final : public FolderBase
{
public:
    explicit FileSystemFolder(std::string path) : m_path(std::move(path)) {}
    HRESULT EnumObjects(HWND, DWORD grfFlags, IEnumIDList** ppenum) override
    {
        if (!ppenum) return E_POINTER;
        *ppenum = nullptr;
        DIR* dir = opendir(m_path.c_str());
        // errno is read straight after opendir, before another call can change it.
        if (!dir) return HRESULT_FROM_WIN32(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        std::vector<std::pair<std::string, std::string>> items; // name, full path
        std::vector<std::pair<std::string, bool>> kinds;        // full path, folder
        // The root already ends in a slash. "//usr" would be a different key in m_listed than
        // "/usr" and the record would be missed.
        const std::string prefix = m_path == "/" ? m_path : m_path + "/";
        while (dirent* e = readdir(dir)) {
            const char* n = e->d_name;
            // "." and ".." are dropped whatever the flags, while ".git" or "..." needs
            // SHCONTF_INCLUDEHIDDEN.
            if (n[0] == '.' && (!(grfFlags & SHCONTF_INCLUDEHIDDEN) || !n[1] || (n[1] == '.' && !n[2]))) continue;
            std::string full = prefix + n;
            // The entry's type as the folder gives it; only links and unknown types are looked
            // at, and a link that leads nowhere is a plain item.
            const bool folder =
                e->d_type == DT_DIR || ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && IsFolderPath(full));
            if (folder ? (grfFlags & SHCONTF_FOLDERS) : (grfFlags & SHCONTF_NONFOLDERS)) {
                // full is copied here and moved on the next line, so these two must keep their
                // order.
                kinds.emplace_back(full, folder);
                items.emplace_back(n, std::move(full));
            }
        }
        closedir(dir);
        // The shell's order: names without regard to case, each name's key made once.
        std::vector<std::pair<std::u32string, size_t>> order;
        order.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) order.emplace_back(Utf8NoCaseKey(items[i].first), i);
        // Keys compare character by character, with folders and files mixed and without the digit
        // rule of ShellCompareNames. Names with equal keys stay in the order the directory gave
        // them.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> paths;
        paths.reserve(items.size());
        // Each index occurs once in order, so a path can be moved out of items without being
        // needed again.
        for (const auto& o : order) paths.push_back(std::move(items[o.second].second));
        for (const auto& [path, folder] : kinds) m_listed[path] = folder;
        *ppenum = new PathEnum(std::move(paths));
        return S_OK;
    }

private:
    std::string m_path;
};

// Defined after FileSystemFolder because it creates one. The new folder starts with an empty
// record of kinds and one reference, which the caller releases.
HRESULT FolderBase::BindToObject(LPCITEMIDLIST pidl, IBindCtx*, const IID& riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!SameIid(riid, IID_IShellFolder)) return E_NOINTERFACE;
    const std::string path = PidlPath(pidl);
    if (path.empty() || !IsFolderPath(path)) return E_INVALIDARG;
    *ppv = static_cast<IShellFolder*>(new FileSystemFolder(path));
    return S_OK;
}

HRESULT FolderBase::ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten, LPITEMIDLIST* ppidl,
                                     ULONG*)
{
    if (!ppidl) return E_POINTER;
    *ppidl = nullptr;
    // Set to 0 first and to the real count only on success. The count is in UTF-16 units of the
    // input, not in bytes of the resolved path.
    if (pchEaten) *pchEaten = 0;
    if (!pszDisplayName) return E_INVALIDARG;
    std::string name;
    ULONG units = 0;
    if (!Utf16ToUtf8(pszDisplayName, name, units) || name.empty()) return E_INVALIDARG;
    std::string path = ResolvePath(ToNativeSeparators(name));
    if (path.empty() || path[0] != '/') return E_INVALIDARG;
    struct stat st
    {};
    if (stat(path.c_str(), &st) != 0) return HRESULT(0x80070000L | ERROR_FILE_NOT_FOUND);
    LPITEMIDLIST pidl = ILCreateFromPath(path.c_str());
    if (!pidl) return E_OUTOFMEMORY;
    *ppidl = pidl;
    if (pchEaten) *pchEaten = units;
    return S_OK;
}

// The desktop: the home folder, "/" and the mounted volumes, in that order.
class DesktopFolder final : public FolderBase
{
public:
    HRESULT EnumObjects(HWND, DWORD grfFlags, IEnumIDList** ppenum) override
    {
        if (!ppenum) return E_POINTER;
        std::vector<std::string> paths;
        // All the desktop's items are folders, so without this flag the caller still gets an
        // enumerator, but an empty one.
        if (grfFlags & SHCONTF_FOLDERS) {
            if (std::string home = HomeFolder(); !home.empty()) paths.push_back(home);
            paths.push_back("/");
            for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
                const std::string root = v.rootPath().toStdString();
                if (!v.isValid() || !v.isReady() || root == "/" || root.empty()) continue;
                // System mounts (/proc, /sys, /run ...) are no volumes to take pictures from.
                if (root.rfind("/media/", 0) != 0 && root.rfind("/mnt/", 0) != 0 && root.rfind("/run/media/", 0) != 0)
                    continue;
                paths.push_back(root);
            }
        }
        *ppenum = new PathEnum(std::move(paths));
        return S_OK;
    }
};

} // namespace

HRESULT SHGetDesktopFolder(IShellFolder** ppshf)
{
    // Each successful call makes a new object with its own record of kinds; the caller releases
    // it.
    if (!ppshf) return E_POINTER;
    *ppshf = new DesktopFolder;
    return S_OK;
}

HRESULT StrRetToBuf(STRRET* pstr, LPCITEMIDLIST, LPSTR pszBuf, UINT cchBuf)
{
    if (!pstr || !pszBuf || !cchBuf) return E_INVALIDARG;
    size_t n = strnlen(pstr->cStr, sizeof pstr->cStr);
    // A name that does not fit leaves an empty string, not a shortened one that could name another
    // file.
    if (n >= cchBuf) {
        pszBuf[0] = 0;
        return E_OUTOFMEMORY;
    }
    std::memcpy(pszBuf, pstr->cStr, n);
    pszBuf[n] = 0;
    return S_OK;
}

int ShellCompareNames(const char* a, const char* b)
{
    // The character functions are defined only for unsigned char values and EOF, so bytes above
    // 127 must not arrive as negative chars.
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && *y) {
        if (std::isdigit(*x) && std::isdigit(*y)) {
            while (*x == '0') ++x;
            while (*y == '0') ++y;
            const unsigned char *ex = x, *ey = y;
            while (std::isdigit(*ex)) ++ex;
            while (std::isdigit(*ey)) ++ey;
            // With leading zeros gone, the longer run is the larger number, so no run is converted
            // and none can overflow. "img2" against "img10" has lengths 1 and 2 and gives -1;
            // "007" and "7" go on as equal.
            if (ex - x != ey - y) return ex - x < ey - y ? -1 : 1;
            for (; x < ex; ++x, ++y)
                if (*x != *y) return *x < *y ? -1 : 1;
            continue;
        }
        int cx = std::tolower(*x), cy = std::tolower(*y);
        if (cx != cy) return cx < cy ? -1 : 1;
        ++x;
        ++y;
    }
    // At least one name has ended here; the one with characters left sorts after its own prefix.
    return *x ? 1 : *y ? -1 : 0;
}

HRESULT SHGetMalloc(IMalloc** ppMalloc)
{
    if (!ppMalloc) return E_POINTER;
    *ppMalloc = new ShellMalloc;
    // Blocks come from the process heap and stay valid after this object is released.
    return S_OK;
}
