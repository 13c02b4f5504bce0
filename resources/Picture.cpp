/*
 * Holds a photo with an optional frame and stencil and draws it scaled, rotated and masked.
 * LoadPicture or SetPictureInfo supplies the pixels; PrepareScaled then makes the rotated picture
 * and the masks for one size and angle, and Draw uses them, going through DrawBlended when an
 * elliptic opening or a stencil shapes the picture. Scaled results are kept between draws, so code
 * that replaces a source drops them first with DropScaledParts. The scratch methods move the
 * pixels out of memory and back, while the archive methods store the path, frame and stencil.
 */
#include "resources/Picture.h"

#include "core/DibPixels.h"
#include "core/RotationGeometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/Archive.h"
#include "resources/PictureServices.h"
#include "resources/ScratchRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CPicture, COVObj, 0)

namespace {

CRect Normalized(const CRect& r)
{
    CRect n = r;
    n.NormalizeRect();
    return n;
}

// Hands the field a new owned object and frees the old one. Passing the object already held does
// nothing; otherwise the field would point at freed memory.
template <class T> void Replace(T*& field, T* p)
{
    if (field == p) return;
    delete field;
    field = p;
}

} // namespace

CPicture::CPicture(LPCTSTR lpszPath)
{
    m_strUrl = lpszPath ? lpszPath : "";
    LoadPicture(TRUE);
}

CPicture::~CPicture()
{
    DropScaledParts();
    delete m_pPicture;
    delete m_pRotationMask;
    delete m_pRendered;
    delete m_pStencil;
    delete m_pShapeMask;
    delete m_pFrame;
}

// The new picture is read before the old one is given up, so a failed load leaves the old picture
// and its kept parts in place.
BOOL CPicture::LoadPicture(BOOL bForce)
{
    if (m_pPicture && !bForce) return TRUE;
    CPictureInfo* p = LoadOwnPicture(24);
    if (!p) return FALSE;
    DropScaledParts();
    Replace(m_pPicture, p);
    return TRUE;
}

// Takes ownership of p, which may be null. Draw prefers m_pRendered to the picture it is handed,
// so a rotated photo shows the change only after PrepareScaled has run again.
void CPicture::SetPictureInfo(CPictureInfo* p)
{
    DropScaledParts();
    Replace(m_pPicture, p);
}

int CPicture::GetWidth() const { return m_pPicture ? (int)m_pPicture->GetWidth() : -1; }
// A top-down bitmap has a negative height, hence the absolute value; -1 means that no picture is
// held.
int CPicture::GetHeight() const { return m_pPicture ? std::abs((int)m_pPicture->GetHeight()) : -1; }

// Answers for the frame and stencil alone: an absent one does not count against it, and m_pPicture
// is not consulted.
BOOL CPicture::IsLoaded()
{
    if (m_pFrame && !m_pFrame->IsLoaded()) return FALSE;
    if (m_pStencil && !m_pStencil->IsLoaded()) return FALSE;
    return TRUE;
}

void CPicture::Unload()
{
    DropScaledParts();
    Replace(m_pPicture, (CPictureInfo*)nullptr);
}

// Takes ownership and frees the former stencil. m_pShapeMask is not rebuilt here; that waits for
// PrepareScaled or BuildShapeMask.
void CPicture::SetStencil(CStencil* p)
{
    DropScaledParts();
    Replace(m_pStencil, p);
}

void CPicture::SetFrame(CMat* p)
{
    DropScaledParts();
    Replace(m_pFrame, p);
}

// The caller becomes the owner. The kept parts go first because they may have been made from this
// stencil's mask.
CStencil* CPicture::DetachStencil()
{
    DropScaledParts();
    CStencil* p = m_pStencil;
    m_pStencil = nullptr;
    return p;
}

CMat* CPicture::DetachFrame()
{
    DropScaledParts();
    CMat* p = m_pFrame;
    m_pFrame = nullptr;
    return p;
}

// The frame's definition text chooses the shape, in any letter case; without a loaded frame the
// opening is a plain rectangle.
bool CPicture::EllipticOpening() const
{
    return FrameLoaded() && m_pFrame->GetDefinitionText().CompareNoCase("ellipse") == 0;
}

