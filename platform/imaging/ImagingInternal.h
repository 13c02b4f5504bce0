// Shared by the toolkit's sources only.
#pragma once

#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace imaging {

// Allocates zeroed pixel memory after checking the size limits.
int Allocate(ToolkitBitmap& b, LONG width, LONG height, int bitsPerPixel);
bool SizeAllowed(int64_t width, int64_t height, int bitsPerPixel);

void SetGreyPalette(ToolkitBitmap& b, int entries);
bool IsGreyRamp(const ToolkitBitmap& b); // 8 bits with the identity grey palette

// Reports progress to the thread's callback; Step returns false once the user cancelled.
class Progress
{
public:
    explicit Progress(int64_t total);
    bool Step(int64_t done);
    bool Cancelled() const { return m_cancelled; }

private:
    ImgStatusCallback m_callback;
    void* m_user;
    int64_t m_total;
    int m_lastPercent = -1;
    bool m_cancelled = false;
};

// Nearest palette entry for a colour, through a lazily filled 15-bit table.
class PaletteMapper
{
public:
    PaletteMapper(const RGBQUAD* palette, int count);
    BYTE Map(int b, int g, int r)
    {
        unsigned key = ((unsigned)(r >> 3) << 10) | ((unsigned)(g >> 3) << 5) | (unsigned)(b >> 3);
        int v = m_table[key];
        if (v < 0) v = m_table[key] = Search(b, g, r);
        return (BYTE)v;
    }
    BYTE Exact(int b, int g, int r) const { return Search(b, g, r); }

private:
    BYTE Search(int b, int g, int r) const;
    const RGBQUAD* m_palette;
    int m_count;
    std::vector<int16_t> m_table;
};

// Row y (memory order) as blue, green, red, alpha bytes (alpha 255 without an alpha channel).
void ExpandRow(const ToolkitBitmap& b, LONG y, BYTE* bgra);
// Stores such a row into row y; paletted bitmaps need a mapper for their palette.
void PackRow(ToolkitBitmap& b, LONG y, const BYTE* bgra, PaletteMapper* mapper);

// Dots per inch as pixels per metre, clamped to what BMP and PNG headers hold (0 to 2^31 - 1).
inline LONG PpmFromDpi(LONG dpi)
{
    int64_t ppm = ((int64_t)dpi * 10000 + 127) / 254;
    return (LONG)std::clamp<int64_t>(ppm, 0, 0x7FFFFFFF);
}

inline int Luma(int b, int g, int r) { return (r * 77 + g * 150 + b * 29 + 128) >> 8; }

// Swaps red and blue of a 24- or 32-bit bitmap in place.
void SwapRedBlue(ToolkitBitmap& b);
// Flips the rows so that the bitmap is bottom-up.
void MakeBottomUp(ToolkitBitmap& b);

// Decoder statistics, counted on the calling thread.
void CountDecoded(int64_t pixels, bool reducedJpeg, bool splitScan = false, bool banded = false);

// A file's bytes, mapped read-only.
class MappedFile
{
public:
    explicit MappedFile(const char* path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    int Status() const { return m_status; }
    const BYTE* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    int m_status = IMG_SUCCESS;
    bool m_mapped = false;
};

// Little-endian reads from a bounded buffer.
inline WORD Rd16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
inline DWORD Rd32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}
inline void Put16(std::vector<BYTE>& v, unsigned x)
{
    v.push_back((BYTE)x);
    v.push_back((BYTE)(x >> 8));
}
inline void Put32(std::vector<BYTE>& v, DWORD x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// ---- codecs -------------------------------------------------------------------------------
// Decoders fill a bottom-up bitmap at the file's own depth (32 bits where the file has alpha);
// the caller converts to the requested depth. info may be null.
struct DecodeOptions
{
    bool infoOnly = false;
    LONG wantWidth = 0; // JPEG: smallest size that still covers this, for thumbnails
    LONG wantHeight = 0;
};

int DecodeBmp(const BYTE* data, size_t size, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt);
// A DIB without file header, as in a packed DIB or an icon (iconMask: height doubled, AND mask).
int DecodeDib(const BYTE* data, size_t size, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt,
              bool iconMask, size_t bitsOffset = 0);
int DecodeJpeg(const BYTE* data, size_t size, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt);
int DecodePng(const BYTE* data, size_t size, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt);
int DecodePcx(const BYTE* data, size_t size, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt);
int DecodeIcon(const BYTE* data, size_t size, ToolkitBitmap* b, ImageFileInfo* info, const DecodeOptions& opt);

// Encoders take a bitmap already at a depth the format holds.
int EncodeBmp(const ToolkitBitmap& b, std::vector<BYTE>& out, bool withFileHeader);
int EncodeJpeg(const ToolkitBitmap& b, int qualityFactor, std::vector<BYTE>& out);
int EncodePng(const ToolkitBitmap& b, std::vector<BYTE>& out);
int EncodePcx(const ToolkitBitmap& b, std::vector<BYTE>& out);
int EncodeIcon(const ToolkitBitmap& b, bool cursor, std::vector<BYTE>& out);

} // namespace imaging
