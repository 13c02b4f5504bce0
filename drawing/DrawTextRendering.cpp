/*
 * Draws single lines of text with GDI, straight or along a rotated font, and does the measuring
 * and geometry this needs. A caller fills a LineStyle with the straight font selected in its dc,
 * and ReadMetrics takes the ascent and strike values from that font before DrawLine uses them.
 * DrawLine paints the pieces of the effect through DrawPiece, which picks DrawText or RotatedLine
 * by the escapement, and then adds the strike-through. Angles arrive in tenths of a degree and
 * become radians where they are used. The other functions stand alone and serve font heights, text
 * boxes, bands and clip regions.
 */
#include "drawing/DrawTextRendering.h"

#include "drawing/TextInfo.h"
#include "platform/user/WinUser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace TextRendering {

namespace {

constexpr double kPi = 3.1415926535;
const COLORREF kLightGrey = RGB(192, 192, 192);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kDarkGrey = RGB(154, 156, 154);

// Tabs become spaces up to the next stop of 8 characters; positions count characters.
std::string expandTabs(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + 8);
    int column = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = (unsigned char)s[i];
        if (c == '\t') {
            // At column 3 five spaces are added and the column becomes 8; exactly on a stop a full
            // eight are added, so a tab is at least one space wide.
            out.append(size_t(8 - column % 8), ' ');
            column += 8 - column % 8;
            continue;
        }
        out += char(c);
        // UTF-8 continuation bytes (10xxxxxx) do not advance the column, so a two-byte letter
        // counts as one character.
        if ((c & 0xC0) != 0x80) ++column;
    }
    return out;
}

} // namespace

// Negative values lean toward zero: 2.5 gives 3, but -2.7 gives int(-2.2), which is -2.
int Rounded(double v) { return int(v + 0.5); }

// 12 points give 42.33 + 0.5, truncated to 42 and returned as -42. GDI reads a negative lfHeight
// as the character height without internal leading.
int PointsToHeight(int nPoints)
{
    // No larger height than a saved text is read back with: beyond it a size only overflows.
    return -int(std::clamp(nPoints * 254.0 / 72.0 + 0.5, -32767.0, 32767.0));
}

int LeadingInteger(const CString& text)
{
    const std::string& s = text.str();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    // The sign is stepped over whether it is plus or minus; only a minus sets the flag.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // The limit is tested before a digit is added, so v ends at 999999999 at most and fits an int;
    // further digits are ignored.
    long long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000000) v = v * 10 + (s[i++] - '0');
    return int(negative ? -v : v);
}

DesktopDC::DesktopDC() : m_hdc(::GetDC(::GetDesktopWindow())) {}

DesktopDC::~DesktopDC() { ::ReleaseDC(::GetDesktopWindow(), m_hdc); }

// All metrics are zero when the font cannot be made. The old font is selected again before the
// delete, because GDI does not free a font that is still selected.
TEXTMETRIC MeasureFont(HDC hdc, const LOGFONT& lf)
{
    TEXTMETRIC tm{};
    HFONT f = ::CreateFontIndirect(&lf);
    if (!f) return tm;
    HGDIOBJ old = ::SelectObject(hdc, f);
    ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, old);
    ::DeleteObject(f);
    return tm;
}

int LineHeight(HDC hdc, const char* pszSample, UINT nAlign)
{
    RECT m{0, 0, 0, 0};
    ::DrawText(hdc, pszSample, -1, &m, nAlign | DT_CALCRECT | DT_NOPREFIX);
    return m.bottom - m.top;
}

int ShadowDistance(int nHeight, int nLogPixY)
{
    // A device without a usable resolution gets the smallest distance, which also keeps the
    // division below away from zero.
    if (nLogPixY <= 0) return 1;
    // Height 40 at 96 pixels per inch gives -30 + 0.5, truncated to -29; then 29 * 0.0555 + 1 is
    // 2.6 and the distance is 2.
    const int points = int(-std::abs(nHeight) * 72.0 / nLogPixY + 0.5);
    return int(std::abs(points) * 0.0555 + 1.0);
}

void ApplyPosition(CRect& band, DWORD dwEffect)
{
    switch (dwEffect & TEXT_POSITION_MASK) {
    case TEXT_SUPERSCRIPT: band.bottom -= Rounded(band.Height() / 2.0); break;
    case TEXT_SUBSCRIPT: band.top += Rounded(band.Height() / 2.0); break;
    default: break;
    }
}