// Makes ready what Draw needs for one target and angle. With bKeepMasks the rotation mask, shape
// mask and frame stay as they are, which fits only if size and angle have not changed since they
// were made.
BOOL CPicture::PrepareScaled(const CPictureInfo* pSource, const CRect& rcTarget, int nAngle, BOOL bKeepMasks)
{
    DropScaledParts();
    Replace(m_pRendered, (CPictureInfo*)nullptr);
    CRect target = Normalized(rcTarget);
    if (!bKeepMasks) {
        Replace(m_pRotationMask, (CPictureInfo*)nullptr);
        if (FrameLoaded()) m_pFrame->PrepareScaled(target, nAngle);
    }
    // The picture and its masks are sized to the frame's opening, not to the whole target.
    CRect opening = FrameLoaded() ? m_pFrame->MapInnerRect(target) : target;
    CSize size(opening.Width(), opening.Height());
    // A full turn is 3600, so 0 and 3600 both count as unrotated: m_pRendered stays null and Draw
    // uses the picture passed to it. At 900, a quarter turn, a scaled and rotated copy is made.
    if (nAngle % 3600 != 0) {
        if (!pSource) return FALSE;
        CPictureInfo* scaled = ScalePicture(*pSource, size.cx, size.cy);
        if (scaled) {
            m_pRendered = scaled->RotateWithMask(nAngle, &m_pRotationMask);
            delete scaled;
        }
    }
    if (!bKeepMasks) BuildShapeMask(size, nAngle);
    return TRUE;
}

// Leaves m_pShapeMask null when no mask of its own is needed, and also when making one fails. For
// an elliptic opening Draw takes null as a failure and draws neither picture nor frame.
void CPicture::BuildShapeMask(CSize size, int nAngle)
{
    DropScaledParts();
    Replace(m_pShapeMask, (CPictureInfo*)nullptr);
    bool rotated = nAngle % 3600 != 0;
    if (EllipticOpening()) {
        CPictureInfo* ellipse = CreateEllipseMask(size.cx, size.cy);
        if (!ellipse) return;
        if (StencilLoaded()) {
            CPictureInfo* stencil = ScalePicture(*m_pStencil->GetPicture(), size.cx, size.cy);
            // The loop below compares raw bytes, row padding included, so both masks must have the
            // same size and the same 24-bit rows.
            CPictureInfo* stencil24 =
                stencil ? GetScaledPart(*stencil, size, CRect(0, 0, size.cx, size.cy), FALSE) : nullptr;
            delete stencil;
            if (stencil24) {
                // Where both let the picture show: the darker of the two masks.
                BYTE* e = ellipse->GetBits();
                const BYTE* s = stencil24->GetBits();
                size_t n = (size_t)DibRowBytes(size.cx, 24) * (size_t)size.cy;
                // White shows the picture and black hides it: 255 and 0 give 0, 255 and 128 give
                // 128.
                for (size_t i = 0; i < n; ++i) e[i] = std::min(e[i], s[i]);
                delete stencil24;
            }
            if (rotated) {
                // The corners that the rotation uncovers are filled with black, so the picture
                // stays hidden there.
                m_pShapeMask = ellipse->Rotate(nAngle, RGB(0, 0, 0));
                delete ellipse;
            } else {
                m_pShapeMask = ellipse;
            }
        } else {
            m_pShapeMask = ellipse->Rotate(nAngle, RGB(0, 0, 0));
            delete ellipse;
        }
    } else if (StencilLoaded() && rotated) {
        // A stencil alone needs a shape mask only when rotated; otherwise Draw blends through the
        // stencil's own picture.
        CPictureInfo* stencil = ScalePicture(*m_pStencil->GetPicture(), size.cx, size.cy);
        if (stencil) {
            m_pShapeMask = stencil->Rotate(nAngle, RGB(0, 0, 0));
            delete stencil;
        }
    }
}

// Call this before freeing or replacing a picture, mask, frame or stencil: the kept parts are
// recognised by address, and a new object may land on an old address. Resetting m_parts clears its
// pointers, so repeated calls do no harm. The rendered picture and the masks are not touched.
void CPicture::DropScaledParts()
{
    delete m_parts.picture;
    delete m_parts.maskPart;
    delete m_parts.blended;
    if (m_parts.section) DeleteObject(m_parts.section);
    m_parts = ScaledParts{};
    m_kept.Clear();
}

