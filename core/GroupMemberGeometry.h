// Placing a turned member of a group whose bounding box the user resizes.
#pragma once

#include "core/DoublePoint.h"
#include "core/DoubleRect.h"
#include "platform/base/Win32Types.h"

// A handle of the rectangle turned by angle (tenths): 1, 3, 5, 7 the corners (unturned:
// top-left, top-right, bottom-right, bottom-left), 2, 4, 6, 8 the midpoints between them,
// 9 the rotation handle 20 units beyond corner 1. Other numbers leave the point as it is.
void RotatedHandlePoint(CDoublePoint& point, int handle, int angle, CDoubleRect rect);

// The own rectangle and angle of a member turned by angle whose bounding box must now fill
// newBox. The member keeps where its corners touched its old bounding box, and its mirror flags.
void ComputeRotatedMemberRect(CDoubleRect oldRect, double angle, const RECT& newBox, CDoubleRect& newRect,
                              double& newAngle);
