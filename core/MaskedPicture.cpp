#include "core/MaskedPicture.h"

#include "core/DibDrawInternal.h"
#include "core/PicturePluginManager.h"
#include "plugins/common/PictureInfo.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"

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
    if (pImage != m_pImage) delete m_pImage;
    if (pMask != m_pMask) delete m_pMask;
    m_pImage = pImage;
    m_pMask = pMask;
}

BOOL CMaskedPicture::Draw(CDC* pDC, const RECT& rcFull, const RECT& rcPart, BOOL bResizeFirst) const
{
    if (!IsValid() || !pDC) return FALSE;
    StretchModeScope mode(pDC->GetSafeHdc(), COLORONCOLOR);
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
    m_pMask = pAlpha;
    return TRUE;
}

void CMaskedPicture::Copy(const CMaskedPicture& other)
{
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
    for (CPictureInfo** part : {&m_pImage, &m_pMask}) {
        DWORD flag = 0;
        ar >> flag;
        if (flag != 1) continue;
        auto pic = std::make_unique<CPictureInfo>();
        pic->Serialize(ar);
        if (pic->IsValid()) *part = pic.release();  // a refused block leaves the part out
    }
}
