/*
 * Computes where a rotated member of a group lands when the group is resized. RotatedHandlePoint
 * turns a rectangle's handles about its centre, and ComputeRotatedMemberRect uses the turned
 * corners to see how the old shape touched its bounding box. From that it fits a turned rectangle
 * into the new box and derives its unrotated form and angle. Angles are in tenths of a degree,
 * counterclockwise on a screen whose y axis points down, and negative widths or heights stand for
 * mirroring.
 */
#include "core/GroupMemberGeometry.h"
#include "core/Log.h"

#include "core/RotationGeometry.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

// Diagnostics arrive during mouse drags, so they never open a box; they go to the log.
__attribute__((format(printf, 1, 2))) void logGeometryDiagnostic(const char* fmt, ...)
{
    // Longer messages are cut to fit the buffer. The finished text is then passed as an argument
    // to "%s", so a percent sign in it is not read as a format.
    char line[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    InitLogSwitch();
    WriteLog("%s\n", line);
}

// The sine is subtracted because y grows downward: an angle of 900 gives a point straight above
// the centre.
CDoublePoint pointAt(double cx, double cy, double s, double radius, int angle)
{
    const double t = angle * kRotationPi / 1800;
    return CDoublePoint(cx + s * radius * std::cos(t), cy - s * radius * std::sin(t));
}

// The mean of two corners on the same circle, which is the middle of the side between them.
CDoublePoint midpoint(double cx, double cy, double s, double radius, int a, int b)
{
    const double ta = a * kRotationPi / 1800;
    const double tb = b * kRotationPi / 1800;
    return CDoublePoint(cx + s * 0.5 * radius * (std::cos(ta) + std::cos(tb)),
                        cy - s * 0.5 * radius * (std::sin(ta) + std::sin(tb)));
}

// Square root of a discriminant that rounding pushed below zero: the exact value is 0 there.
double rootOfDiscriminant(double delta, const char* caseName)
{
    if (delta < 0) {
        logGeometryDiagnostic("%s: Delta = %lg", caseName, delta);
        return 0.0;
    }
    return std::sqrt(delta);
}

} // namespace

// Handles 1, 3, 5 and 7 are the corners from top left clockwise, and the even ones are the side
// middles between them. A square from 0 to 200 has a radius of 141.4 and phi 450, so at angle 0
// handle 1 lies at 1350, which is the point (0, 0). Another handle number leaves the point
// unchanged.
void RotatedHandlePoint(CDoublePoint& point, int handle, int angle, CDoubleRect rect)
{
    const double cx = (rect.left + rect.right) / 2;
    const double cy = (rect.top + rect.bottom) / 2;
    const double hw = (rect.right - rect.left) / 2;
    const double hh = (rect.bottom - rect.top) / 2;
    const double radius = std::sqrt(hw * hw + hh * hh);

    // A zero width with some height gives infinity, whose arc tangent is a proper 90 degrees. Zero
    // by zero gives NaN, which must not reach the conversion to int.
    const double quotient = hh / hw;
    const int phi = std::isnan(quotient) ? 0 // a point: every corner is the centre
                                         : static_cast<int>(std::atan(quotient) * 10 * 180 / kRotationPi + 0.5);
    const int t1 = 1800 - phi + angle;
    const int t3 = phi + angle;
    const int t5 = 3600 - phi + angle;
    const int t7 = phi + 1800 + angle;
    // The arc tangent cannot tell a negative width from a negative height. Flipping the sign of
    // the radius puts handle 1 back on the stored left and top edges of a mirrored rectangle.
    const double s = hw >= 0 ? 1.0 : -1.0;

    switch (handle) {
    case 1: point = pointAt(cx, cy, s, radius, t1); break;
    case 2: point = midpoint(cx, cy, s, radius, t1, t3); break;
    case 3: point = pointAt(cx, cy, s, radius, t3); break;
    case 4: point = midpoint(cx, cy, s, radius, t3, t5); break;
    case 5: point = pointAt(cx, cy, s, radius, t5); break;
    case 6: point = midpoint(cx, cy, s, radius, t5, t7); break;
    case 7: point = pointAt(cx, cy, s, radius, t7); break;
    case 8: point = midpoint(cx, cy, s, radius, t7, t1); break;
    // Lies 20 units beyond corner 1 on the line from the centre.
    case 9: point = pointAt(cx, cy, s, radius + 20, t1); break;
    default: break;
    }
}

