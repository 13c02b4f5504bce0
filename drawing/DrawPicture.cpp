/*
 * Shows a photo with optional stencil, frame, effects and rotation. The CPicture holds the photo
 * and its parts, while m_pDisplayDib is a separate copy with the effects applied, normally reduced
 * to kDisplaySize, from which the screen is drawn. LoadResources loads the parts, builds that copy
 * and then lets the CPicture prepare its scaled versions; the same order holds after any change of
 * the photo. Draw swaps in a full-size copy for large photos and afterwards restores the display
 * state.
 */
#include "drawing/DrawPicture.h"

#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/ResourceRefXml.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/PictureInfo.h"
#include "print/PrintManager.h"
#include "resources/ArchiveVersion.h"
#include "resources/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

IMPLEMENT_SERIAL(CDrawPicture, CDrawObj, 0)

namespace {

// The factor that fits w x h into the display size, at most 1.
double DisplayScale(LONG w, LONG h)
{
    // An empty size gives 1, which also avoids dividing by zero.
    if (w <= 0 || h <= 0) return 1.0;
    // The smallest factor wins, so the proportions hold and small pictures are not enlarged. A
    // picture twice kDisplaySize wide and half of it high yields 0.5, 2 and 1, hence 0.5.
    return std::min({CDrawPicture::kDisplaySize / double(w), CDrawPicture::kDisplaySize / double(h), 1.0});
}

// COLORONCOLOR for the scope.
class StretchModeScope
{
public:
    explicit StretchModeScope(HDC hdc) : m_hdc(hdc), m_old(::SetStretchBltMode(hdc, COLORONCOLOR)) {}
    ~StretchModeScope() { ::SetStretchBltMode(m_hdc, m_old); }
    // A copy would restore the mode a second time, possibly in the middle of later drawing.
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    HDC m_hdc;
    int m_old;
};

} // namespace

CDrawPicture::CDrawPicture() = default;

// Takes over the picture but builds no display picture, so IsPictureLoaded is false until
// LoadResources or BuildDisplayDib has run.
CDrawPicture::CDrawPicture(const CRect& position, CPicture* pPicture) : CDrawObj(position), m_pPicture(pPicture)
{
    SetPlaceholderPenAndBrush();
}

CDrawPicture::~CDrawPicture()
{
    delete m_pPicture;
    delete m_pDisplayDib;
}

// ---- resources -----------------------------------------------------------------------------

void CDrawPicture::SetPicture(CPicture* pPicture)
{
    // Null does not clear the picture; DetachPicture does that. The display picture is not touched
    // here, so it has to be refreshed separately.
    if (!pPicture || pPicture == m_pPicture) return;
    delete m_pPicture;
    m_pPicture = pPicture;
    MarkModified();
}

// The caller becomes the owner. The display picture stays behind.
CPicture* CDrawPicture::DetachPicture()
{
    CPicture* p = m_pPicture;
    m_pPicture = nullptr;
    return p;
}

bool CDrawPicture::HasPictureStencil() const { return m_pPicture && m_pPicture->HasStencil(); }

bool CDrawPicture::HasPictureFrame() const { return m_pPicture && m_pPicture->HasFrame(); }

void CDrawPicture::SetStencil(CStencil* pStencil)
{
    if (!m_pPicture) return;
    m_pPicture->SetStencil(pStencil);
    CRect target = NormalizedRect(m_position);
    // With a loaded frame the photo fills only the frame's opening, so the mask must have the size
    // of that inner rectangle and not of the whole object.
    if (CMat* frame = m_pPicture->GetFrame(); frame && frame->IsLoaded()) target = frame->MapInnerRect(target);
    m_pPicture->BuildShapeMask(target.Size(), m_nAngle);
}

void CDrawPicture::SetFrame(CMat* pFrame)
{
    if (!m_pPicture) return;
    m_pPicture->SetFrame(pFrame);
    // A frame changes the area left for the photo, so the scaled versions are prepared again.
    UpdateRendering(false);
}

CStencil* CDrawPicture::DetachStencil() { return m_pPicture ? m_pPicture->DetachStencil() : nullptr; }

CMat* CDrawPicture::DetachFrame() { return m_pPicture ? m_pPicture->DetachFrame() : nullptr; }

void CDrawPicture::DeleteStencil()
{
    if (m_pPicture) m_pPicture->DeleteStencil();
}

void CDrawPicture::DeleteFrame()
{
    if (m_pPicture) m_pPicture->DeleteFrame();
}

// ---- display picture -----------------------------------------------------------------------

