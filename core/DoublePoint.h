// A point in double precision, for geometry that must not collect integer rounding.
#pragma once

class CDoublePoint
{
public:
    CDoublePoint() : x(0.0), y(0.0) {}
    CDoublePoint(double xIn, double yIn) : x(xIn), y(yIn) {}

    double x;
    double y;
};
