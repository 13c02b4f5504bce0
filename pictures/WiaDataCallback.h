// Receives a WIA transfer in bands: a header message, data messages with offsets, status messages
// and a termination or new-page message for each picture. Each finished picture becomes one block
// of the caller's list; a memory BMP gets the 14-byte file header the device does not send, and a
// header without height is completed top-down from the bytes received. Sizes and offsets from the
// device are checked in 64 bits against a cap before the block grows.
#pragma once

#include "platform/acquire/Wia.h"

#include <atomic>
#include <cstdint>
#include <vector>

#define IT_MSG_DATA_HEADER 1
#define IT_MSG_DATA 2
#define IT_MSG_STATUS 3
#define IT_MSG_TERMINATION 4
#define IT_MSG_NEW_PAGE 5

struct WIA_DATA_CALLBACK_HEADER
{
    LONG lSize;
    GUID guidFormatID;
    LONG lBufferSize;
    LONG lPageCount;
};

// The progress step called for data and status messages; a failure or S_FALSE ends the transfer.
typedef HRESULT (*WiaProgressCallback)(LONG lStatus, LONG lPercentComplete, void* pParam);

class CWiaDataCallback
{
public:
    // The largest picture a device may send.
    static constexpr uint64_t kMaxPictureBytes = uint64_t(1) << 30;

    CWiaDataCallback(WiaProgressCallback pfnProgress, void* pParam, std::vector<std::vector<BYTE>>* pPictures);
    ULONG AddRef();
    ULONG Release();

    HRESULT BandedDataCallback(LONG lMessage, LONG lStatus, LONG lPercentComplete, LONG lOffset, LONG lLength,
                               LONG lReserved, LONG lResLength, BYTE* pbBuffer);

private:
    ~CWiaDataCallback() = default;
    HRESULT GrowStream(uint64_t nSize);
    HRESULT WriteChunk(uint64_t nOffset, const BYTE* pData, LONG nLength);
    HRESULT CommitStream();

    std::atomic<LONG> m_nRefs{0};
    bool m_bBmp = false;
    int m_nHeaderSize = 0;
    bool m_bHasStream = false;
    std::vector<BYTE> m_stream; // the picture being filled
    uint64_t m_nWritten = 0;    // the end of what the device wrote into it
    WiaProgressCallback m_pfnProgress;
    void* m_pParam;
    std::vector<std::vector<BYTE>>* m_pPictures;
};
