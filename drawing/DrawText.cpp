/*
 * Lays out and paints one text inside a rectangle, on screen and on the printer, and also stores,
 * loads, copies and searches it. Screen drawing takes the layout rectangle from the position or
 * from a loaded frame, picks the line font (fitted when justified), breaks the text into m_lines
 * and paints those lines band by band through LineStyle. Printing runs similar steps on the whole
 * position with a local line list. The rotation is held twice, in m_nAngle and in the font's
 * lfEscapement, and the angle methods keep the two in step. A frame read from XML is a mere
 * reference until LoadResources loads it; until then the text uses the whole position.
 */
#include "drawing/DrawText.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/StringTokenizer.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawTextRendering.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WinUser.h"
#include "print/PrintManager.h"
#include "project/XmlPage.h"
#include "resources/ArchiveVersion.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CDrawText, CDrawObj, 0)

using namespace TextRendering;

namespace {

// The frame's reference "frame" with its url and relative flag.
void WriteFrameReference(IXMLElement* pProps, IXMLDocument* pDoc, CMat* pFrame)
{
    if (!pFrame) return;
    XmlElementRef e(XmlCreateElement(pDoc, 0, "frame"));
    if (!e) return;
    XmlSetAttribute(e, "path", pFrame->GetUrl());
    XmlSetBoolAttribute(e, "relpath", pFrame->IsRelativePath());
    XmlAddChild(pProps, e, -1);
}

// A new, not yet loaded frame for a "frame" reference, kept as written; null without one or
// without an installed frame type. The path is confined as the other references are: one the
// data manager refuses leaves the frame unresolved, with no file to open.
CMat* ReadFrameReference(IXMLElement* pProps)
{
    XmlElementRef e = XmlFindChild(pProps, "frame");
    if (!e) return nullptr;
    CString path;
    bool relative = false;
    XmlGetStringAttribute(e, "path", path);
    XmlGetBoolAttribute(e, "relpath", relative);
    e.reset();
    CResType* type = g_pDataManager ? g_pDataManager->FindResType(ResTypeId::Mat) : nullptr;
    // An empty path counts as no reference, so ReadXml then keeps the frame it has.
    if (path.IsEmpty() || !type) return nullptr;
    CMat* frame = new CMat;
    frame->SetUrl(path);
    frame->SetRelativePath(relative);
    // An empty result marks the frame unresolved, but the object is still returned with its url,
    // so WriteXml can write the reference out again.
    if (g_pDataManager->ResolveReferencePath(type, path, relative).IsEmpty()) frame->SetUnresolved(TRUE);
    return frame;
}

} // namespace

// ---- construction -------------------------------------------------------------

CDrawText::CDrawText() : m_pText(new CTextObject)
{
    // Seeded from the text's own font in all the constructors, so GetFittedFont gives a usable
    // font before the first fit. The angles likewise start from the font's escapement.
    m_fittedFont = *m_pText->GetLogFont();
    m_nAngle = m_nTrackAngle = m_pText->GetLogFont()->lfEscapement;
}

CDrawText::CDrawText(const CRect& position) : CDrawObj(position), m_pText(new CTextObject)
{
    m_fittedFont = *m_pText->GetLogFont();
    m_nAngle = m_nTrackAngle = m_pText->GetLogFont()->lfEscapement;
}

CDrawText::CDrawText(const CRect& position, const CString& strText)
    : CDrawObj(position), m_pText(new CTextObject(strText))
{
    m_fittedFont = *m_pText->GetLogFont();
    m_nAngle = m_nTrackAngle = m_pText->GetLogFont()->lfEscapement;
}

// The object owns its text and its frame; a frame that must outlive it has to be taken out with
// DetachFrame first.
CDrawText::~CDrawText()
{
    delete m_pText;
    m_pText = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
    m_lines.RemoveAll();
}

// ---- attributes -----------------------------------------------------------------

void CDrawText::SetFontHeight(int nHeight)
{
    GetLogFont()->lfHeight = nHeight;
    // Width 0 lets GDI choose the width that suits the new height; an old width would stretch or
    // squeeze the letters.
    GetLogFont()->lfWidth = 0;
}

void CDrawText::SetFontPointSize(const CString& strPoints)
{
    GetLogFont()->lfHeight = PointsToHeight(LeadingInteger(strPoints));
    GetLogFont()->lfWidth = 0;
}

