// A point in double precision, for geometry that must not collect integer rounding.
#pragma once

class CDoublePoint
{
public:
    CDoublePoint() : x(0.0), y(0.0) {}
    CDoublePoint(double xIn, double yIn) : x(xIn), y(yIn) {}

    CDoublePoint operator+(const CDoublePoint& p) const { return CDoublePoint(x + p.x, y + p.y); }
    CDoublePoint operator-(const CDoublePoint& p) const { return CDoublePoint(x - p.x, y - p.y); }
    CDoublePoint operator*(double f) const { return CDoublePoint(x * f, y * f); }
    CDoublePoint operator/(double f) const { return CDoublePoint(x / f, y / f); }
    // False when either coordinate is NaN.
    bool operator==(const CDoublePoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CDoublePoint& p) const { return !(*this == p); }

    double x;
    double y;
};
