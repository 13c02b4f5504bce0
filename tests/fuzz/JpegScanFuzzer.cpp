// The Huffman decoding of a large JPEG scan split over threads against one thread. The input
// patches bytes of a picture big enough to be split (3 bytes of offset, 1 of value, each), its
// first byte picks the scale; both decodes must answer alike with the same pixels.
#include "FuzzSupport.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingInternal.h"

#include <cstring>

namespace {

// Noise over a gradient at two chroma resolutions, so that the scan is large and both kinds
// of block are there.
Bytes Base(int qualityFactor)
{
    ToolkitBitmap b;
    ImgCreate(&b, 701, 499, 24);
    uint32_t seed = 5;
    for (LONG y = 0; y < b.height; ++y)
        for (LONG x = 0; x < b.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            BYTE* p = b.Row(y) + 3 * x;
            p[0] = (BYTE)(x + (seed >> 28)), p[1] = (BYTE)(y + (seed >> 26)), p[2] = (BYTE)(seed >> 24);
        }
    HGLOBAL h = nullptr;
    size_t n = 0;
    FUZZ_CHECK(ImgSaveMemory(&h, &b, IMG_FILE_JPEG, 24, qualityFactor, 0, &n) == IMG_SUCCESS);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
    Bytes out(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
    return out;
}

int Decode(const Bytes& file, int threads, int scale, ToolkitBitmap& out)
{
    CRowPool& pool = CRowPool::Shared();
    const int previous = pool.GetThreadLimit();
    pool.SetThreadLimit(threads);
    imaging::DecodeOptions opt;
    opt.wantWidth = (701 * scale + 7) / 8;
    opt.wantHeight = (499 * scale + 7) / 8;
    const int rc = imaging::DecodeJpeg(file.data(), file.size(), &out, nullptr, opt);
    pool.SetThreadLimit(previous);
    return rc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Bytes kFull = Base(25), kHalf = Base(50);
    if (size < 1) return 0;
    Bytes file = data[0] & 1 ? kHalf : kFull;
    const int scale = data[0] & 2 ? 2 : 1;
    for (size_t i = 1; i + 4 <= size; i += 4)
        file[((size_t)data[i] << 16 | (size_t)data[i + 1] << 8 | data[i + 2]) % file.size()] = data[i + 3];
    if (size % 4 == 2) file.resize(file.size() * data[size - 1] / 256 + 2); // cut short
    ToolkitBitmap one, many;
    const int rcOne = Decode(file, 1, scale, one);
    const int rcMany = Decode(file, 4, scale, many);
    FUZZ_CHECK(rcOne == rcMany);
    if (rcOne != IMG_SUCCESS) return 0;
    FUZZ_CHECK(one.width == many.width && one.height == many.height && one.bitsPerPixel == many.bitsPerPixel);
    for (LONG y = 0; y < one.height; ++y)
        FUZZ_CHECK(std::memcmp(one.Row(y), many.Row(y), (size_t)one.width * one.bitsPerPixel / 8) == 0);
    return 0;
}
