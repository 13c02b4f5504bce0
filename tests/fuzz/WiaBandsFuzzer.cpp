// A WIA device's bands as they reach the program: the input is a list of messages (reason,
// status, offset, length, bytes). Whatever the device sends, nothing is read or written outside
// the buffers, and every stored BMP is a file whose header fits within it.
#include "FuzzSupport.h"

#include "pictures/WiaDataCallback.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LONG count = 0;
    IStream** streams = nullptr;
    auto* cb = new CWiaDataCallback([](LONG, LONG, void*) -> HRESULT { return S_OK; }, nullptr, &count, &streams);
    cb->AddRef();
    bool bmp = true, headerSeen = false;
    size_t at = 0;
    while (at + 7 <= size) {
        const LONG reason = data[at] % 7;
        const LONG status = data[at + 1];
        LONG offset = 0;
        std::memcpy(&offset, data + at + 2, 4);
        const size_t length = std::min<size_t>(data[at + 6], size - at - 7);
        at += 7;
        std::vector<BYTE> buffer(data + at, data + at + length);
        at += length;
        if (reason == IT_MSG_DATA_HEADER) {
            WIA_DATA_CALLBACK_HEADER h{sizeof h, (status & 1) ? WiaImgFmt_MEMORYBMP : WiaImgFmt_BMP, offset & 0xFFFFF,
                                       1};
            if (status & 2) h.guidFormatID = WiaImgFmt_JPEG;
            // Pictures of other formats are stored as they come: the BMP check holds only when
            // every page was a BMP.
            if (status & 2) bmp = false;
            headerSeen = true;
            cb->BandedDataCallback(reason, 0, 0, 0, sizeof h, 0, 0, reinterpret_cast<BYTE*>(&h));
            continue;
        }
        // Bands before any header are stored as they come, unchecked.
        if (!headerSeen) bmp = false;
        // Mostly offsets near the data; now and then any, up to the cap and past it.
        if (!(status & 0x80)) offset &= 0xFFFF;
        cb->BandedDataCallback(reason, status, 50, offset, LONG(buffer.size()), 0, 0, buffer.data());
    }
    cb->BandedDataCallback(IT_MSG_TERMINATION, 0, 100, 0, 0, 0, 0, nullptr);
    cb->Release();
    // The streams' sizes, without a copy of pictures that may be as large as the cap.
    for (LONG i = 0; i < count; ++i) {
        STATSTG st{};
        FUZZ_CHECK(streams[i]->Stat(&st, STATFLAG_NONAME) == S_OK);
        const uint64_t bytes = st.cbSize.QuadPart;
        FUZZ_CHECK(bytes <= CWiaDataCallback::kMaxPictureBytes + 14);
        // A stored BMP holds at least the file header and the smallest DIB header.
        if (bmp) FUZZ_CHECK(bytes >= 14 + 12);
    }
    WiaFreeStreams(count, streams);
    return 0;
}
