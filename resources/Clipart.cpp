/*
 * Keeps a clipart as an image and a mask, and draws the pair so that the page shows through where
 * the mask is black. LoadFromFile gets the image and, where the file has one, its alpha as the
 * mask; Load then has BuildMask supply a missing mask. Both parts are owned here, freed together
 * by Unload and stored in the order image, mask.
 */
#include "resources/Clipart.h"

#include "core/MaskedPicture.h"
#include "platform/base/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "resources/PictureServices.h"
#include "resources/ScratchRecords.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CClipart, COVObj, 0)

CClipart::CClipart(LPCTSTR lpszPath)
{
    m_strUrl = lpszPath ? lpszPath : "";
    // Loads the image only, with a mask just when the file brings an alpha plane. Until Load has
    // built a missing mask, IsLoaded is false and Draw paints nothing.
    LoadFromFile();
}

CClipart::~CClipart() { Unload(); }

void CClipart::Unload()
{
    delete m_pImage;
    delete m_pMask;
    m_pImage = nullptr;
    m_pMask = nullptr;
}

BOOL CClipart::LoadFromFile()
{
    Unload();
    CPictureInfo* alpha = nullptr;
    m_pImage = LoadOwnPicture(0, &alpha);
    // Only the motif covers the page: the alpha plane becomes the mask, and the picture turns
    // white where the mask lets the page show, as the transparent drawing needs.
    if (alpha && !CMaskedPicture::SplitAlpha(m_pImage, alpha)) {
        delete alpha;
        alpha = nullptr;
    }
    m_pMask = alpha;
    return m_pImage != nullptr;
}

CPictureInfo* CClipart::BuildMask()
{
    CString path = GetFilePath();
    int dot = path.ReverseFind('.');
    CString ext = dot >= 0 ? path.Mid(dot + 1) : CString();
    if (ext.CompareNoCase("wmf") == 0) {
        CPictureInfo* alpha = nullptr;
        // The metafile is read again at 24 bits just for its alpha plane. The split is applied to
        // the image already held, and the second picture is thrown away.
        CPictureInfo* again = LoadPictureFile(path, 24, &alpha);
        if (alpha && !CMaskedPicture::SplitAlpha(m_pImage, alpha)) {
            delete alpha;
            alpha = nullptr;
        }
        delete again;
        return alpha;
    }
    CString maskPath = GetCompanionPath(".msk");
    // The companion file is a bitmap despite its extension, so the format is passed by name.
    if (!maskPath.IsEmpty() && GetFileAttributes(maskPath) != INVALID_FILE_ATTRIBUTES)
        return LoadPictureFile(maskPath, 1, nullptr, "bmp");
    if (!m_pImage) return nullptr;
    // An all-white mask makes the whole rectangle opaque. Its height is made positive, as the
    // image's may be negative for top-down rows.
    return CreateFilledPicture(m_pImage->GetWidth(), std::abs((int)m_pImage->GetHeight()), 1, RGB(255, 255, 255));
}

BOOL CClipart::Load()
{
    if (!m_pImage && !LoadFromFile()) return FALSE;
    // A mask that came with the image is kept. TRUE says that the image is there; IsLoaded also
    // asks for the mask.
    if (!m_pMask) m_pMask = BuildMask();
    return TRUE;
}

CSize CClipart::GetPictureSize() const
{
    if (!m_pImage) return CSize(-1, -1);
    return CSize(m_pImage->GetWidth(), std::abs((int)m_pImage->GetHeight()));
}

int CClipart::GetPictureWidth() { return IsLoaded() ? m_pImage->GetWidth() : -1; }

int CClipart::GetPictureHeight() { return IsLoaded() ? std::abs((int)m_pImage->GetHeight()) : -1; }

void CClipart::Draw(HDC hDC, const CRect& rcDest, const CRect& rcVisible, BOOL)
{
    if (!m_pImage) return;
    int old = SetStretchBltMode(hDC, COLORONCOLOR);
    if (m_pMask) {
        // The mask must be painted first. Where it is white, a page value 0x40 becomes 0xFF and
        // the AND with an image value 0x80 leaves 0x80. Where it is black, the page stays 0x40 and
        // the image's white leaves it so.
        DrawPicturePart(hDC, rcDest, rcVisible, *m_pMask, SRCPAINT);
        DrawPicturePart(hDC, rcDest, rcVisible, *m_pImage, SRCAND);
    }
    SetStretchBltMode(hDC, old);
}