void CDrawPicture::SetDisplayDib(CPictureInfo* pPicture, bool bKeep)
{
    // The scaled parts were made from the old display picture and must go with it.
    if (m_pPicture) m_pPicture->DropScaledParts();
    // Passing the current display picture again is allowed: it must survive here because it is
    // measured and stored or reduced below.
    if (pPicture != m_pDisplayDib) delete m_pDisplayDib;
    m_pDisplayDib = nullptr;
    if (!pPicture) return;
    // Bitmap heights are negative for rows stored top down, so -600 counts as 600.
    const double s = DisplayScale(pPicture->GetWidth(), std::abs(int(pPicture->GetHeight())));
    // The object takes over pPicture in either case. An oversized one is replaced by its reduced
    // copy and deleted, unless bKeep asks for it unchanged.
    if (!bKeep && s < 1.0) {
        m_pDisplayDib =
            pPicture->StretchTo(LONG(pPicture->GetWidth() * s), LONG(std::abs(int(pPicture->GetHeight())) * s), FALSE);
        delete pPicture;
    } else {
        m_pDisplayDib = pPicture;
    }
}

// The caller owns the result. Until another display picture is set, IsPictureLoaded is false.
CPictureInfo* CDrawPicture::DetachDisplayDib()
{
    if (m_pPicture) m_pPicture->DropScaledParts();
    CPictureInfo* p = m_pDisplayDib;
    m_pDisplayDib = nullptr;
    return p;
}

CPictureInfo* CDrawPicture::EffectedCopy(bool bApplyEffects) const
{
    if (!m_pPicture || !m_pPicture->GetPictureInfo() || !m_pPicture->GetPictureInfo()->IsValid()) return nullptr;
    const CPictureInfo* source = m_pPicture->GetPictureInfo();
    // Both branches give a new object for the caller to delete; the loaded photo itself stays
    // without effects, so they can be applied afresh each time.
    CPictureInfo* copy = bApplyEffects ? m_effects.Apply(source) : source->Clone();
    if (!copy || !copy->IsValid()) {
        // The effects left no picture data: no display picture rather than an empty one.
        ::MessageBeep(32);
        delete copy;
        return nullptr;
    }
    return copy;
}

bool CDrawPicture::BuildDisplayDib(bool bApplyEffects)
{
    // Cleared first, so a failed build leaves no display picture instead of an outdated one.
    SetDisplayDib(nullptr, false);
    // Without effects the photo is reduced directly, not copied whole first.
    const CPictureInfo* source = m_pPicture ? m_pPicture->GetPictureInfo() : nullptr;
    // Keeps the copy alive until StretchTo has read it, since source then points to it. In the
    // direct case source belongs to m_pPicture and must not be deleted.
    std::unique_ptr<CPictureInfo> copy;
    // A missing or invalid photo also goes this way: EffectedCopy returns null for it and the
    // build fails.
    if (bApplyEffects || !source || !source->IsValid()) {
        copy.reset(EffectedCopy(bApplyEffects));
        if (!copy) return false;
        source = copy.get();
    }
    const LONG w = source->GetWidth(), h = std::abs(int(source->GetHeight()));
    const double s = DisplayScale(w, h);
    // Even at factor 1 a separate picture is made, because the display picture is deleted
    // independently of the photo.
    m_pDisplayDib = source->StretchTo(LONG(w * s), LONG(h * s), FALSE);
    return m_pDisplayDib != nullptr;
}

bool CDrawPicture::RefreshDisplayDib(bool bApplyEffects)
{
    SetDisplayDib(nullptr, false);
    return BuildDisplayDib(bApplyEffects);
}

void CDrawPicture::UpdateRendering(bool bQuick)
{
    // Works from the display picture as it is now, so call it after rebuilding that, not before.
    if (m_pPicture) m_pPicture->PrepareScaled(m_pDisplayDib, NormalizedRect(m_position), m_nAngle, bQuick);
}

// Draw needs all three conditions, whereas DrawContent asks only for the picture and the display
// picture.
bool CDrawPicture::IsPictureLoaded() const { return m_pDisplayDib && m_pPicture && m_pPicture->IsLoaded(); }

// ---- geometry ------------------------------------------------------------------------------

bool CDrawPicture::SetAngle(int nAngle)
{
    CWaitCursor wait;
    // The base class must store the new angle first, because the preparation below reads m_nAngle.
    if (!CDrawObj::SetAngle(nAngle)) return false;
    if (m_pPicture) m_pPicture->PrepareScaled(m_pDisplayDib, NormalizedRect(m_position), m_nAngle, FALSE);
    return true;
}

