// JPEG through libjpeg-turbo: grey, colour and CMYK/YCCK; reduced-size decoding by DCT scaling.
#include "platform/imaging/ImagingInternal.h"
#include "platform/imaging/JpegScanDecoder.h"

#include "platform/base/RowPool.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <jpegint.h>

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

// Where a band's decompressor finds the file: the first byte of the scan's entropy-coded data
// and the frame header's height field, which a band gives the height left below its first row.
struct BandFile
{
    const BYTE* data = nullptr;
    size_t size = 0, scanStart = 0, heightAt = 0;

    // For c just started on data; false for a file whose header cannot be told so.
    bool Find(const BYTE* file, size_t fileSize, const jpeg_decompress_struct& c)
    {
        const BYTE* scan = c.src ? c.src->next_input_byte : nullptr;
        if (!scan || scan < file || scan > file + fileSize ||
            c.src->bytes_in_buffer != (size_t)(file + fileSize - scan))
            return false;
        data = file;
        size = fileSize;
        scanStart = (size_t)(scan - file);
        for (size_t p = 2; p + 4 <= scanStart && data[p] == 0xFF;) {
            const BYTE m = data[p + 1];
            if (m == 0xFF) {
                ++p;
                continue;
            }
            if (m == 0xC0 || m == 0xC1) {
                if (p + 7 <= scanStart && ((size_t)data[p + 5] << 8 | data[p + 6]) == c.image_height) heightAt = p + 5;
                break;
            }
            p += 2 + ((size_t)data[p + 2] << 8 | data[p + 3]);
        }
        return heightAt != 0;
    }
};

// Hands libjpeg a file in pieces: the header up to the height, the new height, the rest of the
// header, then what the band reads on (entropy-coded data, or the end of the picture).
struct PieceSource
{
    jpeg_source_mgr pub;
    const BYTE* piece[4];
    size_t length[4];
    int next = 0;

