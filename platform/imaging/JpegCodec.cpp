// JPEG through libjpeg-turbo: grey, colour and CMYK/YCCK; reduced-size decoding by DCT scaling.
#include "platform/imaging/ImagingInternal.h"
#include "platform/imaging/JpegScanDecoder.h"

#include "platform/base/RowPool.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

namespace imaging {

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr c) { longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1); }

// libjpeg pads a truncated stream with grey and only warns; such a file is damaged.
void OnMessage(j_common_ptr c, int level)
{
    if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF) longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
}

void Silent(j_common_ptr) {}

void InitErrors(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.pub.output_message = Silent;
}

struct DecodeState
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    ToolkitBitmap b;
    JpegScanDecoder scan;
    BYTE* cmykRow = nullptr;
    bool created = false;
    bool cancelled = false;
    ~DecodeState()
    {
        if (created) jpeg_destroy_decompress(&cinfo);
        std::free(cmykRow);
    }
};

struct EncodeState
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    bool created = false;
    ~EncodeState()
    {
        if (created) jpeg_destroy_compress(&cinfo);
    }
};

// The encoder writes straight into the caller's vector, grown as it fills.
struct VectorDestination
{
    jpeg_destination_mgr pub;
    std::vector<BYTE>* out;

    static void Init(j_compress_ptr c)
    {
        auto* d = reinterpret_cast<VectorDestination*>(c->dest);
        d->out->resize(65536);
        d->pub.next_output_byte = d->out->data();
        d->pub.free_in_buffer = d->out->size();
    }
    static boolean Empty(j_compress_ptr c)
    {
        auto* d = reinterpret_cast<VectorDestination*>(c->dest);
        const size_t used = d->out->size();
        d->out->resize(used * 2);
        d->pub.next_output_byte = d->out->data() + used;
        d->pub.free_in_buffer = d->out->size() - used;
        return TRUE;
    }
    static void Term(j_compress_ptr c)
    {
        auto* d = reinterpret_cast<VectorDestination*>(c->dest);
        d->out->resize(d->out->size() - d->pub.free_in_buffer);
    }
};

LONG Dpi(const jpeg_decompress_struct& c, UINT16 density)
{
    if (c.density_unit == 1) return density;
    if (c.density_unit == 2) return (LONG)((density * 254 + 50) / 100);
    return 0;
}

// One band of rows [y0, y1) by a decompressor of its own over the same data, reading its MCUs
// from the located scan; false when libjpeg stops on it.
bool DecodeBand(const BYTE* data, size_t size, J_COLOR_SPACE colours, const JpegScanDecoder& scan, ToolkitBitmap& b,
                LONG y0, LONG y1)
{
    struct BandState
    {
        jpeg_decompress_struct cinfo;
        ErrorManager err;
        JpegScanDecoder::Band band;
        bool created = false;
        ~BandState()
        {
            if (created) jpeg_destroy_decompress(&cinfo);
        }
    } st;
    jpeg_decompress_struct& d = st.cinfo;
    d.err = &st.err.pub;
    InitErrors(st.err);
    if (setjmp(st.err.jump)) return false;
    jpeg_create_decompress(&d);
    st.created = true;
    d.mem->max_memory_to_use = (long)IMG_MAX_BYTES;
    jpeg_mem_src(&d, data, (unsigned long)size);
    jpeg_read_header(&d, TRUE);
    d.scale_num = d.scale_denom = 8;
    d.out_color_space = colours;
    jpeg_start_decompress(&d);
    scan.AttachBand(d, st.band);
    if (y0 > 0 && jpeg_skip_scanlines(&d, (JDIMENSION)y0) != (JDIMENSION)y0) return false;
    const LONG h = (LONG)d.output_height;
    while ((LONG)d.output_scanline < y1) {
        const LONG y = (LONG)d.output_scanline;
        JSAMPROW rows[16];
        int n = 0;
        for (; n < 16 && y + n < y1; ++n) rows[n] = b.Row(h - 1 - (y + n));
        if (jpeg_read_scanlines(&d, rows, (JDIMENSION)n) == 0) return false;
    }
    return true;
}

