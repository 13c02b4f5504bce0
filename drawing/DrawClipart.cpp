/*
 * Draws a masked picture, turned if need be, with a mat over it: on the page through DrawContent,
 * and into other rectangles through DrawScaled and DrawAsPath, which share DrawInMat. A turned
 * picture is rendered once at the object's size into m_rendered, so a new angle, size or picture
 * has to be followed by UpdateRendering, and by UpdateFrameLayout for the mat. DrawContent can
 * also reuse pixels from m_kept, which must be cleared when the picture behind them changes. The
 * object owns its clipart and mat until they are detached.
 */
#include "drawing/DrawClipart.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/ResourceRefXml.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/Archive.h"
#include "plugins/common/PictureInfo.h"
#include "print/PrintManager.h"
#include "resources/Clipart.h"
#include "resources/Mat.h"
#include "resources/PictureServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

IMPLEMENT_SERIAL(CDrawClipart, CDrawObj, 0)

namespace {

CRect turnedBounds(const CRect& r, int nAngle)
{
    return NormalizedRect(CRect(RotatedBoundingRect(NormalizedRect(r), nAngle)));
}

} // namespace

CDrawClipart::CDrawClipart() { SetPlaceholderPenAndBrush(); }

CDrawClipart::CDrawClipart(const CRect& position, CClipart* pClipart) : CDrawObj(position), m_pClipart(pClipart)
{
    SetPlaceholderPenAndBrush();
}

CDrawClipart::~CDrawClipart()
{
    delete m_pClipart;
    delete m_pFrame;
}

// ---- resources -----------------------------------------------------------------------------

void CDrawClipart::SetClipart(CClipart* pClipart)
{
    // Null leaves the current clipart in place, and the same pointer must stop here, since the
    // delete below would destroy the object being set.
    if (!pClipart || pClipart == m_pClipart) return;
    delete m_pClipart;
    m_pClipart = pClipart;
    m_kept.Clear();
    UpdateRendering();
}

CClipart* CDrawClipart::DetachClipart()
{
    // The turned rendering stays behind, but the drawing methods check IsPictureLoaded first,
    // which is false from here on.
    CClipart* p = m_pClipart;
    m_pClipart = nullptr;
    m_kept.Clear();
    return p;
}

