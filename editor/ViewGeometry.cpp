#include "editor/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ViewGeometry {

int ViewToPixel(int v, int nZoom) { return int(std::floor(double(v) * nZoom / 100.0 + 0.5)); }

int PixelToView(int p, int nZoom) { return nZoom > 0 ? int(std::floor(double(p) * 100.0 / nZoom + 0.5)) : p; }

int SnapPeriod(int nZoom)
{
    if (nZoom <= 0) return 1;
    return nZoom / std::gcd(nZoom, 100);
}

void SnapToPeriod(CRect& rc, int nZoom)
{
    const int k = SnapPeriod(nZoom);
    if (k <= 1) return;
    // Edges move outwards also left of and above the window's origin.
    auto down = [k](LONG v) { return LONG(v - ((v % k) + k) % k); };
    rc.top = down(rc.top);
    if (int r = (rc.bottom - rc.top) % k) rc.bottom += k - r;
    rc.left = down(rc.left);
    if (int r = (rc.right - rc.left) % k) rc.right += k - r;
}

void AxisMargins(int nPage, int nWindowUnits, int& nBefore, int& nAfter)
{
    if (nWindowUnits - 200 >= nPage)
        nBefore = nAfter = (nWindowUnits - nPage) / 2;
    else
        nBefore = nAfter = 100;
}

int RulerStep(int nZoom)
{
    if (nZoom <= 0) return 10;
    const int t = int(25.0 * (100.0 / nZoom)) / 10 * 10;
    return std::max(t, 10);
}

int WholePageZoom(CSize page, CSize window)
{
    const double ex = page.cx + 200.0, ey = page.cy + 200.0;
    if (ex <= 0 || ey <= 0) return kMinZoom;
    const int zx = int(window.cx / ex * 100.0), zy = int(window.cy / ey * 100.0);
    const int z = std::min(zx, zy) / 10 * 10;
    return std::clamp(z, kMinZoom, kMaxZoom);
}

int ZoomIn(int nZoom) { return std::min(nZoom / kZoomStep * kZoomStep + kZoomStep, kMaxZoom); }

int ZoomOut(int nZoom) { return std::max(nZoom / kZoomStep * kZoomStep - kZoomStep, kMinZoom); }

int ZoomListEntry(int nIndex)
{
    if (nIndex < 1 || nIndex > kZoomListCount) return 0;
    return nIndex == 1 ? kWholePage : (nIndex - 1) * 10;
}

int ClampZoom(int nZoom) { return nZoom == kWholePage ? nZoom : std::clamp(nZoom, kMinZoom, kMaxZoom); }

} // namespace ViewGeometry
