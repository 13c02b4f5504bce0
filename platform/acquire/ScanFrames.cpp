/*
 * Checks scanner frames and converts them into one bottom-up 24-bit DIB in a global block.
 * ScanFramesToDib first validates every frame and, for three, their colours and sizes, then lets
 * ScanDibBytes bound the allocation, and only then writes header and pixels. FillChannel relies on
 * those checks and tests no bounds itself.
 */
#include "platform/acquire/ScanFrames.h"

#include "platform/base/GlobalMemory.h"

#include <cstring>

namespace {

int Channels(ScanFrameFormat f) { return f == ScanFrameFormat::Rgb ? 3 : 1; }

// The sample value of a line, as 8 bits.
inline BYTE Sample8(const BYTE* line, int depth, int index)
{
    // At 16 bits the high byte is kept, so 0xABCD gives 0xAB; memcpy is used because an odd
    // bytesPerLine can leave the sample unaligned. At 1 bit the leftmost pixel is the top bit:
    // index 10 reads byte 1 with mask 0x20.
    switch (depth) {
    case 16: {
        uint16_t v;
        std::memcpy(&v, line + index * 2, 2);
        return static_cast<BYTE>(v >> 8);
    }
    case 1: return (line[index >> 3] & (0x80 >> (index & 7))) ? 255 : 0;
    default: return line[index];
    }
}

// Writes channel c (0 blue, 1 green, 2 red) of every pixel, or all three when c is -1 (grey).
void FillChannel(BYTE* bits, int stride, const ScanFrame& f, int c)
{
    const int w = f.pixelsPerLine;
    const int h = f.lines;
    // line-art grey: a set bit is black
    const bool invert = f.depth == 1 && f.format == ScanFrameFormat::Gray;
    for (int y = 0; y < h; ++y) {
        const BYTE* src = f.data.data() + static_cast<size_t>(y) * f.bytesPerLine;
        BYTE* dst = bits + static_cast<size_t>(h - 1 - y) * stride;
        if (f.format == ScanFrameFormat::Rgb) {
            if (f.depth == 8) {
                for (int x = 0; x < w; ++x, src += 3, dst += 3) {
                    dst[0] = src[2];
                    dst[1] = src[1];
                    dst[2] = src[0];
                }
            } else {
                for (int x = 0; x < w; ++x, dst += 3) {
                    dst[0] = Sample8(src, f.depth, x * 3 + 2);
                    dst[1] = Sample8(src, f.depth, x * 3 + 1);
                    dst[2] = Sample8(src, f.depth, x * 3);
                }
            }
        } else if (c < 0) {
            for (int x = 0; x < w; ++x, dst += 3) {
                BYTE v = Sample8(src, f.depth, x);
                if (invert) v = 255 - v;
                dst[0] = dst[1] = dst[2] = v;
            }
        } else {
            // Touches one byte of each pixel; three passes with different c complete the picture
            // in whatever order the frames come.
            for (int x = 0; x < w; ++x, dst += 3) dst[c] = Sample8(src, f.depth, x);
        }
    }
}

} // namespace

bool ScanFrameIsWhole(const ScanFrame& f)
{
    // Sample8 reads an unlisted depth as 8 bits, so other depths must be stopped here.
    if (f.depth != 1 && f.depth != 8 && f.depth != 16) return false;
    if (f.pixelsPerLine <= 0 || f.lines <= 0 || f.bytesPerLine <= 0) return false;
    if (f.pixelsPerLine > kMaxScanSide || f.lines > kMaxScanSide) return false;
    // Rounded up to whole bytes: 10 RGB pixels at 1 bit are 30 bits and need 4 bytes.
    const int64_t needed = (static_cast<int64_t>(f.pixelsPerLine) * Channels(f.format) * f.depth + 7) / 8;
    if (f.bytesPerLine < needed) return false;
    return static_cast<int64_t>(f.data.size()) >= static_cast<int64_t>(f.bytesPerLine) * f.lines;
}

int64_t ScanDibBytes(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxScanSide || height > kMaxScanSide) return -1;
    // DIB rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16. With height 2
    // the total is 32 + 40 = 72.
    const int64_t stride = (static_cast<int64_t>(width) * 3 + 3) & ~int64_t(3);
    const int64_t total = stride * height + static_cast<int64_t>(sizeof(BITMAPINFOHEADER));
    return total > kMaxScanDibBytes ? -1 : total;
}

HGLOBAL ScanFramesToDib(const ScanFrame* frames, int count, int dpi)
{
    if (!frames || (count != 1 && count != 3)) return nullptr;
    for (int i = 0; i < count; ++i)
        if (!ScanFrameIsWhole(frames[i])) return nullptr;
    if (count == 1 && frames[0].format != ScanFrameFormat::Gray && frames[0].format != ScanFrameFormat::Rgb)
        return nullptr;
    int channelOf[3] = {-1, -1, -1};
    if (count == 3) {
        bool seen[3] = {false, false, false};
        for (int i = 0; i < 3; ++i) {
            const ScanFrame& f = frames[i];
            int c;
            switch (f.format) {
            case ScanFrameFormat::Red: c = 2; break;
            case ScanFrameFormat::Green: c = 1; break;
            case ScanFrameFormat::Blue: c = 0; break;
            default: return nullptr;
            }
            // A repeated colour would leave another channel unwritten. Depth and bytesPerLine may
            // differ between the frames, since each is read by its own values.
            if (seen[c] || f.pixelsPerLine != frames[0].pixelsPerLine || f.lines != frames[0].lines) return nullptr;
            seen[c] = true;
            channelOf[i] = c;
        }
    }
    const int w = frames[0].pixelsPerLine;
    const int h = frames[0].lines;
    const int64_t total = ScanDibBytes(w, h);
    if (total < 0) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(total));
    if (!block) return nullptr;
    BYTE* p = static_cast<BYTE*>(GlobalLock(block));
    // Must match the stride in ScanDibBytes, which sized the block.
    const int stride = (w * 3 + 3) & ~3;
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof(BITMAPINFOHEADER);
    bih.biWidth = w;
    bih.biHeight = h;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = 0;
    bih.biSizeImage = static_cast<DWORD>(static_cast<int64_t>(stride) * h);
    // Dots per inch become dots per metre, rounded down: 300 gives 3000000 / 254 = 11811. An
    // unknown resolution is stored as 0.
    const LONG ppm = dpi > 0 ? static_cast<LONG>(dpi * 10000LL / 254) : 0;
    bih.biXPelsPerMeter = ppm;
    bih.biYPelsPerMeter = ppm;
    std::memcpy(p, &bih, sizeof bih);
    BYTE* bits = p + sizeof bih;
    if (stride != w * 3) // padding bytes stay defined
        for (int y = 0; y < h; ++y) std::memset(bits + static_cast<size_t>(y) * stride + w * 3, 0, stride - w * 3);
    for (int i = 0; i < count; ++i) FillChannel(bits, stride, frames[i], count == 3 ? channelOf[i] : -1);
    GlobalUnlock(block);
    // The block is returned unlocked and belongs to the caller.
    return block;
}
