/*
 * Detects the format of a picture from its leading bytes, decodes it from a mapped file or a
 * memory block, and encodes bitmaps back to files or global memory. The load, information and
 * thumbnail entry points check their arguments and end in Decode, which picks the codec; both save
 * entry points go through Encode, which first settles depth and channel order. Loads and
 * thumbnails build their result in a local bitmap and move it to the caller's at the very end, so
 * an error leaves that bitmap as it was. Decoding statistics are kept per thread.
 */
#include "platform/imaging/ImageFiles.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/PathResolver.h"
#include "platform/gdi/MetafileReader.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageGeometry.h"
#include "platform/imaging/ImagingInternal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace imaging;

namespace {

// One copy per thread: a count made on a worker thread would land in that worker's copy and not
// show up for the thread that asked for the decode.
thread_local ImgDecodeStats t_stats;

// Goes by content alone, so a file with the wrong extension still loads. Each test checks the
// length before it reads a byte, so short or empty input falls through to 0.
int DetectFormat(const BYTE* d, size_t n)
{
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') return IMG_FILE_BMP;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return IMG_FILE_JPEG;
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return IMG_FILE_PNG;
    if (n >= 4 && d[0] == 0x0A && d[1] <= 5 && d[2] == 1) return IMG_FILE_PCX;
    // ICO and CUR differ only in the type word, 1 or 2. Those few bytes are a weak signature, so
    // an image count above zero is required as well.
    if (n >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0 && Rd16(d + 4) > 0)
        return d[2] == 1 ? IMG_FILE_ICO : IMG_FILE_CUR;
    return 0;
}

// info may be null; the decoders still get a real structure to fill. It is reset first, so after a
// failure the caller finds no values from an earlier picture, and for an unknown format just the
// file size is set.
int Decode(const BYTE* d, size_t n, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt)
{
    ImageFileInfo local;
    ImageFileInfo* inf = info ? info : &local;
    *inf = ImageFileInfo();
    inf->fileSize = n;
    switch (DetectFormat(d, n)) {
    case IMG_FILE_BMP: inf->format = IMG_FILE_BMP; return DecodeBmp(d, n, b, inf, opt);
    case IMG_FILE_JPEG: inf->format = IMG_FILE_JPEG; return DecodeJpeg(d, n, b, inf, opt);
    case IMG_FILE_PNG: inf->format = IMG_FILE_PNG; return DecodePng(d, n, b, inf, opt);
    case IMG_FILE_PCX: inf->format = IMG_FILE_PCX; return DecodePcx(d, n, b, inf, opt);
    // Icons and cursors share one decoder; the format stored beforehand tells them apart.
    case IMG_FILE_ICO: inf->format = IMG_FILE_ICO; return DecodeIcon(d, n, b, inf, opt);
    case IMG_FILE_CUR: inf->format = IMG_FILE_CUR; return DecodeIcon(d, n, b, inf, opt);
    default: return IMG_ERR_FILE_FORMAT;
    }
}

// 0 stands for the file's own depth.
bool ValidLoadDepth(int bpp)
{
    return bpp == 0 || bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Shared by file and memory loading. The depth is changed while the channels are still in the
// decoders' order, and red and blue are exchanged last.
int LoadBuffer(const BYTE* d, size_t n, ToolkitBitmap* bitmap, int bpp, int order, ImageFileInfo* info)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    if (!ValidLoadDepth(bpp)) return IMG_ERR_BPP_NOT_SUPPORTED;
    if (order != IMG_ORDER_BGR && order != IMG_ORDER_RGB) return IMG_ERR_INVALID_PARAMETER;
    ToolkitBitmap b;
    int rc = Decode(d, n, &b, info, DecodeOptions());
    if (rc != IMG_SUCCESS) return rc;
    MakeBottomUp(b);
    if (bpp && bpp != b.bitsPerPixel) {
        rc = ImgChangeBitsPerPixel(&b, &b, bpp, 0);
        if (rc != IMG_SUCCESS) return rc;
    }
    if (order == IMG_ORDER_RGB) {
        // The order field is set separately from the swap; the two must change together, or later
        // code would read red as blue.
        SwapRedBlue(b);
        b.order = IMG_ORDER_RGB;
    }
    *bitmap = std::move(b);
    return IMG_SUCCESS;
}

// The depth a format is written at, or 0 when it cannot hold the one asked for.
int SaveDepth(int format, const ToolkitBitmap& b, int bpp)
{
    const int own = b.bitsPerPixel;
    switch (format) {
    case IMG_FILE_BMP:
        return bpp == 0 ? own : (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) ? bpp : 0;
    case IMG_FILE_JPEG:
        // A grey picture needs just one channel; other pictures, colour palettes included, go out
        // as 24 bits.
        if (bpp == 0) return IsGreyRamp(b) ? 8 : 24;
        return bpp == 8 || bpp == 24 ? bpp : 0;
    case IMG_FILE_PNG:
    case IMG_FILE_ICO:
    case IMG_FILE_CUR:
        if (bpp == 0) return own == 16 ? 24 : own;
        return (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32) ? bpp : 0;
    case IMG_FILE_PCX:
        if (bpp == 0) return own >= 16 ? 24 : own;
        return (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24) ? bpp : 0;
    default: return 0;
    }
}

// Converts into a local bitmap when needed, so the caller's bitmap is never altered, then passes
// it to the codec. The quality is used for JPEG alone.
int Encode(std::vector<BYTE>& out, const ToolkitBitmap* bitmap, int format, int bpp, int quality)
{
    if (!bitmap || !bitmap->bits) return IMG_ERR_NO_BITMAP;
    if (format == IMG_FILE_CMP) return IMG_ERR_FORMAT_NOT_SUPPORTED;
    if (format != IMG_FILE_BMP && format != IMG_FILE_JPEG && format != IMG_FILE_PNG && format != IMG_FILE_PCX &&
        format != IMG_FILE_ICO && format != IMG_FILE_CUR)
        return IMG_ERR_FORMAT_NOT_SUPPORTED;
    int depth = SaveDepth(format, *bitmap, bpp);
    if (!depth) return IMG_ERR_BPP_NOT_SUPPORTED;
    const ToolkitBitmap* src = bitmap;
    ToolkitBitmap converted;
    // An 8-bit bitmap with a colour palette already has the right depth for an 8-bit JPEG, but its
    // bytes are palette indices, not brightness, so it must still be converted to grey.
    bool grey = format == IMG_FILE_JPEG && depth == 8 && !IsGreyRamp(*bitmap);
    // A bitmap in RGB order is converted even at an unchanged depth, because the swap below needs
    // a copy to work on.
    if (depth != bitmap->bitsPerPixel || grey || bitmap->order != IMG_ORDER_BGR) {
        int rc = ImgChangeBitsPerPixel(&converted, bitmap, depth, grey ? IMG_CRF_GREY : 0);
        if (rc != IMG_SUCCESS) return rc;
        if (converted.order == IMG_ORDER_RGB) {
            SwapRedBlue(converted);
            converted.order = IMG_ORDER_BGR;
        }
        src = &converted;
    }
    switch (format) {
    case IMG_FILE_BMP: return EncodeBmp(*src, out, true);
    case IMG_FILE_JPEG: return EncodeJpeg(*src, quality, out);
    case IMG_FILE_PNG: return EncodePng(*src, out);
    case IMG_FILE_PCX: return EncodePcx(*src, out);
    case IMG_FILE_ICO: return EncodeIcon(*src, false, out);
    // Just the cursor format can arrive here, as the checks above turned away the rest.
    default: return EncodeIcon(*src, true, out);
    }
}

// Writes beside the target and renames, so that a failed save leaves the old file alone.
int WriteWhole(const char* pathAsGiven, const std::vector<BYTE>& data)
{
    // Stored paths may use "\\" and another letter case than the disk.
    const std::string resolved = ResolvePath(pathAsGiven);
    const char* path = resolved.c_str();
    // The temporary name lies in the target's directory, which keeps the rename within one file
    // system. mkstemp replaces the six X characters in place, hence the writable buffer.
    std::string tmp = resolved + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return IMG_ERR_FILE_WRITE;
    // mkstemp creates the file readable by its owner alone; without this the saved picture would
    // keep that mode after the rename.
    fchmod(fd, 0644);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return IMG_ERR_FILE_WRITE;
        }
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        done += (size_t)w;
    }
    // close can report a delayed write error, so it is checked before the rename; when it fails
    // the rename is not tried and the target stays untouched.
    if (::close(fd) != 0 || std::rename(tmp.c_str(), path) != 0) {
        ::unlink(tmp.c_str());
        return IMG_ERR_FILE_WRITE;
    }
    return IMG_SUCCESS;
}

