#include "resources/PictureServices.h"

#include "platform/base/PathResolver.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageGeometry.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

CPictureInfo* FromToolkit(const ToolkitBitmap& bitmap)
{
    HGLOBAL dib = ImgToPackedDib(&bitmap);
    return dib ? CPictureInfo::FromHGlobal(dib, TRUE) : nullptr;
}

bool ToToolkit(const CPictureInfo& picture, ToolkitBitmap& bitmap, int nBits = 0)
{
    return picture.IsValid() && ImgFromPackedDib(&bitmap, picture.GetData(), picture.GetSize(), nBits) == IMG_SUCCESS;
}

bool StartsAsBitmapFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}

}  // namespace

CPictureInfo* LoadPictureFile(const CString& strPath, int nBitsPerPixel, CPictureInfo** ppAlpha, LPCTSTR lpszFormat)
{
    if (ppAlpha) *ppAlpha = nullptr;
    if (strPath.IsEmpty()) return nullptr;
    std::string path = ResolvePath(strPath.str());
    if (lpszFormat && CString(lpszFormat).CompareNoCase("bmp") == 0 && !StartsAsBitmapFile(path)) return nullptr;
    ImageFileInfo info;
    ToolkitBitmap bitmap;
    if (ImgLoadFile(path.c_str(), &bitmap, nBitsPerPixel, IMG_ORDER_BGR, &info) != IMG_SUCCESS) return nullptr;
    if (ppAlpha && (info.flags & IMG_INFO_ALPHA)) {
        ToolkitBitmap full, alpha;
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
    if (nWidth <= 0 || nHeight <= 0) return nullptr;
    ToolkitBitmap bitmap;
    if (!ToToolkit(source, bitmap)) return nullptr;
    if ((bitmap.width != nWidth || bitmap.height != nHeight) &&
        ImgResize(&bitmap, nWidth, nHeight, bResample ? IMG_RESIZE_BILINEAR : IMG_RESIZE_NEAREST) != IMG_SUCCESS)
        return nullptr;
    return FromToolkit(bitmap);
}

CPictureInfo* CreateFilledPicture(LONG nWidth, LONG nHeight, int nBitsPerPixel, COLORREF crFill)
{
    ToolkitBitmap bitmap;
    if (ImgCreate(&bitmap, nWidth, nHeight, nBitsPerPixel) != IMG_SUCCESS) return nullptr;
    if (nBitsPerPixel == 1) {
        bitmap.palette[0] = RGBQUAD{0, 0, 0, 0};
        bitmap.palette[1] = RGBQUAD{255, 255, 255, 0};
        bitmap.colourCount = 2;
        std::memset(bitmap.bits, crFill == RGB(0, 0, 0) ? 0x00 : 0xFF, bitmap.size);
    } else if (ImgFill(&bitmap, crFill) != IMG_SUCCESS) {
        return nullptr;
    }
    return FromToolkit(bitmap);
}

CPictureInfo* CreateEllipseMask(LONG nWidth, LONG nHeight)
{
    CPictureInfo* mask = CreateFilledPicture(nWidth, nHeight, 24, RGB(0, 0, 0));
    if (!mask) return nullptr;
    BYTE* bits = mask->GetBits();
    DWORD stride = DibRowBytes(nWidth, 24);
    double a = nWidth / 2.0, b = nHeight / 2.0;
    for (LONG y = 0; y < nHeight; ++y) {
        double dy = (y + 0.5 - b) / b;
        double half = dy * dy < 1.0 ? a * std::sqrt(1.0 - dy * dy) : -1.0;
        if (half < 0) continue;
        LONG from = (LONG)(a - half + 0.5), to = (LONG)(a + half + 0.5);
        if (from < 0) from = 0;
        if (to > nWidth) to = nWidth;
        if (to > from) std::memset(bits + (size_t)y * stride + (size_t)from * 3, 0xFF, (size_t)(to - from) * 3);
    }
    return mask;
}

void DrawPicture(HDC hDC, const CRect& rcDest, const CPictureInfo& picture, DWORD dwRop)
{
    if (!picture.IsValid()) return;
    LONG w = picture.GetWidth(), h = picture.GetHeight();
    if (h < 0) h = -h;
    StretchDIBits(hDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), 0, 0, w, h, picture.GetBits(),
                  (const BITMAPINFO*)picture.GetData(), DIB_RGB_COLORS, dwRop);
}

