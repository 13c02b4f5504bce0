/*
 * Moves bitmap files in and out of two locked global blocks. Read drops the old picture, checks
 * the new one in local pointers and hands them to the object once they pass. Write builds the file
 * header again from the info header, and the handle and archive functions wrap these two around a
 * memory file or the archive's file.
 */
#include "core/Dib.h"

#include "plugins/common/DibHeader.h"
#include "platform/mfc/SharedFile.h"

#include <climits>
#include <cstring>

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {

constexpr WORD kBmType = 0x4D42; // "BM"
constexpr DWORD kFileHeader = sizeof(BITMAPFILEHEADER);

// Objects keep just the locked address; GlobalHandle finds the handle again for unlocking and
// freeing.
void releaseLocked(void* p)
{
    if (!p) return;
    HGLOBAL h = GlobalHandle(p);
    GlobalUnlock(h);
    GlobalFree(h);
}

} // namespace

CDib::~CDib() { Free(); }

void CDib::Free()
{
    releaseLocked(m_pBits);
    releaseLocked(m_pBMI);
    m_pBits = nullptr;
    m_pBMI = nullptr;
    m_dwBitsBytes = 0;
}

// The three bit-field masks behind a 40-byte header.
DWORD CDib::GetMaskSize() const
{
    if (!m_pBMI) return 0;
    const BITMAPINFOHEADER& bi = m_pBMI->bmiHeader;
    // Gives 12 bytes for a 40-byte header with BI_BITFIELDS, else 0.
    return bi.biSize == sizeof(BITMAPINFOHEADER) && bi.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
}

DWORD CDib::GetColorCount() const
{
    if (!m_pBMI) return 0;
    const BITMAPINFOHEADER& bi = m_pBMI->bmiHeader;
    // A stored count wins over the depth, so a 24-bit picture can have a table too.
    if (bi.biClrUsed) return bi.biClrUsed;
    switch (bi.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

DWORD CDib::Read(CFile& file)
{
    Free();
    ULONGLONG start = file.GetPosition(), length = file.GetLength();
    ULONGLONG available = length > start ? length - start : 0;
    BITMAPFILEHEADER fh;
    // The INT_MAX limit lets the sizes below fit into a DWORD.
    if (available < kFileHeader || available > (ULONGLONG)INT_MAX) return 0;
    if (file.Read(&fh, kFileHeader) != kFileHeader || fh.bfType != kBmType) return 0;
    // The header and table lie between the file header and the bits.
    if (fh.bfOffBits < kFileHeader + sizeof(BITMAPINFOHEADER) || fh.bfOffBits > available) return 0;
    DWORD infoBytes = fh.bfOffBits - kFileHeader;
    // A block may be longer than its bitmap file (global blocks grow in steps): a size field
    // that fits says where the file ends.
    if (fh.bfSize >= fh.bfOffBits && fh.bfSize <= available) available = fh.bfSize;
    DWORD bitsBytes = (DWORD)(available - fh.bfOffBits);

    HGLOBAL hInfo = GlobalAlloc(GHND, (SIZE_T)fh.bfOffBits + 1010);
    // A movable block of zero bytes cannot be locked, so a file without pixel bytes still gets one
    // byte.
    HGLOBAL hBits = GlobalAlloc(GHND, bitsBytes ? bitsBytes : 1);
    auto* pInfo = (BYTE*)GlobalLock(hInfo);
    auto* pBits = (BYTE*)GlobalLock(hBits);
    // The order matters: both locks, then the header, then the bits, as they follow each other in
    // the file, and the check last.
    bool ok = pInfo && pBits && file.Read(pInfo, infoBytes) == infoBytes && file.Read(pBits, bitsBytes) == bitsBytes &&
              DibCheckParts(pInfo, infoBytes, bitsBytes) != 0;
    if (!ok) {
        releaseLocked(pInfo);
        releaseLocked(pBits);
        return 0;
    }
    m_pBMI = (BITMAPINFO*)pInfo;
    m_pBits = pBits;
    m_dwBitsBytes = bitsBytes;
    // Writing counts biClrUsed at every depth: that table must be there too.
    if ((ULONGLONG)m_pBMI->bmiHeader.biSize + GetMaskSize() + (ULONGLONG)GetColorCount() * sizeof(RGBQUAD) >
        infoBytes) {
        // The sum is taken in 64 bits because biClrUsed comes from the file: 0x40000000 entries of
        // 4 bytes would wrap to 0 in a DWORD.
        Free();
        return 0;
    }
    return fh.bfOffBits + bitsBytes;
}

DWORD CDib::Write(CFile& file)
{
    if (!m_pBMI) return 0;
    BITMAPINFOHEADER& bi = m_pBMI->bmiHeader;
    // The size of run-length data does not follow from width and height, so the stored biSizeImage
    // is kept for it.
    if (bi.biCompression != BI_RLE8 && bi.biCompression != BI_RLE4) {
        LONG h = bi.biHeight < 0 ? -bi.biHeight : bi.biHeight;
        bi.biSizeImage = (DWORD)DibImageSize(bi.biWidth, h, bi.biBitCount);
    }
    DWORD infoBytes = bi.biSize + GetMaskSize() + GetColorTableSize();
    // Caps the image at the bytes held, so that the write stays inside m_pBits.
    DWORD image = bi.biSizeImage <= m_dwBitsBytes ? bi.biSizeImage : m_dwBitsBytes;
    // With a 40-byte header and 256 colours, infoBytes is 40 + 1024 = 1064 and the bits start at
    // 14 + 1064 = 1078.
    BITMAPFILEHEADER fh{kBmType, kFileHeader + infoBytes + image, 0, 0, kFileHeader + infoBytes};
    file.Write(&fh, kFileHeader);
    file.Write(m_pBMI, infoBytes);
    file.Write(m_pBits, image);
    return fh.bfSize;
}

HGLOBAL CDib::CopyToHandle()
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    if (!Write(file)) return nullptr;
    return file.Detach();
}

DWORD CDib::ReadFromHandle(HGLOBAL hHandle)
{
    if (!hHandle) return 0;
    const void* p = GlobalLock(hHandle);
    if (!p) return 0;
    // The memory file only borrows the block. Read copies into blocks of its own, so the lock can
    // go right afterwards.
    CMemFile file((BYTE*)p, (UINT)GlobalSize(hHandle));
    DWORD n = Read(file);
    GlobalUnlock(hHandle);
    return n;
}

void CDib::Serialize(CArchive& ar)
{
    // The bitmap file goes straight through the archive's file.
    ar.Flush();
    // The flush has to come first: it brings the file position in line with what the archive has
    // stored or loaded so far.
    if (ar.IsStoring())
        Write(*ar.GetFile());
    else
        Read(*ar.GetFile());
}
