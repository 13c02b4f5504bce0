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

namespace {

CPictureInfo* FromToolkit(const ToolkitBitmap& bitmap)
{
    HGLOBAL dib = ImgToPackedDib(&bitmap);
    return dib ? CPictureInfo::FromHGlobal(dib, TRUE) : nullptr;
}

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
    picture.DrawPart(CDC::FromHandle(hDC), rcDest, part, dwRop, FALSE);
}

CPictureInfo* GetScaledPart(const CPictureInfo& picture, CSize sizeWhole, const CRect& rcPart, BOOL bResample)
{
    if (rcPart.Width() <= 0 || rcPart.Height() <= 0 || !picture.IsValid()) return nullptr;
    CRect whole(0, 0, sizeWhole.cx, sizeWhole.cy), cut;
    if (!cut.IntersectRect(&whole, &rcPart) || !::EqualRect(&cut, &rcPart)) return nullptr;
    return picture.ResizeTrimLead(sizeWhole, rcPart, 24, bResample ? IMG_RESIZE_BILINEAR : IMG_RESIZE_NEAREST);
}

void BlendThroughMask(BYTE* pPicture, const BYTE* pBackground, const BYTE* pMask, LONG nWidth, LONG nHeight)
{
    BlendRowsThroughMask((int)nHeight, (int)nWidth, pPicture, pBackground, pMask);
}