// Draws the visible part of the picture through the mask, reusing the scaled parts of the last
// call when nothing has changed. False means that the parts, the section or the blend failed, and
// Draw then leaves out the frame too.
bool CPicture::DrawBlended(HDC hDC, const CPictureInfo& picture, const CPictureInfo& mask,
                           unsigned long long nMaskSerial, const CRect& rcDraw, const CRect& rcVisible,
                           BOOL bHighQuality)
{
    // Straight into a plain surface (up to 16 million of its pixels) the parts are scaled to its
    // pixels, elsewhere to logical units.
    bool direct = GdiIsPlainSurface(hDC) != FALSE;
    CRect drawn = rcDraw, part = rcVisible;
    if (direct) {
        CRect d = drawn, v = part;
        ::LPtoDP(hDC, reinterpret_cast<POINT*>(&d), 2);
        ::LPtoDP(hDC, reinterpret_cast<POINT*>(&v), 2);
        // The product is taken in 64 bits so that a large zoom cannot overflow it. 4096 x 4096 is
        // exactly 1 << 24 and still goes direct; anything larger takes the section path in logical
        // units.
        direct = int64_t(v.Width()) * v.Height() <= (int64_t(1) << 24);
        if (direct) drawn = d, part = v;
    }
    const CSize whole(drawn.Width(), drawn.Height());
    // The part is counted from the corner of the whole drawing: with drawn.left at 100, a visible
    // span of 150 to 250 becomes 50 to 150.
    part.OffsetRect(-drawn.left, -drawn.top);
    // Nothing to draw counts as success, so that Draw goes on to the frame.
    if (part.IsRectEmpty()) return true;
    ScaledParts& c = m_parts;
    // A direct blend keeps its rows alone.
    const bool same = (direct ? !c.rows.empty() : c.picture != nullptr) && c.source == &picture &&
                      c.sourceData == picture.GetData() && c.mask == &mask && c.maskData == mask.GetData() &&
                      c.maskSerial == nMaskSerial && c.whole == whole && c.part == part &&
                      c.highQuality == bHighQuality;
    // Address and data pointer miss a stencil whose pixels changed in place, which is what the
    // serial is for. Moving between the direct and section paths also rebuilds, since each keeps a
    // different form of the parts.
    if (!same) {
        DropScaledParts();
        CPictureInfo* pic = GetScaledPart(picture, whole, part, bHighQuality);
        CPictureInfo* msk = pic ? GetScaledPart(mask, whole, part, bHighQuality) : nullptr;
        // Null here means that either the picture or the mask could not be scaled; deleting a null
        // pic is harmless.
        if (!msk) {
            delete pic;
            return false;
        }
        c = ScaledParts{
            &picture, picture.GetData(), &mask,   mask.GetData(), nMaskSerial, whole, part, bHighQuality, pic,
            msk,      nullptr,           nullptr, nullptr,        {},          {}};
    }
    const LONG w = part.Width(), h = part.Height();
    if (direct) {
        if (c.rows.empty()) {
            // Top-down 32-bit rows and a byte of the mask's green a pixel.
            c.rows.resize(size_t(w) * size_t(h));
            c.alpha.resize(size_t(w) * size_t(h));
            const size_t stride = size_t(DibRowBytes(w, 24));
            for (LONG y = 0; y < h; ++y) {
                // The 24-bit parts are stored bottom-up, so output row 0 reads source row h - 1.
                const BYTE* p = c.picture->GetBits() + size_t(h - 1 - y) * stride;
                const BYTE* m = c.maskPart->GetBits() + size_t(h - 1 - y) * stride;
                DWORD* out = c.rows.data() + size_t(y) * size_t(w);
                BYTE* a = c.alpha.data() + size_t(y) * size_t(w);
                for (LONG x = 0; x < w; ++x, p += 3, m += 3) {
                    // Bytes are in blue, green, red order: 10, 20, 30 become 0x001E140A.
                    out[x] = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
                    a[x] = m[1];
                }
            }
            delete c.picture;
            delete c.maskPart;
            // Cleared because DropScaledParts deletes these pointers later; null also marks that
            // only the rows are left.
            c.picture = c.maskPart = nullptr;
        }
        return GdiBlendThroughMask(hDC, rcVisible.left, rcVisible.top, w, h, c.rows.data(), c.alpha.data()) != FALSE;
    }
    // Elsewhere the device's pixels are copied into a section, blended there and drawn back.
    if (!c.section) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = w;
        // A positive height makes the section bottom-up like the 24-bit parts, so the blend can
        // walk all the buffers in the same row order.
        bmi.bmiHeader.biHeight = h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        bmi.bmiHeader.biCompression = BI_RGB;
        c.section = CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &c.sectionBits, nullptr, 0);
        c.blended = c.picture->Clone();
    }
    if (!c.section || !c.sectionBits || !c.blended) return false;
    HDC mem = CreateCompatibleDC(hDC);
    if (!mem) return false;
    HGDIOBJ old = SelectObject(mem, c.section);
    // Copied afresh on every call, since what lies behind the picture may have changed although
    // the scaled parts have not.
    BitBlt(mem, 0, 0, w, h, hDC, rcVisible.left, rcVisible.top, SRCCOPY);
    // GDI may still hold the copy in its batch; it must be finished before the section's bits are
    // read directly.
    GdiFlush();
    BlendRowsThroughMaskInto(h, w, c.blended->GetBits(), c.picture->GetBits(), static_cast<const BYTE*>(c.sectionBits),
                             c.maskPart->GetBits());
    // The section must leave the DC before the DC is deleted, as a bitmap still selected into a DC
    // cannot be freed by DropScaledParts.
    SelectObject(mem, old);
    DeleteDC(mem);
    DrawPicture(hDC, rcVisible, *c.blended, SRCCOPY);
    return true;
}

