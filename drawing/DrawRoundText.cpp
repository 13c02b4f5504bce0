/*
 * Draws a text letter by letter around the largest circle centred in a rectangle, and stores,
 * copies and tracks the object that owns it. Content drawing and printing both end in DrawOnCircle
 * and differ in what they hand it: the object's position with the text's own font, or a device
 * rectangle with a font rescaled to the printer. The committed angle turns the text, while the
 * rubber band follows the tracking rectangle and angle until they are committed. The orientation
 * flag chooses which side of the circle the letters stand on, and it is saved and copied along
 * with the optional frame.
 */
#include "drawing/DrawRoundText.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawTextRendering.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "resources/Mat.h"

#include <climits>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CDrawRoundText, CDrawText, 0)

using namespace TextRendering;

namespace {

constexpr double kPi = 3.1415926535;

// Selects an upright copy of lf and sets colour and background mode; undone on destruction.
class UprightFont
{
public:
    UprightFont(HDC hdc, const LOGFONT& lf, COLORREF colour) : m_hdc(hdc)
    {
        // The extents that place the letters must be measured along a straight line, so any turn
        // in the font is removed; zero width lets GDI choose the natural proportions.
        LOGFONT u = lf;
        u.lfWidth = u.lfEscapement = u.lfOrientation = 0;
        m_font = ::CreateFontIndirect(&u);
        if (!m_font) return;
        m_old = ::SelectObject(hdc, m_font);
        m_oldColour = ::SetTextColor(hdc, colour);
        m_oldBk = ::SetBkMode(hdc, TRANSPARENT);
    }
    ~UprightFont()
    {
        // Without a font the constructor changed nothing, so there is nothing to restore.
        // Otherwise the old font goes back first, because a GDI object must not be deleted while
        // selected.
        if (!m_font) return;
        ::SetTextColor(m_hdc, m_oldColour);
        ::SetBkMode(m_hdc, m_oldBk);
        ::SelectObject(m_hdc, m_old);
        ::DeleteObject(m_font);
    }
    UprightFont(const UprightFont&) = delete;
    UprightFont& operator=(const UprightFont&) = delete;
    bool ok() const { return m_font && m_old; }

private:
    HDC m_hdc;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
    COLORREF m_oldColour = 0;
    int m_oldBk = 0;
};

} // namespace

CDrawRoundText::CDrawRoundText() = default;

CDrawRoundText::CDrawRoundText(const CRect& position) : CDrawText(position) {}

CDrawRoundText::CDrawRoundText(const CRect& position, const CString& strText) : CDrawText(position, strText) {}

CDrawRoundText::~CDrawRoundText() = default;

bool CDrawRoundText::LoadResources() { return CDrawText::LoadResources(); }

bool CDrawRoundText::ContainsText(CStringList& texts) { return CDrawText::ContainsText(texts); }

CDrawObj* CDrawRoundText::Clone()
{
    CDrawRoundText* p = new CDrawRoundText(m_position);
    CopyTextFields(p);
    p->m_bOrientation = m_bOrientation;
    // The frame is cloned, not shared, so each object can delete its own.
    if (m_pFrame) p->m_pFrame = static_cast<CMat*>(m_pFrame->Clone());
    return p;
}

CDrawObj* CDrawRoundText::CloneForPage(CXmlPage*) { return Clone(); }

void CDrawRoundText::CopyFrom(const CDrawRoundText* pOther)
{
    // Copying from itself must stop here, since DeleteFrame below would destroy the very frame
    // that is then cloned.
    if (!pOther || pOther == this) return;
    pOther->CopyTextFields(this);
    m_bJustified = pOther->m_bJustified;
    m_fittedFont = pOther->m_fittedFont;
    m_bOrientation = pOther->m_bOrientation;
    DeleteFrame();
    if (pOther->m_pFrame) m_pFrame = static_cast<CMat*>(pOther->m_pFrame->Clone());
}

