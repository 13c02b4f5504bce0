#include "platform/base/ComStorage.h"

#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IStream = {0x0000000c, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb) { return std::realloc(pv, cb ? cb : 1); }
void CoTaskMemFree(LPVOID pv) { std::free(pv); }

namespace {

bool SameIid(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

// A stream whose bytes are a global memory block, grown by half again when a write runs past it;
// the stream's size is kept apart from the block's.
class HGlobalStream final : public IStream
{
public:
    HGlobalStream(HGLOBAL block, bool deleteOnRelease, ULONGLONG size)
        : m_block(block), m_deleteOnRelease(deleteOnRelease), m_size(size)
    {}

    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (!SameIid(riid, IID_IUnknown) && !SameIid(riid, IID_IStream)) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IStream*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pcbRead) *pcbRead = 0;
        if (!pv && cb) return E_POINTER;
        const ULONGLONG left = m_pos < m_size ? m_size - m_pos : 0;
        const ULONG n = ULONG(std::min<ULONGLONG>(cb, left));
        if (n) {
            const BYTE* p = static_cast<const BYTE*>(GlobalLock(m_block));
            std::memcpy(pv, p + m_pos, n);
            GlobalUnlock(m_block);
        }
        m_pos += n;
        if (pcbRead) *pcbRead = n;
        return S_OK;
    }

    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (pcbWritten) *pcbWritten = 0;
        if (!pv && cb) return E_POINTER;
        if (!cb) return S_OK;
        const ULONGLONG end = m_pos + cb;
        if (end > m_size) {
            const HRESULT hr = Resize(end, true);
            if (FAILED(hr)) return hr;
        }
        BYTE* p = static_cast<BYTE*>(GlobalLock(m_block));
        std::memcpy(p + m_pos, pv, cb);
        GlobalUnlock(m_block);
        m_pos = end;
        if (pcbWritten) *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPos) override
    {
        LONGLONG base;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = LONGLONG(m_pos); break;
        case STREAM_SEEK_END: base = LONGLONG(m_size); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        LONGLONG to;
        if (__builtin_add_overflow(base, move.QuadPart, &to) || to < 0) return STG_E_INVALIDFUNCTION;
        m_pos = ULONGLONG(to);
        if (newPos) newPos->QuadPart = m_pos;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER size) override { return Resize(size.QuadPart, false); }

    HRESULT Stat(STATSTG* st, DWORD) override
    {
        if (!st) return E_POINTER;
        st->cbSize.QuadPart = m_size;
        return S_OK;
    }

    HGLOBAL Block() const { return m_block; }

private:
    ~HGlobalStream()
    {
        if (m_deleteOnRelease && m_block) GlobalFree(m_block);
    }

    HRESULT Resize(ULONGLONG size, bool growing)
    {
        if (size > ULONGLONG(std::numeric_limits<SIZE_T>::max() / 2)) return STG_E_MEDIUMFULL;
        const SIZE_T have = GlobalSize(m_block);
        if (size > have) {
            SIZE_T want = SIZE_T(size);
            if (growing) want = std::max<SIZE_T>(want, have + have / 2);
            HGLOBAL grown = GlobalReAlloc(m_block, want, GMEM_MOVEABLE);
            if (!grown && want != SIZE_T(size)) grown = GlobalReAlloc(m_block, SIZE_T(size), GMEM_MOVEABLE);
            if (!grown) return E_OUTOFMEMORY;
            m_block = grown;
        }
        if (size > m_size) {
            // What the stream newly covers reads as zeros.
            BYTE* p = static_cast<BYTE*>(GlobalLock(m_block));
            std::memset(p + m_size, 0, SIZE_T(size - m_size));
            GlobalUnlock(m_block);
        }
        m_size = size;
        return S_OK;
    }

    std::atomic<ULONG> m_refs{1};
    HGLOBAL m_block;
    bool m_deleteOnRelease;
    ULONGLONG m_size;
    ULONGLONG m_pos = 0;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm)
{
    if (!ppstm) return E_INVALIDARG;
    *ppstm = nullptr;
    ULONGLONG size = 0;
    if (hGlobal) {
        size = GlobalSize(hGlobal);
    } else {
        hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!hGlobal) return E_OUTOFMEMORY;
    }
    *ppstm = new HGlobalStream(hGlobal, fDeleteOnRelease != FALSE, size);
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal)
{
    if (!phglobal) return E_INVALIDARG;
    *phglobal = nullptr;
    auto* s = dynamic_cast<HGlobalStream*>(pstm);
    if (!s) return E_INVALIDARG;
    *phglobal = s->Block();
    return S_OK;
}

HRESULT PropVariantClear(PROPVARIANT* pvar)
{
    if (!pvar) return S_OK;
    switch (pvar->vt) {
    case VT_CLSID: CoTaskMemFree(pvar->puuid); break;
    case VT_LPSTR: CoTaskMemFree(pvar->pszVal); break;
    case VT_LPWSTR:
    case VT_BSTR: CoTaskMemFree(pvar->pwszVal); break;
    default: break;
    }
    pvar->vt = VT_EMPTY;
    pvar->dblVal = 0;
    return S_OK;
}

HRESULT CLSIDFromString(LPCWSTR s, CLSID* pclsid)
{
    if (!pclsid) return E_INVALIDARG;
    *pclsid = GUID_NULL;
    if (!s) return CO_E_CLASSSTRING;
    // {8-4-4-4-12}
    static const char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    BYTE nibbles[32];
    int n = 0;
    for (int i = 0; kShape[i]; ++i) {
        const WCHAR c = s[i];
        if (kShape[i] != 'X') {
            if (c != WCHAR(kShape[i])) return CO_E_CLASSSTRING;
            continue;
        }
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return CO_E_CLASSSTRING;
        nibbles[n++] = BYTE(v);
    }
    if (s[sizeof kShape - 1] != 0) return CO_E_CLASSSTRING;
    auto take = [&](int from, int count) {
        ULONGLONG v = 0;
        for (int i = 0; i < count; ++i) v = (v << 4) | nibbles[from + i];
        return v;
    };
    pclsid->Data1 = DWORD(take(0, 8));
    pclsid->Data2 = WORD(take(8, 4));
    pclsid->Data3 = WORD(take(12, 4));
    for (int i = 0; i < 8; ++i) pclsid->Data4[i] = BYTE(take(16 + 2 * i, 2));
    return S_OK;
}