// Draws the picture inside the frame's opening, then the frame over it. PrepareScaled must have
// run for the same target and angle, because m_pRendered, when present, is drawn instead of
// pDisplay.
void CPicture::Draw(HDC hDC, const CPictureInfo* pDisplay, const CRect& rcTarget, const CRect& rcClip, int nAngle,
                    BOOL bHighQuality)
{
    if (!m_pRendered && !pDisplay) return;
    if (Normalized(rcClip).IsRectEmpty()) return;
    CRect target = Normalized(rcTarget);
    CRect draw = FrameLoaded() ? m_pFrame->MapInnerRect(target) : target;
    draw.NormalizeRect();
    if (draw.IsRectEmpty()) return;
    // A rotated picture fills the upright box around the turned opening, so the drawing area grows
    // to that box.
    draw = CRect(RotatedBoundingRect(draw, nAngle));
    CRect visible;
    // Stays true when the opening lies outside the clip, so that a visible rim of the frame is
    // still drawn.
    bool pictureDrawn = true;
    if (visible.IntersectRect(&draw, &rcClip)) {
        const CPictureInfo& source = m_pRendered ? *m_pRendered : *pDisplay;
        if (EllipticOpening()) {
            pictureDrawn = m_pShapeMask && DrawBlended(hDC, source, *m_pShapeMask, 0, draw, visible, bHighQuality);
        } else if (StencilLoaded()) {
            // The mask must be turned like the picture: the rotated shape mask goes with
            // m_pRendered, the stencil's own picture with pDisplay. The shape mask needs no
            // serial, since BuildShapeMask drops the kept parts whenever it makes a new one.
            const CPictureInfo* mask = m_pRendered ? m_pShapeMask : m_pStencil->GetPicture();
            const unsigned long long serial = m_pRendered ? 0 : m_pStencil->GetPictureSerial();
            pictureDrawn = mask && DrawBlended(hDC, source, *mask, serial, draw, visible, bHighQuality);
        } else if (m_pRendered) {
            const CKeptPixels::Sources sources{m_pRendered, m_pRendered->GetData(), m_pRotationMask,
                                               m_pRotationMask ? m_pRotationMask->GetData() : nullptr};
            if (!m_kept.Draw(hDC, draw, visible, sources, 2, [&](HDC mem, int layer) {
                    if (layer == 1)
                        DrawPicturePart(mem, draw, visible, *m_pRendered, SRCCOPY);
                    else if (m_pRotationMask)
                        DrawPicturePart(mem, draw, visible, *m_pRotationMask, SRCCOPY);
                })) {
                // Where the mask is white, the OR turns the device white and the AND then leaves
                // the picture: 0x40 becomes 0xFF, then 0x80 for a picture byte of 0x80. Where the
                // mask is black and the picture white, the device keeps its 0x40. The order of the
                // two steps matters.
                if (m_pRotationMask) DrawPicturePart(hDC, draw, visible, *m_pRotationMask, SRCPAINT);
                DrawPicturePart(hDC, draw, visible, *m_pRendered, SRCAND);
            }
        } else {
            const CKeptPixels::Sources sources{pDisplay, pDisplay->GetData()};
            if (!m_kept.Draw(hDC, draw, visible, sources, 1,
                             [&](HDC mem, int) { DrawPicture(mem, draw, *pDisplay, SRCCOPY); }))
                DrawPicture(hDC, draw, *pDisplay, SRCCOPY);
        }
    }
    if (!pictureDrawn || !FrameLoaded()) return;
    // The frame covers the whole rotated target, unlike the picture, which is limited to the
    // opening.
    CRect frameRect(RotatedBoundingRect(target, nAngle)), frameVisible;
    if (frameVisible.IntersectRect(&frameRect, &rcClip)) m_pFrame->Draw(hDC, frameRect, frameVisible, bHighQuality);
}