void CDrawClipart::SetFrame(CMat* pFrame)
{
    if (pFrame == m_pFrame) return;
    delete m_pFrame;
    m_pFrame = pFrame;
    if (m_pFrame) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

CMat* CDrawClipart::DetachFrame()
{
    CMat* p = m_pFrame;
    m_pFrame = nullptr;
    return p;
}

void CDrawClipart::DeleteFrame()
{
    delete m_pFrame;
    m_pFrame = nullptr;
}

bool CDrawClipart::IsPictureLoaded() const { return m_pClipart && m_pClipart->IsLoaded(); }

bool CDrawClipart::FrameLoaded() const { return m_pFrame && m_pFrame->IsLoaded(); }

bool CDrawClipart::EllipticFrame() const
{
    return FrameLoaded() && m_pFrame->GetDefinitionText().CompareNoCase("ellipse") == 0;
}

void CDrawClipart::UpdateRendering()
{
    // Both stores are emptied first, so without a loaded picture or at angle zero no turned
    // picture is left over and drawing uses the clipart itself.
    m_kept.Clear();
    m_rendered.Clear();
    if (!IsPictureLoaded() || NormalizeAngle(m_nAngle) == 0) return;
    CMaskedPicture source;
    source.SetParts(m_pClipart->GetPicture()->Clone(), m_pClipart->GetMask()->Clone());
    // The size is taken without its sign because a flipped position has negative extents: left 300
    // and right 100 give a width of 200.
    m_rendered.Rotate(source, SIZE{std::abs(m_position.Width()), std::abs(m_position.Height())}, m_nAngle);
}

void CDrawClipart::UpdateFrameLayout()
{
    if (FrameLoaded()) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

bool CDrawClipart::LoadResources()
{
    if (m_pClipart) {
        if (!m_pClipart->Load()) return false;
        UpdateRendering();
    }
    if (m_pFrame) {
        if (!m_pFrame->Load()) return false;
        m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
    }
    return true;
}

// ---- geometry ------------------------------------------------------------------------------

void CDrawClipart::TrackTo(const CRect& rect, CTemplatesView* pView)
{
    if (std::abs(rect.Width()) <= GetMinWidth() || std::abs(rect.Height()) <= GetMinHeight()) return;
    if (rect == m_trackRect) return;
    if (m_bTrackingShown) DrawTracking(pView);
    SetTrackRect(rect);
    DrawTracking(pView);
}

void CDrawClipart::SetTrackRect(const CRect& rect) { m_trackRect = rect; }

void CDrawClipart::CommitTrackRect()
{
    // Compared before the base class commits, while m_position has the old size. A mere move keeps
    // the turned picture valid; a flip from width 200 to -200 counts as a resize.
    const bool resized = m_trackRect.Width() != m_position.Width() || m_trackRect.Height() != m_position.Height();
    CDrawObj::CommitTrackRect();
    if (m_nAngle != 0 && resized) {
        UpdateRendering();
        UpdateFrameLayout();
    }
}

bool CDrawClipart::SetAngle(int nAngle)
{
    if (!CDrawObj::SetAngle(nAngle)) return false;
    UpdateRendering();
    UpdateFrameLayout();
    return true;
}

// ---- drawing -------------------------------------------------------------------------------

void CDrawClipart::DrawFrame(HDC hdc, const CRect& target, BOOL bHighQuality) const
{
    CDC* dc = CDC::FromHandle(hdc);
    // The scaled pair is used only when both halves exist, so that picture and mask come from the
    // same set.
    const bool scaled = m_pFrame->GetScaledFrame() && m_pFrame->GetScaledMask();
    const CPictureInfo* mask = scaled ? m_pFrame->GetScaledMask() : m_pFrame->GetMaskPicture();
    const CPictureInfo* frame = scaled ? m_pFrame->GetScaledFrame() : m_pFrame->GetFramePicture();
    // The mask is ORed in first and the frame ANDed after it. Where the mask is white, the page
    // turns white and takes the frame's colour; where the mask is black and the frame white, the
    // page stays as it was. In reverse order the mask would paint the frame white.
    if (mask) mask->Draw(dc, target, SRCPAINT, bHighQuality);
    if (frame) frame->Draw(dc, target, SRCAND, bHighQuality);
}

void CDrawClipart::DrawContent(CDC* pDC, const CRect& rect, int nFlag)
{
    if (!pDC) return;
    if (!IsPictureLoaded()) {
        DrawTurnedPlaceholder(pDC);
        return;
    }
    HDC hdc = pDC->m_hDC;
    const BOOL hq = nFlag ? TRUE : FALSE;
    // F is the area of the mat, W the window the picture fills. The window is found in the
    // unturned position and then turned; without a loaded mat the two are equal.
    const CRect F = turnedBounds(m_position, m_nAngle);
    CRect W = NormalizedRect(m_position);
    const bool elliptic = EllipticFrame();
    if (FrameLoaded()) W = m_pFrame->MapInnerRect(W);
    W = turnedBounds(W, m_nAngle);
    HRGN ellipse = nullptr;
    if (elliptic) {
        POINT e[2] = {{W.left, W.top}, {W.right, W.bottom}};
        if (!hq) ::LPtoDP(hdc, e, 2);
        ellipse = ::CreateEllipticRgn(e[0].x, e[0].y, e[1].x, e[1].y);
    }
    {
        // The caller's clip comes back after the elliptic window.
        std::optional<TextRendering::ClipState> clip;
        // The clip ends with this block, before DrawFrame runs; otherwise the mat would be cut to
        // the window it surrounds.
        if (ellipse) clip.emplace(hdc, ellipse);
        const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
        if (NormalizeAngle(m_nAngle) != 0 && m_rendered.IsValid()) {
            if (hq || !DrawKept(hdc, *m_rendered.GetImage(), *m_rendered.GetMask(), true, W, rect))
                m_rendered.Draw(pDC, W, rect, hq);
        } else if (!m_pClipart->GetMask() ||
                   !DrawKept(hdc, *m_pClipart->GetPicture(), *m_pClipart->GetMask(), false, W, rect)) {
            m_pClipart->Draw(hdc, W, rect, hq);
        }
        ::SetStretchBltMode(hdc, oldMode);
    }
    if (ellipse) ::DeleteObject(ellipse);
    if (FrameLoaded()) DrawFrame(hdc, F, hq);
}

bool CDrawClipart::DrawKept(HDC hdc, const CPictureInfo& image, const CPictureInfo& mask, bool bTurned,
                            const CRect& rcFull, const CRect& rcVisible)
{
    if (!GdiIsPlainSurface(hdc)) return false;
    // The turned pair draws the visible rectangle as given, the straight one what of it the
    // clipart covers.
    CRect part = rcVisible;
    // With nothing visible the work counts as done, as false would send the caller on to draw
    // directly. A picture from 0 to 100 across and a visible part from 120 to 150 end here.
    if (!bTurned && !part.IntersectRect(&rcFull, &rcVisible)) return true;
    // The sources are bare addresses, and a new picture can land where a deleted one was. Clearing
    // m_kept when the clipart is replaced keeps old pixels from being taken for the new picture's.
    const CKeptPixels::Sources sources{&image, image.GetData(), &mask, mask.GetData()};
    // Layer 0 is the mask and layer 1 the picture. Both are copied plainly, which leaves combining
    // them with the page to m_kept.
    return m_kept.Draw(hdc, rcFull, part, sources, 2, [&](HDC mem, int layer) {
        const CPictureInfo& pic = layer == 0 ? mask : image;
        if (bTurned)
            pic.DrawPart(CDC::FromHandle(mem), rcFull, rcVisible, SRCCOPY, FALSE);
        else
            DrawPicturePart(mem, rcFull, rcVisible, pic, SRCCOPY);
    });
}

void CDrawClipart::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC || !IsPictureLoaded()) return;
    // Each edge is scaled and cut to a whole number by itself, so rectangles that share an edge
    // still share it afterwards. At a scale of 0.5, edges 15 and 35 become 7 and 17.
    auto scaled = [&](const CRect& r) {
        return CRect(int(r.left * fScaleX), int(r.top * fScaleY), int(r.right * fScaleX), int(r.bottom * fScaleY));
    };
    const CRect F = scaled(turnedBounds(m_position, m_nAngle));
    CRect R = F;
    const bool elliptic = EllipticFrame();
    if (FrameLoaded()) R = m_pFrame->MapInnerRect(R);
    HRGN ellipse = nullptr;
    if (elliptic) {
        const CRect e = NormalizedRect(R);
        ellipse = ::CreateEllipticRgn(e.left, e.top, e.right, e.bottom);
    }
    DrawInMat(pDC, R, ellipse, NormalizedRect(F));
}

