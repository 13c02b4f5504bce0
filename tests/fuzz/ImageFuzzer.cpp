// One picture decoder (FUZZ_FORMAT), fed through the toolkit's memory loader. A picture that is
// refused leaves the bitmap empty; one that loads is saved in its format again and loads back
// with the same size and, for the lossless formats, the same pixels. PNG chunks get their
// checksums repaired first, so that the mutations reach the decoder.
#include "FuzzSupport.h"

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingInternal.h"

#include <zlib.h>

#include <cstring>

namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

void RepairPngChecksums(Bytes& b)
{
    for (size_t at = 8; at + 12 <= b.size();) {
        uint32_t len = Be32(&b[at]);
        if (len > b.size() - at - 12) break;
        uint32_t crc = (uint32_t)crc32(0, &b[at + 4], len + 4);
        uint8_t* c = &b[at + 8 + len];
        c[0] = (uint8_t)(crc >> 24), c[1] = (uint8_t)(crc >> 16), c[2] = (uint8_t)(crc >> 8), c[3] = (uint8_t)crc;
        at += 12 + len;
    }
}

// Blue, green, red, alpha of every pixel, rows from the top; without alpha when the format the
// picture was saved in holds none (PCX).
Bytes Pixels(const ToolkitBitmap& b, bool withAlpha)
{
    Bytes out((size_t)b.width * b.height * 4);
    for (LONG y = 0; y < b.height; ++y)
        imaging::ExpandRow(b, b.bottomUp ? b.height - 1 - y : y, &out[(size_t)y * b.width * 4]);
    for (size_t i = 0; i < out.size(); i += 4) {
        if (!withAlpha) out[i + 3] = 255;
        // The colour of a fully transparent pixel is not kept by every format.
        if (out[i + 3] == 0) out[i] = out[i + 1] = out[i + 2] = 0;
    }
    return out;
}

bool SameFamily(int a, int b)
{
    auto icon = [](int f) { return f == IMG_FILE_ICO || f == IMG_FILE_CUR; };
    return a == b || (icon(a) && icon(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, data + size);
    if (FUZZ_FORMAT == IMG_FILE_PNG) RepairPngChecksums(in);
    ImageFileInfo info;
    if (ImgGetMemoryInfo(in.data(), in.size(), &info) == IMG_SUCCESS && !SameFamily(info.format, FUZZ_FORMAT)) return 0;

    // The thumbnail route over the same bytes (a reduced decode for JPEG): the whole box, or a
    // failure that leaves nothing.
    ImgThumbnailOptions box;
    box.width = 37;
    box.height = 23;
    box.forceSize = TRUE;
    ToolkitBitmap thumb;
    if (ImgThumbnailFromMemory(in.data(), in.size(), &thumb, &box) == IMG_SUCCESS)
        FUZZ_CHECK(thumb.IsAllocated() && thumb.width == 37 && thumb.height == 23 && thumb.bitsPerPixel == 24);
    else
        FUZZ_CHECK(!thumb.IsAllocated());

    ToolkitBitmap pic;
    if (ImgLoadMemory(in.data(), in.size(), &pic, 0) != IMG_SUCCESS) {
        FUZZ_CHECK(!pic.IsAllocated() && pic.width == 0 && pic.height == 0);
        return 0;
    }
    FUZZ_CHECK(pic.IsAllocated() && pic.width > 0 && pic.height > 0);
    FUZZ_CHECK(pic.size >= (size_t)pic.stride * pic.height);

    // Run-length data unpack small files into pictures of many megabytes, which the toolkit
    // allows; saving and comparing them again would only slow the search down.
    if ((int64_t)pic.width * pic.height > (1 << 22)) return 0;
    const int format = info.format ? info.format : FUZZ_FORMAT;
    HGLOBAL block = nullptr;
    size_t saved = 0;
    if (ImgSaveMemory(&block, &pic, format, 0, 2, 0, &saved) != IMG_SUCCESS)
        return 0; // a depth or size the format cannot hold
    ToolkitBitmap back;
    int rc = ImgLoadMemory(GlobalLock(block), saved, &back, 0);
    GlobalUnlock(block);
    GlobalFree(block);
    FUZZ_CHECK(rc == IMG_SUCCESS);
    FUZZ_CHECK(back.width == pic.width && back.height == pic.height);
    const bool withAlpha = format != IMG_FILE_PCX;
    if (format != IMG_FILE_JPEG) FUZZ_CHECK(Pixels(back, withAlpha) == Pixels(pic, withAlpha));
    return 0;
}