int CDrawText::GetFontPointSize() const
{
    const LOGFONT& lf = *GetLogFont();
    if (lf.lfHeight >= 0) return lf.lfHeight;
    DesktopDC desk;
    const TEXTMETRIC tm = MeasureFont(desk, lf);
    // Heights are in tenths of a millimetre, 254 to the inch. The internal leading is taken off to
    // get the character height: 100 units give 100 * 72 / 254 = 28.3, returned as 28.
    return int((tm.tmHeight - tm.tmInternalLeading) * 72.0 / 254.0);
}

COLORREF CDrawText::GetFillColor() { return m_pText->GetFillColor(); }

// Text colour and fill colour are the same attribute. The previous value is returned so that a
// caller can put it back.
COLORREF CDrawText::SetTextColor(const COLORREF& color)
{
    const COLORREF old = m_pText->GetFillColor();
    m_pText->SetFillColor(color);
    return old;
}

COLORREF CDrawText::SetOutlineColor(const COLORREF& color)
{
    const COLORREF old = m_pText->GetOutlineColor();
    m_pText->SetOutlineColor(color);
    return old;
}

// ---- angle and frame ------------------------------------------------------------

void CDrawText::SetTextAngle(int nAngle)
{
    // Normalised first, so that the font and the object receive the same value. The frame is not
    // laid out again here, unlike in SetAngle.
    const int a = NormalizeAngle(nAngle);
    GetLogFont()->lfEscapement = a;
    m_nAngle = a;
}

bool CDrawText::SetAngle(int nAngle)
{
    // When the base class refuses the angle, the font keeps its escapement and the two still
    // agree.
    if (!CDrawObj::SetAngle(nAngle)) return false;
    GetLogFont()->lfEscapement = nAngle;
    LayOutFrame();
    return true;
}

void CDrawText::CommitAngle()
{
    CDrawObj::CommitAngle();
    // Copied after the base call, so the font gets the angle as the commit left it.
    GetLogFont()->lfEscapement = m_nAngle;
    MarkModified();
}

