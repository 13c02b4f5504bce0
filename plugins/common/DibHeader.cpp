/*
 * Derives sizes, offsets, palettes and file headers from bitmap headers. The packed DIB functions
 * read an info header as it stands, so blocks from elsewhere go through DibCheckBlock or
 * DibCheckParts first; both rely on checkHeader and add only their own test of the space for the
 * rows. The functions from DibHeaderSize on also take the core header and answer 0 or FALSE for
 * what they cannot measure. DibCompleteHeader can supply a missing height before the total is
 * asked for.
 */
#include "plugins/common/DibHeader.h"

#include "platform/gdi/Palette.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kCoreHeader = 12;
constexpr DWORD kInfoHeader = 40;
constexpr DWORD kV4Header = 108;
constexpr DWORD kV5Header = 124;
constexpr DWORD kMaskBytes = 12; // three bit-field masks behind a 40-byte header

// The 108- and 124-byte headers hold the masks inside themselves, so only the 40-byte form has 12
// extra bytes between header and colour table.
bool hasLooseMasks(const BITMAPINFOHEADER* pbi)
{
    return pbi->biSize == kInfoHeader && pbi->biCompression == BI_BITFIELDS;
}

// Colour table of the header functions: biClrUsed entries when set, else the full table up to
// 8 bits per pixel.
ULONGLONG anyColorTable(const BITMAPINFOHEADER* pbi)
{
    if (pbi->biClrUsed) return (ULONGLONG)pbi->biClrUsed * 4;
    return pbi->biBitCount <= 8 ? 4ull << pbi->biBitCount : 0;
}

// Core colour tables have 3-byte entries without a reserved byte: 8 bits per pixel give 3 << 8 =
// 768 bytes, against 1024 for an info header.
ULONGLONG coreColorTable(const BITMAPCOREHEADER* pbc) { return pbc->bcBitCount <= 8 ? 3ull << pbc->bcBitCount : 0; }

// Rounds a row up to whole 32-bit units, in 64 bits so that large widths do not wrap. Width 5 at
// 24 bits: 120 + 31 = 151, masked to 128, gives 16 bytes.
ULONGLONG stride64(ULONGLONG nWidth, ULONGLONG nBitsPerPixel) { return ((nWidth * nBitsPerPixel + 31) & ~31ull) / 8; }

// A size beyond 32 bits becomes 0, the same answer as for a header that cannot be measured.
DWORD toDword(ULONGLONG n) { return n > 0xFFFFFFFFull ? 0 : (DWORD)n; }

// Header checks shared by both forms; the bytes of the pixel rows in imageBytes.
DWORD checkHeader(const void* pHeader, SIZE_T nInfoBytes, ULONGLONG& imageBytes)
{
    if (!pHeader || nInfoBytes < kInfoHeader) return 0;
    BITMAPINFOHEADER bi;
    // Works on a copy, so the caller's pointer needs no particular alignment; the 40 bytes read
    // are covered by the test above.
    std::memcpy(&bi, pHeader, sizeof bi);
    if (bi.biSize != kInfoHeader && bi.biSize != kV4Header && bi.biSize != kV5Header) return 0;
    if (bi.biSize > nInfoBytes) return 0;
    // INT_MIN is refused because its positive counterpart does not fit a LONG.
    if (bi.biWidth <= 0 || bi.biHeight == 0 || bi.biHeight == INT_MIN) return 0;
    switch (bi.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return 0;
    }
    if (bi.biCompression == BI_BITFIELDS) {
        if (bi.biBitCount != 16 && bi.biBitCount != 32) return 0;
    } else if (bi.biCompression != BI_RGB) {
        return 0;
    }
    // Limits the table to 256 entries, which also keeps the 32-bit sum in DibHeaderTableSize from
    // overflowing.
    if (bi.biBitCount <= 8 && bi.biClrUsed > (1u << bi.biBitCount)) return 0;
    // The copy is enough here, as this call reads header fields only and not the table behind
    // them.
    DWORD offset = DibHeaderTableSize(&bi);
    if (offset > nInfoBytes) return 0;
    ULONGLONG height = bi.biHeight < 0 ? -(LONGLONG)bi.biHeight : bi.biHeight;
    imageBytes = stride64((ULONGLONG)bi.biWidth, bi.biBitCount) * height;
    if (imageBytes > (ULONGLONG)INT_MAX) return 0;
    return offset;
}

} // namespace

DWORD DibColorCount(const BITMAPINFOHEADER* pbi)
{
    // biClrUsed is ignored from 16 bits up, whereas anyColorTable counts such entries at every
    // depth.
    if (pbi->biBitCount >= 16) return 0;
    if (pbi->biClrUsed) return pbi->biClrUsed;
    return 1u << pbi->biBitCount;
}

