// Receives a WIA transfer in bands: a header message, data messages with offsets, status messages
// and a termination or new-page message for each picture. Each finished picture becomes one
// memory stream appended to the caller's array (task memory); a memory BMP gets the 14-byte file
// header the device does not send, and a header without height is completed top-down from the
// bytes received. Sizes and offsets from the device are checked in 64 bits against a cap before
// the stream grows.
#pragma once

#include "platform/acquire/Wia.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The progress step called for data and status messages; a failure or S_FALSE ends the transfer.
typedef HRESULT (*WiaProgressCallback)(LONG lStatus, LONG lPercentComplete, void* pParam);

class CWiaDataCallback final : public IWiaDataCallback
{
public:
    // The largest picture a device may send.
    static constexpr uint64_t kMaxPictureBytes = uint64_t(1) << 30;

    // Finished streams go to *ppStreams, which grows by one entry (with one reference) per
    // picture, and *plCount counts them.
    CWiaDataCallback(WiaProgressCallback pfnProgress, void* pParam, LONG* plCount, IStream*** ppStreams);

    HRESULT QueryInterface(const IID& riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT BandedDataCallback(LONG lMessage, LONG lStatus, LONG lPercentComplete, LONG lOffset, LONG lLength,
                               LONG lReserved, LONG lResLength, BYTE* pbBuffer) override;

private:
    ~CWiaDataCallback();
    HRESULT GrowStream(uint64_t nSize);
    HRESULT WriteChunk(uint64_t nOffset, const BYTE* pData, LONG nLength);
    HRESULT CommitStream();
    void DropStream();

    std::atomic<LONG> m_nRefs{0};
    bool m_bBmp = false;
    int m_nHeaderSize = 0;
    uint64_t m_nDataSize = 0; // the stream's size
    IStream* m_pStream = nullptr;
    WiaProgressCallback m_pfnProgress;
    void* m_pParam;
    LONG* m_plCount;
    IStream*** m_pppStreams;
    uint64_t m_nWritten = 0; // the end of what the device wrote into the stream
};

// The bytes of a stream from its start; empty when it cannot be read.
std::vector<BYTE> WiaStreamBytes(IStream* pStream);
// Releases every stream of an array and frees it.
void WiaFreeStreams(LONG nCount, IStream** pStreams);