void CDrawText::LayOutFrame()
{
    // The frame's geometry depends on both the position and the angle, so a change of either needs
    // this call again. Without a frame it does nothing.
    if (m_pFrame) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

void CDrawText::DeleteFrame()
{
    delete m_pFrame;
    m_pFrame = nullptr;
}

CMat* CDrawText::DetachFrame()
{
    // The member is cleared, so neither the destructor nor a later SetFrame deletes what the
    // caller now owns.
    CMat* p = m_pFrame;
    m_pFrame = nullptr;
    return p;
}

void CDrawText::SetFrame(CMat* pFrame)
{
    // Without this test, setting the same frame again would delete it and keep a dangling pointer.
    // Null is allowed and just removes the current frame.
    if (pFrame == m_pFrame) return;
    delete m_pFrame;
    m_pFrame = pFrame;
    if (m_pFrame) LayOutFrame();
}

bool CDrawText::LoadResources()
{
    // The position is normalised and grown to at least 20 by 20 with its top-left corner fixed:
    // left 100 and right 105 become 100 and 120.
    CRect r = NormalizedRect(m_position);
    if (r.Width() < 20) r.right = r.left + 20;
    if (r.Height() < 20) r.bottom = r.top + 20;
    m_position = r;
    if (!m_pFrame) return true;
    m_pFrame->Load();
    // Laid out after loading, since the call made by SetFrame during ReadXml ran on a frame that
    // was not yet loaded.
    LayOutFrame();
    return true;
}

// ---- copies -----------------------------------------------------------------------

void CDrawText::CopyTextFields(CDrawText* pTo) const
{
    pTo->m_logPen = m_logPen;
    pTo->m_logBrush = m_logBrush;
    // The contents are copied into the target's own text object, so the two objects never share
    // one that both would delete.
    pTo->m_pText->CopyFrom(m_pText);
    pTo->m_nAngle = m_nAngle;
    pTo->m_nTrackAngle = m_nTrackAngle;
}

CDrawObj* CDrawText::Clone()
{
    CDrawText* p = new CDrawText(m_position);
    // The copy gets its own text and frame. The line list is not copied; drawing or BreakLines
    // fills it again.
    CopyTextFields(p);
    p->m_bJustified = m_bJustified;
    p->m_fittedFont = m_fittedFont;
    if (m_pFrame) p->m_pFrame = static_cast<CMat*>(m_pFrame->Clone());
    return p;
}

CDrawObj* CDrawText::CloneForPage(CXmlPage*) { return Clone(); }

void CDrawText::CopyFrom(const CDrawText* pOther)
{
    // The position is not taken over: only text, pen, brush, angles, fitting and frame are.
    if (!pOther || pOther == this) return;
    pOther->CopyTextFields(this);
    m_bJustified = pOther->m_bJustified;
    m_fittedFont = pOther->m_fittedFont;
    if (!pOther->m_pFrame) {
        DeleteFrame();
    } else if (!m_pFrame) {
        m_pFrame = static_cast<CMat*>(pOther->m_pFrame->Clone());
    } else {
        // The existing frame object stays in place; the qualified call copies just what COVObj's
        // version covers.
        m_pFrame->COVObj::CopyFrom(pOther->m_pFrame);
    }
}

// ---- texts ------------------------------------------------------------------------

bool CDrawText::ContainsText(CStringList& texts)
{
    // Both sides are lowered, so case does not matter, and a match anywhere in the text counts. An
    // empty entry matches every text.
    const std::string text = Utf8ToLower(m_pText->Text().str());
    for (POSITION pos = texts.GetHeadPosition(); pos;) {
        const CString& entry = texts.GetNext(pos);
        if (text.find(Utf8ToLower(entry.str())) != std::string::npos) return true;
    }
    return false;
}

bool CDrawText::CollectTexts(CStringList& texts)
{
    texts.AddTail(m_pText->GetText());
    return true;
}

bool CDrawText::ReplaceText(const CStringList& search, const CStringList& replace)
{
    // The lists are walked in step as pairs, and the shorter one ends the search. Unlike in
    // ContainsText, the whole text must match, with case. Only the first matching pair is applied,
    // so with a to b and b to c the text "a" becomes "b", not "c".
    POSITION s = search.GetHeadPosition(), r = replace.GetHeadPosition();
    while (s && r) {
        const CString& from = search.GetNext(s);
        const CString& to = replace.GetNext(r);
        if (from.Compare(m_pText->Text()) == 0) {
            m_pText->SetText(to);
            return true;
        }
    }
    return false;
}

// ---- archive ------------------------------------------------------------------------

void CDrawText::Serialize(CArchive& ar)
{
    // The storing and loading branches must keep the same order and the same version test: base
    // data, justified flag, text, angle from 4.0 on, a reserved number, the frame flag, then the
    // frame.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_bJustified ? 1 : 0);
        m_pText->Serialize(ar);
        if (ArchiveVersionAtLeast(ar, "4.0")) ar << LONG(m_nAngle);
        ar << LONG(0) << LONG(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->Serialize(ar);
        return;
    }
    LONG justified = 0;
    ar >> justified;
    m_bJustified = justified != 0;
    m_pText->Serialize(ar);
    // Archives before 4.0 hold no separate angle, so the font's escapement supplies it.
    int angle = m_pText->GetLogFont()->lfEscapement;
    if (ArchiveVersionAtLeast(ar, "4.0")) {
        LONG a = 0;
        ar >> a;
        angle = a;
    }
    // The first call stores the normalised angle in font and object, the second passes the angle
    // through the base class as well.
    SetTextAngle(angle);
    SetAngle(angle);
    LONG reserved = 0, frame = 0;
    ar >> reserved >> frame;
    // The old frame goes even when the archive has none, so loading into a used object does not
    // leave a stale frame behind.
    DeleteFrame();
    if (frame != 0) {
        m_pFrame = new CMat;
        m_pFrame->Serialize(ar);
    }
    LayOutFrame();
}

// ---- XML ------------------------------------------------------------------------------

IXMLElement* CDrawText::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    // Set after the base class has made the element, so this type is the one that stands.
    XmlSetAttribute(obj, "type", "text");
    if (XmlElementRef props{XmlCreateElement(pDoc, 0, "properties")}) {
        XmlSetBoolAttribute(props, "justified", m_bJustified);
        m_pText->WriteXml(props, pDoc);
        WriteFrameReference(props, pDoc, m_pFrame);
        XmlAddChild(obj, props, -1);
    }
    return obj;
}

void CDrawText::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) {
        bool b;
        // A missing attribute leaves the current value untouched, and a missing frame reference
        // leaves the current frame.
        if (XmlGetBoolAttribute(props, "justified", b)) m_bJustified = b;
        m_pText->ReadXml(props);
        if (CMat* frame = ReadFrameReference(props)) SetFrame(frame);
    }
}

// ---- layout ------------------------------------------------------------------------------

