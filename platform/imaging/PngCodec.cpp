// PNG through libpng: grey, grey with alpha, palettes with transparency, RGB, RGBA; 16-bit
// channels are scaled to 8.
#include "platform/imaging/ImagingInternal.h"

#include <csetjmp>
#include <cstdlib>

#include <png.h>

namespace imaging {

namespace {

// libpng requires that its error handler does not return. This one jumps to the setjmp in
// DecodePng or EncodePng, which turns it into a return code.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are dropped and the work goes on.
void OnWarning(png_structp, png_const_charp) {}

// Holds what has to be released in a decode. It is made before setjmp, so the destructor runs on
// each return, whether reached normally or through a jump from libpng.
struct ReadState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    const BYTE* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    png_bytep* rows = nullptr;
    ToolkitBitmap b;
    Progress* progress = nullptr;
    int64_t rowsDone = 0;
    bool cancelled = false;
    ~ReadState()
    {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::free(rows);
    }
};

void ReadData(png_structp png, png_bytep out, png_size_t length)
{
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    // pos grows only by lengths checked here, so the subtraction cannot wrap. png_error does not
    // return, so the copy below is not reached for short data.
    if (length > st->size - st->pos) png_error(png, "truncated");
    std::memcpy(out, st->data + st->pos, length);
    st->pos += length;
}

// Called by libpng as rows are finished. It keeps its own count, since the row number passed in
// starts again with each pass of an interlaced picture.
void RowDone(png_structp png, png_uint_32, int)
{
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    if (st->progress && !st->progress->Step(++st->rowsDone)) {
        // Set before the jump, so that DecodePng can tell a cancel from damaged data.
        st->cancelled = true;
        png_error(png, "cancelled");
    }
}

// The same arrangement for writing: declared ahead of setjmp, it frees the libpng structures and
// the spare row on each way out.
struct WriteState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<BYTE>* out = nullptr;
    BYTE* row = nullptr;
    ~WriteState()
    {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        std::free(row);
    }
};

void WriteData(png_structp png, png_bytep data, png_size_t length)
{
    auto* st = static_cast<WriteState*>(png_get_io_ptr(png));
    st->out->insert(st->out->end(), data, data + length);
}

// There is nothing to flush in memory, but the function must exist: given null, libpng would use
// its default, which treats the io pointer as a FILE.
void Flush(png_structp) {}

// True when the palette is the full even ramp from black to white, so that the indices can be
// stored as grey levels and the palette left out. With 4 bits entry 3 must be 3 * 255 / 15 = 51. A
// ramp with fewer than all its entries does not count.
bool IsGreyPaletteOf(const ToolkitBitmap& b)
{
    const int n = 1 << b.bitsPerPixel;
    if (b.colourCount != n) return false;
    for (int i = 0; i < n; ++i) {
        int v = i * 255 / (n - 1);
        if (b.palette[i].rgbRed != v || b.palette[i].rgbGreen != v || b.palette[i].rgbBlue != v) return false;
    }
    return true;
}

} // namespace

