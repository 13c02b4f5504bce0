/*
 * Keeps the registered resource tables by module and answers the Win32 resource calls from them. A
 * lookup turns type and name into one text key such as "#5|#100", picks the module's table and
 * returns a pointer to the registered entry. That pointer serves as the HRSRC and its data pointer
 * as the HGLOBAL, so loading and locking copy nothing. One mutex guards the tables and the
 * resource handle.
 */
#include "platform/user/Resource.h"

#include "platform/base/Module.h"

#include "platform/mfc/String.h"
#include "platform/mfc/WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The maps hold pointers into the arrays given to AfxRegisterResources, not copies, so those
// arrays must stay in memory while they are registered.
struct Registry
{
    std::mutex mutex;
    // per module: "type|name" -> entry
    std::map<HMODULE, std::unordered_map<std::string, const ResourceEntry*>> modules;
    HINSTANCE resourceHandle = nullptr;
};

// Built on first use, so tables can be registered from static initialisers of other files in
// whatever order these run.
Registry& registry()
{
    static Registry r;
    return r;
}

// Numbers as "#123", texts in upper case; "#123" given as a text is the number 123.
std::string keyOf(LPCTSTR nameOrId)
{
    if (IS_INTRESOURCE(nameOrId)) return "#" + std::to_string((unsigned)(UINT_PTR)nameOrId);
    if (nameOrId[0] == '#') {
        char* end = nullptr;
        unsigned long v = std::strtoul(nameOrId + 1, &end, 10);
        // The number must fill the whole text and fit in 16 bits: "#007" becomes "#7", while
        // "#12a" and "#70000" stay texts.
        if (end && *end == 0 && end != nameOrId + 1 && v <= 0xFFFF) return "#" + std::to_string(v);
    }
    return Utf8ToUpper(nameOrId);
}

// Must give the same form as the keys that find builds with keyOf, or a registered entry is not
// found.
std::string entryKey(const ResourceEntry& e)
{
    std::string type = e.typeName ? Utf8ToUpper(e.typeName) : "#" + std::to_string(e.typeId);
    std::string name = e.name ? keyOf(e.name) : "#" + std::to_string(e.id);
    return type + "|" + name;
}

// The program's tables lie under the null key whichever of its handles is given. Registering and
// looking up both pass through here, so they meet at the same table.
HMODULE programKey(HMODULE h)
{
    if (!h || h == GetModuleHandle(nullptr) || h == AfxGetInstanceHandle()) return nullptr;
    return h;
}

// The resources of a module (the program's for the resource handle that has none of its own);
// null when none are registered. The registry's lock is held.
const std::unordered_map<std::string, const ResourceEntry*>* tableOf(Registry& r, HMODULE module)
{
    HMODULE key = programKey(module);
    if (key && key == r.resourceHandle && !r.modules.count(key)) key = nullptr;
    auto m = r.modules.find(key);
    return m == r.modules.end() ? nullptr : &m->second;
}

// Takes the lock itself; the mutex is not recursive, so a caller must not hold it.
const ResourceEntry* lookup(HMODULE module, const std::string& type, const std::string& name)
{
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto* table = tableOf(r, module);
    if (!table) return nullptr;
    auto it = table->find(type + "|" + name);
    return it == table->end() ? nullptr : it->second;
}

const ResourceEntry* find(HMODULE module, LPCTSTR name, LPCTSTR type)
{
    if (!name || !type) return nullptr;
    std::string t = keyOf(type), n = keyOf(name);
    // The type asked for comes first, so an entry registered as RT_ICON itself wins over one of
    // the group type.
    if (const ResourceEntry* e = lookup(module, t, n)) return e;
    // icons and cursors are kept as whole files under their group type
    if (t == "#3") return lookup(module, "#14", n);
    if (t == "#1") return lookup(module, "#12", n);
    return nullptr;
}

} // namespace

void AfxRegisterResources(const ResourceEntry* entries, size_t count, HMODULE module)
{
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Makes the table even when no entry follows; a resource handle with an empty table no longer
    // falls back to the program's.
    auto& table = r.modules[programKey(module)];
    for (size_t i = 0; i < count; ++i)
        if (entries[i].data) table[entryKey(entries[i])] = &entries[i];
}