// Puts a picture with alpha on the colour, giving 24 bits.
void Flatten(ToolkitBitmap& b, COLORREF background)
{
    if (b.bitsPerPixel != 32 || !b.hasAlpha) {
        if (b.bitsPerPixel != 24) ImgChangeBitsPerPixel(&b, &b, 24, 0);
        return;
    }
    ToolkitBitmap out;
    if (Allocate(out, b.width, b.height, 24) != IMG_SUCCESS) return;
    out.order = b.order;
    // The background is split in the byte order of the bitmap, so the loop can mix byte by byte
    // without knowing which channel is which.
    const int bb = b.order == IMG_ORDER_BGR ? GetBValue(background) : GetRValue(background);
    const int bg = GetGValue(background);
    const int br = b.order == IMG_ORDER_BGR ? GetRValue(background) : GetBValue(background);
    for (LONG y = 0; y < b.height; ++y) {
        const BYTE* s = b.Row(y);
        BYTE* d = out.Row(y);
        for (LONG x = 0; x < b.width; ++x, s += 4, d += 3) {
            int a = s[3];
            // Adding 127 rounds to nearest. A sample of 100 with alpha 64 on background 255 gives
            // (6400 + 48705 + 127) / 255 = 216; alpha 255 returns the sample itself, and alpha 0
            // the background.
            d[0] = (BYTE)((s[0] * a + bb * (255 - a) + 127) / 255);
            d[1] = (BYTE)((s[1] * a + bg * (255 - a) + 127) / 255);
            d[2] = (BYTE)((s[2] * a + br * (255 - a) + 127) / 255);
        }
    }
    out.xResolution = b.xResolution;
    out.yResolution = b.yResolution;
    b = std::move(out);
}

} // namespace

