/*
 * Turns picture files into CPictureInfo holders and scales, draws and blends such holders. Loading
 * goes through the plug-in manager when there is one and otherwise through the imaging toolkit,
 * whose bitmaps FromToolkit converts to packed DIBs. For a section of a scaled picture,
 * GetScaledPart first checks the rectangle, then tries the direct row copy in NearestPart and
 * falls back to the holder's own resize. Functions that return a holder pointer give null when
 * they fail.
 */
#include "resources/PictureServices.h"

#include "core/DibPixels.h"
#include "core/PicturePluginManager.h"
#include "platform/base/PathResolver.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageGeometry.h"
#include "resources/ResourcePaths.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

CPictureInfo* FromToolkit(const ToolkitBitmap& bitmap)
{
    HGLOBAL dib = ImgToPackedDib(&bitmap);
    return dib ? CPictureInfo::FromHGlobal(dib, TRUE) : nullptr;
}

// A file that cannot be opened or has fewer than two bytes fails the read and counts as no bitmap.
bool StartsAsBitmapFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}

} // namespace

CPictureInfo* LoadPictureFile(const CString& strPath, int nBitsPerPixel, CPictureInfo** ppAlpha, LPCTSTR lpszFormat)
{
    if (ppAlpha) *ppAlpha = nullptr;
    if (!IsRegularResourceFile(strPath)) return nullptr;
    bool asBitmap = lpszFormat && CString(lpszFormat).CompareNoCase("bmp") == 0;
    if (g_pPicturePluginManager) {
        CPictureInfo* alpha = nullptr;
        CPictureInfo* pic = asBitmap ? g_pPicturePluginManager->LoadFileAs(strPath, "bmp", alpha, nBitsPerPixel)
                                     : g_pPicturePluginManager->LoadFile(strPath, alpha, nBitsPerPixel);
        // The alpha holder is handed on only together with a picture and only if the caller asked
        // for it; otherwise it is freed here, as nobody else would hold it.
        if (ppAlpha && pic)
            *ppAlpha = alpha;
        else
            delete alpha;
        return pic;
    }
    // Without the plug-in host (tools, tests) the imaging toolkit reads the raster formats.
    std::string path = ResolvePath(strPath.str());
    if (asBitmap && !StartsAsBitmapFile(path)) return nullptr;
    ImageFileInfo info;
    ToolkitBitmap bitmap;
    if (ImgLoadFile(path.c_str(), &bitmap, nBitsPerPixel, IMG_ORDER_BGR, &info) != IMG_SUCCESS) return nullptr;
    if (ppAlpha && (info.flags & IMG_INFO_ALPHA)) {
        ToolkitBitmap full, alpha;
        // A 32-bit result still carries its alpha channel. At a lower depth the channel is gone
        // from the bitmap, so the file is read a second time at 32 bits just for the alpha. If
        // that fails, *ppAlpha stays null and the picture is still returned.
        if (bitmap.bitsPerPixel == 32 && bitmap.hasAlpha) {
            if (ImgGetAlpha(&bitmap, &alpha) == IMG_SUCCESS) *ppAlpha = FromToolkit(alpha);
        } else if (ImgLoadFile(path.c_str(), &full, 32) == IMG_SUCCESS && full.hasAlpha &&
                   ImgGetAlpha(&full, &alpha) == IMG_SUCCESS) {
            *ppAlpha = FromToolkit(alpha);
        }
    }
    return FromToolkit(bitmap);
}

CPictureInfo* ScalePicture(const CPictureInfo& source, LONG nWidth, LONG nHeight, BOOL bResample)
{
    if (nWidth <= 0 || nHeight <= 0 || !source.IsValid()) return nullptr;
    return source.ResizeLead(CSize(nWidth, nHeight), 0, bResample ? IMG_RESIZE_BILINEAR : IMG_RESIZE_NEAREST);
}

CPictureInfo* CreateFilledPicture(LONG nWidth, LONG nHeight, int nBitsPerPixel, COLORREF crFill)
{
    return CPictureInfo().CreateFilledLead(CSize(nWidth, nHeight), crFill, nBitsPerPixel);
}

CPictureInfo* CreateEllipseMask(LONG nWidth, LONG nHeight)
{
    auto* mask = new CPictureInfo;
    if (!mask->CreateEllipseMask(nWidth, nHeight, RGB(0, 0, 0), RGB(255, 255, 255))) {
        delete mask;
        return nullptr;
    }
    return mask;
}

void DrawPicture(HDC hDC, const CRect& rcDest, const CPictureInfo& picture, DWORD dwRop)
{
    if (!picture.IsValid()) return;
    picture.Draw(CDC::FromHandle(hDC), rcDest, dwRop, FALSE);
}

void DrawPicturePart(HDC hDC, const CRect& rcDest, const CRect& rcVisible, const CPictureInfo& picture, DWORD dwRop)
{
    if (!picture.IsValid() || rcDest.Width() == 0 || rcDest.Height() == 0) return;
    CRect part;
    if (!part.IntersectRect(&rcDest, &rcVisible)) return;
    // Passes the whole rectangle along with the part, so the scale stays that of the full picture:
    // with rcDest 0 to 400 across and 100 to 200 visible, only that quarter is painted, at
    // unchanged magnification.
    picture.DrawPart(CDC::FromHandle(hDC), rcDest, part, dwRop, FALSE);
}