ClipState::ClipState(HDC hdc, HRGN rgn) : m_hdc(hdc), m_saved(::CreateRectRgn(0, 0, 0, 0))
{
    // GetClipRgn copies into a region that must already exist, hence the empty one made in the
    // initializer. It returns 1 only when the device has a clip region.
    m_hadClip = ::GetClipRgn(hdc, m_saved) == 1;
    if (!rgn) return;
    if (m_hadClip)
        ::ExtSelectClipRgn(hdc, rgn, RGN_AND);
    else
        ::SelectClipRgn(hdc, rgn);
}

ClipState::~ClipState()
{
    Restore();
    ::DeleteObject(m_saved);
}

void ClipState::Restore()
{
    // The destructor calls this again after an explicit Restore; the flag keeps that second call
    // from replacing a clip set in between.
    if (m_restored) return;
    m_restored = true;
    ::SelectClipRgn(m_hdc, m_hadClip ? m_saved : nullptr);
}

// The caller owns the region and has to delete it.
HRGN TurnedDeviceRegion(const CRect& D, int nAngle)
{
    POINT pts[5];
    TurnedDeviceCorners(D, nAngle, pts);
    return ::CreatePolygonRgn(pts, 5, ALTERNATE);
}

// Each corner is found from its distance to the centre and its angle, counted from straight down
// and growing counterclockwise on the screen. At angle 0 the order is top left, top right, bottom
// right, bottom left. A square gives a = 450, so its top left corner lies at 2250 tenths of a
// degree.
void TurnedDeviceCorners(const CRect& D, int nAngle, POINT pts[5])
{
    const double cx = (D.left + D.right) / 2.0, cy = (D.top + D.bottom) / 2.0;
    const double hw = D.Width() / 2.0, hh = D.Height() / 2.0;
    const double rho = std::sqrt(hw * hw + hh * hh);
    // A rectangle without height has its corners straight to the side, at 90 degrees; the division
    // is skipped for it.
    const double a = hh != 0 ? std::atan(hw / hh) * 1800 / kPi : 900.0;
    const double phi[4] = {1800 + a + nAngle, 1800 - a + nAngle, a + nAngle, 3600 - a + nAngle};
    for (int i = 0; i < 4; ++i) {
        const double t = phi[i] * kPi / 1800;
        pts[i] = POINT{Rounded(rho * std::sin(t) + cx), Rounded(rho * std::cos(t) + cy)};
    }
    pts[4] = pts[0];
}