CRect CDrawText::GetLayoutRect(bool* pElliptic) const
{
    CRect r = NormalizedRect(m_position);
    if (pElliptic) *pElliptic = false;
    // A frame that is attached but not loaded is ignored, so the text then fills the whole
    // position.
    if (m_pFrame && m_pFrame->IsLoaded()) {
        r = m_pFrame->MapInnerRect(r);
        if (pElliptic) *pElliptic = m_pFrame->GetDefinitionText().CompareNoCase("ellipse") == 0;
    }
    return r;
}

LOGFONT CDrawText::GetLineFont()
{
    LOGFONT lf = *GetLogFont();
    lf.lfWidth = 0;
    // The qualified base call sets the object's angle without the override's frame layout. An
    // escapement of 0 leaves the object's angle as it is.
    if (lf.lfEscapement != 0) CDrawObj::SetAngle(lf.lfEscapement);
    if (m_bJustified) lf = *FitFont();
    return lf;
}

// Begins with a height derived from the rectangle, jumps to a size predicted from one measurement,
// then corrects in steps of 5. The result is never below 5 except when a smaller starting height
// already fits; at the floor the text may still be too large.
LOGFONT CDrawText::FitLogFont(HDC hdc, const LOGFONT& base, const CString& text, int nHAlign, int nVAlign,
                              const CRect& rect)
{
    LOGFONT lf = base;
    // A rectangle 100 high starts at 100 * 254 / 72 = 353; the start is capped at 1000.
    int h = MulDiv(rect.Height(), 254, 72);
    if (h > 1000) h = 1000;
    lf.lfHeight = h;
    lf.lfWidth = 0;
    const UINT format = UINT(nHAlign | nVAlign) | DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP;
    // DT_CALCRECT measures without drawing. Each call builds a font from the current lf and puts
    // the previous one back, so changing lf.lfHeight is enough to try another size.
    auto measure = [&]() {
        RECT m{0, 0, 0, 0};
        HFONT f = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(hdc, f);
        ::DrawText(hdc, text.GetString(), -1, &m, format);
        ::SelectObject(hdc, old);
        ::DeleteObject(f);
        return m;
    };
    auto fits = [&](const RECT& m) { return rect.Width() >= m.right && rect.Height() >= m.bottom; };
    RECT m = measure();
    if (fits(m)) return lf;
    // The largest height of the sequence h, h - 5, h - 10, ... (floor 5) at which the text fits,
    // found from the size the first measurement predicts instead of trying every step.
    const int top = lf.lfHeight;
    if (top > 10 && m.right > 0 && m.bottom > 0) {
        const double f = std::min(rect.Width() / double(m.right), rect.Height() / double(m.bottom));
        // With top 353, a rectangle of 250 by 100 and a measured 500 by 400, f is 0.25; the drop
        // of 264.75 holds 52 whole steps, so the height tried is 353 - 260 = 93. At least one step
        // is taken, because top itself has just failed.
        int h = top - 5 * std::max(1, int((top - top * f) / 5));
        // The lowest member of the sequence that is not below 5: for top 353 that is 353 - 345 =
        // 8.
        if (h < 5) h = top - 5 * ((top - 5) / 5);
        lf.lfHeight = h;
        m = measure();
        if (fits(m)) {
            // The prediction may be too small, so the height climbs until a step fails and then
            // goes back by that step. It stops short of top, which is known not to fit.
            while (lf.lfHeight + 5 < top) {
                lf.lfHeight += 5;
                if (!fits(measure())) {
                    lf.lfHeight -= 5;
                    break;
                }
            }
            return lf;
        }
    }
    // Reached when the start was 10 or less, or when the predicted size was still too large. The
    // floor of 5 ends the loop even if the text does not fit.
    while (!fits(m)) {
        lf.lfHeight += lf.lfHeight > 0 ? -5 : 5;
        if (lf.lfHeight < 5) {
            lf.lfHeight = 5;
            break;
        }
        m = measure();
    }
    return lf;
}

LOGFONT* CDrawText::FitFont()
{
    DesktopDC desk;
    // The result is kept in the member, so the returned pointer refers to m_fittedFont and the
    // next fit overwrites what it shows.
    m_fittedFont = FitLogFont(desk, *GetLogFont(), m_pText->Text(), GetHAlign(), GetVAlign(), GetLayoutRect(nullptr));
    return &m_fittedFont;
}

