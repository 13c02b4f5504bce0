// Picture operations through the imaging toolkit: the picture goes in as a packed DIB, the
// toolkit works on its bitmap, and the result comes back as a new holder.
#include "plugins/common/PictureInfo.h"

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageGeometry.h"

#include <cstdlib>

namespace {

bool load(const CPictureInfo& pic, ToolkitBitmap& bm, int nBitsPerPixel)
{
    if (!pic.GetData() || (int)pic.GetSize() < 1) return false;
    return ImgFromPackedDib(&bm, pic.GetData(), pic.GetSize(), nBitsPerPixel) == IMG_SUCCESS;
}

CPictureInfo* result(const ToolkitBitmap& bm)
{
    HGLOBAL h = ImgToPackedDib(&bm);
    if (!h) return nullptr;
    return CPictureInfo::FromHGlobal(h, TRUE);
}

// The toolkit's rows count from the bottom of a bottom-up bitmap: the top of picture rect.
LONG memoryRow(const ToolkitBitmap& bm, const RECT& rect) { return bm.bottomUp ? bm.height - rect.bottom : rect.top; }

bool resize(ToolkitBitmap& bm, SIZE size, DWORD dwFlags)
{
    if (ImgResize(&bm, std::labs(size.cx), std::labs(size.cy), dwFlags) != IMG_SUCCESS) return false;
    if (size.cx < 0) ImgMirror(&bm);
    if (size.cy < 0) ImgFlip(&bm);
    return true;
}

bool trim(ToolkitBitmap& bm, const RECT& rect)
{
    return ImgTrim(&bm, rect.left, memoryRow(bm, rect), rect.right - rect.left, rect.bottom - rect.top) == IMG_SUCCESS;
}

} // namespace

CPictureInfo* CPictureInfo::ResizeLead(SIZE size, int nBitsPerPixel, DWORD dwResizeFlags) const
{
    ToolkitBitmap bm;
    if (!load(*this, bm, nBitsPerPixel) || !resize(bm, size, dwResizeFlags)) return nullptr;
    return result(bm);
}

CPictureInfo* CPictureInfo::ResizeTrimLead(SIZE size, const RECT& rect, int nBitsPerPixel, DWORD dwResizeFlags) const
{
    ToolkitBitmap bm;
    if (!load(*this, bm, nBitsPerPixel) || !resize(bm, size, dwResizeFlags) || !trim(bm, rect)) return nullptr;
    return result(bm);
}

CPictureInfo* CPictureInfo::TrimLead(const RECT& rect, int nBitsPerPixel) const
{
    ToolkitBitmap bm;
    if (!load(*this, bm, nBitsPerPixel) || !trim(bm, rect)) return nullptr;
    return result(bm);
}

CPictureInfo* CPictureInfo::RotateLead(int nAngle, COLORREF crFill, int nBitsPerPixel, DWORD dwRotateFlags) const
{
    ToolkitBitmap bm;
    // The toolkit turns clockwise in hundredths of a degree.
    if (!load(*this, bm, nBitsPerPixel) || ImgRotate(&bm, (LONG)nAngle * -10, dwRotateFlags, crFill) != IMG_SUCCESS)
        return nullptr;
    return result(bm);
}

CPictureInfo* CPictureInfo::CreateFilledLead(SIZE size, COLORREF cr, int nBitsPerPixel) const
{
    ToolkitBitmap bm;
    if (ImgCreate(&bm, size.cx, size.cy, nBitsPerPixel) != IMG_SUCCESS || ImgFill(&bm, cr) != IMG_SUCCESS)
        return nullptr;
    return result(bm);
}

CPictureInfo* CPictureInfo::CombineLead(const CPictureInfo* pOther, DWORD dwFlags) const
{
    if (!pOther) return Clone();
    ToolkitBitmap dst, src;
    if (!load(*this, dst, 0) || !load(*pOther, src, 0) ||
        ImgCombine(&dst, 0, 0, dst.width, dst.height, &src, 0, 0, dwFlags) != IMG_SUCCESS)
        return nullptr;
    return result(dst);
}
