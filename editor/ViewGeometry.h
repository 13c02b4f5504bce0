// The arithmetic of the project editing view: view units to window pixels at a zoom, the
// snapping of invalid areas to the zoom's pixel period, the margins around the page, the ruler
// step, the whole-page fit and the zoom steps.
#pragma once

#include "platform/mfc/Rect.h"

namespace ViewGeometry {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;
constexpr int kZoomStep = 10;
// The zoom value that asks for the whole page.
constexpr int kWholePage = 100000;
// Entries of the zoom list (1-based).
constexpr int kZoomListCount = 16;

// A view coordinate in pixels before scrolling (rounded as the device context rounds) and back.
int ViewToPixel(int v, int nZoom);
int PixelToView(int p, int nZoom);

// The number of pixels after which pixel and unit borders meet again: zoom / gcd(zoom, 100).
int SnapPeriod(int nZoom);
// Moves top (left) down to a multiple of the period and grows the height (width) to one.
void SnapToPeriod(CRect& rc, int nZoom);

// Margin before and after the page along one axis: 100 each, or half of the surplus when the
// window is at least 200 units larger than the page.
void AxisMargins(int nPage, int nWindowUnits, int& nBefore, int& nAfter);

// Ruler tick step in view units: 25 × (100 / zoom), rounded down to tens, never below 10.
int RulerStep(int nZoom);

// The zoom at which the page with 100-unit margins fits the window; 10 to 400.
int WholePageZoom(CSize page, CSize window);

// One step of 10 in or out, kept to 10 to 400.
int ZoomIn(int nZoom);
int ZoomOut(int nZoom);
// The zoom of an entry of the zoom list (1 whole page, then 10 to 150), 0 for no entry.
int ZoomListEntry(int nIndex);
// A typed zoom kept to 10 to 400 (the whole-page value passes).
int ClampZoom(int nZoom);

} // namespace ViewGeometry