// A full-size decode in bands of MCU rows side by side, once the scan is located: IMG_SUCCESS,
// IMG_ERR_USER_ABORT, or IMG_ERR_FILE_FORMAT when a band failed (the caller then decodes in one pass).
int DecodeBands(const BYTE* data, size_t size, const jpeg_decompress_struct& c, const JpegScanDecoder& scan,
                ToolkitBitmap& b, Progress& progress)
{
    const LONG h = (LONG)c.output_height;
    const LONG rowsPerGroup = (LONG)(c.max_v_samp_factor * c.min_DCT_scaled_size);
    const LONG groups = (h + rowsPerGroup - 1) / rowsPerGroup;
    std::atomic<bool> failed{false};
    bool cancelled = false;
    CRowPool::Shared().Run(
        0, groups, (int64_t)c.output_width * rowsPerGroup, -4,
        [&](LONG first, LONG last) {
            if (!failed && !DecodeBand(data, size, c.out_color_space, scan, b, first * rowsPerGroup,
                                       std::min(h, last * rowsPerGroup)))
                failed = true;
        },
        [&](LONG done) {
            cancelled = !progress.Step(std::min<int64_t>(h, (int64_t)done * rowsPerGroup));
            return !cancelled;
        });
    if (cancelled) return IMG_ERR_USER_ABORT;
    return failed ? IMG_ERR_FILE_FORMAT : IMG_SUCCESS;
}

} // namespace

int DecodeJpeg(const BYTE* data, size_t size, ToolkitBitmap* out, ImageFileInfo* info, const DecodeOptions& opt)
{
    DecodeState st;
    jpeg_decompress_struct& c = st.cinfo;
    c.err = &st.err.pub;
    InitErrors(st.err);
    if (setjmp(st.err.jump)) return st.cancelled ? IMG_ERR_USER_ABORT : IMG_ERR_FILE_FORMAT;
    jpeg_create_decompress(&c);
    st.created = true;
    c.mem->max_memory_to_use = (long)IMG_MAX_BYTES;
    jpeg_mem_src(&c, data, (unsigned long)size);
    jpeg_read_header(&c, TRUE);
    const bool grey = c.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    if (info) {
        info->width = (LONG)c.image_width;
        info->height = (LONG)c.image_height;
        info->bitsPerPixel = grey ? 8 : 24;
        info->xResolution = Dpi(c, c.X_density);
        info->yResolution = Dpi(c, c.Y_density);
    }
    if (!SizeAllowed(c.image_width, c.image_height, 32)) return IMG_ERR_TOO_LARGE;
    if (opt.infoOnly) return IMG_SUCCESS;

    unsigned num = 8;
    if (opt.wantWidth > 0 && opt.wantHeight > 0) {
        for (unsigned k = 1; k < 8; ++k)
            if ((c.image_width * k + 7) / 8 >= (unsigned)opt.wantWidth &&
                (c.image_height * k + 7) / 8 >= (unsigned)opt.wantHeight) {
                num = k;
                break;
            }
    }
    c.scale_num = num;
    c.scale_denom = 8;
    c.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&c);
    // A reduced decode needs little past the Huffman decoding, which then goes over the threads.
    const bool split = num < 8 && st.scan.Attach(c);
    const LONG w = (LONG)c.output_width, h = (LONG)c.output_height;
    int rc = Allocate(st.b, w, h, grey ? 8 : 24);
    if (rc != IMG_SUCCESS) return rc;
    if (grey) SetGreyPalette(st.b, 256);
    if (cmyk && !(st.cmykRow = static_cast<BYTE*>(std::malloc((size_t)w * 4)))) return IMG_ERR_NO_MEMORY;
    const bool inverted = c.saw_Adobe_marker;
    Progress progress(h);
    // A full-size decode of a large picture goes over the threads in bands of rows.
    bool banded = false;
    if (num == 8 && !cmyk && st.scan.Locate(c)) {
        rc = DecodeBands(data, size, c, st.scan, st.b, progress);
        if (rc == IMG_ERR_USER_ABORT) return rc;
        banded = rc == IMG_SUCCESS;
    }
    while (!banded && c.output_scanline < c.output_height) {
        LONG y = (LONG)c.output_scanline;
        if (!cmyk) {
            JSAMPROW rows[16];
            int n = 0;
            for (; n < 16 && y + n < h; ++n) rows[n] = st.b.Row(h - 1 - (y + n));
            jpeg_read_scanlines(&c, rows, (JDIMENSION)n);
        } else {
            JSAMPROW row = st.cmykRow;
            jpeg_read_scanlines(&c, &row, 1);
            const BYTE* s = st.cmykRow;
            BYTE* d = st.b.Row(h - 1 - y);
            for (LONG x = 0; x < w; ++x, s += 4, d += 3) {
                int cc = s[0], m = s[1], yy = s[2], k = s[3];
                if (!inverted) {
                    cc = 255 - cc;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                d[0] = (BYTE)((yy * k + 127) / 255);
                d[1] = (BYTE)((m * k + 127) / 255);
                d[2] = (BYTE)((cc * k + 127) / 255);
            }
        }
        if (!progress.Step((int64_t)c.output_scanline)) {
            st.cancelled = true;
            return IMG_ERR_USER_ABORT;
        }
    }
    if (banded)
        jpeg_abort_decompress(&c);
    else
        jpeg_finish_decompress(&c);
    LONG xd = Dpi(c, c.X_density), yd = Dpi(c, c.Y_density);
    if (xd > 0 && yd > 0) {
        st.b.xResolution = xd;
        st.b.yResolution = yd;
    }
    CountDecoded((int64_t)w * h, num < 8, split || banded);
    *out = std::move(st.b);
    return IMG_SUCCESS;
}

