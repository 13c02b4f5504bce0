#include "quorvane/Quorvane.h"

#include "platform/base/GlobalMemory.h"
#include "quorvane/Resampler.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

uint64_t strideOf(uint64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

} // namespace

BITMAPINFOHEADER* Resample(BITMAPINFOHEADER* source, UINT width, UINT height, bool /*reserved*/)
{
    if (!source || source->biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
    if (source->biCompression != BI_RGB) return nullptr;
    const int bitCount = source->biBitCount;
    if (bitCount != 24 && bitCount != 32) return nullptr;
    const LONG srcWidth = source->biWidth;
    const LONG srcHeightSigned = source->biHeight;
    if (srcWidth <= 0 || srcHeightSigned == 0 || srcHeightSigned == LONG_MIN) return nullptr;
    const LONG srcHeight = srcHeightSigned < 0 ? -srcHeightSigned : srcHeightSigned;

    // A size a DIB header cannot state (such as a negative extent passed as unsigned) is refused.
    if (width > static_cast<UINT>(LONG_MAX) || height > static_cast<UINT>(LONG_MAX)) return nullptr;
    const uint64_t dstStride = strideOf(width, bitCount);
    const uint64_t imageSize = dstStride * height;
    if (imageSize > UINT32_MAX) return nullptr;

    const HGLOBAL block = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + static_cast<size_t>(imageSize));
    if (!block) return nullptr;
    auto* result = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = srcHeightSigned < 0 ? -static_cast<LONG>(height) : static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(imageSize);
    header.biXPelsPerMeter = source->biXPelsPerMeter;
    header.biYPelsPerMeter = source->biYPelsPerMeter;
    std::memcpy(result, &header, sizeof header);

    if (width > 0 && height > 0) {
        const auto* srcBits = reinterpret_cast<const uint8_t*>(source) + source->biSize +
                              static_cast<size_t>(source->biClrUsed) * sizeof(RGBQUAD);
        auto* dstBits = reinterpret_cast<uint8_t*>(result) + sizeof(BITMAPINFOHEADER);
        try {
            quorvane::ResamplePixels(srcBits, srcWidth, srcHeight, strideOf(srcWidth, bitCount), dstBits,
                                     static_cast<int>(width), static_cast<int>(height), static_cast<size_t>(dstStride),
                                     bitCount / 8);
        } catch (const std::bad_alloc&) {
            GlobalUnlock(block);
            GlobalFree(block);
            return nullptr;
        }
    }
    return result;
}