void CDrawText::BreakInto(HDC hdc, const CString& text, int nWidth, CStringList& lines)
{
    // One entry per byte of the whole text is enough for any paragraph; the extra one keeps the
    // buffer non-empty for an empty text.
    std::vector<int> partial(size_t(text.GetLength()) + 1);
    CStringTokenizer tokens(text);
    CString p;
    while (!tokens.IsAtEnd()) {
        tokens.GetNextToken(p, -1, '\n');
        int lead = 0;
        while (lead < p.GetLength() && p[lead] == '\r') ++lead;
        bool removed = lead > 0;
        if (lead) p = p.Mid(lead);
        // Leading carriage returns are gone by now. One more is cut out and the text on both sides
        // of it is joined, which handles the usual one before a line feed.
        const int cr = p.Find('\r');
        if (cr >= 0) {
            p = p.Left(cr) + p.Mid(cr + 1);
            removed = true;
        }
        // A paragraph that held nothing but carriage returns gives an empty line, so "a\r\n\r\nb"
        // makes three lines. An empty paragraph without one adds no line.
        if (removed && p.IsEmpty()) {
            lines.AddTail(CString());
            continue;
        }
        while (!p.IsEmpty()) {
            int fit = 0;
            SIZE size;
            ::GetTextExtentExPoint(hdc, p.GetString(), p.GetLength(), nWidth, &fit, partial.data(), &size);
            // When not even one character fits, the rest of the paragraph is dropped; going on
            // would loop forever. The cuts fall where the width runs out, not between words.
            if (fit <= 0) break;
            lines.AddTail(p.Left(fit));
            p = p.Mid(fit);
        }
    }
}

void CDrawText::BreakLines()
{
    // Cleared before the test, so an empty layout rectangle leaves no lines from an earlier
    // layout.
    m_lines.RemoveAll();
    const CRect r = GetLayoutRect(nullptr);
    if (r.IsRectEmpty()) return;
    BreakLinesWith(GetLineFont(), r.Width());
}

void CDrawText::BreakLinesWith(const LOGFONT& lineFont, int nWidth)
{
    m_lines.RemoveAll();
    DesktopDC desk;
    // In MM_TEXT one logical unit is one pixel, so font height and nWidth are taken as the same
    // plain units, whatever mode the DC had.
    const int oldMode = ::SetMapMode(desk, MM_TEXT);
    if (HFONT f = ::CreateFontIndirect(&lineFont)) {
        HGDIOBJ old = ::SelectObject(desk, f);
        BreakInto(desk, m_pText->Text(), nWidth, m_lines);
        ::SelectObject(desk, old);
        ::DeleteObject(f);
    }
    ::SetMapMode(desk, oldMode);
}

CRect CDrawText::GetFittedRect() const
{
    return SingleLineTextRect(NormalizedRect(m_position), *GetLogFont(), m_pText->Text(), GetHAlign(), GetVAlign());
}

// ---- drawing ------------------------------------------------------------------------------

bool CDrawText::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    const CRect bounds = NormalizedRect(GetBoundingRect());
    // An object outside the clip counts as drawn, so the result is true either way.
    if (!RectsIntersect(bounds, clip, common) || common.right <= common.left || common.bottom <= common.top)
        return true;
    DrawContent(pDC, NormalizedRect(m_position), PrintManagerRenderingPage());
    return true;
}

void CDrawText::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC) return;
    // DrawContent reads the font and the position from the object, so both are replaced by scaled
    // values for the call and restored afterwards.
    const LOGFONT saved = *GetLogFont();
    const CRect savedPos = m_position;
    LOGFONT probe = saved;
    probe.lfWidth = 0;
    const TEXTMETRIC tm = MeasureFont(pDC->m_hDC, probe);
    const int p = MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, 254);
    // The height goes through whole points before scaling: a character height of 100 gives 28
    // points and back 99, which at a scale of 0.5 becomes a font height of -50.
    const int h = MulDiv(p, 254, 72);
    GetLogFont()->lfHeight = -int(h * fScaleY + 0.5);
    GetLogFont()->lfWidth = int(tm.tmAveCharWidth * fScaleX + 0.5);
    CRect r(int(m_position.left * fScaleX + 0.5), int(m_position.top * fScaleY + 0.5),
            int(m_position.right * fScaleX + 0.5), int(m_position.bottom * fScaleY + 0.5));
    m_position = NormalizedRect(r);
    DrawContent(pDC, m_position, FALSE);
    *GetLogFont() = saved;
    m_position = savedPos;
}

