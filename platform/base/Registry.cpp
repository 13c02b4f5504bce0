/*
 * Provides the registry calls over a tree in memory that stands for HKEY_CURRENT_USER, read from
 * an INI file at first use; the other two hives are empty and read-only. A handle holds a hive and
 * a path, and calls look the node up anew, so a key deleted through one handle shows as
 * ERROR_KEY_DELETED through another. Changes mark the store dirty, and Flush rewrites the whole
 * file when a handle closes, on RegFlushKey, at exit, or at once for changes through a predefined
 * handle. The internal helpers expect g_mutex to be held; it is not recursive, so locking
 * functions must not call each other.
 */
#include "platform/base/Registry.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Utf8.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Names both the settings folder and the second level of the application's own key, so a change
// here makes the program read and write a different file.
constexpr const char* kPublisher = "Ostravel";
// Group of the keys of HKEY_CURRENT_USER outside the application's own key. An escaped name
// never starts with a bare "%", so no section of the application can take this name.
constexpr const char* kFullPathGroup = "%HKEY_CURRENT_USER";

// Stands for an empty key, which would otherwise not reach the file; no escaped name reads so.
constexpr const char* kKeyMarker = "%%";

enum class Hive { ClassesRoot, CurrentUser, LocalMachine };

bool NameEquals(std::string_view a, std::string_view b) { return Utf8CompareNoCase(a, b) == 0; }

struct Value
{
    std::string name;
    DWORD type = REG_NONE;
    // Raw bytes as the caller passed them. Text read from the file gets its terminating zero
    // counted in, so "ab" is three bytes.
    std::vector<BYTE> data;
};

// One key. Children are held by pointer, so a Node keeps its address when siblings are added or
// removed. Values are held directly, so a Value pointer is good only until the list next changes.
struct Node
{
    std::string name;
    std::vector<std::unique_ptr<Node>> children; // sorted without regard to case
    std::vector<Value> values;                   // in order of creation

    Node* Child(std::string_view n) const
    {
        for (const auto& c : children)
            if (NameEquals(c->name, n)) return c.get();
        return nullptr;
    }
    Node* AddChild(std::string_view n)
    {
        // A child that differs only in case is reused, so the spelling of the first creation
        // stays.
        if (Node* c = Child(n)) return c;
        auto node = std::make_unique<Node>();
        node->name = std::string(n);
        // Inserting before the first greater name keeps the children sorted, which is the order
        // RegEnumKeyEx counts in.
        auto pos = std::find_if(children.begin(), children.end(),
                                [&](const auto& c) { return Utf8CompareNoCase(c->name, n) > 0; });
        return children.insert(pos, std::move(node))->get();
    }
    Value* FindValue(std::string_view n)
    {
        for (auto& v : values)
            if (NameEquals(v.name, n)) return &v;
        return nullptr;
    }
};