// Takes over hEllipse, which may be null, and deletes it once the clip that uses it has ended. The
// mat is drawn after that, so the window does not cut it.
void CDrawClipart::DrawInMat(CDC* pDC, const CRect& rcWindow, HRGN hEllipse, const CRect& rcMat)
{
    HDC hdc = pDC->m_hDC;
    {
        TextRendering::ClipState clip(hdc, hEllipse);
        const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
        // A turned clipart shows its turned picture, as on the page.
        if (NormalizeAngle(m_nAngle) != 0 && m_rendered.IsValid())
            m_rendered.Draw(pDC, rcWindow, rcWindow, FALSE);
        else
            m_pClipart->Draw(hdc, rcWindow, rcWindow, FALSE);
        ::SetStretchBltMode(hdc, oldMode);
    }
    if (hEllipse) ::DeleteObject(hEllipse);
    if (FrameLoaded()) {
        const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
        DrawFrame(hdc, rcMat, FALSE);
        ::SetStretchBltMode(hdc, oldMode);
    }
}

void CDrawClipart::DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions)
{
    if (!pDC || !pDest || !IsPictureLoaded()) return;
    HDC hdc = pDC->m_hDC;
    const CRect& dst = *pDest;
    const POINT centre{TruncToInt((dst.left + dst.right) / 2 + 0.5), TruncToInt((dst.top + dst.bottom) / 2 + 0.5)};
    auto options = [&](const CRect& r) {
        POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
        if (dwOptions & 1)
            for (POINT& p : pts) p.x = dst.right - p.x;
        if (dwOptions & 4) RotatePoints(1800, centre, pts, 2);
        // Mirroring or turning can swap the corners, so they are put in order again. With
        // dst.right at 200, mirroring alone turns edges 20 and 50 into 180 and 150, which come out
        // as 150 to 180.
        return NormalizedRect(CRect(pts[0], pts[1]));
    };
    // The turned bounds mapped, and the mat's window in them, as the scaled drawing has them.
    const CRect T = turnedBounds(m_position, m_nAngle);
    // Position and size are rounded separately, so the mapped size does not depend on where the
    // object lies: a width of 25 at a scale of 0.5 gives 13 everywhere.
    const int l = TruncToInt(T.left * dScaleX + dst.left + 0.5), t = TruncToInt(T.top * dScaleY + dst.top + 0.5);
    const CRect mapped(l, t, l + TruncToInt(T.Width() * dScaleX + 0.5), t + TruncToInt(T.Height() * dScaleY + 0.5));
    const CRect F = options(mapped);
    const CRect W = options(FrameLoaded() ? m_pFrame->MapInnerRect(mapped) : mapped);
    HRGN ellipse = nullptr;
    if (EllipticFrame()) {
        // Clip regions are measured in device units, so the corners of the window are converted
        // before the ellipse is made.
        POINT e[2] = {{W.left, W.top}, {W.right, W.bottom}};
        ::LPtoDP(hdc, e, 2);
        ellipse = ::CreateEllipticRgn(e[0].x, e[0].y, e[1].x, e[1].y);
    }
    DrawInMat(pDC, W, ellipse, F);
}