// Places the unturned line in the band with the font already selected in hdc, turns its anchor
// point about the middle of C, then steps back from the turned anchor to the corner where the text
// written with hFont has to start.
void RotatedLine(HDC hdc, CRect band, const CRect& C, double e, const CString& text, HFONT hFont, int nHAlign,
                 int nVAlign, bool bBoxMiddle)
{
    if (!hdc || !hFont || text.IsEmpty()) return;
    const std::string line = expandTabs(text.str());
    const int len = int(line.size());
    SIZE s0{};
    ::GetTextExtentPoint32(hdc, line.c_str(), len, &s0);
    TEXTMETRIC tm0{};
    ::GetTextMetrics(hdc, &tm0);
    const int w0 = s0.cx, h0 = s0.cy, a0 = tm0.tmAscent;
    // Horizontal and vertical values outside the known ones place the line left and top.
    CRect T;
    // A line wider than a centred band gets a negative offset and sticks out on both sides.
    T.left = nHAlign == 1 ? band.left + Rounded((band.Width() - w0) / 2.0) : nHAlign == 2 ? band.right - w0 : band.left;
    T.right = T.left + w0;
    T.top = nVAlign == 4 ? band.top + Rounded((band.Height() - h0) / 2.0) : nVAlign == 8 ? band.bottom - h0 : band.top;
    T.bottom = T.top + h0;
    const POINT p0{Rounded(T.left + T.Width() / 2.0), Rounded(T.top + (bBoxMiddle ? h0 : a0) / 2.0)};
    const POINT c{Rounded(C.left + C.Width() / 2.0), Rounded(C.top + C.Height() / 2.0)};
    // Escapement grows counterclockwise while the device's y axis points down, hence the minus
    // sign.
    const double theta = -(e / 10.0) * kPi / 180;
    const double ddx = p0.x - c.x, ddy = c.y - p0.y;
    const int dist = Rounded(std::sqrt(ddx * ddx + ddy * ddy));
    HGDIOBJ old = ::SelectObject(hdc, hFont);
    SIZE s{};
    ::GetTextExtentPoint32(hdc, line.c_str(), len, &s);
    TEXTMETRIC tm{};
    ::GetTextMetrics(hdc, &tm);
    // A line measured without width counts as one unit wide, so that the division for alpha stays
    // defined.
    const double w = s.cx > 0 ? s.cx : 1;
    const double alpha = std::atan(tm.tmAscent / w);
    const int rho = Rounded(std::sqrt((w / 2) * (w / 2) + (a0 / 2.0) * (a0 / 2.0)));
    const double beta = std::atan2(double(p0.y - c.y), double(p0.x - c.x));
    const POINT p1{c.x + Rounded(dist * std::cos(theta + beta)), c.y + Rounded(dist * std::sin(theta + beta))};
    // The step from the text's corner to its middle, half the width along and half the ascent
    // down, turned with the text. With width 60, ascent 20 and no turn, rho is 32 and q is (30,
    // 10).
    const POINT q{Rounded(rho * std::cos(theta + alpha)), Rounded(rho * std::sin(theta + alpha))};
    // The line centred in the box of its unturned size, as a single-line centred DrawText places
    // it; written from the cell's corner so that the turned font runs along its escapement.
    const int left = p1.x - q.x, top = p1.y - q.y;
    ::TextOut(hdc, left + (w0 - s.cx) / 2, top + (h0 - s.cy) / 2, line.c_str(), len);
    ::SelectObject(hdc, old);
}

void LineStyle::ReadMetrics()
{
    OUTLINETEXTMETRIC otm{};
    otm.otmSize = sizeof otm;
    if (::GetOutlineTextMetrics(dc, sizeof otm, &otm)) {
        ascent = otm.otmTextMetrics.tmAscent;
        strikePosition = otm.otmsStrikeoutPosition;
        underscoreSize = otm.otmsUnderscoreSize;
    } else {
        // Fonts without outline metrics, such as bitmap fonts, get estimates: the strike a third
        // of the ascent above the baseline, its size a fourteenth of the height but never below 1.
        TEXTMETRIC tm{};
        ::GetTextMetrics(dc, &tm);
        ascent = tm.tmAscent;
        strikePosition = tm.tmAscent / 3;
        underscoreSize = std::max(1, int(tm.tmHeight / 14));
    }
}

void LineStyle::DrawPiece(CRect band, const CString& line) const
{
    // The straight path takes its alignment from format, the turned one from hAlign and vAlign.
    // DrawLine places the strike-through by hAlign, so format has to carry the same horizontal
    // alignment.
    if (escapement != 0)
        RotatedLine(dc, band, centre, escapement, line, fontA, hAlign, vAlign, boxMiddle);
    else
        ::DrawText(dc, line.GetString(), -1, &band, format);
}