// A valid thumbnail is preferred; without one the full picture is scaled, and with neither nothing
// is drawn.
void CPicture::DrawPreview(HDC hDC, const CRect& rcTarget)
{
    const CPictureInfo* p = m_pThumbnail && m_pThumbnail->IsValid() ? m_pThumbnail : m_pPicture;
    if (p) DrawPicture(hDC, rcTarget, *p, SRCCOPY);
}

// Writes the picture, then a flag and data for the frame, then the same for the stencil;
// LoadFromScratch relies on this order. Memory is released only after the whole record is written,
// so a failure keeps the picture.
BOOL CPicture::SaveToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    if (!m_pPicture) return FALSE;
    // The 12 bytes are three DWORDs: the picture's size and the two flags. A picture of 1000 bytes
    // with neither frame nor stencil needs 1012.
    DWORD needed = m_pPicture->GetSize() + 12 + (m_pFrame ? m_pFrame->GetScratchSize() : 0) +
                   (m_pStencil ? m_pStencil->GetScratchSize() : 0);
    bool ok = ScratchWriteRecord(hRecord, needed, dwOffset, [&](DWORD& at) {
        return ScratchWritePicture(hRecord, *m_pPicture, at) && ScratchWriteDword(hRecord, m_pFrame ? 1 : 0, at) &&
               (!m_pFrame || m_pFrame->SaveToScratch(hRecord, at)) &&
               ScratchWriteDword(hRecord, m_pStencil ? 1 : 0, at) &&
               (!m_pStencil || m_pStencil->SaveToScratch(hRecord, at));
    });
    if (!ok) return FALSE;
    Unload();
    Replace(m_pRendered, (CPictureInfo*)nullptr);
    Replace(m_pRotationMask, (CPictureInfo*)nullptr);
    SetThumbnail(nullptr);
    return TRUE;
}

// Reads into the frame and stencil already attached and creates neither, so the object must hold
// the same ones as when the record was written.
BOOL CPicture::LoadFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    if (ScratchRecordSize(hRecord) == 0) return FALSE;
    // Reading advances a copy; the caller's offset moves only when everything has been read.
    DWORD at = dwOffset, n = 0, flag = 0;
    if (!ScratchReadDword(hRecord, n, at) || n == 0) return FALSE;
    CPictureInfo* p = ScratchReadPicture(hRecord, n, at);
    if (!p) return FALSE;
    bool ok =
        ScratchReadDword(hRecord, flag, at) && (flag != 1 || !m_pFrame || m_pFrame->LoadFromScratch(hRecord, at)) &&
        ScratchReadDword(hRecord, flag, at) && (flag != 1 || !m_pStencil || m_pStencil->LoadFromScratch(hRecord, at));
    if (!ok) {
        // The new picture is not yet attached, so it is freed here and the old one stays.
        delete p;
        return FALSE;
    }
    DropScaledParts();
    Replace(m_pPicture, p);
    dwOffset = at;
    return TRUE;
}