    static void Init(j_decompress_ptr) {}
    static boolean Fill(j_decompress_ptr c)
    {
        auto* s = reinterpret_cast<PieceSource*>(c->src);
        while (s->next < 4 && !s->length[s->next]) ++s->next;
        if (s->next < 4) {
            s->pub.next_input_byte = s->piece[s->next];
            s->pub.bytes_in_buffer = s->length[s->next];
            ++s->next;
            return TRUE;
        }
        // As libjpeg's memory source: the end of the picture, after a warning.
        static const JOCTET kEoi[2] = {0xFF, JPEG_EOI};
        WARNMS(c, JWRN_JPEG_EOF);
        s->pub.next_input_byte = kEoi;
        s->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    static void Skip(j_decompress_ptr c, long n)
    {
        jpeg_source_mgr& src = *c->src;
        while (n > (long)src.bytes_in_buffer) {
            n -= (long)src.bytes_in_buffer;
            Fill(c);
        }
        if (n > 0) {
            src.next_input_byte += n;
            src.bytes_in_buffer -= (size_t)n;
        }
    }
    static void Term(j_decompress_ptr) {}
};

// Output rows [y0, y1) of b by a decompressor of its own, which sees the picture from iMCU row
// `from` on: the file's header with the height that is left, then the entropy-coded data from
// there (rest, whose first marker is RST restartNumber) or, when scan gives it its blocks, nothing.
// Rows before y0 are decoded and dropped.
bool DecodeBand(const BandFile& file, const BYTE* rest, size_t restSize, int restartNumber, const JpegScanDecoder* scan,
                const jpeg_decompress_struct& main, LONG from, LONG y0, LONG y1, ToolkitBitmap& b)
{
    struct BandState
    {
        jpeg_decompress_struct cinfo;
        ErrorManager err;
        PieceSource src;
        JpegScanDecoder::Band band;
        std::vector<BYTE> scratch;
        BYTE height[2];
        bool created = false;
        ~BandState()
        {
            if (created) jpeg_destroy_decompress(&cinfo);
        }
    } st;
    static const BYTE kEoi[2] = {0xFF, JPEG_EOI};
    const LONG height = (LONG)main.image_height - from * (LONG)main.max_v_samp_factor * DCTSIZE;
    if (height <= 0) return false;
    st.height[0] = (BYTE)(height >> 8);
    st.height[1] = (BYTE)height;
    PieceSource& src = st.src;
    src.pub = {nullptr,          0, PieceSource::Init, PieceSource::Fill, PieceSource::Skip, jpeg_resync_to_restart,
               PieceSource::Term};
    src.piece[0] = file.data;
    src.length[0] = file.heightAt;
    src.piece[1] = st.height;
    src.length[1] = 2;
    src.piece[2] = file.data + file.heightAt + 2;
    src.length[2] = file.scanStart - file.heightAt - 2;
    src.piece[3] = rest ? rest : kEoi;
    src.length[3] = rest ? restSize : 2;
    jpeg_decompress_struct& d = st.cinfo;
    d.err = &st.err.pub;
    InitErrors(st.err);
    if (setjmp(st.err.jump)) return false;
    jpeg_create_decompress(&d);
    st.created = true;
    d.mem->max_memory_to_use = (long)IMG_MAX_BYTES;
    d.src = &src.pub;
    jpeg_read_header(&d, TRUE);
    d.scale_num = main.scale_num;
    d.scale_denom = main.scale_denom;
    d.out_color_space = main.out_color_space;
    jpeg_start_decompress(&d);
    const LONG top = from * (LONG)(main.max_v_samp_factor * main.min_DCT_scaled_size); // the real row of d's first
    if (d.output_width != main.output_width || (LONG)d.output_height != (LONG)main.output_height - top ||
        d.restart_interval != main.restart_interval || d.output_components != main.output_components ||
        d.MCUs_per_row != main.MCUs_per_row || d.blocks_in_MCU != main.blocks_in_MCU)
        return false;
    if (scan) {
        const size_t mcusPerRow =
            (size_t)d.MCUs_per_row * (size_t)(d.comps_in_scan == 1 ? d.cur_comp_info[0]->v_samp_factor : 1);
        scan->AttachBand(d, st.band, (size_t)from * mcusPerRow);
    } else {
        d.marker->next_restart_num = restartNumber;
    }
    if (y0 > top) st.scratch.resize((size_t)d.output_width * (size_t)d.output_components);
    const LONG h = (LONG)main.output_height;
    while ((LONG)d.output_scanline + top < y1) {
        const LONG y = (LONG)d.output_scanline + top;
        JSAMPROW rows[16];
        int n = 0;
        for (; n < 16 && y + n < y1; ++n) rows[n] = y + n < y0 ? st.scratch.data() : b.Row(h - 1 - (y + n));
        if (jpeg_read_scanlines(&d, rows, (JDIMENSION)n) == 0) return false;
    }
    return true;
}

// A decode in bands of iMCU rows side by side, once the scan is located or its rows indexed:
// IMG_SUCCESS, IMG_ERR_USER_ABORT, or IMG_ERR_FILE_FORMAT when a band failed (the caller then
// decodes in one pass).
int DecodeBands(const BandFile& file, const jpeg_decompress_struct& c, const JpegScanDecoder& scan, ToolkitBitmap& b,
                Progress& progress)
{
    const LONG h = (LONG)c.output_height;
    const LONG rowsPerGroup = (LONG)(c.max_v_samp_factor * c.min_DCT_scaled_size);
    const LONG groups = (h + rowsPerGroup - 1) / rowsPerGroup;
    std::atomic<bool> failed{false};
    bool cancelled = false;
    // The work of a row is that of the full-size rows behind it. A reduced band has little to
    // do past starting its decompressor: two bands a thread.
    CRowPool& pool = CRowPool::Shared();
    const LONG grain = c.scale_num < 8 ? std::max<LONG>(4, groups / (2 * pool.GetThreadLimit())) : 4;
    const bool context = c.upsample && c.upsample->need_context_rows;
    pool.Run(
        0, groups, (int64_t)c.image_width * rowsPerGroup * 8 / (int64_t)c.scale_num, -grain,
        [&](LONG first, LONG last) {
            // A band that needs the rows above it for its smoothed chroma starts a row earlier.
            const LONG from = context && first > 0 ? first - 1 : first;
            if (!failed && !DecodeBand(file, nullptr, 0, 0, &scan, c, from, first * rowsPerGroup,
                                       std::min(h, last * rowsPerGroup), b))
                failed = true;
        },
        [&](LONG done) {
            cancelled = !progress.Step(std::min<int64_t>(h, (int64_t)done * rowsPerGroup));
            return !cancelled;
        });
    if (cancelled) return IMG_ERR_USER_ABORT;
    return failed ? IMG_ERR_FILE_FORMAT : IMG_SUCCESS;
}

// The places a restart-marked scan can be cut: the iMCU rows a restart interval starts on, with
// the first byte of that interval and the number of the marker that ends it.
struct RestartPoint
{
    LONG row;
    size_t offset;
    int number;
};

// Every marker of the scan from scanStart on, checked: in sequence, as many as the intervals
// need, the scan closed by the end of the picture (after anything else libjpeg would read on).
// False otherwise: libjpeg then decodes it.
bool FindRestartPoints(const BYTE* data, size_t size, size_t scanStart, const jpeg_decompress_struct& c,
                       std::vector<RestartPoint>& out)
{
    const size_t interval = c.restart_interval;
    const size_t mcusPerRow =
        (size_t)c.MCUs_per_row * (size_t)(c.comps_in_scan == 1 ? c.cur_comp_info[0]->v_samp_factor : 1);
    const size_t mcus = (size_t)c.MCUs_per_row * c.MCU_rows_in_scan;
    if (!interval || !mcusPerRow || !mcus) return false;
    const size_t intervals = (mcus + interval - 1) / interval;
    out.assign(1, RestartPoint{0, scanStart, 0});
    size_t index = 0;
    const BYTE* p = data + scanStart;
    const BYTE* const end = data + size;
    for (;;) {
        const BYTE* ff = p < end ? static_cast<const BYTE*>(std::memchr(p, 0xFF, (size_t)(end - p))) : nullptr;
        if (!ff || ff + 1 >= end) return false;
        const BYTE m = ff[1];
        if (m == 0 || m == 0xFF) {
            p = ff + (m ? 1 : 2);
            continue;
        }
        if (m == JPEG_EOI) break;
        if (m < 0xD0 || m > 0xD7) return false;
        if ((size_t)(m - 0xD0) != (index & 7) || ++index >= intervals) return false;
        const size_t mcu = index * interval;
        if (mcu % mcusPerRow == 0)
            out.push_back(RestartPoint{(LONG)(mcu / mcusPerRow), (size_t)(ff + 2 - data), (int)(index & 7)});
        p = ff + 2;
    }
    return index + 1 == intervals && out.size() > 1;
}

// Hands libjpeg a header of its own, then the file's bytes from one restart interval on.

// A decode of a large restart-marked picture in bands cut at restart intervals, side by side:
// IMG_SUCCESS, IMG_ERR_USER_ABORT, or IMG_ERR_FILE_FORMAT when it is not done so or a band
// failed (the caller then decodes in one pass; c is left as it was). A band that needs the rows
// above it for its smoothed chroma starts one interval earlier.
int DecodeRestartBands(const BandFile& file, const jpeg_decompress_struct& c, ToolkitBitmap& b, Progress& progress)
{
    CRowPool& pool = CRowPool::Shared();
    if (!c.restart_interval || pool.GetThreadLimit() < 2 ||
        (int64_t)c.image_width * c.image_height < 2 * CRowPool::kSplitThreshold || c.progressive_mode || c.arith_code ||
        c.data_precision != 8 || jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&c)) || c.unread_marker ||
        !c.upsample)
        return IMG_ERR_FILE_FORMAT;
    std::vector<RestartPoint> points;
    if (!FindRestartPoints(file.data, file.size, file.scanStart, c, points)) return IMG_ERR_FILE_FORMAT;

    const LONG h = (LONG)c.output_height;
    const LONG rowsPerGroup = (LONG)(c.max_v_samp_factor * c.min_DCT_scaled_size);
    const LONG imcuRows = (LONG)(c.image_height + c.max_v_samp_factor * DCTSIZE - 1) / (c.max_v_samp_factor * DCTSIZE);
    const LONG units = (LONG)points.size();
    const bool context = c.upsample->need_context_rows;
    auto rowOf = [&](LONG unit) { return unit >= units ? h : std::min(h, points[(size_t)unit].row * rowsPerGroup); };
    std::atomic<bool> failed{false};
    bool cancelled = false;
    pool.Run(
        0, units, (int64_t)c.image_width * c.max_v_samp_factor * DCTSIZE * imcuRows / units, -4,
        [&](LONG first, LONG last) {
            const RestartPoint& from = points[(size_t)(context && first > 0 ? first - 1 : first)];
            if (!failed && !DecodeBand(file, file.data + from.offset, file.size - from.offset, from.number, nullptr, c,
                                       from.row, rowOf(first), rowOf(last), b))
                failed = true;
        },
        [&](LONG done) {
            cancelled = !progress.Step(rowOf(done));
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
    BandFile file; // where bands of rows find the file, before the scan is taken over
    const bool bandable = file.Find(data, size, c);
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
    if (bandable && !cmyk && c.restart_interval) {
        rc = DecodeRestartBands(file, c, st.b, progress);
        if (rc == IMG_ERR_USER_ABORT) return rc;
        banded = rc == IMG_SUCCESS;
    }
    // A reduced decode of a split scan takes the decoded blocks in bands of rows too.
    if (bandable && !banded && split && !cmyk && st.scan.IndexRows(c)) {
        rc = DecodeBands(file, c, st.scan, st.b, progress);
        if (rc == IMG_ERR_USER_ABORT) return rc;
        banded = rc == IMG_SUCCESS;
    }
    if (bandable && !banded && num == 8 && !cmyk && st.scan.Locate(c)) {
        rc = DecodeBands(file, c, st.scan, st.b, progress);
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
    CountDecoded((int64_t)w * h, num < 8, split || banded, banded);
    *out = std::move(st.b);
    return IMG_SUCCESS;
}

namespace {

// The settings every compressor of a picture takes.
void Configure(jpeg_compress_struct& c, const ToolkitBitmap& b, int qualityFactor)
{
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
}

// Zigzag order to natural order.
const int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                         41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                         30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The code of every symbol of a Huffman table, built as libjpeg builds it.
struct EncodeTable
{
    uint32_t entry[256]; // (code << 8) | its length; 0 for a symbol the table lacks
    bool built = false;

    bool Build(const JHUFF_TBL* t)
    {
        if (!t) return false;
        int huffsize[257];
        uint32_t huffcode[257];
        int p = 0;
        for (int l = 1; l <= 16; ++l) {
            if (p + t->bits[l] > 256) return false;
            for (int i = 0; i < t->bits[l]; ++i) huffsize[p++] = l;
        }
        huffsize[p] = 0;
        const int count = p;
        uint32_t c = 0;
        int si = huffsize[0];
        p = 0;
        while (huffsize[p]) {
            while (huffsize[p] == si) huffcode[p++] = c++;
            if (c >= (1u << si)) return false;
            c <<= 1;
            ++si;
        }
        std::memset(entry, 0, sizeof entry);
        for (p = 0; p < count; ++p) entry[t->huffval[p]] = huffcode[p] << 8 | (uint32_t)huffsize[p];
        built = true;
        return true;
    }
};

// Bits without the stuffed zero bytes, first bit highest.
struct BitString
{
    // The first `used` bytes are whole bytes of the string. Grown with realloc: room reserved
    // and not yet written costs no memory.
    BYTE* bytes = nullptr;
    size_t capacity = 0, used = 0;
    uint64_t acc = 0;
    int n = 0; // bits in acc after them, below 8 between blocks

    BitString() = default;
    BitString(const BitString&) = delete;
    BitString& operator=(const BitString&) = delete;
    ~BitString() { std::free(bytes); }

    bool Reserve(size_t more)
    {
        if (used + more <= capacity) return true;
        const size_t grown = std::max(capacity * 2, used + more);
        BYTE* p = static_cast<BYTE*>(std::realloc(bytes, grown));
        if (!p) return false;
        bytes = p;
        capacity = grown;
        return true;
    }
    void Release()
    {
        std::free(bytes);
        bytes = nullptr;
        capacity = 0;
    }
    uint64_t Bits() const { return (uint64_t)used * 8 + (uint64_t)n; }
};

// The string's bits into out from bit pos on: the bytes it alone covers are written, the first
// and last (which it may share with its neighbours) are handed back to be ORed in later.
void PlaceBits(BYTE* out, uint64_t pos, const BitString& s, BYTE edge[2], size_t edgeAt[2])
{
    const uint64_t bits = s.Bits();
    edge[0] = edge[1] = 0;
    edgeAt[0] = edgeAt[1] = (size_t)(pos / 8);
    if (!bits) return;
    // The source bytes: the whole ones, then the pending bits left-aligned in up to four more.
    const int tailBytes = (s.n + 7) / 8;
    auto src = [&](size_t i) -> uint32_t {
        if (i < s.used) return s.bytes[i];
        const size_t t = i - s.used;
        if ((int)t >= tailBytes) return 0;
        const uint64_t left = s.acc << (64 - s.n); // pending bits at the top
        return (uint32_t)(left >> (56 - 8 * t)) & 0xFF;
    };
    const int sh = (int)(pos % 8);
    const size_t d0 = (size_t)(pos / 8), d1 = (size_t)((pos + bits - 1) / 8);
    auto value = [&](size_t d) -> BYTE { // output byte d
        const size_t i = d - d0;
        if (sh == 0) return (BYTE)src(i);
        const uint32_t hi = i ? src(i - 1) << (8 - sh) : 0;
        return (BYTE)(hi | (src(i) >> sh));
    };
    edgeAt[0] = d0;
    edgeAt[1] = d1;
    edge[0] = value(d0);
    if (d1 == d0) return;
    edge[1] = value(d1);
    const size_t whole = std::min(s.used, (size_t)(d1 - d0));
    size_t d = d0 + 1;
    if (sh == 0) {
        if (whole > 1) std::memcpy(out + d, s.bytes + 1, whole - 1);
        d = d0 + std::max<size_t>(whole, 1);
    } else {
        const BYTE* p = s.bytes;
        for (; d - d0 < whole; ++d) out[d] = (BYTE)((p[d - d0 - 1] << (8 - sh)) | (p[d - d0] >> sh));
    }
    for (; d < d1; ++d) out[d] = value(d);
}

// One block as libjpeg's Huffman encoder codes it; false for a symbol the tables lack. The
// string's state is kept in locals while the block is coded: its bytes could alias it.
bool EncodeBlock(BitString& w, const JCOEF* block, int lastDc, const EncodeTable& dc, const EncodeTable& ac)
{
    if (!w.Reserve(512)) return false;
    int zz[64];
    uint64_t nonzero = 0;
    for (int k = 1; k < 64; ++k) {
        zz[k] = block[kZigzag[k]];
        nonzero |= (uint64_t)(zz[k] != 0) << k;
    }
    uint64_t acc = w.acc;
    int n = w.n;
    BYTE* out = w.bytes + w.used;
    // Whole bytes out after every code, without a branch: eight bytes stored, as many kept as
    // are whole (Reserve leaves room past them).
    auto emit = [&](uint32_t value, int count) {
        acc = (acc << count) | value;
        n += count;
        const uint64_t word = __builtin_bswap64(acc << (63 - n) << 1);
        std::memcpy(out, &word, 8);
        out += n >> 3;
        n &= 7;
    };
    bool ok = true;
    auto put = [&](int value, const EncodeTable& t, int symbolBase) {
        const int a = value < 0 ? -value : value;
        const int bits = a ? 32 - __builtin_clz((unsigned)a) : 0;
        const int symbol = symbolBase + bits;
        const uint32_t e = bits <= 15 ? t.entry[symbol] : 0;
        ok &= e != 0;
        const uint32_t v = (uint32_t)(value < 0 ? value - 1 : value) & ((1u << bits) - 1);
        emit(((e >> 8) << bits) | v, (int)(e & 0xFF) + bits);
    };
    put(block[0] - lastDc, dc, 0);
    int prev = 0;
    while (nonzero) {
        const int k = __builtin_ctzll(nonzero);
        nonzero &= nonzero - 1;
        int r = k - prev - 1;
        prev = k;
        for (; r > 15; r -= 16) {
            ok &= ac.entry[0xF0] != 0;
            emit(ac.entry[0xF0] >> 8, (int)(ac.entry[0xF0] & 0xFF));
        }
        put(zz[k], ac, r << 4);
    }
    if (prev < 63) {
        ok &= ac.entry[0] != 0;
        emit(ac.entry[0] >> 8, (int)(ac.entry[0] & 0xFF));
    }
    w.acc = acc;
    w.n = n;
    w.used = (size_t)(out - w.bytes);
    return ok;
}

// Swallows what a band's compressor writes around its blocks.
struct NullDestination
{
    jpeg_destination_mgr pub;
    JOCTET buffer[4096];

    static void Init(j_compress_ptr c)
    {
        auto* d = reinterpret_cast<NullDestination*>(c->dest);
        d->pub.next_output_byte = d->buffer;
        d->pub.free_in_buffer = sizeof d->buffer;
    }
    static boolean Empty(j_compress_ptr c)
    {
        Init(c);
        return TRUE;
    }
    static void Term(j_compress_ptr) {}
};

// One band of rows: its compressor codes the first MCU's blocks later (against the DC values the
// band before ended on) and the rest here.
struct EncodeBand
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    bool created = false;
    EncodeTable tables[2][NUM_HUFF_TBLS];
    const EncodeTable* dc[C_MAX_BLOCKS_IN_MCU] = {};
    const EncodeTable* ac[C_MAX_BLOCKS_IN_MCU] = {};
    int component[C_MAX_BLOCKS_IN_MCU] = {};
    int blocks = 0;
    BitString bits;
    JBLOCK first[C_MAX_BLOCKS_IN_MCU];
    bool haveFirst = false;
    bool failed = false;
    int last[MAX_COMPS_IN_SCAN] = {};

    ~EncodeBand()
    {
        if (created) jpeg_destroy_compress(&cinfo);
    }

    bool SetUp()
    {
        const jpeg_compress_struct& c = cinfo;
        if (c.optimize_coding || c.progressive_mode || c.arith_code || c.restart_interval ||
            c.blocks_in_MCU > C_MAX_BLOCKS_IN_MCU)
            return false;
        blocks = c.blocks_in_MCU;
        for (int b = 0; b < blocks; ++b) {
            const jpeg_component_info* comp = c.cur_comp_info[c.MCU_membership[b]];
            const int d = comp->dc_tbl_no, a = comp->ac_tbl_no;
            if (d < 0 || d >= NUM_HUFF_TBLS || a < 0 || a >= NUM_HUFF_TBLS) return false;
            if (!tables[0][d].built && !tables[0][d].Build(c.dc_huff_tbl_ptrs[d])) return false;
            if (!tables[1][a].built && !tables[1][a].Build(c.ac_huff_tbl_ptrs[a])) return false;
            dc[b] = &tables[0][d];
            ac[b] = &tables[1][a];
            component[b] = c.MCU_membership[b];
        }
        return true;
    }

    static boolean EncodeMcu(j_compress_ptr c, JBLOCKROW* mcu)
    {
        auto& band = *static_cast<EncodeBand*>(c->client_data);
        for (int b = 0; b < band.blocks; ++b) {
            const JCOEF* block = mcu[b][0];
            int& last = band.last[band.component[b]];
            if (!band.haveFirst)
                std::memcpy(band.first[b], block, sizeof(JBLOCK));
            else if (!EncodeBlock(band.bits, block, last, *band.dc[b], *band.ac[b]))
                band.failed = true;
            last = block[0];
        }
        band.haveFirst = true;
        return TRUE;
    }

    // Rows [y0, y1) of b; false when libjpeg stops or a block has no code.
    bool Run(const ToolkitBitmap& b, int qualityFactor, LONG y0, LONG y1)
    {
        NullDestination dest{{nullptr, 0, NullDestination::Init, NullDestination::Empty, NullDestination::Term}, {}};
        cinfo.err = &err.pub;
        InitErrors(err);
        if (setjmp(err.jump)) return false;
        jpeg_create_compress(&cinfo);
        created = true;
        cinfo.dest = &dest.pub;
        Configure(cinfo, b, qualityFactor);
        cinfo.image_height = (JDIMENSION)(y1 - y0);
        jpeg_start_compress(&cinfo, TRUE);
        if (!SetUp()) return false;
        cinfo.client_data = this;
        cinfo.entropy->encode_mcu = &EncodeBand::EncodeMcu;
        bits.Reserve((size_t)b.width * (size_t)(y1 - y0) * (size_t)b.bitsPerPixel / 16);
        for (LONG y = y0; y < y1;) {
            JSAMPROW rows[16];
            int n = 0;
            for (; n < 16 && y + n < y1; ++n) rows[n] = const_cast<JSAMPROW>(b.LineFromTop(y + n));
            jpeg_write_scanlines(&cinfo, rows, (JDIMENSION)n);
            y += n;
        }
        jpeg_finish_compress(&cinfo);
        return !failed && haveFirst;
    }
};

// The whole file of a large picture through c (configured, not started, writing into a vector),
// its bands encoded side by side: IMG_SUCCESS, IMG_ERR_USER_ABORT, or 0 for the caller to encode in one pass (c untouched).
int EncodeBands(jpeg_compress_struct& c, const ToolkitBitmap& b, int qualityFactor, Progress& progress)
{
    CRowPool& pool = CRowPool::Shared();
    constexpr LONG kRowsPerGroup = 16; // whole MCU rows at every sampling
    const LONG groups = (b.height + kRowsPerGroup - 1) / kRowsPerGroup;
    if ((int64_t)b.width * b.height < (int64_t(1) << 20) || pool.GetThreadLimit() < 2 || groups < 4) return 0;
    std::vector<std::unique_ptr<EncodeBand>> bands((size_t)groups);
    std::atomic<bool> failed{false};
    bool cancelled = false;
    pool.Run(
        0, groups, (int64_t)b.width * kRowsPerGroup, 0,
        [&](LONG first, LONG last) {
            if (failed) return;
            auto band = std::make_unique<EncodeBand>();
            if (!band->Run(b, qualityFactor, first * kRowsPerGroup, std::min(b.height, last * kRowsPerGroup)))
                failed = true;
            bands[(size_t)first] = std::move(band);
        },
        [&](LONG done) {
            cancelled = !progress.Step(std::min<int64_t>(b.height, (int64_t)done * kRowsPerGroup));
            return !cancelled;
        });
    if (cancelled) return IMG_ERR_USER_ABORT;
    if (failed) return 0;

    // The bands' bits joined: each first MCU coded against the DC values the band before ended
    // on, then every band's bits placed at their bit position, side by side.
    std::vector<EncodeBand*> order;
    for (const auto& band : bands)
        if (band) order.push_back(band.get());
    std::vector<BitString> heads(order.size());
    std::vector<uint64_t> at(order.size() + 1, 0);
    int last[MAX_COMPS_IN_SCAN] = {};
    for (size_t i = 0; i < order.size(); ++i) {
        const EncodeBand& band = *order[i];
        for (int k = 0; k < band.blocks; ++k) {
            int& dc = last[band.component[k]];
            if (!EncodeBlock(heads[i], band.first[k], dc, *band.dc[k], *band.ac[k])) return 0;
            dc = band.first[k][0];
        }
        std::copy(std::begin(band.last), std::end(band.last), last);
        at[i + 1] = at[i] + heads[i].Bits() + band.bits.Bits();
    }
    const uint64_t total = at.back();
    const size_t scanBytes = (size_t)((total + 7) / 8);
    // Every byte is written below: inside one band's bits, or as an edge ORed in after.
    std::unique_ptr<BYTE[]> scan(new (std::nothrow) BYTE[scanBytes]);
    if (!scan) return 0;
    struct Edges
    {
        BYTE value[4];
        size_t at[4];
    };
    std::vector<Edges> edges(order.size());
    pool.Run(0, (LONG)order.size(), (int64_t)b.width * kRowsPerGroup, 1, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            Edges& e = edges[(size_t)i];
            PlaceBits(scan.get(), at[(size_t)i], heads[(size_t)i], e.value, e.at);
            PlaceBits(scan.get(), at[(size_t)i] + heads[(size_t)i].Bits(), order[(size_t)i]->bits, e.value + 2,
                      e.at + 2);
            order[(size_t)i]->bits.Release();
        }
    });
    for (const Edges& e : edges)
        for (int k = 0; k < 4; ++k)
            if (e.at[k] < scanBytes) scan[e.at[k]] = 0;
    for (const Edges& e : edges)
        for (int k = 0; k < 4; ++k)
            if (e.at[k] < scanBytes) scan[e.at[k]] |= e.value[k];
    if (total % 8) scan[scanBytes - 1] |= (BYTE)(0xFFu >> (total % 8)); // the last byte filled with ones

    // The headers as the one compressor writes them, the scan with 0xFF bytes stuffed, the end.
    // The headers as the one compressor writes them, the scan with a zero byte stuffed after
    // each 0xFF (counted, then copied, in pieces side by side), the end.
    const LONG pieces = (LONG)std::min<size_t>(scanBytes / 4096 + 1, (size_t)pool.GetThreadLimit() * 4);
    std::vector<size_t> ffs((size_t)pieces + 1, 0);
    auto piece = [&](LONG i) { return scanBytes * (size_t)i / (size_t)pieces; };
    pool.Run(0, pieces, (int64_t)(scanBytes / (size_t)pieces) + 1, 1, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i)
            ffs[(size_t)i + 1] = (size_t)std::count(scan.get() + piece(i), scan.get() + piece(i + 1), (BYTE)0xFF);
    });
    for (LONG i = 0; i < pieces; ++i) ffs[(size_t)i + 1] += ffs[(size_t)i];
    const size_t stuffed = scanBytes + ffs.back();
    jpeg_start_compress(&c, TRUE);
    (*c.master->pass_startup)(&c);
    auto& dest = *reinterpret_cast<VectorDestination*>(c.dest);
    const size_t offset = (size_t)(dest.pub.next_output_byte - dest.out->data());
    dest.out->resize(offset + stuffed + 4096);
    BYTE* const o = dest.out->data() + offset;
    pool.Run(0, pieces, (int64_t)(scanBytes / (size_t)pieces) + 1, 1, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            BYTE* d = o + piece(i) + ffs[(size_t)i];
            for (const BYTE *p = scan.get() + piece(i), *e = scan.get() + piece(i + 1); p < e;) {
                const BYTE* ff = static_cast<const BYTE*>(std::memchr(p, 0xFF, (size_t)(e - p)));
                const BYTE* stop = ff ? ff : e;
                std::memcpy(d, p, (size_t)(stop - p));
                d += stop - p;
                if (!ff) break;
                *d++ = 0xFF;
                *d++ = 0;
                p = ff + 1;
            }
        }
    });
    dest.pub.next_output_byte = o + stuffed;
    dest.pub.free_in_buffer = dest.out->size() - offset - stuffed;
    (*c.marker->write_file_trailer)(&c);
    (*c.dest->term_destination)(&c);
    jpeg_abort_compress(&c);
    return IMG_SUCCESS;
}

} // namespace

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
    Configure(c, b, qualityFactor);
    Progress progress(b.height);
    // A large picture is encoded in bands of rows side by side.
    const int banded = EncodeBands(c, b, qualityFactor, progress);
    if (banded == IMG_ERR_USER_ABORT) out.clear();
    if (banded) return banded;
    jpeg_start_compress(&c, TRUE);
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