DWORD DibColorTableSize(const BITMAPINFOHEADER* pbi)
{
    if (pbi->biBitCount >= 24) return 0;
    return DibColorCount(pbi) * (DWORD)sizeof(RGBQUAD);
}

DWORD DibHeaderTableSize(const BITMAPINFOHEADER* pbi)
{
    return pbi->biSize + DibColorTableSize(pbi) + (hasLooseMasks(pbi) ? kMaskBytes : 0);
}

BYTE* DibPixelsPtr(BITMAPINFOHEADER* pbi) { return (BYTE*)pbi + DibHeaderTableSize(pbi); }
const BYTE* DibPixelsPtr(const BITMAPINFOHEADER* pbi) { return (const BYTE*)pbi + DibHeaderTableSize(pbi); }

LONG DibImageSize(LONG nWidth, LONG nHeight, int nBitsPerPixel)
{
    // The product is formed in 64 bits and narrowed at the end. Width 3, 8 bits, height 2: 55 / 32
    // = 1 unit, 4 bytes a row, 8 in all. A negative height gives a negative result.
    LONGLONG n = ((LONGLONG)nWidth * nBitsPerPixel + 31) / 32 * 4 * nHeight;
    return (LONG)n;
}

void DibEnsureImageSize(BITMAPINFOHEADER* pbi)
{
    if (pbi->biSizeImage == 0) pbi->biSizeImage = (DWORD)DibImageSize(pbi->biWidth, pbi->biHeight, pbi->biBitCount);
}

CPalette* DibCreatePalette(const BITMAPINFOHEADER* pbi, BYTE flags)
{
    DWORD n = DibColorCount(pbi);
    // palNumEntries is a 16-bit field, and a count of 0 must be gone before n - 1 is formed below.
    if (n == 0 || n > 0xFFFF) return nullptr;
    // LOGPALETTE already contains the first entry, so only n - 1 more are added.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (n - 1) * sizeof(PALETTEENTRY));
    auto* lp = (LOGPALETTE*)block.data();
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)n;
    const auto* table = (const RGBQUAD*)((const BYTE*)pbi + pbi->biSize);
    // Channels are assigned one by one because RGBQUAD starts with blue and PALETTEENTRY with red.
    for (DWORD i = 0; i < n; ++i) lp->palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, flags};
    auto* pal = new CPalette;
    if (!pal->CreatePalette(lp)) {
        delete pal;
        return nullptr;
    }
    return pal;
}

DWORD DibCheckParts(const void* pHeader, SIZE_T nInfoBytes, SIZE_T nBitsBytes)
{
    ULONGLONG image = 0;
    DWORD offset = checkHeader(pHeader, nInfoBytes, image);
    if (!offset || image > nBitsBytes) return 0;
    return offset;
}

BOOL DibCheckBlock(const void* pBlock, SIZE_T nSize)
{
    if (nSize > (SIZE_T)INT_MAX) return FALSE;
    ULONGLONG image = 0;
    DWORD offset = checkHeader(pBlock, nSize, image);
    // checkHeader answers an offset of at most nSize, so the subtraction cannot wrap; comparing
    // this way also avoids a sum that could.
    return offset && image <= nSize - offset;
}

DWORD DibHeaderSize(const void* pHeader)
{
    DWORD n;
    // Four readable bytes are required; copying them allows any alignment.
    std::memcpy(&n, pHeader, sizeof n);
    return n == kCoreHeader || n == kInfoHeader || n == kV4Header || n == kV5Header ? n : 0;
}

DWORD DibStride(DWORD nWidth, DWORD nBitsPerPixel) { return ((nWidth * nBitsPerPixel + 31) & ~31u) / 8; }

DWORD DibTotalSize(const void* pHeader)
{
    DWORD hs = DibHeaderSize(pHeader);
    if (!hs) return 0;
    if (hs == kCoreHeader) {
        auto* pbc = (const BITMAPCOREHEADER*)pHeader;
        return toDword(kCoreHeader + coreColorTable(pbc) + stride64(pbc->bcWidth, pbc->bcBitCount) * pbc->bcHeight);
    }
    auto* pbi = (const BITMAPINFOHEADER*)pHeader;
    // A size stated in the header wins over the computed one. For compressed rows it is the only
    // source, since width and height do not tell their length.
    ULONGLONG image = pbi->biSizeImage;
    if (!image) {
        if (pbi->biCompression != BI_RGB && pbi->biCompression != BI_BITFIELDS) return 0;
        ULONGLONG height = pbi->biHeight < 0 ? -(LONGLONG)pbi->biHeight : pbi->biHeight;
        image = stride64((DWORD)pbi->biWidth, pbi->biBitCount) * height;
    }
    ULONGLONG total = hs + anyColorTable(pbi) + image + (hasLooseMasks(pbi) ? kMaskBytes : 0);
    if (hs == kV5Header) {
        auto* pv5 = (const BITMAPV5HEADER*)pHeader;
        // The profile offset counts from the start of the header. With 1000 bytes so far, a
        // 500-byte profile at 1200 ends the block at 1700; one at or before 1000 is simply added,
        // giving 1500.
        if (pv5->bV5ProfileData > total) total = pv5->bV5ProfileData;
        total += pv5->bV5ProfileSize;
    }
    return toDword(total);
}

