// Icons and cursors: the largest, deepest image of the file, DIB or PNG; the AND mask becomes alpha.
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImagingInternal.h"

namespace imaging {

namespace {

// One image of the directory. Offset and size locate it in the file; the other fields come from
// the image's own header, not from the directory entry.
struct Entry
{
    size_t offset = 0;
    size_t size = 0;
    LONG width = 0;
    LONG height = 0;
    int bpp = 0;
    bool png = false;
};

// Probes the image for its measures only. The caller must have clipped offset and size to the
// file, as nothing is checked against n here.
bool Describe(const BYTE* d, size_t n, Entry& e)
{
    const BYTE* p = d + e.offset;
    ImageFileInfo info;
    DecodeOptions probe;
    probe.infoOnly = true;
    ToolkitBitmap none;
    e.png = e.size >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0;
    int rc = e.png ? DecodePng(p, e.size, &none, &info, probe) : DecodeDib(p, e.size, &none, &info, probe, true);
    (void)n;
    if (rc != IMG_SUCCESS) return false;
    e.width = info.width;
    e.height = info.height;
    e.bpp = info.bitsPerPixel;
    return true;
}

} // namespace

int DecodeIcon(const BYTE* d, size_t n, ToolkitBitmap* out, ImageFileInfo* info, const DecodeOptions& opt)
{
    if (n < 6) return IMG_ERR_FILE_FORMAT;
    const size_t count = Rd16(d + 4);
    // A 6-byte header and 16 bytes per entry. The count is at most 65535, so the product cannot
    // overflow.
    if (count == 0 || 6 + 16 * count > n) return IMG_ERR_FILE_FORMAT;
    Entry best;
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* e = d + 6 + 16 * i;
        Entry cand;
        cand.size = Rd32(e + 8);
        cand.offset = Rd32(e + 12);
        if (cand.offset >= n || cand.offset < 6 + 16 * count) continue;
        // A size running past the end is cut, so a truncated image still gets its chance in
        // Describe.
        cand.size = std::min(cand.size, n - cand.offset);
        if (!Describe(d, n, cand)) continue;
        // Area decides first, then depth: 48x48 at 8 bits beats 32x32 at 32 bits. On a full tie
        // the earlier entry stays.
        if (!found || (int64_t)cand.width * cand.height > (int64_t)best.width * best.height ||
            ((int64_t)cand.width * cand.height == (int64_t)best.width * best.height && cand.bpp > best.bpp)) {
            best = cand;
            found = true;
        }
    }
    if (!found) return IMG_ERR_FILE_FORMAT;
    if (info) {
        info->width = best.width;
        info->height = best.height;
        info->bitsPerPixel = best.bpp;
        info->flags |= IMG_INFO_ALPHA;
    }
    if (opt.infoOnly) return IMG_SUCCESS;
    ToolkitBitmap b;
    const BYTE* p = d + best.offset;
    int rc = best.png ? DecodePng(p, best.size, &b, nullptr, DecodeOptions())
                      : DecodeDib(p, best.size, &b, nullptr, DecodeOptions(), true);
    if (rc != IMG_SUCCESS) return rc;
    if (b.bitsPerPixel != 32) {
        rc = ImgChangeBitsPerPixel(&b, &b, 32, 0);
        if (rc != IMG_SUCCESS) return rc;
    }
    b.hasAlpha = true;
    MakeBottomUp(b);
    *out = std::move(b);
    return IMG_SUCCESS;
}

int EncodeIcon(const ToolkitBitmap& b, bool cursor, std::vector<BYTE>& out)
{
    const int bpp = b.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return IMG_ERR_BPP_NOT_SUPPORTED;
    if (b.width > 256 || b.height > 256) return IMG_ERR_TOO_LARGE;
    std::vector<BYTE> dib;
    int rc = EncodeBmp(b, dib, false);
    if (rc != IMG_SUCCESS) return rc;
    // The height counts colour bits and mask together.
    const DWORD h2 = (DWORD)b.height * 2;
    // Offsets 8 and 20 are biHeight and biSizeImage, so EncodeBmp must have begun its output with
    // the info header and no file header before it.
    std::memcpy(dib.data() + 8, &h2, 4);
    const DWORD imageBytes =
        (DWORD)((size_t)ToolkitBitmap::StrideFor(b.width, 1) * b.height + (size_t)b.stride * b.height);
    std::memcpy(dib.data() + 20, &imageBytes, 4);
    const size_t bitsAt = dib.size() - (size_t)b.stride * (size_t)b.height;
    // Without real alpha the fourth byte is made opaque, or readers that use it would show
    // nothing.
    if (bpp == 32 && !b.hasAlpha)
        for (LONG y = 0; y < b.height; ++y)
            for (LONG x = 0; x < b.width; ++x) dib[bitsAt + (size_t)y * (size_t)b.stride + 4 * (size_t)x + 3] = 255;
    const size_t maskStride = (size_t)ToolkitBitmap::StrideFor(b.width, 1);
    const size_t maskAt = dib.size();
    // Zero mask bits mean opaque, so images without alpha need no further work.
    dib.resize(maskAt + maskStride * (size_t)b.height, 0);
    if (bpp == 32 && b.hasAlpha)
        for (LONG y = 0; y < b.height; ++y) {
            const BYTE* s = b.LineFromTop(b.height - 1 - y);
            BYTE* m = dib.data() + maskAt + maskStride * (size_t)y;
            // Pixel 10 sets bit 0x20 of byte 1. Alpha 127 counts as transparent, 128 as opaque.
            for (LONG x = 0; x < b.width; ++x)
                if (s[4 * x + 3] < 128) m[x >> 3] |= (BYTE)(0x80 >> (x & 7));
        }
    out.clear();
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, 1);
    out.push_back((BYTE)(b.width == 256 ? 0 : b.width));
    out.push_back((BYTE)(b.height == 256 ? 0 : b.height));
    // A byte cannot hold 256, so 8-bit images store 0 like the deep ones.
    out.push_back((BYTE)(bpp < 8 ? 1 << bpp : 0));
    out.push_back(0);
    Put16(out, cursor ? 0 : 1);             // hot spot x for cursors
    Put16(out, cursor ? 0 : (unsigned)bpp); // hot spot y for cursors
    Put32(out, (DWORD)dib.size());
    // The image follows the 6-byte header and the single 16-byte entry.
    Put32(out, 22);
    out.insert(out.end(), dib.begin(), dib.end());
    return IMG_SUCCESS;
}

} // namespace imaging
