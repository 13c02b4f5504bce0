// What the text renderers share: measuring on the desktop device, the line bands, the clip
// state of a device, and the drawing of one line with its effect and strike-through, straight
// or written with a rotated font.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

#include <vector>

class CDrawText;

namespace TextRendering {

// DT_EXPANDTABS | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP, with the alignments.
inline constexpr UINT kLineFormat = DT_EXPANDTABS | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

// 0.5 added, then truncated toward zero.
int Rounded(double v);
// -(points × 254 / 72 + 0.5), truncated; held within the heights a saved text is read with (32767).
int PointsToHeight(int nPoints);
// The leading decimal integer of a text (a sign allowed), 0 when there is none.
int LeadingInteger(const CString& text);

// A device context of the desktop window for measuring, released when it goes.
class DesktopDC
{
public:
    DesktopDC();
    ~DesktopDC();
    DesktopDC(const DesktopDC&) = delete;
    DesktopDC& operator=(const DesktopDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc;
};

// The metrics of a font created from lf on the device.
TEXTMETRIC MeasureFont(HDC hdc, const LOGFONT& lf);
// The height of the sample written with the selected font.
int LineHeight(HDC hdc, const char* pszSample, UINT nAlign);
// The shadow's distance for a font height on a device of nLogPixY pixels per inch.
int ShadowDistance(int nHeight, int nLogPixY);

// Calls f(band, line) for each line with a band of one line height inside R by the vertical
// alignment; middle bands that do not meet R are left out.
template <class F>
void ForEachBand(const std::vector<CString>& lines, const CRect& R, int lh, int off, int nVAlign, F f)
{
    const int n = int(lines.size());
    for (int i = 0; i < n; ++i) {
        const int idx = nVAlign == 8 ? n - 1 - i : i;
        CRect b = R;
        if (nVAlign == 4) {
            b.top = R.top + idx * lh + off;
            b.bottom = b.top + lh;
            if (b.bottom <= R.top || b.top >= R.bottom) continue;
        } else if (nVAlign == 8) {
            b.bottom = R.bottom - i * lh;
            b.top = b.bottom - lh;
        } else {
            b.top = R.top + idx * lh;
            b.bottom = b.top + lh;
        }
        f(b, lines[size_t(idx)]);
    }
}

// Superscript raises the band's bottom by half its height, subscript lowers its top.
void ApplyPosition(CRect& band, DWORD dwEffect);

// Saves the device's clip region and clips to its intersection with rgn (rgn alone when the
// device had none, the old clip when rgn is null); Restore puts back what was there.
class ClipState
{
public:
    ClipState(HDC hdc, HRGN rgn);
    ~ClipState();
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;
    void Restore();

private:
    HDC m_hdc;
    HRGN m_saved;
    bool m_hadClip;
    bool m_restored = false;
};

// The polygon region of a device rectangle turned by an angle in tenths of a degree.
HRGN TurnedDeviceRegion(const CRect& rect, int nAngle);
// The corners that region is made from; the fifth is the first.
void TurnedDeviceCorners(const CRect& rect, int nAngle, POINT pts[5]);

// The rectangle the text takes on one line, with a margin of the font's height, placed in the
// position by the alignments (0, 1, 2 across; 0, 4, 8 down; others keep that side).
CRect SingleLineTextRect(const CRect& position, const LOGFONT& lf, const CString& text, int nHAlign, int nVAlign);

// One line written with the rotated font into its band, its middle at half the ascent (or, with
// bBoxMiddle, the middle of the line's box) turned about the middle of the centre rectangle.
void RotatedLine(HDC hdc, CRect band, const CRect& centre, double dEscapement, const CString& line, HFONT hFont,
                 int nHAlign, int nVAlign, bool bBoxMiddle = false);

// What drawing a line needs; the straight font is the one selected in dc.
struct LineStyle
{
    HDC dc = nullptr;
    HFONT fontA = nullptr; // the rotated font
    int escapement = 0;
    UINT format = 0;
    int dx = 1, dy = 1;
    int shadow = 0;
    COLORREF fill = 0;
    int hAlign = 1, vAlign = 4;
    CRect centre;
    CDrawText* owner = nullptr;
    bool boxMiddle = false; // turned lines anchored at the middle of their box
    int ascent = 0, strikePosition = 0, underscoreSize = 0;

    // The outline metrics of the selected font.
    void ReadMetrics();
    void DrawPiece(CRect band, const CString& line) const;
    // The effect's pieces, then the strike-through.
    void DrawLine(const CRect& band, const CString& line, DWORD dwEffect) const;
};

} // namespace TextRendering