void CDrawRoundText::Serialize(CArchive& ar)
{
    // Calls CDrawObj directly, not CDrawText, because this class has its own layout: the text,
    // three LONGs (orientation, a zero, frame flag), then the frame if flagged. Loading must read
    // in exactly this order.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        m_pText->Serialize(ar);
        ar << LONG(m_bOrientation ? 1 : 0) << LONG(0) << LONG(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->Serialize(ar);
        return;
    }
    m_pText->Serialize(ar);
    LONG orientation = 0, reserved = 0, frame = 0;
    ar >> orientation >> reserved >> frame;
    m_bOrientation = orientation == 1;
    DeleteFrame();
    if (frame != 0) {
        m_pFrame = new CMat;
        m_pFrame->Serialize(ar);
    }
    // After loading, the font's escapement decides the angle, and it is set on both the text and
    // the object so they agree before the frame is laid out.
    const int angle = m_pText->GetLogFont()->lfEscapement;
    SetTextAngle(angle);
    SetAngle(angle);
    LayOutFrame();
}

IXMLElement* CDrawRoundText::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawText::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "roundtext");
    if (XmlElementRef props = XmlFindChild(obj, "properties"))
        XmlSetBoolAttribute(props, "orientation", m_bOrientation);
    return obj;
}

void CDrawRoundText::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawText::ReadXml(pElement);
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) {
        bool b;
        // A missing attribute leaves the current orientation as it was.
        if (XmlGetBoolAttribute(props, "orientation", b)) m_bOrientation = b;
    }
}

void CDrawRoundText::DrawContent(CDC* pDC, const CRect& rect, int)
{
    if (!pDC || rect.IsRectEmpty()) return;
    // The rectangle passed in is only tested for emptiness; the text is placed by the object's own
    // position.
    const CRect P = NormalizedRect(m_position);
    if (P.IsRectEmpty()) return;
    DrawOnCircle(pDC, P, *GetLogFont());
}

bool CDrawRoundText::DrawOnCircle(CDC* pDC, const CRect& P, const LOGFONT& lf)
{
    HDC dc = pDC->m_hDC;
    UprightFont upright(dc, lf, m_pText->GetFillColor());
    if (!upright.ok()) return false;
    const CString& text = m_pText->Text();
    const int len = text.GetLength();
    if (len == 0) return false;
    const POINT C{(P.left + P.right) / 2, (P.top + P.bottom) / 2};
    SIZE ext{};
    ::GetTextExtentPoint32(dc, text.GetString(), len, &ext);
    const int w = ext.cx, h = ext.cy;
    // The letters occupy the ring between R and r. For a 200 by 300 rectangle and text 20 high, r
    // is 100 and R is 80. Text higher than R is refused, so nothing is drawn once the height
    // exceeds half of r.
    const int d = std::min(P.Width(), P.Height());
    const int r = d / 2, R = r - h;
    if (h > R || R <= 0) return false;
    const double theta = m_nAngle * 2 * kPi / 3600;
    const double span = double(w) / R;
    double a0, a1, rho;
    // Angle 0 points along +y, which is the bottom when y grows downward, and the text is centred
    // on theta. With w 160 and R 80 the span is 2 radians, so a0 is -1 and a1 is 1. The other
    // orientation starts half a turn further and runs backwards, so it reads left to right over
    // the top; its letters hang from the outer radius r instead of R.
    if (!m_bOrientation) {
        a0 = theta - span / 2;
        a1 = a0 + span;
        rho = R;
    } else {
        a0 = theta + span / 2 + kPi;
        a1 = a0 - span;
        rho = r;
    }
    std::vector<int> E(size_t(len) + 1);
    int fit = 0;
    ::GetTextExtentExPoint(dc, text.GetString(), len, INT_MAX, &fit, E.data(), &ext);
    if (fit <= 0) return false;

    // Per-character fonts carry no underline: the arc is the underline.
    LOGFONT turned = lf;
    turned.lfWidth = 0;
    turned.lfUnderline = 0;
    const std::string& s = text.str();
    for (int i = 0; i < len;) {
        // Steps over UTF-8 continuation bytes, so a multi-byte character is drawn whole and with
        // one angle.
        int next = i + 1;
        while (next < len && ((unsigned char)s[size_t(next)] & 0xC0) == 0x80) ++next;
        // E holds running widths, so the entry before i is where this character starts. With a0
        // -1, R 80 and 40 units already used, o is 0.5, a is -0.5 and e is -286 tenths of a
        // degree.
        const double o = i > 0 ? E[size_t(i - 1)] / double(R) : 0.0;
        const double a = m_bOrientation ? a0 - o : a0 + o;
        int e = int(a * 3600 / (2 * kPi));
        // Over the top a is near pi, or 1800; another 1800 makes a full turn, so the topmost
        // letter stands upright.
        if (m_bOrientation) e += 1800;
        turned.lfEscapement = turned.lfOrientation = e;
        if (HFONT f = ::CreateFontIndirect(&turned)) {
            HGDIOBJ old = ::SelectObject(dc, f);
            // Line breaks are not drawn, but their widths still count in the offsets.
            if (s[size_t(i)] != '\r' && s[size_t(i)] != '\n')
                ::TextOut(dc, int(C.x + std::sin(a) * rho), int(C.y + std::cos(a) * rho), s.data() + i, next - i);
            ::SelectObject(dc, old);
            ::DeleteObject(f);
        }
        i = next;
    }

    if (lf.lfUnderline == 1) {
        OUTLINETEXTMETRIC otm{};
        otm.otmSize = sizeof otm;
        // The upright font is selected again here, so its metrics give the line thickness; a font
        // without outline metrics gets 1.
        const int width = ::GetOutlineTextMetrics(dc, sizeof otm, &otm) ? otm.otmsUnderscoreSize : 1;
        HPEN pen = ::CreatePen(PS_SOLID, width, m_pText->GetFillColor());
        HGDIOBJ old = ::SelectObject(dc, pen);
        // The underline runs along the feet of the letters, which point outward in one orientation
        // and inward in the other. Arc uses its end points only as directions from the centre, so
        // computing them with R is enough.
        const int radius = m_bOrientation ? r - h : r;
        const POINT p0{int(C.x + std::sin(a0) * R), int(C.y + std::cos(a0) * R)};
        const POINT p1{int(C.x + std::sin(a1) * R), int(C.y + std::cos(a1) * R)};
        // Arc runs counterclockwise by default, the direction in which the angle grows, so the
        // smaller angle must come first or the rest of the circle would be drawn.
        const POINT from = m_bOrientation ? p1 : p0, to = m_bOrientation ? p0 : p1;
        ::Arc(dc, C.x - radius, C.y - radius, C.x + radius, C.y + radius, from.x, from.y, to.x, to.y);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }
    return true;
}

