#include "pictures/WiaDataCallback.h"

#include "plugins/common/DibHeader.h"
#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int kFileHeader = 14;

} // namespace

CWiaDataCallback::CWiaDataCallback(WiaProgressCallback pfnProgress, void* pParam, LONG* plCount, IStream*** ppStreams)
    : m_pfnProgress(pfnProgress), m_pParam(pParam), m_plCount(plCount), m_pppStreams(ppStreams)
{}

CWiaDataCallback::~CWiaDataCallback() { DropStream(); }

HRESULT CWiaDataCallback::QueryInterface(const IID& riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IWiaDataCallback)) return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IWiaDataCallback*>(this);
    return S_OK;
}

ULONG CWiaDataCallback::AddRef() { return ULONG(++m_nRefs); }

ULONG CWiaDataCallback::Release()
{
    const LONG refs = --m_nRefs;
    if (refs == 0) delete this;
    return ULONG(refs);
}

void CWiaDataCallback::DropStream()
{
    if (m_pStream) m_pStream->Release();
    m_pStream = nullptr;
    m_nDataSize = 0;
    m_nWritten = 0;
}

HRESULT CWiaDataCallback::GrowStream(uint64_t nSize)
{
    if (nSize > kMaxPictureBytes) return E_OUTOFMEMORY;
    if (!m_pStream) {
        const HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &m_pStream);
        if (FAILED(hr)) return hr;
    }
    ULARGE_INTEGER size;
    size.QuadPart = nSize;
    const HRESULT hr = m_pStream->SetSize(size);
    if (FAILED(hr)) return hr;
    m_nDataSize = nSize;
    return S_OK;
}

HRESULT CWiaDataCallback::WriteChunk(uint64_t nOffset, const BYTE* pData, LONG nLength)
{
    if (nLength <= 0) return S_OK;
    if (!pData) return E_POINTER;
    if (!m_pStream || nOffset + uint64_t(nLength) > m_nDataSize) return E_INVALIDARG;
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(nOffset);
    HRESULT hr = m_pStream->Seek(at, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr)) return hr;
    hr = m_pStream->Write(pData, ULONG(nLength), nullptr);
    if (FAILED(hr)) return hr;
    m_nWritten = std::max<uint64_t>(m_nWritten, nOffset + uint64_t(nLength));
    return S_OK;
}

HRESULT CWiaDataCallback::CommitStream()
{
    if (!m_plCount || !m_pppStreams) return E_POINTER;
    auto* grown = static_cast<IStream**>(CoTaskMemRealloc(*m_pppStreams, sizeof(IStream*) * size_t(*m_plCount + 1)));
    if (!grown) return E_OUTOFMEMORY;
    *m_pppStreams = grown;
    LARGE_INTEGER start;
    start.QuadPart = 0;
    m_pStream->Seek(start, STREAM_SEEK_SET, nullptr);
    grown[*m_plCount] = m_pStream;
    m_pStream->AddRef();
    ++*m_plCount;
    DropStream();
    return S_OK;
}