int DecodePng(const BYTE* data, size_t size, ToolkitBitmap* out, ImageFileInfo* info, const DecodeOptions& opt)
{
    ReadState st;
    st.data = data;
    st.size = size;
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!st.png) return IMG_ERR_NO_MEMORY;
    st.info = png_create_info_struct(st.png);
    if (!st.info) return IMG_ERR_NO_MEMORY;
    // Errors raised by libpng from here on come back to this line with a value other than zero.
    if (setjmp(png_jmpbuf(st.png))) return st.cancelled ? IMG_ERR_USER_ABORT : IMG_ERR_FILE_FORMAT;
    // Set before the header is read, so an oversized picture already fails in png_read_info.
    png_set_user_limits(st.png, IMG_MAX_SIDE, IMG_MAX_SIDE);
    png_set_read_fn(st.png, &st, ReadData);
    png_read_info(st.png, st.info);
    png_uint_32 w, h;
    int depth, type, interlace;
    png_get_IHDR(st.png, st.info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    const bool trns = png_get_valid(st.png, st.info, PNG_INFO_tRNS) != 0;
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) || trns;
    LONG xdpi = 0, ydpi = 0;
    png_uint_32 rx, ry;
    int unit;
    if (png_get_pHYs(st.png, st.info, &rx, &ry, &unit) && unit == PNG_RESOLUTION_METER) {
        // Pixels per metre to dots per inch, times 0.0254 and rounded: 3780 gives (960120 + 5000)
        // / 10000 = 96. The 64-bit product keeps large values from overflowing.
        xdpi = (LONG)(((uint64_t)rx * 254 + 5000) / 10000);
        ydpi = (LONG)(((uint64_t)ry * 254 + 5000) / 10000);
    }
    if (info) {
        info->width = (LONG)w;
        info->height = (LONG)h;
        // The depth in the file, taken before any conversion is set up: 16-bit RGB reports 48
        // although it decodes to 24.
        info->bitsPerPixel = depth * png_get_channels(st.png, st.info);
        info->xResolution = xdpi;
        info->yResolution = ydpi;
        if (alpha) info->flags |= IMG_INFO_ALPHA;
    }
    if (!SizeAllowed(w, h, 32)) return IMG_ERR_TOO_LARGE;
    if (opt.infoOnly) return IMG_SUCCESS;

    int bpp;
    if (depth == 16) png_set_scale_16(st.png);
    // Whatever carries transparency ends up as 32-bit blue, green, red, alpha.
    if (alpha) {
        png_set_expand(st.png); // palette to RGB, low grey depths to 8, tRNS to alpha
        if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_tRNS_to_alpha(st.png);
        if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(st.png);
        png_set_bgr(st.png);
        bpp = 32;
    } else if (type == PNG_COLOR_TYPE_PALETTE || type == PNG_COLOR_TYPE_GRAY) {
        // There is no 2-bit bitmap here, so these pixels become 8-bit. Grey levels are scaled (1
        // becomes 85) to suit the 256-step grey palette, whereas palette indices are only unpacked
        // and keep their values.
        if (depth == 2) {
            if (type == PNG_COLOR_TYPE_GRAY)
                png_set_expand_gray_1_2_4_to_8(st.png);
            else
                png_set_packing(st.png);
        }
        bpp = depth == 1 ? 1 : depth == 4 ? 4 : 8;
    } else {
        png_set_bgr(st.png);
        bpp = 24;
    }
    // Must come before png_read_update_info; it lets png_read_image merge the passes of an
    // interlaced picture.
    png_set_interlace_handling(st.png);
    png_read_update_info(st.png, st.info);
    int rc = Allocate(st.b, (LONG)w, (LONG)h, bpp);
    if (rc != IMG_SUCCESS) return rc;
    // The row size after all conversions. libpng writes straight into the bitmap, so a row longer
    // than the stride would run over.
    if (png_get_rowbytes(st.png, st.info) > (size_t)st.b.stride) return IMG_ERR_FILE_FORMAT;
    st.b.hasAlpha = bpp == 32;
    if (bpp <= 8) {
        if (type == PNG_COLOR_TYPE_PALETTE) {
            png_colorp pal = nullptr;
            int n = 0;
            if (!png_get_PLTE(st.png, st.info, &pal, &n) || n < 1) return IMG_ERR_FILE_FORMAT;
            // Files may hold fewer colours than the depth allows; entries beyond the depth are
            // ignored.
            st.b.colourCount = std::min(n, 1 << bpp);
            for (int i = 0; i < st.b.colourCount; ++i) st.b.palette[i] = {pal[i].blue, pal[i].green, pal[i].red, 0};
        } else {
            SetGreyPalette(st.b, 1 << bpp);
        }
    }
    if (xdpi > 0 && ydpi > 0) {
        st.b.xResolution = xdpi;
        st.b.yResolution = ydpi;
    }
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!st.rows) return IMG_ERR_NO_MEMORY;
    // The row pointers run from the highest row down, so the picture lands bottom-up without a
    // flip afterwards.
    for (png_uint_32 y = 0; y < h; ++y) st.rows[y] = st.b.Row((LONG)(h - 1 - y));
    const int passes = interlace == PNG_INTERLACE_ADAM7 ? 7 : 1;
    Progress progress((int64_t)h * passes);
    st.progress = &progress;
    png_set_read_status_fn(st.png, RowDone);
    png_read_image(st.png, st.rows);
    // Reads the chunks after the pixels too, so a file cut off there fails and out stays
    // untouched.
    png_read_end(st.png, nullptr);
    CountDecoded((int64_t)w * h, false);
    *out = std::move(st.b);
    return IMG_SUCCESS;
}

int EncodePng(const ToolkitBitmap& b, std::vector<BYTE>& out)
{
    const int bpp = b.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return IMG_ERR_BPP_NOT_SUPPORTED;
    out.clear();
    WriteState st;
    st.out = &out;
    st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!st.png) return IMG_ERR_NO_MEMORY;
    st.info = png_create_info_struct(st.png);
    if (!st.info) return IMG_ERR_NO_MEMORY;
    // Only 32-bit pictures need the spare row, for filling in alpha below.
    if (bpp == 32 && !(st.row = static_cast<BYTE*>(std::malloc((size_t)b.stride)))) return IMG_ERR_NO_MEMORY;
    if (setjmp(png_jmpbuf(st.png))) return IMG_ERR_FILE_WRITE;
    png_set_write_fn(st.png, &st, WriteData, Flush);
    const bool grey = bpp <= 8 && IsGreyPaletteOf(b);
    int type = bpp == 32   ? PNG_COLOR_TYPE_RGBA
               : bpp == 24 ? PNG_COLOR_TYPE_RGB
               : grey      ? PNG_COLOR_TYPE_GRAY
                           : PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(st.png, st.info, (png_uint_32)b.width, (png_uint_32)b.height, bpp >= 24 ? 8 : bpp, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_color pal[256];
        // At least one entry is written even when colourCount is 0, since libpng refuses an empty
        // palette.
        int n = std::max(1, std::min(b.colourCount, 1 << bpp));
        for (int i = 0; i < n; ++i) pal[i] = {b.palette[i].rgbRed, b.palette[i].rgbGreen, b.palette[i].rgbBlue};
        png_set_PLTE(st.png, st.info, pal, n);
    }
    png_set_pHYs(st.png, st.info, (png_uint_32)PpmFromDpi(b.xResolution), (png_uint_32)PpmFromDpi(b.yResolution),
                 PNG_RESOLUTION_METER);
    png_write_info(st.png, st.info);
    if (bpp >= 24) png_set_bgr(st.png);
    Progress progress(b.height);
    for (LONG y = 0; y < b.height; ++y) {
        const BYTE* row = b.LineFromTop(y);
        // Without hasAlpha the fourth byte means nothing, and written as it is it could make the
        // picture transparent. The row is copied and made opaque there, leaving the source bitmap
        // alone.
        if (bpp == 32 && !b.hasAlpha) {
            std::memcpy(st.row, row, (size_t)b.stride);
            for (LONG x = 0; x < b.width; ++x) st.row[4 * x + 3] = 255;
            row = st.row;
        }
        png_write_row(st.png, const_cast<png_bytep>(row));
        // Returning here skips png_write_end, so out then holds an unfinished PNG.
        if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
    }
    png_write_end(st.png, nullptr);
    return IMG_SUCCESS;
}

} // namespace imaging