void CDrawRoundText::DrawForPrint(CDC* pDC, const CRect* pDevice, int, int, double, double, CRect rcPage, int)
{
    if (!pDC || !pDevice || pDevice->IsRectEmpty() || NormalizedRect(m_position).IsRectEmpty()) return;
    HDC dc = pDC->m_hDC;
    LOGFONT lf = *GetLogFont();
    lf.lfWidth = 0;
    int pt;
    {
        DesktopDC desk;
        const TEXTMETRIC tm = MeasureFont(desk, lf);
        // Measures the letter height without internal leading and converts it at 254 units to the
        // inch into whole points: 127 units give 36 points.
        pt = MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, 254);
    }
    // A negative height asks for character height without internal leading, matching the
    // measurement above. 36 points at 600 dpi become -300.
    lf.lfHeight = -MulDiv(pt, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    HRGN page = rcPage.IsRectEmpty() ? nullptr : ::CreateRectRgn(rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
    {
        ClipState clip(dc, page);
        DrawOnCircle(pDC, NormalizedRect(*pDevice), lf);
    }
    if (page) ::DeleteObject(page);
}

void CDrawRoundText::DrawTracking(CTemplatesView* pView)
{
    CDC* pDC = OpenViewDC(pView);
    if (!pDC) return;
    HDC dc = pDC->m_hDC;
    CRect T = NormalizedRect(m_trackRect);
    T.OffsetRect(pView->GetPageOffset());
    HPEN pen = ::CreatePen(PS_DOT, 1, 0);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    // Inverting the pixels lets a second call with the same tracking state erase the outline.
    const int oldRop = ::SetROP2(dc, R2_NOT);
    const POINT c{int((T.left + T.right) / 2.0 + 0.5), int((T.top + T.bottom) / 2.0 + 0.5)};
    // Uses the shorter side, as DrawOnCircle does, so the band shows the circle the text will
    // follow.
    const int half = std::min(T.Width(), T.Height()) / 2;
    POINT pts[13];
    EllipseToBezier(RECT{c.x - half, c.y - half, c.x + half, c.y + half}, pts);
    RotatePoints(m_nTrackAngle, c, pts, 13);
    ::BeginPath(dc);
    ::PolyBezier(dc, pts, 13);
    ::EndPath(dc);
    ::StrokePath(dc);
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    CloseViewDC(pView, pDC);
    CDrawObj::DrawTracking(pView);
}