void CClipart::DrawOpaque(HDC hDC, const CRect& rcTarget)
{
    // Falls back to the thumbnail while the image is not loaded, and ignores the mask.
    const CPictureInfo* p = m_pImage ? m_pImage : m_pThumbnail;
    if (!p || !p->IsValid()) return;
    int old = SetStretchBltMode(hDC, COLORONCOLOR);
    DrawPicture(hDC, rcTarget, *p, SRCCOPY);
    SetStretchBltMode(hDC, old);
}

void CClipart::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle << (DWORD)0 << ArchivedPathFlags();
    } else {
        // The fourth field is written as zero and ignored on reading, but it must be read to reach
        // the path flags.
        DWORD unused = 0, relative = 0;
        ar >> m_strUrl >> m_strCategory >> m_strTitle >> unused >> relative;
        SetArchivedPathFlags(relative);
    }
}

void CClipart::StoreMaskedPicture(CArchive& ar) const
{
    StorePictureRecord(ar, m_pImage);
    StorePictureRecord(ar, m_pMask);
}

void CClipart::LoadMaskedPicture(CArchive& ar)
{
    Unload();
    m_pImage = LoadPictureRecord(ar);
    m_pMask = LoadPictureRecord(ar);
}

void CClipart::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        // Unlike Serialize, this layout holds no path flags.
        ar << m_strUrl << m_strCategory << m_strTitle << (DWORD)0;
        if (bWithPicture) StoreMaskedPicture(ar);
    } else {
        DWORD unused = 0;
        ar >> m_strUrl >> m_strCategory >> m_strTitle >> unused;
        if (bWithPicture) LoadMaskedPicture(ar);
    }
}

void CClipart::SerializeContent(CArchive& ar) { SerializeNamedContent(ar, m_strCategory); }

// Expects a freshly made copy, whose image and mask pointers are overwritten without being freed.
// Cloning gives each object its own parts to delete.
void CClipart::CopyClipartInto(CClipart* pCopy) const
{
    pCopy->m_strTitle = m_strTitle;
    pCopy->m_strCategory = m_strCategory;
    pCopy->m_strUrl = m_strUrl;
    pCopy->m_bRelativePath = m_bRelativePath;
    pCopy->m_bUnresolved = m_bUnresolved;
    pCopy->SetThumbnail(m_pThumbnail ? m_pThumbnail->Clone() : nullptr);
    pCopy->m_pImage = m_pImage ? m_pImage->Clone() : nullptr;
    pCopy->m_pMask = m_pMask ? m_pMask->Clone() : nullptr;
}

COVObj* CClipart::Clone() const
{
    auto* copy = new CClipart;
    CopyClipartInto(copy);
    return copy;
}

DWORD CClipart::GetScratchSize() const
{
    // The 8 bytes are two lengths, one before each part: an image of 1000 bytes and a mask of 200
    // need 1208. A missing mask still has its length, written as zero.
    return m_pImage ? m_pImage->GetSize() + 8 + (m_pMask ? m_pMask->GetSize() : 0) : 0;
}

BOOL CClipart::SaveToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    if (!m_pImage) return FALSE;
    DWORD m = m_pMask ? m_pMask->GetSize() : 0;
    bool ok = ScratchWriteRecord(hRecord, GetScratchSize(), dwOffset, [&](DWORD& at) {
        return ScratchWritePicture(hRecord, *m_pImage, at) && ScratchWriteDword(hRecord, m, at) &&
               (m == 0 || ScratchWriteBytes(hRecord, m_pMask->GetData(), m, at));
    });
    if (!ok) return FALSE;
    // Memory is freed only after the whole record was written.
    Unload();
    return TRUE;
}

BOOL CClipart::LoadFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    if (hRecord == 0 || ScratchRecordSize(hRecord) == 0) return FALSE;
    DWORD at = dwOffset, n = 0, m = 0;
    if (!ScratchReadDword(hRecord, n, at) || n == 0) return FALSE;
    CPictureInfo* image = ScratchReadPicture(hRecord, n, at);
    if (!image) return FALSE;
    CPictureInfo* mask = nullptr;
    // Both parts are read into locals first, so a broken record leaves the present picture and the
    // caller's offset untouched.
    if (!ScratchReadDword(hRecord, m, at) || (m != 0 && !(mask = ScratchReadPicture(hRecord, m, at)))) {
        delete image;
        return FALSE;
    }
    Unload();
    m_pImage = image;
    m_pMask = mask;
    dwOffset = at;
    return TRUE;
}
