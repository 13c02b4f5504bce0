// The Huffman decoding of a large JPEG scan split over threads against one thread. The input
// patches bytes of a picture big enough to be split (3 bytes of offset, 1 of value, each), its
// first byte picks the picture (with restart markers or without) and the scale (1/8, 2/8, 4/8 or
// full size); both decodes must answer alike with the same pixels.
#include "FuzzSupport.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingInternal.h"
#include "tests/support/RestartJpeg.h"

#include <cstring>

namespace {

// Noise over a gradient at two chroma resolutions, so that the scan is large and both kinds
// of block are there.
ToolkitBitmap Picture(LONG w, LONG h)
{
    ToolkitBitmap b;
    ImgCreate(&b, w, h, 24);
    uint32_t seed = 5;
    for (LONG y = 0; y < b.height; ++y)
        for (LONG x = 0; x < b.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            BYTE* p = b.Row(y) + 3 * x;
            p[0] = (BYTE)(x + (seed >> 28)), p[1] = (BYTE)(y + (seed >> 26)), p[2] = (BYTE)(seed >> 24);
        }
    return b;
}

Bytes Base(int qualityFactor, LONG w, LONG h)
{
    ToolkitBitmap b = Picture(w, h);
    HGLOBAL block = nullptr;
    size_t n = 0;
    FUZZ_CHECK(ImgSaveMemory(&block, &b, IMG_FILE_JPEG, 24, qualityFactor, 0, &n) == IMG_SUCCESS);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
    Bytes out(p, p + n);
    GlobalUnlock(block);
    GlobalFree(block);
    return out;
}

int Decode(const Bytes& file, LONG w, LONG h, int threads, int scale, ToolkitBitmap& out)
{
    CRowPool& pool = CRowPool::Shared();
    const int previous = pool.GetThreadLimit();
    pool.SetThreadLimit(threads);
    imaging::DecodeOptions opt;
    if (scale < 8) {
        opt.wantWidth = (w * scale + 7) / 8;
        opt.wantHeight = (h * scale + 7) / 8;
    }
    const int rc = imaging::DecodeJpeg(file.data(), file.size(), &out, nullptr, opt);
    pool.SetThreadLimit(previous);
    return rc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Half chroma compresses better: a larger picture keeps its scan large enough to split.
    static const Bytes kFull = Base(25, 701, 499), kHalf = Base(50, 1001, 713);
    // Restart markers every MCU row at halved chroma, every 5 MCUs at full chroma.
    static const Bytes kRestartHalf = RestartMarkedJpeg(Picture(1031, 517), 30, 2, 2, 0, 1),
                       kRestartFull = RestartMarkedJpeg(Picture(1031, 517), 30, 1, 1, 5);
    if (size < 1) return 0;
    const bool half = data[0] & 1, restart = data[0] & 8;
    Bytes file = restart ? (half ? kRestartHalf : kRestartFull) : half ? kHalf : kFull;
    const LONG w = restart ? 1031 : half ? 1001 : 701, h = restart ? 517 : half ? 713 : 499;
    const int scale = data[0] & 2 ? 2 : data[0] & 4 ? 8 : data[0] & 16 ? 4 : 1;
    for (size_t i = 1; i + 4 <= size; i += 4)
        file[((size_t)data[i] << 16 | (size_t)data[i + 1] << 8 | data[i + 2]) % file.size()] = data[i + 3];
    if (size % 4 == 2) file.resize(file.size() * data[size - 1] / 256 + 2); // cut short
    ToolkitBitmap one, many;
    const int rcOne = Decode(file, w, h, 1, scale, one);
    ImgResetDecodeStats();
    const int rcMany = Decode(file, w, h, 4, scale, many);
    FUZZ_CHECK(rcOne == rcMany);
    // The picture as made is split, and decoded in bands.
    if (size == 1) FUZZ_CHECK(ImgGetDecodeStats().splitJpegScans == 1 && ImgGetDecodeStats().bandedJpegDecodes == 1);
    if (rcOne != IMG_SUCCESS) return 0;
    FUZZ_CHECK(one.width == many.width && one.height == many.height && one.bitsPerPixel == many.bitsPerPixel);
    for (LONG y = 0; y < one.height; ++y)
        FUZZ_CHECK(std::memcmp(one.Row(y), many.Row(y), (size_t)one.width * one.bitsPerPixel / 8) == 0);
    return 0;
}