void CDrawPicture::CommitTrackRect()
{
    // Compared before the commit, which brings m_position up to the tracked rectangle and would
    // hide the difference.
    const bool resized = m_trackRect.Width() != m_position.Width() || m_trackRect.Height() != m_position.Height();
    CDrawObj::CommitTrackRect();
    // Only a turned picture whose size changed is prepared again here; a move leaves it as it is.
    if (m_nAngle != 0 && resized && m_pPicture)
        m_pPicture->PrepareScaled(m_pDisplayDib, NormalizedRect(m_position), m_nAngle, FALSE);
}

// ---- drawing -------------------------------------------------------------------------------

void CDrawPicture::DrawContent(CDC* pDC, const CRect& rect, int nFlag)
{
    if (!pDC) return;
    if (!m_pDisplayDib || !m_pPicture) {
        CDrawObj::DrawContent(pDC, rect, nFlag);
        return;
    }
    StretchModeScope mode(pDC->m_hDC);
    // Any nonzero flag becomes TRUE.
    m_pPicture->Draw(pDC->m_hDC, m_pDisplayDib, NormalizedRect(m_position), rect, m_nAngle, nFlag ? TRUE : FALSE);
}

void CDrawPicture::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC || !m_pDisplayDib || !m_pPicture) return;
    // The rectangle is passed by value, so normalizing it leaves m_position alone. Edges are
    // truncated one by one: 10 and 25 at 0.5 become 5 and 12.
    auto scaled = [&](CRect r) {
        r.NormalizeRect();
        return CRect(int(r.left * fScaleX), int(r.top * fScaleY), int(r.right * fScaleX), int(r.bottom * fScaleY));
    };
    StretchModeScope mode(pDC->m_hDC);
    // The scaled bounding rectangle serves as the clip, so the whole turned picture is drawn.
    m_pPicture->Draw(pDC->m_hDC, m_pDisplayDib, scaled(m_position), scaled(GetBoundingRect()), m_nAngle, FALSE);
}

void CDrawPicture::DrawShape(CDC* pDC)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    if (m_pDisplayDib) {
        StretchModeScope mode(hdc);
        // Shows the bare display picture in the unturned rectangle, with neither stencil nor
        // frame.
        m_pDisplayDib->Draw(pDC, NormalizedRect(m_position), SRCCOPY, FALSE);
        return;
    }
    DrawWithPenAndBrush(
        hdc, [&] { ::Rectangle(hdc, m_position.left, m_position.top, m_position.right, m_position.bottom); });
}

bool CDrawPicture::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    // The bounding rectangle is used because a turned picture reaches beyond m_position.
    const CRect bounds = NormalizedRect(GetBoundingRect());
    if (!RectsIntersect(bounds, clip, common) || common.right <= common.left || common.bottom <= common.top)
        return true;
    if (!IsPictureLoaded() || !pDC) return true;
    const CRect r(common);
    const int flag = PrintManagerRenderingPage();
    // A photo within the display size was never reduced, so its display picture already has all
    // the detail.
    if (m_pPicture->GetWidth() <= kDisplaySize && m_pPicture->GetHeight() <= kDisplaySize) {
        DrawContent(pDC, r, flag);
        return true;
    }
    // A full-resolution copy for this call; the display picture and the turned copy with its mask
    // are set aside and come back unchanged.
    CPictureInfo* savedDisplay = DetachDisplayDib();
    CPictureInfo* savedRendered = m_pPicture->GetRendered();
    CPictureInfo* savedMask = m_pPicture->GetRotationMask();
    // The slots are emptied so that whatever gets prepared for the full-size copy stays apart from
    // the saved pair.
    m_pPicture->SetRendered(nullptr);
    m_pPicture->SetRotationMask(nullptr);
    bool drawn = false;
    if (CPictureInfo* copy = EffectedCopy(true)) {
        const LONG w = copy->GetWidth(), h = std::abs(int(copy->GetHeight()));
        m_pDisplayDib = copy->StretchTo(w, h, TRUE);
        delete copy;
    }
    // An unturned picture needs no preparation. If the copy or the turning fails, drawn stays
    // false and the display picture is used at the end.
    if (m_pDisplayDib && (m_nAngle == 0 || m_pPicture->PrepareScaled(m_pDisplayDib, m_position, m_nAngle, FALSE))) {
        DrawContent(pDC, r, flag);
        drawn = true;
    }
    delete m_pDisplayDib;
    // Must be null before SetDisplayDib, which would otherwise delete the same picture again.
    m_pDisplayDib = nullptr;
    // Comes before the saved pair is put back, because it also calls DropScaledParts. A saved
    // picture within the display size is stored unscaled.
    SetDisplayDib(savedDisplay, false);
    // These belong to the full-size copy; the saved pair takes their place next.
    delete m_pPicture->GetRendered();
    delete m_pPicture->GetRotationMask();
    m_pPicture->SetRendered(savedRendered);
    m_pPicture->SetRotationMask(savedMask);
    // Runs after the restore, so the fallback uses the ordinary display picture.
    if (!drawn) DrawContent(pDC, r, flag);
    return true;
}

