#include "core/RotationGeometry.h"

#include <algorithm>
#include <cmath>

int NormalizeAngle(int angle)
{
    int a = angle % 3600;
    return a < 0 ? a + 3600 : a;
}

RECT RotatedBoundingRect(const RECT& rect, int angle)
{
    int a = NormalizeAngle(angle);
    if (a == 0) return rect;

    const double cx = (static_cast<double>(rect.left) + rect.right) / 2;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2;
    const double hw = (static_cast<double>(rect.right) - rect.left) / 2;
    const double hh = (static_cast<double>(rect.bottom) - rect.top) / 2;
    if (hw == 0 && hh == 0) return rect; // a point: no corner angle

    const double radius = std::sqrt(hw * hw + hh * hh);
    const double phi = std::atan(hw / hh) * 1800 / kRotationPi;
    const double corners[4] = {1800 + phi + a, 1800 - phi + a, phi + a, 3600 - phi + a};

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const double t = corners[i] * kRotationPi / 1800;
        const double x = cx + radius * std::sin(t);
        const double y = cy + radius * std::cos(t);
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    const double w = maxX - minX;
    const double h = maxY - minY;

    RECT r;
    r.top = static_cast<LONG>(cy - h / 2 + 0.5);
    r.bottom = static_cast<LONG>(r.top + h + 0.5);
    r.left = static_cast<LONG>(cx - w / 2 + 0.5);
    r.right = static_cast<LONG>(r.left + w + 0.5);
    return r;
}

void RotatePoints(double angle, const POINT& centre, POINT* points, int count)
{
    const double rho = (angle / 10) * kRotationPi / 180;
    const double s = -std::sin(rho);
    const double c = std::cos(rho);
    const double cx = centre.x;
    const double cy = centre.y;
    const double dx = cx - cx * c + cy * s;
    const double dy = cy - cx * s - cy * c;
    for (int i = count - 1; i >= 0; --i) {
        const double x = points[i].x;
        const double y = points[i].y;
        points[i].x = static_cast<LONG>(x * c - y * s + dx);
        points[i].y = static_cast<LONG>(x * s + y * c + dy);
    }
}

void EllipseToBezier(const RECT& rect, POINT points[13])
{
    const double k = 0.2761423749154;
    const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const LONG dx = static_cast<LONG>((static_cast<double>(r) - l) * k);
    const LONG dy = static_cast<LONG>((static_cast<double>(b) - t) * k);
    const LONG cx = (l + r) / 2;
    const LONG cy = (t + b) / 2;
    const POINT p[13] = {
        {l, cy},      {l, cy - dy}, {cx - dx, t}, {cx, t},      {cx + dx, t}, {r, cy - dy}, {r, cy},
        {r, cy + dy}, {cx + dx, b}, {cx, b},      {cx - dx, b}, {l, cy + dy}, {l, cy},
    };
    std::copy(p, p + 13, points);
}

void RoundRectToBezier(RECT& rect, POINT points[25], int cornerWidth, int cornerHeight)
{
    const LONG cx = (rect.left + rect.right) / 2;
    const LONG cy = (rect.top + rect.bottom) / 2;
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);

    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const double w = cornerWidth, h = cornerHeight;
    const LONG L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    auto cut = [](double v) { return static_cast<LONG>(v); };
    auto roundHalf = [](double v) { return static_cast<LONG>(v + 0.5); };

    const POINT p[25] = {
        {L, roundHalf(b - h / 2)},
        {L, cy},
        {L, cy},
        {L, roundHalf(t + h / 2)},
        {L, roundHalf(t + h / 4)},
        {cut(l + w / 4), T},
        {cut(l + w / 2), T},
        {cx, T},
        {cx, T},
        {roundHalf(r - w / 2), T},
        {roundHalf(r - w / 4), T},
        {R, roundHalf(t + h / 4)},
        {R, roundHalf(t + h / 2)},
        {R, cy},
        {R, cy},
        {R, roundHalf(b - h / 2)},
        {R, roundHalf(b - h / 4)},
        {roundHalf(r - w / 4), B},
        {roundHalf(r - w / 2), B},
        {cx, B},
        {cx, B},
        {cut(l + w / 2), B},
        {cut(l + w / 4), B},
        {L, roundHalf(b - h / 4)},
        {L, roundHalf(b - h / 2)},
    };
    std::copy(p, p + 25, points);
}

int RotationAngleFromDrag(int angle, const POINT& start, const POINT& current, const RECT& rect)
{
    const LONG cx = rect.left + (rect.right - rect.left) / 2;
    const LONG cy = rect.top + (rect.bottom - rect.top) / 2;
    const double alpha = std::atan2(static_cast<double>(cy) - start.y, static_cast<double>(cx) - start.x);
    const double beta = std::atan2(static_cast<double>(cy) - current.y, static_cast<double>(cx) - current.x);
    return static_cast<int>(angle + (alpha - beta) * 180 / kRotationPi * 10);
}