void CDrawText::DrawContent(CDC* pDC, const CRect& rect, int nFlag)
{
    // The rectangle passed in only decides whether to draw at all; the geometry comes from
    // GetLayoutRect, and so from m_position.
    if (!pDC || rect.IsRectEmpty()) return;
    HDC dc = pDC->m_hDC;
    bool elliptic = false;
    const CRect R = GetLayoutRect(&elliptic);
    if (R.IsRectEmpty()) return;
    // This may set m_nAngle from the escapement, so it has to run before the clip shape is turned
    // by that angle.
    const LOGFONT lineFont = GetLineFont();
    HFONT fontA = ::CreateFontIndirect(&lineFont);
    if (!fontA) return;
    ::SetTextColor(dc, m_pText->GetFillColor());
    const int oldBk = ::SetBkMode(dc, TRANSPARENT);
    const int logPixY = ::GetDeviceCaps(dc, LOGPIXELSY);
    // The same font without rotation, selected for measuring; the turned font goes to LineStyle
    // separately.
    LOGFONT lfB = lineFont;
    lfB.lfEscapement = 0;
    HFONT fontB = ::CreateFontIndirect(&lfB);
    if (!fontB) {
        ::SetBkMode(dc, oldBk);
        ::DeleteObject(fontA);
        return;
    }
    HGDIOBJ oldFont = ::SelectObject(dc, fontB);

    const CString& text = m_pText->Text();
    // Measured before a halved font is selected, so raised and lowered text keeps the line spacing
    // of the full size.
    const int lh = LineHeight(dc, text.IsEmpty() ? "" : "a", UINT(GetHAlign() | GetVAlign()));
    // The lines with the font just built: a justified text is fitted once per draw.
    BreakLinesForDrawing(dc, lineFont, R.Width());
    const int n = int(m_lines.GetCount());
    // Half the height left over by the lines: 200 high with three lines of 30 gives 55. It is
    // negative when the lines need more room than there is, and the clip then cuts the excess.
    const int off = CentringOffset((R.Height() - double(lh) * n) / 2.0);

    // Clip to the frame's ellipse or to the layout rectangle, both turned.
    HRGN shape = nullptr;
    if (elliptic) {
        POINT pts[13];
        EllipseToBezier(R, pts);
        const POINT c{Rounded((R.left + R.right) / 2.0), Rounded((R.top + R.bottom) / 2.0)};
        RotatePoints(m_nAngle, c, pts, 13);
        ::BeginPath(dc);
        ::PolyBezier(dc, pts, 13);
        ::EndPath(dc);
        // Thirteen points are one start and three for each of four Bezier curves. A region made
        // from a path is in device units, as clipping needs.
        shape = ::PathToRegion(dc);
    } else {
        shape = CreateTextClipRegion(pDC, R);
    }
    ClipState clip(dc, shape);

    LineStyle style;
    style.dc = dc;
    style.fontA = fontA;
    style.escapement = lineFont.lfEscapement;
    style.format = UINT(GetHAlign() | GetVAlign()) | kLineFormat;
    style.dx = style.dy = lineFont.lfEscapement != 0 ? 2 : 1;
    style.shadow = ShadowDistance(GetLogFont()->lfHeight, logPixY);
    style.fill = m_pText->GetFillColor();
    style.hAlign = GetHAlign();
    style.vAlign = GetVAlign();
    style.centre = R;
    style.owner = this;
    style.boxMiddle = AnchorsTurnedLinesAtBoxMiddle();

    HFONT halved = nullptr;
    const DWORD effect = GetTextEffect();
    if (effect & TEXT_POSITION_MASK) {
        // Built from the unrotated font at half its height.
        LOGFONT lfH = lfB;
        lfH.lfHeight /= 2;
        halved = ::CreateFontIndirect(&lfH);
        if (halved) ::SelectObject(dc, halved);
    }
    // Called once the font for the lines is selected, be it the full or the halved one.
    style.ReadMetrics();

    std::vector<CString> lines;
    lines.reserve(size_t(n));
    for (POSITION pos = m_lines.GetHeadPosition(); pos;) lines.push_back(m_lines.GetNext(pos));
    ForEachBand(lines, R, lh, off, GetVAlign(), [&](CRect band, const CString& line) {
        ApplyPosition(band, effect);
        style.DrawLine(band, line, effect);
    });

    ::SetBkMode(dc, oldBk);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(fontA);
    ::DeleteObject(fontB);
    if (halved) ::DeleteObject(halved);
    // The clip has to go before the frame is drawn, because the frame reaches beyond the inner
    // window that the text is cut to.
    clip.Restore();
    if (shape) ::DeleteObject(shape);

    if (m_pFrame && m_pFrame->IsLoaded()) {
        // The frame is painted over the text and takes the rotated position rectangle, not the
        // layout rectangle.
        const CRect F = NormalizedRect(GetRotatedPositionRect());
        m_pFrame->Draw(dc, F, F, nFlag ? TRUE : FALSE);
    }
}

