// Geometry of turned rectangles. Angles are tenths of a degree; a positive angle turns
// counterclockwise on the screen (y grows downwards), so 900 takes a point right of the centre
// to a point above it.
#pragma once

#include "platform/base/Win32Types.h"

// The pi of all rotation geometry (ten decimals, deliberately not the full double value).
inline constexpr double kRotationPi = 3.1415926535;

// Reduces an angle in tenths into 0..3599.
int NormalizeAngle(int angle);

// The axis-parallel rectangle that bounds the rectangle turned about its centre; keeps the centre.
RECT RotatedBoundingRect(const RECT& rect, int angle);

// Turns the points in place about the centre.
void RotatePoints(double angle, const POINT& centre, POINT* points, int count);

// Four cubic Bezier arcs from the left middle over the top, right and bottom back: 13 points.
void EllipseToBezier(const RECT& rect, POINT points[13]);

// Eight cubic segments of a rounded rectangle: 25 points. Normalises the caller's rectangle.
void RoundRectToBezier(RECT& rect, POINT points[25], int cornerWidth, int cornerHeight);

// Start angle plus the counterclockwise turn from start to current as seen from the centre of
// the rectangle. Not normalised: it can differ by 3600 from the short turn.
int RotationAngleFromDrag(int angle, const POINT& start, const POINT& current, const RECT& rect);