std::vector<std::string> SplitPath(const char* path)
{
    std::vector<std::string> parts;
    if (!path) return parts;
    std::string_view s(path);
    size_t start = 0;
    // Empty pieces are dropped: "\Software\\App\" gives "Software" and "App". A null or empty path
    // gives no parts, which callers take as the key itself.
    while (start <= s.size()) {
        size_t end = s.find('\\', start);
        if (end == std::string_view::npos) end = s.size();
        if (end > start) parts.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Names as QSettings keys: "/" and "\" would split them, so those and "%" are escaped.
QString EscapeName(const std::string& name)
{
    // The default value has an empty name, which cannot be a QSettings key. A bare "%" is free for
    // it, since a name that really is "%" becomes "%25".
    if (name.empty()) return QStringLiteral("%");
    std::string out;
    for (char c : name) {
        if (c == '%')
            out += "%25";
        else if (c == '/')
            out += "%2F";
        else if (c == '\\')
            out += "%5C";
        else
            out += c;
    }
    return QString::fromUtf8(out);
}

std::string UnescapeName(const QString& q)
{
    std::string s = q.toUtf8().toStdString();
    if (s == "%") return std::string();
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "%2F" gives 2 * 16 + 15 = 47, which is "/". A "%" without two hex digits after it is
        // kept as it stands, so a hand-written "50%" survives.
        if (s[i] == '%' && i + 2 < s.size()) {
            auto hex = [](char c) -> int {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                return -1;
            };
            int hi = hex(s[i + 1]);
            int lo = hex(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += (char)(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Values in the file: text of a REG_SZ as it stands, everything else tagged:
// "#dword:<decimal>", "#hex:<bytes>" (REG_BINARY), "#hex(<type>):<bytes>", "#sz:<text>" for a
// text that itself begins with "#".
QString EncodeValue(const Value& v)
{
    // A REG_DWORD of any other length falls through to the tagged hex form, which keeps its type
    // and exact bytes.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD d;
        std::memcpy(&d, v.data.data(), 4);
        return QStringLiteral("#dword:%1").arg(d);
    }
    // Plain text is used only when it reads back byte for byte: exactly one zero, at the end, and
    // valid UTF-8. Other REG_SZ data goes out as hex so that nothing is lost.
    if (v.type == REG_SZ && !v.data.empty() && v.data.back() == 0) {
        std::string text((const char*)v.data.data(), v.data.size() - 1);
        QString q = QString::fromUtf8(text);
        if (text.find('\0') == std::string::npos && q.toUtf8().toStdString() == text)
            return text.starts_with('#') ? QStringLiteral("#sz:") + q : q;
    }
    QString out = v.type == REG_BINARY ? QStringLiteral("#hex:") : QStringLiteral("#hex(%1):").arg(v.type);
    static const char digits[] = "0123456789abcdef";
    for (BYTE b : v.data) {
        out += QChar(digits[b >> 4]);
        out += QChar(digits[b & 15]);
    }
    return out;
}

void SetText(Value& v, const std::string& text)
{
    v.type = REG_SZ;
    v.data.assign(text.begin(), text.end());
    v.data.push_back(0);
}

// An odd number of digits or a foreign character fails, and out may then hold part of the bytes;
// DecodeValue overwrites them with SetText. Empty input succeeds with no bytes, as an empty binary
// value needs.
bool ParseHex(std::string_view s, std::vector<BYTE>& out)
{
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned b = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i + k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            b = b * 16 + (unsigned)d;
        }
        out.push_back((BYTE)b);
    }
    return true;
}

// Reverses EncodeValue. A tagged value that does not parse is not dropped but kept as text with
// its tag, so "#dword:12x" becomes a REG_SZ of just that text.
void DecodeValue(const QVariant& var, Value& v)
{
    // QSettings gives this type for a line in its own @ByteArray notation; EncodeValue does not
    // produce one.
    if (var.typeId() == QMetaType::QByteArray) {
        QByteArray b = var.toByteArray();
        v.type = REG_BINARY;
        v.data.assign(b.begin(), b.end());
        return;
    }
    // A hand-edited line with commas reads as a list.
    std::string s =
        (var.typeId() == QMetaType::QStringList ? var.toStringList().join(QLatin1Char(',')) : var.toString())
            .toUtf8()
            .toStdString();
    if (s.starts_with("#dword:")) {
        std::string num = s.substr(7);
        char* end = nullptr;
        errno = 0;
        unsigned long long d = std::strtoull(num.c_str(), &end, 10);
        // Text left after the number, a range error or a value above 32 bits is refused:
        // 4294967295 is the largest accepted.
        if (!num.empty() && *end == 0 && errno == 0 && d <= 0xFFFFFFFFull) {
            DWORD dw = (DWORD)d;
            v.type = REG_DWORD;
            v.data.resize(4);
            std::memcpy(v.data.data(), &dw, 4);
            return;
        }
    } else if (s.starts_with("#sz:")) {
        SetText(v, s.substr(4));
        return;
    } else if (s.starts_with("#hex:")) {
        if (ParseHex(std::string_view(s).substr(5), v.data)) {
            v.type = REG_BINARY;
            return;
        }
    } else if (s.starts_with("#hex(")) {
        size_t close = s.find("):");
        if (close != std::string::npos) {
            char* end = nullptr;
            unsigned long t = std::strtoul(s.c_str() + 5, &end, 10);
            // The number must end exactly at the closing bracket. In "#hex(7):6100" the digit is
            // at index 5, and both end and close are at 6.
            if (end == s.c_str() + close && ParseHex(std::string_view(s).substr(close + 2), v.data)) {
                v.type = (DWORD)t;
                return;
            }
        }
    }
    SetText(v, s);
}

std::string ConfigHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and the folder under HOME is
    // used.
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

void MakeFolder(const std::string& path)
{
    // Parents as far as missing; only the last one is ours and kept private.
    for (size_t pos = 1; pos != std::string::npos;) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        // A folder that exists already is no error. Any other failure ends the walk silently, and
        // Flush notices when it cannot open the file.
        if (::mkdir(part.c_str(), pos == std::string::npos ? 0700 : 0755) != 0 && errno != EEXIST) return;
    }
}

// The tree together with the file behind it. Whoever changes root must also set dirty, which
// Changed does, or Flush will write nothing.
class Store
{
public:
    Node root; // HKEY_CURRENT_USER
    bool dirty = false;

    Store()
    {
        // The application name is read here, once per store, so AfxSetAppName has to run before
        // the first registry call that needs the store. The name decides both the file and which
        // keys count as the application's own.
        appRoot_ = {"Software", kPublisher, AfxGetAppName()};
        folder_ = ConfigHome() + "/" + kPublisher;
        path_ = folder_ + "/" + AfxGetAppName() + ".ini";
        settings_ = std::make_unique<QSettings>(QString::fromUtf8(path_), QSettings::IniFormat);
        // sync then fails where it cannot replace the file in one step, instead of writing into
        // the existing file.
        settings_->setAtomicSyncRequired(true);
        Load();
    }

    const std::string& Path() const { return path_; }

    bool Flush()
    {
        // On each failure below dirty stays set, so the next flush tries again.
        if (!dirty) return true;
        MakeFolder(folder_);
        // Created private before the first write; the atomic rewrite keeps the mode of the file it replaces.
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // O_NOFOLLOW makes the open fail when the file name is a symbolic link, and nothing is
        // written then.
        if (fd < 0) return false;
        ::fchmod(fd, 0600);
        ::close(fd);
        // The file is rebuilt from the tree alone, which is how deleted keys and values disappear
        // from it.
        settings_->clear();
        std::vector<std::string> path;
        Save(root, path);
        settings_->sync();
        if (settings_->status() != QSettings::NoError) return false;
        dirty = false;
        return true;
    }

private:
    std::vector<std::string> appRoot_;
    std::string folder_;
    std::string path_;
    std::unique_ptr<QSettings> settings_;

    // The application's own key counts as under itself; Group then gives an empty string, and its
    // values stand at the top level of the file.
    bool UnderApp(const std::vector<std::string>& path) const
    {
        if (path.size() < appRoot_.size()) return false;
        for (size_t i = 0; i < appRoot_.size(); ++i)
            if (!NameEquals(path[i], appRoot_[i])) return false;
        return true;
    }

    // The application's prefix is left out: its key "Recent" is stored as "Recent", while
    // Software\Other becomes "%HKEY_CURRENT_USER/Software/Other".
    QString Group(const std::vector<std::string>& path) const
    {
        QStringList parts;
        size_t first = 0;
        if (UnderApp(path))
            first = appRoot_.size();
        else
            parts << QString::fromLatin1(kFullPathGroup);
        for (size_t i = first; i < path.size(); ++i) parts << EscapeName(path[i]);
        return parts.join(QLatin1Char('/'));
    }

    // path is one stack shared by the whole recursion. Each level pops what it pushed, so it must
    // match node whenever Group is called.
    void Save(const Node& node, std::vector<std::string>& path)
    {
        QString group = Group(path);
        // Only a key with neither values nor children needs the marker, since any other is
        // recreated on loading by what lies below it. The root exists anyway.
        if (node.values.empty() && node.children.empty() && !path.empty())
            settings_->setValue(group.isEmpty() ? QString::fromLatin1(kKeyMarker)
                                                : group + QLatin1Char('/') + QLatin1String(kKeyMarker),
                                QString());
        for (const Value& v : node.values)
            settings_->setValue(group.isEmpty() ? EscapeName(v.name) : group + QLatin1Char('/') + EscapeName(v.name),
                                EncodeValue(v));
        for (const auto& c : node.children) {
            path.push_back(c->name);
            Save(*c, path);
            path.pop_back();
        }
    }

    void Load()
    {
        // The last part of each entry is the value name and the parts before it are keys, which
        // AddChild creates as needed.
        for (const QString& key : settings_->allKeys()) {
            QStringList parts = key.split(QLatin1Char('/'));
            if (parts.isEmpty()) continue;
            std::vector<std::string> path;
            if (parts.front() == QLatin1String(kFullPathGroup))
                parts.pop_front();
            else
                path = appRoot_;
            if (parts.isEmpty()) continue;
            QString valueName = parts.takeLast();
            Node* node = &root;
            for (const auto& p : path) node = node->AddChild(p);
            for (const QString& p : parts) node = node->AddChild(UnescapeName(p));
            // The marker has done its work once the keys above exist; it must not become a value.
            if (valueName == QLatin1String(kKeyMarker)) continue;
            std::string name = UnescapeName(valueName);
            // Entries that differ only in case fall together into one value, and the one read last
            // wins.
            Value* v = node->FindValue(name);
            if (!v) {
                node->values.push_back(Value{name, REG_NONE, {}});
                v = &node->values.back();
            }
            DecodeValue(settings_->value(key), *v);
        }
    }
};

} // namespace

struct HKEY__
{
    Hive hive;
    std::vector<std::string> path; // below the hive
};

namespace {

std::mutex g_mutex;
Store* g_store = nullptr; // lives until RegCloseStore; never destroyed at exit, written by the exit hook
// Handles that are open. NewHandle allocates them and RegCloseKey deletes them; the predefined
// ones are not in here.
std::set<HKEY> g_handles;

void FlushAtExit()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_store) g_store->Flush();
}