DWORD DibBitsOffset(const void* pHeader)
{
    DWORD hs = DibHeaderSize(pHeader);
    if (!hs) return 0;
    if (hs == kCoreHeader) return toDword(kCoreHeader + coreColorTable((const BITMAPCOREHEADER*)pHeader));
    auto* pbi = (const BITMAPINFOHEADER*)pHeader;
    ULONGLONG offset = hs + anyColorTable(pbi) + (hasLooseMasks(pbi) ? kMaskBytes : 0);
    if (hs == kV5Header) {
        auto* pv5 = (const BITMAPV5HEADER*)pHeader;
        // A profile starting no later than the end of the table is taken to lie before the pixels
        // and pushes them back: offset 124, profile at 124 with 500 bytes, pixels at 624. A later
        // one leaves the offset alone.
        if (pv5->bV5ProfileData <= offset) offset += pv5->bV5ProfileSize;
    }
    return toDword(offset);
}

BOOL DibCompleteHeader(void* pHeader, DWORD nTotalBytes, BOOL bTopDown)
{
    DWORD hs = DibHeaderSize(pHeader);
    if (!hs) return FALSE;
    if (hs == kCoreHeader) {
        auto* pbc = (BITMAPCOREHEADER*)pHeader;
        ULONGLONG stride = stride64(pbc->bcWidth, pbc->bcBitCount);
        if (!stride) return FALSE;
        if (pbc->bcHeight == 0) {
            ULONGLONG overhead = kCoreHeader + coreColorTable(pbc);
            // Fewer bytes than header and table: nothing to measure rows from.
            if (nTotalBytes < overhead) return FALSE;
            // A partial last row is dropped. Width 5 at 24 bits has a stride of 16, so 1612 bytes
            // less the 12-byte header give 100 rows.
            ULONGLONG rows = (nTotalBytes - overhead) / stride;
            if (rows > 0xFFFF) return FALSE;
            pbc->bcHeight = (WORD)rows;
        }
        return TRUE;
    }
    auto* pbi = (BITMAPINFOHEADER*)pHeader;
    ULONGLONG stride = stride64((DWORD)pbi->biWidth, pbi->biBitCount);
    if (!stride) return FALSE;
    if (pbi->biHeight == 0) {
        if (pbi->biSizeImage == 0) {
            ULONGLONG overhead = hs + anyColorTable(pbi) + (hasLooseMasks(pbi) ? kMaskBytes : 0);
            if (hs == kV5Header) overhead += ((const BITMAPV5HEADER*)pHeader)->bV5ProfileSize;
            if (nTotalBytes < overhead) return FALSE;
            // The size is stored as well, so DibTotalSize later uses the bytes received, including
            // any that do not fill a row.
            pbi->biSizeImage = (DWORD)(nTotalBytes - overhead);
        }
        ULONGLONG rows = pbi->biSizeImage / stride;
        if (rows > (ULONGLONG)INT_MAX) return FALSE;
        // A negative height marks rows stored from the top; the limit above keeps the negation in
        // range.
        pbi->biHeight = bTopDown ? -(LONG)rows : (LONG)rows;
    }
    return TRUE;
}

BOOL DibFillFileHeader(const void* pHeader, BITMAPFILEHEADER* pFileHeader)
{
    DWORD total = DibTotalSize(pHeader);
    DWORD offset = DibBitsOffset(pHeader);
    // The last test leaves room for the file header, which is added to both size and offset below.
    if (!total || !offset || total > 0xFFFFFFFFu - sizeof(BITMAPFILEHEADER)) return FALSE;
    pFileHeader->bfType = 0x4D42;
    pFileHeader->bfSize = total + (DWORD)sizeof(BITMAPFILEHEADER);
    pFileHeader->bfReserved1 = 0;
    pFileHeader->bfReserved2 = 0;
    pFileHeader->bfOffBits = offset + (DWORD)sizeof(BITMAPFILEHEADER);
    return TRUE;
}