namespace imaging {

// Adds to the calling thread's counters, so decoders that use several threads must call it from
// the thread that asked for the picture.
void CountDecoded(int64_t pixels, bool reducedJpeg, bool splitScan, bool banded)
{
    t_stats.pixels += pixels;
    if (reducedJpeg) ++t_stats.reducedJpegDecodes;
    if (splitScan) ++t_stats.splitJpegScans;
    if (banded) ++t_stats.bandedJpegDecodes;
}

// A constructor cannot return a code, so the outcome is left in m_status, which callers must check
// before they use the data.
MappedFile::MappedFile(const char* path)
{
    if (!path) {
        m_status = IMG_ERR_FILE_NOT_FOUND;
        return;
    }
    // Non-blocking, so that a FIFO given as a picture is refused below instead of waiting for a writer.
    int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only a missing file counts as not found; a refused permission, for example, is a read
        // error.
        m_status = errno == ENOENT ? IMG_ERR_FILE_NOT_FOUND : IMG_ERR_FILE_READ;
        return;
    }
    struct stat st;
    // Checks the open descriptor rather than the path, so the test applies to the very file that
    // gets mapped.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_status = IMG_ERR_FILE_READ;
        return;
    }
    m_size = (size_t)st.st_size;
    // mmap refuses a length of zero, so an empty file is caught here and reported as a format
    // error rather than a read error.
    if (m_size == 0) {
        ::close(fd);
        m_status = IMG_ERR_FILE_FORMAT;
        return;
    }
    // The mapping stays valid after the descriptor is closed, so the descriptor is closed at once
    // on success and failure alike.
    void* p = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        m_status = IMG_ERR_FILE_READ;
        return;
    }
    m_data = static_cast<const BYTE*>(p);
    m_mapped = true;
}

MappedFile::~MappedFile()
{
    // Every pointer taken from Data() ends here, so the object must outlive the decoding.
    if (m_mapped) munmap(const_cast<BYTE*>(m_data), m_size);
}

} // namespace imaging

ImgDecodeStats ImgGetDecodeStats() { return t_stats; }

void ImgResetDecodeStats() { t_stats = ImgDecodeStats(); }

int ImgGetFileInfo(const char* path, ImageFileInfo* info)
{
    if (!info) return IMG_ERR_INVALID_PARAMETER;
    MappedFile f(path);
    if (f.Status() != IMG_SUCCESS) return f.Status();
    return ImgGetMemoryInfo(f.Data(), f.Size(), info);
}