int CDrawText::CentringOffset(double dFree) const { return Rounded(dFree); }

HRGN CDrawText::CreatePrintClipRegion(const CRect& device) { return TurnedDeviceRegion(device, m_nAngle); }

HRGN CDrawText::CreateTextClipRegion(CDC* pDC, const CRect& layout)
{
    const CRect saved = m_position;
    // CreateRotatedRectRegion takes no rectangle and works on the object itself, so the position
    // is swapped for the call and put back at once.
    m_position = TextClipRect(layout);
    HRGN shape = CreateRotatedRectRegion(pDC);
    m_position = saved;
    return shape;
}

void CDrawText::DrawRotatedLine(CDC* pDC, CRect band, CRect centre, double dEscapement, CString line, CFont* pFont)
{
    if (!pDC || !pFont) return;
    RotatedLine(pDC->m_hDC, band, centre, dEscapement, line, HFONT(*pFont), GetHAlign(), GetVAlign(),
                AnchorsTurnedLinesAtBoxMiddle());
}

void CDrawText::DrawPlainText(CDC* pDC, const CRect* pRect)
{
    if (!pDC || !pRect) return;
    HDC dc = pDC->m_hDC;
    HPEN pen = ::CreatePenIndirect(&m_logPen);
    HBRUSH brush = ::CreateBrushIndirect(&m_logBrush);
    // Both objects are needed; if one cannot be made, the other is freed and nothing is drawn.
    if (!pen || !brush) {
        if (pen) ::DeleteObject(pen);
        if (brush) ::DeleteObject(brush);
        return;
    }
    HGDIOBJ oldPen = ::SelectObject(dc, pen), oldBrush = ::SelectObject(dc, brush);
    // Clip regions are in device units while the rectangle is logical, so its corners are
    // converted first.
    POINT pts[2] = {{pRect->left, pRect->top}, {pRect->right, pRect->bottom}};
    ::LPtoDP(dc, pts, 2);
    HRGN rgn = ::CreateRectRgn(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    ::SelectClipRgn(dc, rgn);
    const CString& text = m_pText->Text();
    ::TextOut(dc, pRect->left, pRect->top, text.GetString(), text.GetLength());
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(rgn);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

// ---- printing -------------------------------------------------------------------------------

void CDrawText::DrawForPrint(CDC* pDC, const CRect* pDevice, int, int nOriginY, double, double dScaleY, CRect rcPage,
                             int nBleed)
{
    if (!pDC || !pDevice || pDevice->IsRectEmpty()) return;
    // The whole position is the layout area here, not a frame's inner window, as the frame is not
    // printed.
    const CRect P = NormalizedRect(m_position);
    if (P.IsRectEmpty()) return;
    HDC dc = pDC->m_hDC;
    const CRect D = *pDevice;
    const double rx = D.Width() / double(P.Width()), ry = D.Height() / double(P.Height());
    const double s = std::min(rx, ry);
    const int dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    const CString& text = m_pText->Text();

    DesktopDC desk;
    // A justified text is fitted here, in page units on the desktop, as the screen does: the
    // printed size never depends on an earlier preview.
    LOGFONT lf = *GetLogFont();
    lf.lfWidth = 0;
    if (m_bJustified) {
        lf = FitLogFont(desk, lf, text, GetHAlign(), GetVAlign(), P);
        m_fittedFont.lfWidth = 0;
    }
    HFONT measure = ::CreateFontIndirect(&lf);
    if (!measure) return;
    HGDIOBJ oldDesk = ::SelectObject(desk, measure);
    TEXTMETRIC tm{};
    ::GetTextMetrics(desk, &tm);
    // The character height becomes whole points and then printer pixels: 127 units are 36 points,
    // and at 600 dpi the font height is -300. The minus sign asks GDI for the character height
    // without internal leading.
    const int pt = MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, 254);
    LOGFONT lfA = lf;
    lfA.lfHeight = -MulDiv(pt, dpiY, 72);
    LOGFONT lfC = lfA;
    lfC.lfEscapement = 0;
    HFONT fontA = ::CreateFontIndirect(&lfA);
    HFONT fontC = ::CreateFontIndirect(&lfC);
    if (!fontA || !fontC) {
        if (fontA) ::DeleteObject(fontA);
        if (fontC) ::DeleteObject(fontC);
        ::SelectObject(desk, oldDesk);
        ::DeleteObject(measure);
        return;
    }
    ::SetTextColor(dc, m_pText->GetFillColor());
    const int oldBk = ::SetBkMode(dc, TRANSPARENT);
    // The effect offsets follow the scale but stay at least one pixel, and a turned text gets one
    // more: a ratio of 2.36 gives 2 upright and 3 turned.
    int offX = std::max(1, Rounded(rx)), offY = std::max(1, Rounded(ry));
    if (lf.lfEscapement != 0) ++offX, ++offY;

    const int lh = LineHeight(desk, text.IsEmpty() ? "" : ".", UINT(GetHAlign() | GetVAlign()));
    // Lines are broken on the desktop in page units, so the printer's resolution does not move the
    // breaks. The local list leaves m_lines as the screen layout made it.
    CStringList local;
    BreakInto(desk, text, P.Width(), local);
    const int shadow =
        std::max(1, Rounded(ShadowDistance(GetLogFont()->lfHeight, ::GetDeviceCaps(desk, LOGPIXELSY)) * s));
    ::SelectObject(desk, oldDesk);
    ::DeleteObject(measure);

    const DWORD effect = GetTextEffect();
    if (effect & TEXT_POSITION_MASK) {
        ::DeleteObject(fontC);
        lfC.lfHeight /= 2;
        fontC = ::CreateFontIndirect(&lfC);
        if (!fontC) {
            ::DeleteObject(fontA);
            ::SetBkMode(dc, oldBk);
            return;
        }
    }
    HGDIOBJ oldFont = ::SelectObject(dc, fontC);

    HRGN turned = CreatePrintClipRegion(D);
    // An empty page rectangle means no page limit. The turned region is then intersected with the
    // clip in force, so neither area is exceeded.
    HRGN page = rcPage.IsRectEmpty() ? nullptr : ::CreateRectRgn(rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
    ClipState clip(dc, page);
    if (turned) ::ExtSelectClipRgn(dc, turned, RGN_AND);

    LineStyle style;
    style.dc = dc;
    style.fontA = fontA;
    style.escapement = lf.lfEscapement;
    style.format = UINT(GetHAlign() | GetVAlign()) | kLineFormat;
    style.dx = offX;
    style.dy = offY;
    style.shadow = shadow;
    style.fill = m_pText->GetFillColor();
    style.hAlign = GetHAlign();
    style.vAlign = GetVAlign();
    style.centre = D;
    style.owner = this;
    style.boxMiddle = AnchorsTurnedLinesAtBoxMiddle();
    style.ReadMetrics();

    std::vector<CString> lines;
    for (POSITION pos = local.GetHeadPosition(); pos;) lines.push_back(local.GetNext(pos));
    const int n = int(lines.size());
    // The fraction is cut off here, where the screen rounds: 55.5 becomes 55.
    const int off = int((P.Height() - double(lh) * n) / 2.0);
    ForEachBand(lines, P, lh, off, GetVAlign(), [&](CRect B, const CString& line) {
        const double H = B.Height();
        // The band's top in scaled page units, reached by way of its middle.
        const int t1 = Rounded((B.top + H / 2.0) * dScaleY - H * dScaleY / 2.0);
        const double Hs = H * dScaleY;
        CRect band;
        // From tenths of a millimetre to pixels: a band at 100, 50 high, at scale 1, origin 0 and
        // 600 dpi runs from 236 to 354. The bottom is counted from the rounded top.
        band.top = Rounded(t1 * dpiY / 254.0 + nOriginY);
        band.bottom = Rounded(band.top + Hs * dpiY / 254.0);
        // Left and right come straight from the device rectangle, which is why the horizontal
        // origin and scale are not used.
        band.left = D.left;
        band.right = D.right;
        // The bleed is a percentage of the band's size, half of it on each side: a width of 1000
        // with a bleed of 4 grows by 20 left and 20 right.
        if (nBleed != 0)
            band.InflateRect(Rounded(band.Width() * nBleed / 200.0), Rounded(band.Height() * nBleed / 200.0));
        ApplyPosition(band, effect);
        style.DrawLine(band, line, effect);
    });

    clip.Restore();
    if (turned) ::DeleteObject(turned);
    if (page) ::DeleteObject(page);
    ::SetBkMode(dc, oldBk);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(fontA);
    ::DeleteObject(fontC);
}
