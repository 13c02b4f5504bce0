/*
 * Scales an uncompressed DIB of 24 or 32 bits per pixel to a new size, keeping its depth and row
 * order. Both entry points first let plan check the source and work out the result, then let run
 * write header and rows as one block. They differ in who supplies the memory: Resample allocates
 * it, ResampleInto fills the caller's.
 */
#include "quorvane/Quorvane.h"

#include "platform/base/GlobalMemory.h"
#include "quorvane/Resampler.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Rounds a row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which gives 4 units or
// 16 bytes.
uint64_t strideOf(uint64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// What a call scales and the packed DIB it gives.
struct Job
{
    BITMAPINFOHEADER header;
    const uint8_t* srcBits;
    LONG srcWidth, srcHeight;
    uint64_t dstStride;
    size_t bytes; // header and rows
};

bool plan(const BITMAPINFOHEADER* source, UINT width, UINT height, Job& job)
{
    if (!source || source->biSize < sizeof(BITMAPINFOHEADER)) return false;
    if (source->biCompression != BI_RGB) return false;
    const int bitCount = source->biBitCount;
    if (bitCount != 24 && bitCount != 32) return false;
    const LONG srcWidth = source->biWidth;
    const LONG srcHeightSigned = source->biHeight;
    // LONG_MIN is refused because its positive counterpart does not fit a LONG and the height is
    // negated below.
    if (srcWidth <= 0 || srcHeightSigned == 0 || srcHeightSigned == LONG_MIN) return false;

    // A size a DIB header cannot state (such as a negative extent passed as unsigned) is refused.
    if (width > static_cast<UINT>(LONG_MAX) || height > static_cast<UINT>(LONG_MAX)) return false;
    const uint64_t dstStride = strideOf(width, bitCount);
    const uint64_t imageSize = dstStride * height;
    // The size has to fit the 32-bit biSizeImage field.
    if (imageSize > UINT32_MAX) return false;

    BITMAPINFOHEADER& header = job.header;
    header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(width);
    // The sign carries the row order, so a top-down source gives a top-down result.
    header.biHeight = srcHeightSigned < 0 ? -static_cast<LONG>(height) : static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(imageSize);
    header.biXPelsPerMeter = source->biXPelsPerMeter;
    header.biYPelsPerMeter = source->biYPelsPerMeter;
    job.srcBits = reinterpret_cast<const uint8_t*>(source) + source->biSize +
                  static_cast<size_t>(source->biClrUsed) * sizeof(RGBQUAD);
    job.srcWidth = srcWidth;
    job.srcHeight = srcHeightSigned < 0 ? -srcHeightSigned : srcHeightSigned;
    job.dstStride = dstStride;
    job.bytes = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(imageSize);
    return true;
}

// Writes every byte of the result, row padding included. Throws std::bad_alloc.
void run(const Job& job, uint8_t* block)
{
    std::memcpy(block, &job.header, sizeof job.header);
    const UINT width = static_cast<UINT>(job.header.biWidth);
    const UINT height = static_cast<UINT>(job.header.biHeight < 0 ? -job.header.biHeight : job.header.biHeight);
    // A zero extent is allowed and gives a result of just the header.
    if (width == 0 || height == 0) return;
    const int bitCount = job.header.biBitCount;
    quorvane::ResamplePixels(job.srcBits, job.srcWidth, job.srcHeight, strideOf(job.srcWidth, bitCount),
                             block + sizeof(BITMAPINFOHEADER), static_cast<int>(width), static_cast<int>(height),
                             static_cast<size_t>(job.dstStride), bitCount / 8);
}

} // namespace

BITMAPINFOHEADER* Resample(BITMAPINFOHEADER* source, UINT width, UINT height, bool /*reserved*/)
{
    Job job;
    if (!plan(source, width, height, job)) return nullptr;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, job.bytes);
    if (!block) return nullptr;
    auto* result = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    try {
        run(job, reinterpret_cast<uint8_t*>(result));
    } catch (const std::bad_alloc&) {
        GlobalUnlock(block);
        GlobalFree(block);
        return nullptr;
    }
    // The block is returned still locked. The caller can get its handle with GlobalHandle to
    // unlock and free it.
    return result;
}

SIZE_T ResampleInto(BITMAPINFOHEADER* source, UINT width, UINT height, void* block, SIZE_T blockSize)
{
    Job job;
    if (!plan(source, width, height, job)) return 0;
    // Without a block the call only tells the size needed: 2 by 2 pixels at 24 bits take 40 + 2 *
    // 8 = 56 bytes. A result of 0 means failure.
    if (!block) return job.bytes;
    if (blockSize < job.bytes) return 0;
    try {
        run(job, static_cast<uint8_t*>(block));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return job.bytes;
}
