// Bitmaps from the program's resources for CBitmap::LoadBitmap and LoadBitmap: the resource holds
// a packed DIB (a BMP file without its file header), made here into a device bitmap.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Resource.h"

namespace {

// The offset of the pixel rows behind header and colour table; 0 when the block is not sound.
DWORD bitsOffset(const BITMAPINFOHEADER& h, DWORD size)
{
    if (size < sizeof(BITMAPINFOHEADER) || h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size) return 0;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return 0;
    const WORD bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return 0;
    uint64_t colours = h.biClrUsed ? h.biClrUsed : (bpp <= 8 ? (1u << bpp) : 0);
    if (bpp <= 8 && colours > (1u << bpp)) return 0;
    uint64_t offset = h.biSize + colours * sizeof(RGBQUAD);
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) offset += 3 * sizeof(DWORD);
    const uint64_t stride = ((uint64_t)h.biWidth * bpp + 31) / 32 * 4;
    const uint64_t rows = h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight;
    if (offset + stride * rows > size) return 0;
    return (DWORD)offset;
}

HBITMAP loadFromResources(LPCSTR name)
{
    HRSRC res = FindResource(nullptr, name, RT_BITMAP);
    if (!res) return nullptr;
    const DWORD size = SizeofResource(nullptr, res);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, res)));
    if (!bytes) return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    const DWORD offset = bitsOffset(info->bmiHeader, size);
    if (!offset) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bytes + offset, info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return bitmap;
}

const bool g_installed = [] {
    CBitmap::SetLoader(loadFromResources);
    return true;
}();

} // namespace