// Stores the path and the parts but no pixels, so after reading the picture still has to be
// loaded. Both directions must keep the same field order.
void CPicture::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (DWORD)1 << m_strUrl << ArchivedPathFlags();
        ar << (DWORD)(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->Serialize(ar);
        ar << (DWORD)(m_pStencil ? 1 : 0);
        if (m_pStencil) m_pStencil->Serialize(ar);
        ar << (DWORD)0;
        return;
    }
    DWORD flag = 0;
    ar >> flag;
    // A zero flag means that no path follows, and the current one is kept.
    if (flag != 0) {
        DWORD relative = 0;
        ar >> m_strUrl >> relative;
        SetArchivedPathFlags(relative);
    }
    ar >> flag;
    if (flag == 1) {
        auto* mat = new CMat;
        // Attached before it is read: if the archive throws, this picture already owns the frame
        // and will free it.
        SetFrame(mat);
        mat->Serialize(ar);
    } else {
        SetFrame(nullptr);
    }
    ar >> flag;
    if (flag == 1) {
        auto* stencil = new CStencil;
        SetStencil(stencil);
        stencil->Serialize(ar);
    } else {
        SetStencil(nullptr);
    }
    // Reads the closing DWORD, stored as 0, only to move past it; whatever follows in the archive
    // would otherwise be misread.
    ar >> flag;
}

// Like Serialize, but without the path flags and, if asked, with the pixels at the end. Reader and
// writer must pass the same bWithPicture, as the archive does not record it.
void CPicture::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        ar << (DWORD)1 << m_strUrl;
        ar << (DWORD)(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->SerializeFull(ar, bWithPicture);
        ar << (DWORD)(m_pStencil ? 1 : 0);
        if (m_pStencil) m_pStencil->SerializeFull(ar, bWithPicture);
        ar << (DWORD)0;
        if (bWithPicture) StorePictureRecord(ar, m_pPicture);
        return;
    }
    DWORD flag = 0;
    ar >> flag;
    if (flag != 0) ar >> m_strUrl;
    ar >> flag;
    if (flag == 1) {
        auto* mat = new CMat;
        SetFrame(mat);
        mat->SerializeFull(ar, bWithPicture);
    } else {
        SetFrame(nullptr);
    }
    ar >> flag;
    if (flag == 1) {
        auto* stencil = new CStencil;
        SetStencil(stencil);
        stencil->SerializeFull(ar, bWithPicture);
    } else {
        SetStencil(nullptr);
    }
    ar >> flag;
    if (bWithPicture) {
        // The kept parts were made from the picture about to be freed, so they go first.
        DropScaledParts();
        Replace(m_pPicture, LoadPictureRecord(ar));
    }
}

void CPicture::SerializeContent(CArchive& ar) { SerializeFlaggedContent(ar, m_strCategory, m_pPicture != nullptr); }

// Makes a deep copy, because each picture deletes its own bitmaps, frame and stencil. The kept
// scaled parts are not copied; the copy builds its own when first drawn.
COVObj* CPicture::Clone() const
{
    auto* copy = new CPicture;
    copy->m_strUrl = m_strUrl;
    copy->m_strCategory = m_strCategory;
    copy->m_strTitle = m_strTitle;
    copy->m_bRelativePath = m_bRelativePath;
    copy->m_bUnresolved = m_bUnresolved;
    copy->m_pPicture = m_pPicture ? m_pPicture->Clone() : nullptr;
    copy->m_pRendered = m_pRendered ? m_pRendered->Clone() : nullptr;
    copy->m_pRotationMask = m_pRotationMask ? m_pRotationMask->Clone() : nullptr;
    copy->m_pShapeMask = m_pShapeMask ? m_pShapeMask->Clone() : nullptr;
    copy->SetThumbnail(m_pThumbnail ? m_pThumbnail->Clone() : nullptr);
    copy->m_pFrame = m_pFrame ? static_cast<CMat*>(m_pFrame->Clone()) : nullptr;
    copy->m_pStencil = m_pStencil ? static_cast<CStencil*>(m_pStencil->Clone()) : nullptr;
    return copy;
}