void CDrawClipart::DrawShape(CDC* pDC)
{
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    if (IsPictureLoaded()) {
        const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
        m_pClipart->GetMask()->Draw(pDC, NormalizedRect(m_position), SRCPAINT, FALSE);
        m_pClipart->GetPicture()->Draw(pDC, NormalizedRect(m_position), SRCAND, FALSE);
        ::SetStretchBltMode(hdc, oldMode);
        return;
    }
    DrawWithPenAndBrush(
        hdc, [&] { ::Rectangle(hdc, m_position.left, m_position.top, m_position.right, m_position.bottom); });
}

bool CDrawClipart::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    const CRect bounds = NormalizedRect(GetBoundingRect());
    if (!RectsIntersect(bounds, clip, common) || common.right <= common.left || common.bottom <= common.top)
        return true;
    if (!IsPictureLoaded() || !pDC) return true;
    DrawContent(pDC, CRect(common), PrintManagerRenderingPage());
    return true;
}

// ---- copies, scratch, archive, XML ---------------------------------------------------------

CDrawObj* CDrawClipart::Clone()
{
    auto* p = new CDrawClipart(m_position, m_pClipart ? static_cast<CClipart*>(m_pClipart->Clone()) : nullptr);
    p->m_pFrame = m_pFrame ? static_cast<CMat*>(m_pFrame->Clone()) : nullptr;
    // Set directly, because SetAngle would render the turned picture again, while the finished one
    // is copied below. The kept pixels are not copied.
    p->m_nAngle = m_nAngle;
    p->m_nTrackAngle = m_nTrackAngle;
    p->m_rendered.Copy(m_rendered);
    return p;
}

bool CDrawClipart::LoadFromScratch(DWORD dwHandle, DWORD dwOffset)
{
    if (dwHandle == 0 || !m_pClipart) return false;
    m_kept.Clear();
    return m_pClipart->LoadFromScratch(dwHandle, dwOffset) != FALSE;
}

bool CDrawClipart::SaveToScratch(DWORD& dwHandle, DWORD& dwOffset)
{
    m_kept.Clear();
    return m_pClipart && m_pClipart->SaveToScratch(dwHandle, dwOffset) != FALSE;
}

void CDrawClipart::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_pClipart ? 1 : 0);
        if (m_pClipart) m_pClipart->Serialize(ar);
        ar << LONG(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->Serialize(ar);
        return;
    }
    // The flags and objects are read in the order they were written, clipart before mat. A flag of
    // 0 leaves the resource already held in place.
    LONG has = 0;
    ar >> has;
    if (has != 0) {
        auto* c = new CClipart;
        try {
            // Reading goes into a new object, so a failure deletes only that one, keeps the
            // current clipart and passes the exception on.
            c->Serialize(ar);
        } catch (...) {
            delete c;
            throw;
        }
        delete m_pClipart;
        m_pClipart = c;
        m_kept.Clear();
    }
    ar >> has;
    if (has != 0) {
        auto* m = new CMat;
        try {
            m->Serialize(ar);
        } catch (...) {
            delete m;
            throw;
        }
        delete m_pFrame;
        m_pFrame = m;
    }
}

IXMLElement* CDrawClipart::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "clipart");
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    // Without the properties element the object is still returned, but carries no references to
    // its clipart and mat.
    if (!props) return obj;
    WriteResourceRef(pDoc, props, "clipart", m_pClipart);
    WriteResourceRef(pDoc, props, "frame", m_pFrame);
    XmlAddChild(obj, props, -1);
    return obj;
}

void CDrawClipart::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    // The base class reads its part first, since SetFrame below lays out the mat for the current
    // position and angle.
    CDrawObj::ReadXml(pElement);
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    // A null result keeps the current clipart. The cast relies on the object being of the kind
    // asked for by ResTypeId::Clipart.
    if (COVObj* clipart = ReadResourceRef(props, "clipart", ResTypeId::Clipart)) {
        delete m_pClipart;
        m_pClipart = static_cast<CClipart*>(clipart);
        m_kept.Clear();
    }
    if (COVObj* frame = ReadResourceRef(props, "frame", ResTypeId::Mat)) SetFrame(static_cast<CMat*>(frame));
}