HRESULT CWiaDataCallback::BandedDataCallback(LONG lMessage, LONG lStatus, LONG lPercentComplete, LONG lOffset,
                                             LONG lLength, LONG, LONG, BYTE* pbBuffer)
{
    switch (lMessage) {
    case IT_MSG_DATA_HEADER: {
        if (!pbBuffer || lLength < LONG(sizeof(WIA_DATA_CALLBACK_HEADER))) return E_INVALIDARG;
        WIA_DATA_CALLBACK_HEADER header;
        std::memcpy(&header, pbBuffer, sizeof header);
        const bool memoryBmp = IsEqualGUID(header.guidFormatID, WiaImgFmt_MEMORYBMP);
        m_bBmp = memoryBmp || IsEqualGUID(header.guidFormatID, WiaImgFmt_BMP);
        m_nHeaderSize = memoryBmp ? kFileHeader : 0;
        if (header.lBufferSize < 0) return E_INVALIDARG;
        if (header.lBufferSize != 0) return GrowStream(uint64_t(m_nHeaderSize) + uint64_t(header.lBufferSize));
        return S_OK;
    }
    case IT_MSG_DATA: {
        if (m_pfnProgress) {
            const HRESULT hr = m_pfnProgress(lStatus, lPercentComplete, m_pParam);
            if (FAILED(hr) || hr == S_FALSE) return hr;
        }
        if (lOffset < 0 || lLength < 0) return E_INVALIDARG;
        if (lLength > 0 && !pbBuffer) return E_POINTER;
        if (!m_pStream && lOffset == 0 && m_bBmp && lLength >= 4) {
            // The DIB's own header tells the whole size, when the band holds all of it.
            const DWORD headerBytes = DibHeaderSize(pbBuffer);
            const DWORD total = headerBytes && DWORD(lLength) >= headerBytes ? DibTotalSize(pbBuffer) : 0;
            if (total != 0) {
                const HRESULT hr = GrowStream(uint64_t(m_nHeaderSize) + total);
                if (FAILED(hr)) return hr;
            }
        }
        const uint64_t end = uint64_t(m_nHeaderSize) + uint64_t(lOffset) + uint64_t(lLength);
        if (!m_pStream || end > m_nDataSize) {
            const HRESULT hr = GrowStream(std::max<uint64_t>(end, m_nDataSize));
            if (FAILED(hr)) return hr;
        }
        return WriteChunk(uint64_t(m_nHeaderSize) + uint64_t(lOffset), pbBuffer, lLength);
    }
    case IT_MSG_STATUS:
        if (m_pfnProgress) return m_pfnProgress(lStatus, lPercentComplete, m_pParam);
        return S_OK;
    case IT_MSG_TERMINATION:
    case IT_MSG_NEW_PAGE: {
        if (!m_pStream) return S_OK;
        if (m_bBmp) {
            // A picture that cannot hold its own header is refused, and nothing is stored.
            uint64_t size = m_nDataSize;
            const auto headerOf = [&](BYTE* base) -> DWORD {
                return size >= uint64_t(kFileHeader) + 4 ? DibHeaderSize(base + kFileHeader) : 0;
            };
            HGLOBAL block = nullptr;
            GetHGlobalFromStream(m_pStream, &block);
            BYTE* base = static_cast<BYTE*>(GlobalLock(block));
            if (!base) {
                DropStream();
                return HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY);
            }
            const DWORD headerBytes = headerOf(base);
            bool sound = headerBytes != 0 && size >= uint64_t(kFileHeader) + headerBytes;
            bool cut = false;
            if (sound) {
                BYTE* dib = base + kFileHeader;
                LONG height = 0;
                if (headerBytes == sizeof(BITMAPCOREHEADER))
                    height = reinterpret_cast<BITMAPCOREHEADER*>(dib)->bcHeight;
                else
                    std::memcpy(&height, dib + 8, sizeof height);
                if (height == 0) {
                    // Rows are counted from what arrived, not from what the device announced.
                    const uint64_t written = std::max<uint64_t>(m_nWritten, uint64_t(kFileHeader) + headerBytes);
                    cut = written < size;
                    size = std::min(written, size);
                }
                sound = DibCompleteHeader(dib, DWORD(size - kFileHeader), height == 0) != FALSE;
            }
            if (sound && m_nHeaderSize == kFileHeader) {
                BITMAPFILEHEADER file{};
                sound = DibFillFileHeader(base + kFileHeader, &file) != FALSE;
                if (sound) std::memcpy(base, &file, kFileHeader);
            }
            GlobalUnlock(block);
            if (!sound) {
                DropStream();
                return WIA_ERROR_INVALID_IMAGE;
            }
            if (cut) {
                ULARGE_INTEGER to;
                to.QuadPart = size;
                m_pStream->SetSize(to);
                m_nDataSize = size;
            }
        }
        return CommitStream();
    }
    default: return S_OK;
    }
}

std::vector<BYTE> WiaStreamBytes(IStream* pStream)
{
    std::vector<BYTE> bytes;
    STATSTG st{};
    if (!pStream || FAILED(pStream->Stat(&st, STATFLAG_NONAME)) ||
        st.cbSize.QuadPart > CWiaDataCallback::kMaxPictureBytes + 14)
        return bytes;
    LARGE_INTEGER start;
    start.QuadPart = 0;
    if (FAILED(pStream->Seek(start, STREAM_SEEK_SET, nullptr))) return bytes;
    bytes.resize(size_t(st.cbSize.QuadPart));
    ULONG read = 0;
    if (FAILED(pStream->Read(bytes.data(), ULONG(bytes.size()), &read))) read = 0;
    bytes.resize(read);
    return bytes;
}

void WiaFreeStreams(LONG nCount, IStream** pStreams)
{
    for (LONG i = 0; pStreams && i < nCount; ++i)
        if (pStreams[i]) pStreams[i]->Release();
    CoTaskMemFree(pStreams);
}