// ---- copies, scratch, archive --------------------------------------------------------------

CDrawObj* CDrawPicture::Clone()
{
    auto* p = new CDrawPicture(m_position, m_pPicture ? static_cast<CPicture*>(m_pPicture->Clone()) : nullptr);
    p->m_nAngle = m_nAngle;
    p->m_nTrackAngle = m_nTrackAngle;
    // Copied as well, so the clone need not rebuild it from the photo.
    if (m_pDisplayDib) p->m_pDisplayDib = m_pDisplayDib->Clone();
    // The copy shows the effected picture, so it keeps the effects that made it.
    p->m_effects.CopyFrom(m_effects.GetArray());
    return p;
}

bool CDrawPicture::LoadFromScratch(DWORD dwHandle, DWORD dwOffset)
{
    if (dwHandle == 0 || !m_pPicture) return false;
    if (!m_pPicture->LoadFromScratch(dwHandle, dwOffset)) return false;
    // The scratch data replaced the photo, so the display picture is rebuilt before the quick
    // preparation that uses it.
    RefreshDisplayDib(true);
    UpdateRendering(true);
    return true;
}

bool CDrawPicture::SaveToScratch(DWORD& dwHandle, DWORD& dwOffset)
{
    return m_pPicture && m_pPicture->SaveToScratch(dwHandle, dwOffset) != FALSE;
}

void CDrawPicture::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_pPicture ? 1 : 0);
        if (m_pPicture) m_pPicture->Serialize(ar);
        // Archives below 4.0 hold no effects. Reading makes the same test, otherwise the two would
        // disagree about what comes next in the stream.
        if (ArchiveVersionAtLeast(ar, "4.0")) m_effects.Serialize(ar);
        return;
    }
    LONG has = 0;
    ar >> has;
    // With a flag of 0 the current picture stays, and the effects are still read below.
    if (has != 0) {
        auto* p = new CPicture;
        try {
            p->Serialize(ar);
        } catch (...) {
            // The new picture has no owner yet. The old one is deleted only after a complete read,
            // so an exception leaves it intact.
            delete p;
            throw;
        }
        delete m_pPicture;
        m_pPicture = p;
    }
    if (ArchiveVersionAtLeast(ar, "4.0")) m_effects.Serialize(ar);
}

bool CDrawPicture::LoadResources()
{
    if (!m_pPicture) return true;
    // A failure is noted but does not stop the rest: a missing frame, for example, still lets the
    // stencil load and the photo show.
    bool ok = true;
    if (!m_pPicture->HasPicture() && !m_pPicture->LoadPicture(TRUE)) ok = false;
    if (!RefreshDisplayDib(true)) ok = false;
    if (CMat* frame = m_pPicture->GetFrame(); frame && !frame->Load()) ok = false;
    if (CStencil* stencil = m_pPicture->GetStencil(); stencil && !stencil->Load()) ok = false;
    // Last, so that the preparation finds the frame and stencil loaded.
    UpdateRendering(false);
    return ok;
}

// ---- XML -----------------------------------------------------------------------------------

IXMLElement* CDrawPicture::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "picture");
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return obj;
    if (m_pPicture) {
        WriteResourceRef(pDoc, props, "picture", m_pPicture);
        WriteResourceRef(pDoc, props, "stencil", m_pPicture->GetStencil());
        WriteResourceRef(pDoc, props, "frame", m_pPicture->GetFrame());
    }
    // Written even without a picture, just as ReadXml reads the effects either way.
    m_effects.WriteXml(pDoc, props);
    XmlAddChild(obj, props, -1);
    return obj;
}

void CDrawPicture::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    // The current picture is replaced only when the reference yields a new one.
    if (COVObj* picture = ReadResourceRef(props, "picture", ResTypeId::Photo)) {
        delete m_pPicture;
        m_pPicture = static_cast<CPicture*>(picture);
    }
    // A stencil or frame belongs to a picture; without one they are ignored.
    if (m_pPicture) {
        if (COVObj* stencil = ReadResourceRef(props, "stencil", ResTypeId::Stencil))
            m_pPicture->SetStencil(static_cast<CStencil*>(stencil));
        if (COVObj* frame = ReadResourceRef(props, "frame", ResTypeId::Mat))
            m_pPicture->SetFrame(static_cast<CMat*>(frame));
    }
    // No display picture is built here; LoadResources does that with these effects.
    m_effects.ReadXml(props);
}