namespace {

// The nearest-pixel part of a bottom-up 24-bit or 8-bit (full colour table) picture stretched to
// sizeWhole, as 24 bits, sampled as the toolkit's resize samples, straight from the source rows;
// null for any other layout.
CPictureInfo* NearestPart(const CPictureInfo& picture, CSize sizeWhole, const CRect& rcPart)
{
    if (picture.GetSize() < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER src;
    std::memcpy(&src, picture.GetData(), sizeof src);
    const int bpp = src.biBitCount;
    // A positive biHeight means the rows are stored bottom-up, and biClrUsed 0 stands for the full
    // 256 colours at 8 bits. A shorter table would move the start of the pixel rows computed
    // below.
    if (src.biSize != sizeof src || src.biCompression != BI_RGB || src.biWidth <= 0 || src.biHeight <= 0 ||
        (bpp != 24 && !(bpp == 8 && (src.biClrUsed == 0 || src.biClrUsed == 256))))
        return nullptr;
    const LONG W = src.biWidth, H = src.biHeight, w = sizeWhole.cx, h = sizeWhole.cy;
    const size_t table = bpp == 8 ? 256 * 4 : 0, srcStride = size_t((W * bpp / 8 + 3) & ~3);
    // The loops below read rows without further checks, so the block must hold header, colour
    // table and all H rows.
    if (picture.GetSize() < sizeof src + table + srcStride * size_t(H)) return nullptr;
    const BYTE* colours = picture.GetData() + sizeof src;
    const BYTE* srcBits = colours + table;
    const LONG pw = rcPart.Width(), ph = rcPart.Height();
    const size_t stride = size_t((pw * 3 + 3) & ~3);
    auto* out = new CPictureInfo;
    BYTE* block = out->Alloc(DWORD(sizeof(BITMAPINFOHEADER) + stride * size_t(ph)));
    if (!block) {
        delete out;
        return nullptr;
    }
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = pw;
    bih.biHeight = ph;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = DWORD(stride * size_t(ph));
    bih.biXPelsPerMeter = src.biXPelsPerMeter;
    bih.biYPelsPerMeter = src.biYPelsPerMeter;
    std::memcpy(block, &bih, sizeof bih);
    BYTE* bits = block + sizeof bih;
    std::vector<LONG> xs(static_cast<size_t>(pw));
    // Each target pixel takes the source pixel under its centre. With W = 4 and w = 8, x = 2 gives
    // 5 * 4 / 16 = 1 and x = 7 gives 15 * 4 / 16 = 3, so the index stays below W. The products are
    // 64-bit because they can outgrow a LONG on large pictures.
    for (LONG x = 0; x < pw; ++x) xs[size_t(x)] = LONG((2 * int64_t(rcPart.left + x) + 1) * W / (2 * int64_t(w)));
    // Rows count from the bottom, in the stretched picture as in the part.
    const LONG firstRow = h - rcPart.bottom;
    for (LONG y = 0; y < ph; ++y) {
        // With h = 100, H = 50 and a part ending at 30, firstRow is 70 and the part's lowest row
        // comes from source row 141 * 50 / 200 = 35.
        const LONG sy = LONG((2 * int64_t(firstRow + y) + 1) * H / (2 * int64_t(h)));
        const BYTE* s = srcBits + size_t(sy) * srcStride;
        BYTE* d = bits + size_t(y) * stride;
        if (bpp == 24) {
            for (LONG x = 0; x < pw; ++x, d += 3) {
                const BYTE* q = s + 3 * size_t(xs[size_t(x)]);
                d[0] = q[0];
                d[1] = q[1];
                d[2] = q[2];
            }
        } else {
            for (LONG x = 0; x < pw; ++x, d += 3) {
                // A colour table entry has four bytes, with blue, green and red first, the same
                // order as a 24-bit pixel.
                const BYTE* q = colours + 4 * size_t(s[xs[size_t(x)]]);
                d[0] = q[0];
                d[1] = q[1];
                d[2] = q[2];
            }
        }
        // Clears the bytes that pad the row to a multiple of four: 5 pixels take 15 bytes of a
        // 16-byte row, so one is cleared.
        std::memset(d, 0, stride - size_t(pw) * 3);
    }
    return out;
}

} // namespace

CPictureInfo* GetScaledPart(const CPictureInfo& picture, CSize sizeWhole, const CRect& rcPart, BOOL bResample)
{
    if (rcPart.Width() <= 0 || rcPart.Height() <= 0 || !picture.IsValid()) return nullptr;
    CRect whole(0, 0, sizeWhole.cx, sizeWhole.cy), cut;
    // The part must lie wholly inside the scaled picture; one that sticks out is refused, not
    // clipped. An empty sizeWhole fails here too, which keeps NearestPart from dividing by zero.
    if (!cut.IntersectRect(&whole, &rcPart) || !::EqualRect(&cut, &rcPart)) return nullptr;
    if (!bResample)
        if (CPictureInfo* part = NearestPart(picture, sizeWhole, rcPart)) return part;
    return picture.ResizeTrimLead(sizeWhole, rcPart, 24, bResample ? IMG_RESIZE_BILINEAR : IMG_RESIZE_NEAREST);
}

void BlendThroughMask(BYTE* pPicture, const BYTE* pBackground, const BYTE* pMask, LONG nWidth, LONG nHeight)
{
    // The row count goes first here, unlike in this function's own parameters; both are ints, so
    // the compiler would not notice a swap.
    BlendRowsThroughMask((int)nHeight, (int)nWidth, pPicture, pBackground, pMask);
}