Store& TheStore()
{
    // Loads the file on first use, and again on the first use after RegCloseStore.
    if (!g_store) {
        g_store = new Store;
        // The store can be closed and opened many times, but the exit hook must be registered only
        // once.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            std::atexit(FlushAtExit);
        }
    }
    return *g_store;
}

bool IsPredefined(HKEY h) { return h == HKEY_CURRENT_USER || h == HKEY_LOCAL_MACHINE || h == HKEY_CLASSES_ROOT; }

// The hive and the path below it of a handle; false for an unknown handle.
bool Resolve(HKEY h, Hive& hive, std::vector<std::string>& path)
{
    // Predefined handles are compared by value and not dereferenced. Any other is read only after
    // it is found in g_handles, so an unknown pointer is not followed. For a predefined handle
    // path is left untouched, so callers pass an empty one.
    if (h == HKEY_CURRENT_USER)
        hive = Hive::CurrentUser;
    else if (h == HKEY_LOCAL_MACHINE)
        hive = Hive::LocalMachine;
    else if (h == HKEY_CLASSES_ROOT)
        hive = Hive::ClassesRoot;
    else if (g_handles.count(h)) {
        hive = h->hive;
        path = h->path;
    } else
        return false;
    return true;
}

Node* FindNode(Hive hive, const std::vector<std::string>& path)
{
    if (hive != Hive::CurrentUser) return nullptr;
    Node* node = &TheStore().root;
    for (const auto& p : path)
        if (!(node = node->Child(p))) return nullptr;
    return node;
}