// Metafiles are tried first because DetectFormat does not know them. Other formats go to Decode
// with infoOnly set.
int ImgGetMemoryInfo(const void* buffer, size_t size, ImageFileInfo* info)
{
    if (!info || !buffer) return IMG_ERR_INVALID_PARAMETER;
    const auto* bytes = static_cast<const BYTE*>(buffer);
    if (MetafileHeaderInfo mf = ReadMetafileHeader(bytes, size); mf.kind != MetafileKind::None) {
        *info = ImageFileInfo();
        info->fileSize = size;
        // The handle is needed just for measuring and is deleted before the result is looked at,
        // so the error return does not leak it.
        HENHMETAFILE h = mf.complete ? CreateMetafileFromBytes(bytes, size) : nullptr;
        SIZE px{0, 0};
        const bool sized = h && GetMetafilePixelSize(h, px);
        if (h) DeleteEnhMetaFile(h);
        if (!sized) return IMG_ERR_FILE_FORMAT;
        info->format = mf.kind == MetafileKind::Enhanced ? IMG_FILE_EMF : IMG_FILE_WMF;
        info->width = px.cx;
        info->height = px.cy;
        info->bitsPerPixel = 24;
        info->xResolution = info->yResolution = 96;
        return IMG_SUCCESS;
    }
    DecodeOptions opt;
    opt.infoOnly = true;
    ToolkitBitmap none;
    return Decode(static_cast<const BYTE*>(buffer), size, &none, info, opt);
}

int ImgLoadFile(const char* path, ToolkitBitmap* bitmap, int bitsPerPixel, int order, ImageFileInfo* info)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    // Stays in scope until LoadBuffer returns, which keeps the mapped bytes valid during the whole
    // decode.
    MappedFile f(path);
    if (f.Status() != IMG_SUCCESS) return f.Status();
    return LoadBuffer(f.Data(), f.Size(), bitmap, bitsPerPixel, order, info);
}

int ImgLoadMemory(const void* buffer, size_t size, ToolkitBitmap* bitmap, int bitsPerPixel, int order,
                  ImageFileInfo* info)
{
    if (!buffer || !size) return IMG_ERR_INVALID_PARAMETER;
    return LoadBuffer(static_cast<const BYTE*>(buffer), size, bitmap, bitsPerPixel, order, info);
}

int ImgSaveFile(const char* path, const ToolkitBitmap* bitmap, int format, int bitsPerPixel, int qualityFactor)
{
    if (!path || !*path) return IMG_ERR_INVALID_PARAMETER;
    std::vector<BYTE> data;
    // Encoding finishes in memory before the disk is touched, so an unsupported depth or format
    // creates no file.
    int rc = Encode(data, bitmap, format, bitsPerPixel, qualityFactor);
    if (rc != IMG_SUCCESS) return rc;
    return WriteWhole(path, data);
}

// On success the caller owns the block. After any error past the first check *block is null, and
// size is written on success only.
int ImgSaveMemory(HGLOBAL* block, const ToolkitBitmap* bitmap, int format, int bitsPerPixel, int qualityFactor,
                  DWORD /*flags*/, size_t* size)
{
    if (!block) return IMG_ERR_INVALID_PARAMETER;
    *block = nullptr;
    std::vector<BYTE> data;
    int rc = Encode(data, bitmap, format, bitsPerPixel, qualityFactor);
    if (rc != IMG_SUCCESS) return rc;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, data.size());
    if (!h) return IMG_ERR_NO_MEMORY;
    std::memcpy(GlobalLock(h), data.data(), data.size());
    GlobalUnlock(h);
    *block = h;
    if (size) *size = data.size();
    return IMG_SUCCESS;
}

// Finds the segment that holds the factor and interpolates in it. Factor 75 lies between 50 and
// 100: 80 + (60 - 80) * 25 / 50 = 70. The division truncates toward zero, so a fraction ends on
// the higher quality: factor 26 still gives 90.
int ImgJpegQualityFromFactor(int factor)
{
    static const int kFactor[] = {2, 10, 25, 50, 100, 150, 200, 255};
    static const int kQuality[] = {100, 95, 90, 80, 60, 40, 25, 10};
    if (factor <= kFactor[0]) return kQuality[0];
    for (int i = 1; i < 8; ++i)
        if (factor <= kFactor[i])
            return kQuality[i - 1] +
                   (kQuality[i] - kQuality[i - 1]) * (factor - kFactor[i - 1]) / (kFactor[i] - kFactor[i - 1]);
    return kQuality[7];
}