void LineStyle::DrawLine(const CRect& B, const CString& line, DWORD dwEffect) const
{
    // Writes the line once in a colour, shifted by an offset. Later pieces cover earlier ones, so
    // the order of the calls below makes the effect.
    auto piece = [&](COLORREF colour, int ox, int oy) {
        ::SetTextColor(dc, colour);
        CRect b = B;
        b.OffsetRect(ox, oy);
        DrawPiece(b, line);
    };
    switch (dwEffect & TEXT_EFFECT_MASK) {
    case TEXT_EFFECT_SHADOW:
        piece(kLightGrey, shadow, shadow);
        piece(fill, 0, 0);
        break;
    case TEXT_EFFECT_OUTLINE:
        piece(fill, -dx, -dy);
        piece(fill, dx, dy);
        // The white copy covers the middle of the two shifted ones and leaves their rim as the
        // outline.
        piece(kWhite, 0, 0);
        ::SetTextColor(dc, fill);
        break;
    case TEXT_EFFECT_RELIEF:
        piece(kWhite, -dx, -dy);
        piece(kDarkGrey, dx, dy);
        piece(fill, 0, 0);
        break;
    case TEXT_EFFECT_ENGRAVED:
        piece(kDarkGrey, -dx, -dy);
        piece(kWhite, dx, dy);
        piece(fill, 0, 0);
        break;
    default: piece(fill, 0, 0); break;
    }

    const DWORD strike = dwEffect & TEXT_STRIKE_MASK;
    if (strike != TEXT_STRIKE_ONCE && strike != TEXT_STRIKE_TWICE) return;
    const int w = Rounded(underscoreSize / 2.0);
    SIZE ext{};
    ::GetTextExtentPoint32(dc, line.GetString(), line.GetLength(), &ext);
    const int cx = ext.cx;
    int x0 = B.left;
    if (hAlign == 1)
        x0 += Rounded((B.Width() - cx) / 2.0);
    else if (hAlign == 2)
        x0 += B.Width() - cx;
    const int x1 = x0 + cx;
    // Top plus ascent is the baseline, and the strike position is counted upward from it: top 100,
    // ascent 30 and position 10 give 120.
    const int y = B.top + ascent - strikePosition;
    std::vector<CRect> bands;
    if (strike == TEXT_STRIKE_ONCE) {
        bands.emplace_back(x0, y, x1, y + w);
    } else {
        // Two bars with a gap of one bar's thickness: with y = 120 and w = 2 they cover 116 to 118
        // and 120 to 122.
        bands.emplace_back(x0, y - 2 * w, x1, y - w);
        bands.emplace_back(x0, y, x1, y + w);
    }
    if (escapement == 0) {
        HBRUSH brush = ::CreateSolidBrush(fill);
        for (const CRect& b : bands) ::FillRect(dc, &b, brush);
        ::DeleteObject(brush);
        return;
    }
    const POINT c{Rounded(centre.left + centre.Width() / 2.0), Rounded(centre.top + centre.Height() / 2.0)};
    const double phi = -(escapement / 10) * kPi / 180;
    auto turn = [&](int px, int py) {
        const double ddx = px - c.x, ddy = c.y - py;
        const int r = int(std::sqrt(ddx * ddx + ddy * ddy));
        const double a = std::atan2(double(py - c.y), double(px - c.x));
        return POINT{c.x + int(r * std::cos(phi + a)), c.y + int(r * std::sin(phi + a))};
    };
    HPEN pen = ::CreatePen(PS_SOLID, w, fill);
    HGDIOBJ old = ::SelectObject(dc, pen);
    for (const CRect& b : bands) {
        // FillRect cannot fill a turned rectangle, so the band's top edge is turned about the
        // centre and drawn with a pen as thick as the bar.
        const POINT p = turn(b.left, b.top), q = turn(b.right, b.top);
        ::MoveToEx(dc, p.x, p.y, nullptr);
        ::LineTo(dc, q.x, q.y);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

CRect SingleLineTextRect(const CRect& position, const LOGFONT& lf, const CString& text, int nHAlign, int nVAlign)
{
    DesktopDC desk;
    RECT m{0, 0, 0, 0};
    if (HFONT f = ::CreateFontIndirect(&lf)) {
        HGDIOBJ old = ::SelectObject(desk, f);
        ::DrawText(desk, text.GetString(), -1, &m, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
        ::SelectObject(desk, old);
        ::DeleteObject(f);
    }
    // The margin is one font height in total, so centred text has half of it on each side. If the
    // font cannot be made, the box consists of the margin alone.
    const int extra = std::abs(int(lf.lfHeight));
    const int w = (m.right - m.left) + extra, h = (m.bottom - m.top) + extra;
    // One axis: at its start (0), centred (1) or at its end (2); anything else keeps the span.
    auto place = [](LONG& lo, LONG& hi, int size, int where) {
        switch (where) {
        case 0: hi = lo + size; break;
        case 1: {
            const LONG c = (lo + hi) / 2;
            // Both halves are truncated: a size of 31 centred in 0 to 100 gives 35 to 65, one unit
            // less than asked.
            lo = c - size / 2;
            hi = c + size / 2;
            break;
        }
        case 2: lo = hi - size; break;
        default: break;
        }
    };
    CRect r = position;
    place(r.left, r.right, w, nHAlign);
    place(r.top, r.bottom, h, nVAlign == 0 ? 0 : nVAlign == 4 ? 1 : nVAlign == 8 ? 2 : -1);
    return r;
}

} // namespace TextRendering
