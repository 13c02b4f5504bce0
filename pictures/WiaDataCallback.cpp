#include "pictures/WiaDataCallback.h"

#include "plugins/common/DibHeader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int kFileHeader = 14;

} // namespace

CWiaDataCallback::CWiaDataCallback(WiaProgressCallback pfnProgress, void* pParam,
                                   std::vector<std::vector<BYTE>>* pPictures)
    : m_pfnProgress(pfnProgress), m_pParam(pParam), m_pPictures(pPictures)
{}

ULONG CWiaDataCallback::AddRef() { return ULONG(++m_nRefs); }

ULONG CWiaDataCallback::Release()
{
    const LONG refs = --m_nRefs;
    if (refs == 0) delete this;
    return ULONG(refs);
}

HRESULT CWiaDataCallback::GrowStream(uint64_t nSize)
{
    if (nSize > kMaxPictureBytes) return E_OUTOFMEMORY;
    try {
        m_stream.resize(size_t(nSize));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    m_bHasStream = true;
    return S_OK;
}

HRESULT CWiaDataCallback::WriteChunk(uint64_t nOffset, const BYTE* pData, LONG nLength)
{
    if (nLength <= 0) return S_OK;
    if (!pData) return E_POINTER;
    if (nOffset + uint64_t(nLength) > m_stream.size()) return E_INVALIDARG;
    std::memcpy(m_stream.data() + nOffset, pData, size_t(nLength));
    m_nWritten = std::max<uint64_t>(m_nWritten, nOffset + uint64_t(nLength));
    return S_OK;
}

HRESULT CWiaDataCallback::CommitStream()
{
    if (!m_pPictures) return E_POINTER;
    try {
        m_pPictures->push_back(std::move(m_stream));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    m_stream = std::vector<BYTE>();
    m_bHasStream = false;
    m_nWritten = 0;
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
        if (!m_bHasStream && lOffset == 0 && m_bBmp && lLength >= 4) {
            // The DIB's own header tells the whole size, when the band holds all of it.
            const DWORD headerBytes = DibHeaderSize(pbBuffer);
            const DWORD total = headerBytes && DWORD(lLength) >= headerBytes ? DibTotalSize(pbBuffer) : 0;
            if (total != 0) {
                const HRESULT hr = GrowStream(uint64_t(m_nHeaderSize) + total);
                if (FAILED(hr)) return hr;
            }
        }
        const uint64_t end = uint64_t(m_nHeaderSize) + uint64_t(lOffset) + uint64_t(lLength);
        if (!m_bHasStream || end > m_stream.size()) {
            const HRESULT hr = GrowStream(std::max<uint64_t>(end, m_stream.size()));
            if (FAILED(hr)) return hr;
        }
        return WriteChunk(uint64_t(m_nHeaderSize) + uint64_t(lOffset), pbBuffer, lLength);
    }
    case IT_MSG_STATUS:
        if (m_pfnProgress) return m_pfnProgress(lStatus, lPercentComplete, m_pParam);
        return S_OK;
    case IT_MSG_TERMINATION:
    case IT_MSG_NEW_PAGE: {
        if (!m_bHasStream) return S_OK;
        if (m_bBmp) {
            // A picture that cannot hold its own header is refused, and nothing is stored.
            const size_t size = m_stream.size();
            // An empty stream has no data pointer to step into.
            BYTE* dib = size >= size_t(kFileHeader) ? m_stream.data() + kFileHeader : nullptr;
            const DWORD headerBytes = dib && size >= size_t(kFileHeader) + 4 ? DibHeaderSize(dib) : 0;
            bool sound = headerBytes != 0 && size >= size_t(kFileHeader) + headerBytes;
            if (sound) {
                LONG height = 0;
                if (headerBytes == sizeof(BITMAPCOREHEADER))
                    height = reinterpret_cast<BITMAPCOREHEADER*>(dib)->bcHeight;
                else
                    std::memcpy(&height, dib + 8, sizeof height);
                if (height == 0) {
                    // Rows are counted from what arrived, not from what the device announced.
                    const size_t written = std::max<size_t>(size_t(m_nWritten), size_t(kFileHeader) + headerBytes);
                    m_stream.resize(std::min(written, size));
                    dib = m_stream.data() + kFileHeader;
                }
                sound = DibCompleteHeader(dib, DWORD(m_stream.size() - kFileHeader), height == 0) != FALSE;
            }
            if (sound && m_nHeaderSize == kFileHeader) {
                BITMAPFILEHEADER file{};
                sound = DibFillFileHeader(dib, &file) != FALSE;
                if (sound) std::memcpy(m_stream.data(), &file, kFileHeader);
            }
            if (!sound) {
                m_stream = std::vector<BYTE>();
                m_bHasStream = false;
                m_nWritten = 0;
                return WIA_ERROR_INVALID_IMAGE;
            }
        }
        return CommitStream();
    }
    default: return S_OK;
    }
}
