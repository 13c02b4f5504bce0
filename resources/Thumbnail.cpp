/*
 * Checks packed DIBs, keeps one in a byte vector and converts it from and to BMP file images. Both
 * ways in end in SetPackedDib, which lets CheckedDibSize decide how many bytes belong to the
 * picture and copies just those. The vector is therefore either empty or exactly one complete DIB,
 * and the getters and ToBmpFileHGlobal rely on that when they read header fields at fixed offsets.
 */
#include "resources/Thumbnail.h"

#include <cstring>

namespace {

// Goes through memcpy because a header field may lie at an unaligned address, for instance in a
// DIB that starts 14 bytes into a BMP image.
template <class T> T ReadLE(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

size_t CThumbnail::CheckedDibSize(const BYTE* p, size_t n)
{
    if (!p || n < 12) return 0;
    DWORD headerSize = ReadLE<DWORD>(p);
    // Together with the accepted header sizes below, this keeps the field reads inside the block:
    // the furthest one ends at byte 36 of a header of at least 40.
    if (headerSize > n) return 0;
    int64_t width, height;
    unsigned bits;
    DWORD compression = BI_RGB, sizeImage = 0, colorsUsed = 0;
    size_t entrySize = 4;
    if (headerSize == 12) {
        width = ReadLE<WORD>(p + 4);
        height = ReadLE<WORD>(p + 6);
        bits = ReadLE<WORD>(p + 10);
        entrySize = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        width = ReadLE<LONG>(p + 4);
        height = ReadLE<LONG>(p + 8);
        bits = ReadLE<WORD>(p + 14);
        compression = ReadLE<DWORD>(p + 16);
        sizeImage = ReadLE<DWORD>(p + 20);
        colorsUsed = ReadLE<DWORD>(p + 32);
    } else {
        return 0;
    }
    // A negative height marks a top-down DIB. The 64-bit type lets even the smallest LONG be
    // negated.
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > 30000 || height > 30000) return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
    size_t colors = colorsUsed;
    if (bits <= 8) {
        // A count of 0 stands for the full palette of the depth, 256 entries at 8 bits.
        if (colors == 0) colors = (size_t)1 << bits;
        if (colors > ((size_t)1 << bits)) return 0;
    } else if (colors > 256) {
        return 0;
    }
    size_t table = colors * entrySize;
    // The three colour masks follow a 40-byte header as separate DWORDs; the longer headers
    // already contain them.
    if (compression == BI_BITFIELDS && headerSize == 40) table += 12;
    size_t pixels;
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        // Rows are padded to 4 bytes: 10 pixels at 8 bits take (80 + 31) / 32 * 4 = 12 bytes. A 10
        // x 10 picture with a 40-byte header and full palette needs 40 + 1024 + 120 = 1184.
        pixels = (size_t)(((uint64_t)width * bits + 31) / 32 * 4) * (size_t)height;
    } else if ((compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4)) {
        pixels = sizeImage;
    } else {
        return 0;
    }
    size_t total = headerSize + table + pixels;
    return total <= n ? total : 0;
}

LONG CThumbnail::GetWidth() const
{
    if (m_bytes.empty()) return 0;
    return ReadLE<DWORD>(m_bytes.data()) == 12 ? ReadLE<WORD>(m_bytes.data() + 4) : ReadLE<LONG>(m_bytes.data() + 4);
}

LONG CThumbnail::GetHeight() const
{
    if (m_bytes.empty()) return 0;
    if (ReadLE<DWORD>(m_bytes.data()) == 12) return ReadLE<WORD>(m_bytes.data() + 6);
    LONG h = ReadLE<LONG>(m_bytes.data() + 8);
    return h < 0 ? -h : h;
}

WORD CThumbnail::GetBitsPerPixel() const
{
    if (m_bytes.empty()) return 0;
    return ReadLE<WORD>(m_bytes.data() + (ReadLE<DWORD>(m_bytes.data()) == 12 ? 10 : 14));
}

bool CThumbnail::SetPackedDib(const void* pDib, size_t nSize)
{
    m_bytes.clear();
    const BYTE* p = static_cast<const BYTE*>(pDib);
    size_t total = CheckedDibSize(p, nSize);
    if (!total) return false;
    m_bytes.assign(p, p + total);
    return true;
}

// The block stays the caller's; it is only locked for the copy. The smaller of nSize and the real
// block size bounds the reading.
bool CThumbnail::AttachBmpFile(HGLOBAL hMem, DWORD nSize)
{
    m_bytes.clear();
    if (!hMem || nSize == 0) return true;
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hMem));
    if (!p) return false;
    size_t n = nSize < GlobalSize(hMem) ? nSize : GlobalSize(hMem);
    bool ok = n > sizeof(BITMAPFILEHEADER) && p[0] == 'B' && p[1] == 'M' &&
              SetPackedDib(p + sizeof(BITMAPFILEHEADER), n - sizeof(BITMAPFILEHEADER));
    GlobalUnlock(hMem);
    return ok;
}

HGLOBAL CThumbnail::ToBmpFileHGlobal(DWORD& nSize) const
{
    nSize = 0;
    if (m_bytes.empty()) return nullptr;
    DWORD headerSize = ReadLE<DWORD>(m_bytes.data());
    // This is the size of the whole DIB; the offset of the bits results only once bitsCount is
    // subtracted below.
    size_t pixelsAt = CheckedDibSize(m_bytes.data(), m_bytes.size());
    // Offset of the bits: everything before them is header and colour table.
    size_t bitsCount = 0;
    if (headerSize != 12) {
        LONG w = GetWidth(), h = GetHeight();
        WORD bits = GetBitsPerPixel();
        DWORD compression = ReadLE<DWORD>(m_bytes.data() + 16);
        bitsCount = (compression == BI_RGB || compression == BI_BITFIELDS)
                        ? (size_t)(((uint64_t)w * bits + 31) / 32 * 4) * (size_t)h
                        : ReadLE<DWORD>(m_bytes.data() + 20);
    } else {
        bitsCount = (size_t)((GetWidth() * GetBitsPerPixel() + 31) / 32 * 4) * (size_t)GetHeight();
    }
    size_t total = sizeof(BITMAPFILEHEADER) + m_bytes.size();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, total);
    if (!h) return nullptr;
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfSize = (DWORD)total;
    // For the 10 x 10 picture at 8 bits: 14 + 1184 - 120 = 1078.
    fh.bfOffBits = (DWORD)(sizeof(BITMAPFILEHEADER) + pixelsAt - bitsCount);
    std::memcpy(p, &fh, sizeof fh);
    std::memcpy(p + sizeof fh, m_bytes.data(), m_bytes.size());
    GlobalUnlock(h);
    nSize = (DWORD)total;
    return h;
}