void AfxUnregisterResources(HMODULE module)
{
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A null module drops the program's own tables.
    r.modules.erase(programKey(module));
}

HINSTANCE AfxGetResourceHandle()
{
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.resourceHandle) return r.resourceHandle;
    }
    if (HINSTANCE h = AfxGetInstanceHandle()) return h;
    return GetModuleHandle(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.resourceHandle = hInstResource;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE h = AfxGetResourceHandle();
    if (find(h, lpszName, lpszType)) return h;
    // Also the answer when neither module has the resource, so the handle does not prove that it
    // exists.
    return AfxGetInstanceHandle() ? AfxGetInstanceHandle() : GetModuleHandle(nullptr);
}

HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType)
{
    return (HRSRC) const_cast<ResourceEntry*>(find(hModule, lpName, lpType));
}

// Type comes before name here, the reverse of FindResource; the language is ignored.
HRSRC FindResourceEx(HMODULE hModule, LPCTSTR lpType, LPCTSTR lpName, WORD)
{
    return FindResource(hModule, lpName, lpType);
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo)
{
    return hResInfo ? (HGLOBAL) const_cast<void*>(((const ResourceEntry*)hResInfo)->data) : nullptr;
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE, HRSRC hResInfo) { return hResInfo ? ((const ResourceEntry*)hResInfo)->size : 0; }

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNames(HMODULE hModule, LPCTSTR lpType, ENUMRESNAMEPROC lpEnumFunc, LONG_PTR lParam)
{
    if (!lpType || !lpEnumFunc) return FALSE;
    // The bar ends the type, so "#1|" does not also match keys that begin with "#14|".
    const std::string prefix = keyOf(lpType) + "|";
    // Taken out of the lock first: the function may look resources up.
    std::vector<std::pair<std::string, const ResourceEntry*>> found;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        const auto* table = tableOf(r, hModule);
        if (!table) return FALSE;
        for (const auto& [k, e] : *table)
            if (k.compare(0, prefix.size(), prefix) == 0) found.emplace_back(k, e);
    }
    if (found.empty()) return FALSE;
    // The table has no order of its own. Keys sort as texts, so "#5|#10" comes before "#5|#9".
    std::sort(found.begin(), found.end());
    for (const auto& [k, e] : found) {
        // The function gets a writable pointer, hence the copy; it is valid only during that call.
        std::string name = e->name ? std::string(e->name) : std::string();
        LPTSTR n = e->name ? name.data() : MAKEINTRESOURCE(e->id);
        if (!lpEnumFunc(hModule, lpType, n, lParam)) break;
    }
    return TRUE;
}

int LoadString(HINSTANCE, UINT uID, LPSTR lpBuffer, int nBufferMax)
{
    if (!lpBuffer || nBufferMax <= 0) return 0;
    return AfxLoadString(uID, lpBuffer, (UINT)nBufferMax);
}

const DialogTemplate* FindDialogTemplate(LPCTSTR lpszNameOrId, HMODULE hModule)
{
    const ResourceEntry* e = find(hModule, lpszNameOrId, RT_DIALOG);
    return e ? (const DialogTemplate*)e->data : nullptr;
}

const MenuTemplate* FindMenuTemplate(LPCTSTR lpszNameOrId, HMODULE hModule)
{
    const ResourceEntry* e = find(hModule, lpszNameOrId, RT_MENU);
    return e ? (const MenuTemplate*)e->data : nullptr;
}

const ACCEL* FindAcceleratorTable(LPCTSTR lpszNameOrId, int* pCount, HMODULE hModule)
{
    const ResourceEntry* e = find(hModule, lpszNameOrId, RT_ACCELERATOR);
    // The count comes from the byte size: at 6 bytes an ACCEL, 18 bytes are 3 entries.
    if (pCount) *pCount = e ? (int)(e->size / sizeof(ACCEL)) : 0;
    return e ? (const ACCEL*)e->data : nullptr;
}