namespace {

bool ThumbnailOptionsValid(const ImgThumbnailOptions* o)
{
    // The box is checked at 32 bits whatever depth is asked for, and a null pointer fails before
    // any field is read.
    return o && o->width >= 1 && o->height >= 1 && SizeAllowed(o->width, o->height, 32);
}

// Decodes twice: a first pass reads just the size, from which the target size follows, and the
// second is told that size so that it may decode at a reduced scale.
int ThumbnailFromBuffer(const BYTE* data, size_t size, ToolkitBitmap* bitmap, const ImgThumbnailOptions& o)
{
    ImageFileInfo info;
    ToolkitBitmap b;
    DecodeOptions probe;
    probe.infoOnly = true;
    int rc = Decode(data, size, &b, &info, probe);
    if (rc != IMG_SUCCESS) return rc;
    LONG tw = o.width, th = o.height;
    if (o.keepAspect) {
        // The smaller ratio makes both sides fit. A 4000 x 3000 picture in a 160 x 160 box has
        // ratios 0.04 and 0.053, giving 160 x 120; an 80 x 60 one is enlarged to the same size.
        // The lower limit of 1 matters for narrow pictures: 4000 x 10 would round to a height of
        // 0.
        double s = std::min((double)o.width / info.width, (double)o.height / info.height);
        tw = std::max<LONG>(1, std::min<LONG>(o.width, (LONG)std::lround(info.width * s)));
        th = std::max<LONG>(1, std::min<LONG>(o.height, (LONG)std::lround(info.height * s)));
    }
    DecodeOptions opt;
    opt.wantWidth = tw;
    opt.wantHeight = th;
    rc = Decode(data, size, &b, &info, opt);
    if (rc != IMG_SUCCESS) return rc;
    MakeBottomUp(b);
    // Flattened before resizing, so that the filter does not mix in the colours hidden under
    // transparent pixels.
    Flatten(b, o.background);
    // This is how a failure inside Flatten is noticed.
    if (b.bitsPerPixel != 24) return IMG_ERR_NO_MEMORY;
    rc = ImgResize(&b, tw, th, o.resample ? IMG_RESIZE_BILINEAR : IMG_RESIZE_NEAREST);
    if (rc != IMG_SUCCESS) return rc;
    // With the 160 x 120 picture in a 160 x 160 box the offsets are 0 and 20, leaving an equal
    // band of background above and below.
    if (o.forceSize && (tw != o.width || th != o.height)) {
        ToolkitBitmap canvas;
        rc = ImgCreate(&canvas, o.width, o.height, 24);
        if (rc == IMG_SUCCESS) rc = ImgFill(&canvas, o.background);
        if (rc == IMG_SUCCESS)
            rc = ImgCombine(&canvas, (o.width - tw) / 2, (o.height - th) / 2, tw, th, &b, 0, 0, IMG_COMBINE_COPY);
        if (rc != IMG_SUCCESS) return rc;
        canvas.xResolution = b.xResolution;
        canvas.yResolution = b.yResolution;
        b = std::move(canvas);
    }
    // The depth is reduced last, on the finished picture, so that the background is included and
    // the filter works on true colour.
    if (o.bitsPerPixel && o.bitsPerPixel != 24) {
        rc = ImgChangeBitsPerPixel(&b, &b, o.bitsPerPixel, o.colourReductionFlags);
        if (rc != IMG_SUCCESS) return rc;
    }
    *bitmap = std::move(b);
    return IMG_SUCCESS;
}

} // namespace

int ImgThumbnailFromFile(const char* path, ToolkitBitmap* bitmap, const ImgThumbnailOptions* options)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    if (!ThumbnailOptionsValid(options)) return IMG_ERR_INVALID_PARAMETER;
    MappedFile f(path);
    if (f.Status() != IMG_SUCCESS) return f.Status();
    return ThumbnailFromBuffer(f.Data(), f.Size(), bitmap, *options);
}

int ImgThumbnailFromMemory(const void* buffer, size_t size, ToolkitBitmap* bitmap, const ImgThumbnailOptions* options)
{
    if (!bitmap) return IMG_ERR_NO_BITMAP;
    if (!buffer || !size || !ThumbnailOptionsValid(options)) return IMG_ERR_INVALID_PARAMETER;
    return ThumbnailFromBuffer(static_cast<const BYTE*>(buffer), size, bitmap, *options);
}