int EncodeJpeg(const ToolkitBitmap& b, int qualityFactor, std::vector<BYTE>& out)
{
    if (b.bitsPerPixel != 24 && b.bitsPerPixel != 8) return IMG_ERR_BPP_NOT_SUPPORTED;
    EncodeState st;
    jpeg_compress_struct& c = st.cinfo;
    c.err = &st.err.pub;
    InitErrors(st.err);
    if (setjmp(st.err.jump)) {
        out.clear();
        return IMG_ERR_FILE_WRITE;
    }
    jpeg_create_compress(&c);
    st.created = true;
    VectorDestination dest{{nullptr, 0, VectorDestination::Init, VectorDestination::Empty, VectorDestination::Term},
                           &out};
    c.dest = &dest.pub;
    c.image_width = (JDIMENSION)b.width;
    c.image_height = (JDIMENSION)b.height;
    c.input_components = b.bitsPerPixel == 24 ? 3 : 1;
    c.in_color_space = b.bitsPerPixel == 24 ? JCS_EXT_BGR : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    const int quality = ImgJpegQualityFromFactor(qualityFactor);
    jpeg_set_quality(&c, quality, TRUE);
    if (quality >= 90 && c.input_components == 3) {
        // Full colour resolution for the high qualities: hard colour edges stay clean.
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    }
    c.density_unit = 1;
    c.X_density = (UINT16)std::clamp<LONG>(b.xResolution, 1, 65535);
    c.Y_density = (UINT16)std::clamp<LONG>(b.yResolution, 1, 65535);
    jpeg_start_compress(&c, TRUE);
    Progress progress(b.height);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(b.LineFromTop((LONG)c.next_scanline));
        jpeg_write_scanlines(&c, &row, 1);
        if (!progress.Step((int64_t)c.next_scanline)) {
            out.clear();
            return IMG_ERR_USER_ABORT;
        }
    }
    jpeg_finish_compress(&c);
    return IMG_SUCCESS;
}

} // namespace imaging
