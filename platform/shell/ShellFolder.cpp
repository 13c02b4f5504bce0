#include "platform/shell/ShellFolder.h"

#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

const IID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool SameIid(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

// UTF-16 up to its terminating zero as UTF-8; false for a lone surrogate.
bool Utf16ToUtf8(const WCHAR* s, std::string& out, ULONG& units)
{
    units = 0;
    for (; s[units]; ++units) {
        char32_t cp = s[units];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t lo = s[units + 1];
            if (lo < 0xDC00 || lo > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            ++units;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        Utf8Append(out, cp);
    }
    return true;
}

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
        ULONG n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<ULONG> m_refs{1};
    const IID& m_iid;
};

// Blocks from malloc, as CoTaskMemFree and ILFree take them.
class ShellMalloc final : public RefCounted<IMalloc>
{
public:
    ShellMalloc() : RefCounted(IID_IMalloc) {}
    void* Alloc(SIZE_T cb) override { return std::malloc(cb ? cb : 1); }
    void* Realloc(void* pv, SIZE_T cb) override { return std::realloc(pv, cb); }
    void Free(void* pv) override { std::free(pv); }
    SIZE_T GetSize(void*) override { return SIZE_T(-1); }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

class DesktopFolder final : public RefCounted<IShellFolder>
{
public:
    DesktopFolder() : RefCounted(IID_IShellFolder) {}
    HRESULT ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten, LPITEMIDLIST* ppidl,
                             ULONG*) override
    {
        if (!ppidl) return E_POINTER;
        *ppidl = nullptr;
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
};

} // namespace

HRESULT SHGetDesktopFolder(IShellFolder** ppshf)
{
    if (!ppshf) return E_POINTER;
    *ppshf = new DesktopFolder;
    return S_OK;
}

HRESULT SHGetMalloc(IMalloc** ppMalloc)
{
    if (!ppMalloc) return E_POINTER;
    *ppMalloc = new ShellMalloc;
    return S_OK;
}
