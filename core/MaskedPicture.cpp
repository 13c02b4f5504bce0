/*
 * Holds an image and a mask and draws them with two raster operations that let the background show
 * where the mask is black. The parts come from a picture file, from the caller, from another
 * picture by copying or rotating, or from an archive. The object owns both holders and deletes
 * them when they are replaced. Either may be null, but drawing needs both.
 */
#include "core/MaskedPicture.h"

#include "core/DibDrawInternal.h"
#include "core/PicturePluginManager.h"
#include "plugins/common/PictureInfo.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"

#include <cstdlib>
#include <cstring>
#include <memory>

CMaskedPicture::~CMaskedPicture() { Clear(); }

void CMaskedPicture::Clear()
{
    delete m_pImage;
    delete m_pMask;
    m_pImage = m_pMask = nullptr;
}

void CMaskedPicture::SetParts(CPictureInfo* pImage, CPictureInfo* pMask)
{
    // A part that is already held may be passed again: it is kept, so the other one can be
    // replaced alone.
    if (pImage != m_pImage) delete m_pImage;
    if (pMask != m_pMask) delete m_pMask;
    m_pImage = pImage;
    m_pMask = pMask;
}

BOOL CMaskedPicture::Draw(CDC* pDC, const RECT& rcFull, const RECT& rcPart, BOOL bResizeFirst) const
{
    if (!IsValid() || !pDC) return FALSE;
    StretchModeScope mode(pDC->GetSafeHdc(), COLORONCOLOR);
    // The mask has to go first. Its white pixels turn the covered area white and its black ones
    // leave the background; ANDing the image then puts its colours on the white and, being white
    // elsewhere, changes nothing there. In the other order the covered area would end up white.
    BOOL mask = m_pMask->DrawPart(pDC, rcFull, rcPart, SRCPAINT, bResizeFirst);
    BOOL image = m_pImage->DrawPart(pDC, rcFull, rcPart, SRCAND, bResizeFirst);
    return mask && image;
}

BOOL CMaskedPicture::LoadFile(const CString& strPath)
{
    Clear();
    if (!g_pPicturePluginManager) return FALSE;
    CPictureInfo* pAlpha = nullptr;
    m_pImage = g_pPicturePluginManager->LoadFile(strPath, pAlpha, 0);
    if (!m_pImage) {
        delete pAlpha;
        return FALSE;
    }
    // An alpha plane that cannot be split is dropped and the load still succeeds. The mask is then
    // null, so IsValid is false and Draw paints nothing until a mask is set.
    if (pAlpha && !SplitAlpha(m_pImage, pAlpha)) {
        delete pAlpha;
        pAlpha = nullptr;
    }
    m_pMask = pAlpha;
    return TRUE;
}

BOOL CMaskedPicture::SplitAlpha(CPictureInfo*& pImage, CPictureInfo*& pAlpha)
{
    if (!pImage || !pAlpha || !pImage->IsValid() || !pAlpha->IsValid()) return FALSE;
    const LONG w = pImage->GetWidth(), h = std::abs(pImage->GetHeight());
    if (pAlpha->GetWidth() != w || std::abs(pAlpha->GetHeight()) != h || w <= 0 || h <= 0) return FALSE;
    std::unique_ptr<CPictureInfo> image(pImage->ToTrueColor()), alpha(pAlpha->ToTrueColor());
    if (!image || !alpha) return FALSE;
    // Both are bottom-up 24-bit now; the mask is made bottom-up too.
    const DWORD stride = ((DWORD)w * 24 + 31) / 32 * 4, maskStride = ((DWORD)w + 31) / 32 * 4;
    // Rows are padded to four bytes: at width 10 an image row takes 32 bytes and a mask row 4.
    const DWORD maskSize = sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + maskStride * (DWORD)h;
    auto mask = std::make_unique<CPictureInfo>();
    BYTE* block = mask->Alloc(maskSize);
    std::memset(block, 0, maskSize);
    auto* hdr = (BITMAPINFOHEADER*)block;
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 1;
    hdr->biSizeImage = maskStride * (DWORD)h;
    auto* table = (RGBQUAD*)(block + sizeof(BITMAPINFOHEADER));
    // Entry 0 stays black from the memset, so a set bit means white, that is covered.
    table[1] = RGBQUAD{255, 255, 255, 0};
    BYTE* maskBits = block + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD);
    for (LONG y = 0; y < h; ++y) {
        BYTE* px = image->GetBits() + (size_t)y * stride;
        const BYTE* a = alpha->GetBits() + (size_t)y * stride;
        BYTE* m = maskBits + (size_t)y * maskStride;
        for (LONG x = 0; x < w; ++x, px += 3, a += 3) {
            if (a[1] >= 128) {
                // The highest bit is the leftmost pixel: x = 10 sets 0x20 in byte 1.
                m[x >> 3] |= (BYTE)(0x80 >> (x & 7));
            } else {
                px[0] = px[1] = px[2] = 255;
            }
        }
    }
    delete pImage;
    delete pAlpha;
    pImage = image.release();
    pAlpha = mask.release();
    return TRUE;
}

void CMaskedPicture::Copy(const CMaskedPicture& other)
{
    // Without this test Clear would delete the parts before they are cloned.
    if (&other == this) return;
    Clear();
    if (other.m_pImage) m_pImage = other.m_pImage->Clone();
    if (other.m_pMask) m_pMask = other.m_pMask->Clone();
}

CMaskedPicture* CMaskedPicture::Clone() const
{
    auto* copy = new CMaskedPicture;
    copy->Copy(*this);
    return copy;
}

BOOL CMaskedPicture::Rotate(const CMaskedPicture& source, SIZE size, int nAngle)
{
    std::unique_ptr<CMaskedPicture> self;
    const CMaskedPicture* src = &source;
    // Clear below deletes the parts of this picture, so turning a picture in place reads from a
    // clone.
    if (src == this) {
        self.reset(Clone());
        src = self.get();
    }
    Clear();
    if (!src->m_pImage || !src->m_pMask) return FALSE;
    const bool turn = nAngle % 3600 != 0;
    // A whole turn leaves the picture as it is, at the wanted size.
    auto part = [&](const CPictureInfo& pic, int nLoadBits, COLORREF crFill) -> CPictureInfo* {
        std::unique_ptr<CPictureInfo> resized(pic.ResizeLead(size, nLoadBits, 0));
        if (!resized || !turn) return resized.release();
        return resized->RotateLead(nAngle, crFill, 0, 1);
    };
    // White in the image and black in the mask is the transparent pair, hence the two different
    // fill colours for the corners.
    m_pImage = part(*src->m_pImage, 0, RGB(255, 255, 255));
    m_pMask = part(*src->m_pMask, 1, RGB(0, 0, 0));
    return TRUE;
}

void CMaskedPicture::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (DWORD)(m_pImage ? 1 : 0);
        if (m_pImage) m_pImage->Serialize(ar);
        ar << (DWORD)(m_pMask ? 1 : 0);
        if (m_pMask) m_pMask->Serialize(ar);
        return;
    }
    Clear();
    // The parts are read in the order they were stored, image first; a flag of 0 has no record
    // after it.
    for (CPictureInfo** part : {&m_pImage, &m_pMask}) {
        DWORD flag = 0;
        ar >> flag;
        if (flag != 1) continue;
        auto pic = std::make_unique<CPictureInfo>();
        pic->Serialize(ar);
        if (pic->IsValid()) *part = pic.release(); // a refused block leaves the part out
    }
}