// The node of an open handle; the error when the handle is unknown or its key was deleted.
Node* NodeOf(HKEY h, LONG& error, Hive* pHive = nullptr)
{
    Hive hive;
    std::vector<std::string> path;
    if (!Resolve(h, hive, path)) {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    // Functions that write must ask for the hive and refuse any but CurrentUser, because the node
    // returned for the others is one shared object that has to stay empty.
    if (pHive) *pHive = hive;
    if (hive != Hive::CurrentUser) {
        // The read-only hives are empty keys.
        static Node empty;
        error = path.empty() ? ERROR_SUCCESS : ERROR_KEY_DELETED;
        return path.empty() ? &empty : nullptr;
    }
    Node* node = FindNode(hive, path);
    error = node ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    return node;
}

HKEY NewHandle(Hive hive, std::vector<std::string> path)
{
    HKEY h = new HKEY__{hive, std::move(path)};
    g_handles.insert(h);
    return h;
}

void Changed(HKEY through)
{
    Store& s = TheStore();
    s.dirty = true;
    // RegCloseKey does nothing for a predefined handle, so no close would write this change later.
    // Through an opened handle several changes are gathered into one write.
    if (IsPredefined(through)) s.Flush();
}

// The count comes in as buffer size with the terminating zero. It goes out as length without it on
// success, or as the size needed with it on failure: "Size" needs 5 and then reports 4.
LONG CopyName(const std::string& name, LPTSTR buffer, LPDWORD pcch)
{
    if (!buffer || !pcch) return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *pcch) {
        *pcch = (DWORD)name.size() + 1;
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *pcch = (DWORD)name.size();
    return ERROR_SUCCESS;
}

// With null data the caller just learns type and size. A buffer that is too small receives no
// bytes, but the type and the size needed are still set.
LONG CopyData(const Value& v, LPDWORD pType, LPBYTE data, LPDWORD pcb)
{
    if (data && !pcb) return ERROR_INVALID_PARAMETER;
    if (pType) *pType = v.type;
    if (!pcb) return ERROR_SUCCESS;
    DWORD size = (DWORD)v.data.size();
    if (data) {
        if (*pcb < size) {
            *pcb = size;
            return ERROR_MORE_DATA;
        }
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (size) std::memcpy(data, v.data.data(), size);
    }
    *pcb = size;
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult)
{
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    Hive hive;
    std::vector<std::string> path;
    if (!Resolve(hKey, hive, path)) return ERROR_INVALID_HANDLE;
    for (auto& p : SplitPath(lpSubKey)) path.push_back(std::move(p));
    if (hive != Hive::CurrentUser) {
        if (!path.empty()) return ERROR_FILE_NOT_FOUND;
    } else {
        // Keep the spelling of the stored keys.
        Node* node = &TheStore().root;
        for (auto& p : path) {
            if (!(node = node->Child(p))) return ERROR_FILE_NOT_FOUND;
            // p refers into path, so the handle gets the stored spelling whatever case the caller
            // used.
            p = node->name;
        }
    }
    *phkResult = NewHandle(hive, std::move(path));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY phkResult,
                    LPDWORD lpdwDisposition)
{
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Hive hive;
    Node* node = NodeOf(hKey, error, &hive);
    if (!node) return error;
    std::vector<std::string> sub = SplitPath(lpSubKey);
    // An empty subkey is allowed on a read-only hive and simply gives another handle to its root.
    if (hive != Hive::CurrentUser && !sub.empty()) return ERROR_ACCESS_DENIED;
    std::vector<std::string> path;
    // NodeOf has already accepted the handle, so this cannot fail; it is called for the path.
    Resolve(hKey, hive, path);
    bool created = false;
    for (const auto& p : sub) {
        Node* child = node->Child(p);
        if (!child) {
            child = node->AddChild(p);
            // One new level is enough: creating "A\B\C" where "A\B" exists reports
            // REG_CREATED_NEW_KEY.
            created = true;
        }
        node = child;
        path.push_back(node->name);
    }
    if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    if (created) Changed(hKey);
    *phkResult = NewHandle(hive, std::move(path));
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY hKey, LPCTSTR lpSubKey, PHKEY phkResult)
{
    return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LONG RegCreateKey(HKEY hKey, LPCTSTR lpSubKey, PHKEY phkResult)
{
    return RegCreateKeyEx(hKey, lpSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, phkResult, nullptr);
}

LONG RegCloseKey(HKEY hKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (IsPredefined(hKey)) return ERROR_SUCCESS;
    auto it = g_handles.find(hKey);
    if (it == g_handles.end()) return ERROR_INVALID_HANDLE;
    g_handles.erase(it);
    delete hKey;
    // Closing any opened handle writes all pending changes, not just those made through it. A
    // failed write is not reported here; RegFlushKey does report it.
    if (g_store) g_store->Flush();
    return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY hKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    if (!NodeOf(hKey, error)) return error;
    return TheStore().Flush() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Node* node = NodeOf(hKey, error);
    if (!node) return error;
    // A null name and an empty one both mean the key's default value.
    Value* v = node->FindValue(lpValueName ? lpValueName : "");
    if (!v) return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, lpType, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    // Null data with a count of zero is accepted and stores an empty value.
    if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Hive hive;
    Node* node = NodeOf(hKey, error, &hive);
    if (!node) return error;
    if (hive != Hive::CurrentUser) return ERROR_ACCESS_DENIED;
    std::string name = lpValueName ? lpValueName : "";
    Value* v = node->FindValue(name);
    if (!v) {
        node->values.push_back(Value{name, REG_NONE, {}});
        v = &node->values.back();
    }
    // An existing value keeps its place in the order and the spelling of its name; only type and
    // data are replaced.
    v->type = dwType;
    v->data.assign(lpData, lpData + cbData);
    Changed(hKey);
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Hive hive;
    Node* node = NodeOf(hKey, error, &hive);
    if (!node) return error;
    if (hive != Hive::CurrentUser) return ERROR_ACCESS_DENIED;
    std::string name = lpValueName ? lpValueName : "";
    auto it = std::find_if(node->values.begin(), node->values.end(),
                           [&](const Value& v) { return NameEquals(v.name, name); });
    if (it == node->values.end()) return ERROR_FILE_NOT_FOUND;
    // Later values move down by one, so a loop that deletes while counting its RegEnumValue index
    // upwards skips entries.
    node->values.erase(it);
    Changed(hKey);
    return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Hive hive;
    Node* node = NodeOf(hKey, error, &hive);
    if (!node) return error;
    std::vector<std::string> sub = SplitPath(lpSubKey);
    // A key cannot be deleted through its own handle: the path must name at least one level below
    // it.
    if (sub.empty()) return ERROR_INVALID_PARAMETER;
    if (hive != Hive::CurrentUser) return ERROR_FILE_NOT_FOUND;
    for (size_t i = 0; i + 1 < sub.size(); ++i)
        if (!(node = node->Child(sub[i]))) return ERROR_FILE_NOT_FOUND;
    auto it = std::find_if(node->children.begin(), node->children.end(),
                           [&](const auto& c) { return NameEquals(c->name, sub.back()); });
    if (it == node->children.end()) return ERROR_FILE_NOT_FOUND;
    // A key with subkeys is refused, so a tree has to be deleted from its leaves upwards. Values
    // do not hinder deletion and go with the key.
    if (!(*it)->children.empty()) return ERROR_ACCESS_DENIED;
    node->children.erase(it);
    Changed(hKey);
    return ERROR_SUCCESS;
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD, LPTSTR lpClass,
                  LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Node* node = NodeOf(hKey, error);
    if (!node) return error;
    // The index counts in sorted order, so keys added or removed between calls shift the entries
    // that follow.
    if (dwIndex >= node->children.size()) return ERROR_NO_MORE_ITEMS;
    if (lpClass && lpcchClass && *lpcchClass) *lpClass = 0;
    if (lpcchClass) *lpcchClass = 0;
    // Neither classes nor write times are stored, so callers get an empty class and a zero time.
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
    return CopyName(node->children[dwIndex]->name, lpName, lpcchName);
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Node* node = NodeOf(hKey, error);
    if (!node) return error;
    if (dwIndex >= node->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = node->values[dwIndex];
    LONG r = CopyName(v.name, lpValueName, lpcchValueName);
    // When the name does not fit, type and data are left untouched, and the caller can repeat the
    // call with the same index.
    if (r != ERROR_SUCCESS) return r;
    return CopyData(v, lpType, lpData, lpcbData);
}

LONG RegQueryInfoKey(HKEY hKey, LPTSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                     LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    Node* node = NodeOf(hKey, error);
    if (!node) return error;
    // Name lengths leave out the terminating zero, so a caller sizing a buffer for RegEnumKeyEx
    // adds one: a longest name of 8 needs 9. Data lengths are full byte counts.
    DWORD maxKey = 0, maxName = 0, maxData = 0;
    for (const auto& c : node->children) maxKey = std::max(maxKey, (DWORD)c->name.size());
    for (const auto& v : node->values) {
        maxName = std::max(maxName, (DWORD)v.name.size());
        maxData = std::max(maxData, (DWORD)v.data.size());
    }
    if (lpClass && lpcchClass && *lpcchClass) *lpClass = 0;
    if (lpcchClass) *lpcchClass = 0;
    if (lpcSubKeys) *lpcSubKeys = (DWORD)node->children.size();
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxKey;
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcValues) *lpcValues = (DWORD)node->values.size();
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
    if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

std::string RegGetStorePath()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // This loads the store when none is open, but the file itself need not exist yet.
    return TheStore().Path();
}

// Open handles stay valid across this call, since they hold paths; their next use loads the file
// again and looks the key up there.
void RegCloseStore()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_store) return;
    g_store->Flush();
    delete g_store;
    g_store = nullptr;
}