// The quarter tests expect an angle from 0 up to 3600. Multiples of 900 are solved directly; other
// angles go through the touch points of the corners on the bounding box. newAngle is set at the
// start, so the early returns leave the angle as it was.
void ComputeRotatedMemberRect(CDoubleRect oldRect, double angle, const RECT& newBox, CDoubleRect& newRect,
                              double& newAngle)
{
    bool mx = oldRect.left > oldRect.right;
    bool my = oldRect.top > oldRect.bottom;
    newAngle = angle;

    const CDoubleRect box(newBox);
    const CDoublePoint c = box.CenterPoint();
    const double W = box.Width();
    const double H = box.Height();

    auto applyMirror = [&]() {
        if (mx) std::swap(newRect.left, newRect.right);
        if (my) std::swap(newRect.top, newRect.bottom);
    };
    if (angle == 0) {
        newRect = box;
        applyMirror();
        return;
    }
    if (angle == 900 || angle == 2700) {
        // Before a quarter turn, width and height are exchanged. A box from (0, 0) to (200, 100)
        // has its centre at (100, 50) and gives a rectangle from (50, -50) to (150, 150).
        newRect = CDoubleRect(c.x - H / 2, c.y - W / 2, c.x + H / 2, c.y + W / 2);
        applyMirror();
        return;
    }
    if (angle == 1800) {
        newRect = CDoubleRect(c.x - W / 2, c.y - H / 2, c.x + W / 2, c.y + H / 2);
        applyMirror();
        return;
    }

    // Old bounding box from the turned corners; ties go to the earlier corner of 3, 1, 5, 7.
    CDoublePoint corners[4];
    const int order[4] = {3, 1, 5, 7};
    for (int i = 0; i < 4; ++i) RotatedHandlePoint(corners[i], order[i], static_cast<int>(angle), oldRect);
    CDoublePoint rightmost = corners[0], leftmost = corners[0], topmost = corners[0], bottommost = corners[0];
    for (int i = 1; i < 4; ++i) {
        const CDoublePoint& p = corners[i];
        if (p.x > rightmost.x) rightmost = p;
        if (p.x < leftmost.x) leftmost = p;
        if (p.y < topmost.y) topmost = p;
        if (p.y > bottommost.y) bottommost = p;
    }
    const double bw = rightmost.x - leftmost.x;
    const double bh = bottommost.y - topmost.y;

    // Where the corners touch the top and the left side, as a share of that side.
    const double rT = bw != 0 ? std::fabs((topmost.x - leftmost.x) / bw) : 0.0;
    const double rL = bh != 0 ? std::fabs((leftmost.y - topmost.y) / bh) : 0.0;

    // The share r is applied to the shorter side of the new box, or to the left side when both are
    // equal. When the box changes between wide and tall, the share may have to come from the other
    // axis or be counted from the other end.
    const bool oldPortrait = std::fabs(bh) > std::fabs(bw);
    const bool newPortrait = std::fabs(H) > std::fabs(W);
    double r;
    if ((rT > 0.5 && rL > 0.5) || (rT < 0.5 && rL < 0.5))
        r = oldPortrait ? rT : rL;
    else if (oldPortrait)
        r = newPortrait ? rT : 1 - rT;
    else
        r = newPortrait ? 1 - rL : rL;

    // Offsets of the touch points along the top (a) and the left side (b) of the new box.
    double a, b;
    // The right angle at the corners requires a(W - a) = b(H - b), using absolute sizes. Fixing
    // the offset on the shorter side keeps the discriminant from going negative except by
    // rounding. For W = 100, H = 80 and r = 0.5, b is 40, delta is 10000 - 6400 = 3600, and a is
    // 20 or 80; the old share rT picks the root.
    if (!newPortrait) {
        b = std::fabs(H * r);
        const double delta = W * W - 4 * (std::fabs(H) * b - b * b);
        if (rT > 0.5)
            a = (std::fabs(W) + rootOfDiscriminant(delta, "11")) / 2;
        else
            a = (std::fabs(W) - rootOfDiscriminant(delta, "12")) / 2;
    } else {
        a = std::fabs(W * r);
        const double delta = H * H - 4 * (std::fabs(W) * a - a * a);
        if (rL > 0.5)
            b = (std::fabs(H) + rootOfDiscriminant(delta, "21")) / 2;
        else
            b = (std::fabs(H) - rootOfDiscriminant(delta, "22")) / 2;
    }

    // In these two quarters the edge between the left and the top touch point is the member's
    // width; in the other two it is its height.
    const bool firstQuarterLike = angle < 900 || (angle > 1800 && angle < 2700);
    // If the block below is skipped, both lengths stay 0 and the half units added at the end make
    // a rectangle of one unit.
    double s1 = 0, s2 = 0;
    // A box without width or height has no inscribed turn: the member keeps its angle.
    if (a != 0 && W != 0 && H != 0) {
        const double p = std::fabs(W) - std::fabs(a);
        const double q = std::fabs(H) - std::fabs(b);
        // s2 is the edge cutting off the top left corner of the box, s1 the edge next to it. With
        // a = 20 and b = 40 in a box of 100 by 80, s2 is 44.7, s1 is 89.4 and alpha is 63.4
        // degrees.
        s1 = std::sqrt(p * p + q * q);
        s2 = std::sqrt(a * a + b * b);
        const double alpha = std::fabs(std::atan(b / a));
        const double pi = kRotationPi;
        const int column = firstQuarterLike ? 0 : (angle < 1800 ? 1 : 2);

        double value;
        // The signs of W and H tell whether the box was turned inside out. One negative sign
        // mirrors the angle and flips one axis; two turn the member by 180 degrees and flip both.
        if (W > 0 && H > 0) {
            const double v[3] = {alpha, alpha + pi / 2, alpha + 3 * pi / 2};
            value = v[column];
        } else if (W < 0 && H > 0) {
            const double v[3] = {pi - alpha, pi / 2 - alpha, 3 * pi / 2 - alpha};
            value = v[column];
            mx = !mx;
        } else if (W < 0 && H < 0) {
            const double v[3] = {alpha + pi, alpha + 3 * pi / 2, alpha + 5 * pi / 2};
            value = v[column];
            mx = !mx;
            my = !my;
        } else {
            const double v[3] = {2 * pi - alpha, 3 * pi / 2 - alpha, 5 * pi / 2 - alpha};
            value = v[column];
            my = !my;
        }

        // Converts radians to tenths of a degree; the added 0.5 makes a later truncation round to
        // the nearest tenth.
        newAngle = value * 180 / pi * 10 + 0.5;
        // The third quarter shares the first column of the tables, so its half turn is added here.
        if (angle > 1800 && angle < 2700)
            newAngle = static_cast<int>(newAngle + 1800) % 3600;
        else if (angle > 2700 && newAngle >= 3600)
            newAngle = static_cast<int>(newAngle) % 3600;
        if (newAngle >= 3600) newAngle = std::fmod(newAngle, 3600); // a flat turn rounded to a full one
    }

    const double fx = mx ? -1.0 : 1.0;
    const double fy = my ? -1.0 : 1.0;
    // Half a unit is added on each side of the centre. The signs from the mirror flags put the
    // edges in reversed order, which is how a mirrored rectangle is stored.
    if (firstQuarterLike) {
        const double halfH = (s1 / 2 + 0.5) * fy;
        const double halfW = (s2 / 2 + 0.5) * fx;
        newRect = CDoubleRect(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH);
    } else {
        const double halfH = (s2 / 2 + 0.5) * fx;
        const double halfW = (s1 / 2 + 0.5) * fy;
        newRect = CDoubleRect(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH);
    }
}