void DrawPicturePart(HDC hDC, const CRect& rcDest, const CRect& rcVisible, const CPictureInfo& picture, DWORD dwRop)
{
    if (!picture.IsValid() || rcDest.Width() == 0 || rcDest.Height() == 0) return;
    CRect part;
    if (!part.IntersectRect(&rcDest, &rcVisible)) return;
    LONG w = picture.GetWidth(), h = picture.GetHeight();
    if (h < 0) h = -h;
    double sx = (double)w / rcDest.Width(), sy = (double)h / rcDest.Height();
    int x0 = (int)((part.left - rcDest.left) * sx), x1 = (int)((part.right - rcDest.left) * sx + 0.999);
    int y0 = (int)((part.top - rcDest.top) * sy), y1 = (int)((part.bottom - rcDest.top) * sy + 0.999);
    if (x1 > w) x1 = w;
    if (y1 > h) y1 = h;
    if (x1 <= x0 || y1 <= y0) return;
    // Source rows of a bottom-up DIB count from the bottom.
    StretchDIBits(hDC, part.left, part.top, part.Width(), part.Height(), x0, h - y1, x1 - x0, y1 - y0,
                  picture.GetBits(), (const BITMAPINFO*)picture.GetData(), DIB_RGB_COLORS, dwRop);
}

CPictureInfo* GetScaledPart(const CPictureInfo& picture, CSize sizeWhole, const CRect& rcPart, BOOL bResample)
{
    if (rcPart.Width() <= 0 || rcPart.Height() <= 0) return nullptr;
    ToolkitBitmap bitmap;
    if (!ToToolkit(picture, bitmap, 24)) return nullptr;
    if ((bitmap.width != sizeWhole.cx || bitmap.height != sizeWhole.cy) &&
        ImgResize(&bitmap, sizeWhole.cx, sizeWhole.cy, bResample ? IMG_RESIZE_BILINEAR : IMG_RESIZE_NEAREST) !=
            IMG_SUCCESS)
        return nullptr;
    CRect whole(0, 0, sizeWhole.cx, sizeWhole.cy), cut;
    if (!cut.IntersectRect(&whole, &rcPart) || !::EqualRect(&cut, &rcPart)) return nullptr;
    CPictureInfo* out = CreateFilledPicture(cut.Width(), cut.Height(), 24, RGB(0, 0, 0));
    if (!out) return nullptr;
    DWORD srcStride = (DWORD)bitmap.stride, dstStride = DibRowBytes(cut.Width(), 24);
    BYTE* dst = out->GetBits();
    for (LONG y = 0; y < cut.Height(); ++y) {
        // Both bottom-up: the part's top row is the source's row (height - 1 - top).
        LONG srcRow = sizeWhole.cy - 1 - (cut.top + y);
        LONG dstRow = cut.Height() - 1 - y;
        std::memcpy(dst + (size_t)dstRow * dstStride, bitmap.bits + (size_t)srcRow * srcStride + (size_t)cut.left * 3,
                    (size_t)cut.Width() * 3);
    }
    return out;
}

void BlendThroughMask(BYTE* pPicture, const BYTE* pBackground, const BYTE* pMask, LONG nWidth, LONG nHeight)
{
    DWORD stride = DibRowBytes(nWidth, 24);
    for (LONG y = 0; y < nHeight; ++y) {
        BYTE* p = pPicture + (size_t)y * stride;
        const BYTE* bg = pBackground + (size_t)y * stride;
        const BYTE* m = pMask + (size_t)y * stride;
        for (LONG x = 0; x < nWidth; ++x, p += 3, bg += 3, m += 3) {
            int a = m[1];
            for (int c = 0; c < 3; ++c) p[c] = (BYTE)(bg[c] + ((int)p[c] - (int)bg[c]) * a / 255);
        }
    }
}
