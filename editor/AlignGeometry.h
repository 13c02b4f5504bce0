// The arithmetic of the editing view's selection commands: edge alignment, centring on the page,
// keeping a picture's aspect ratio, the position typed into the position dialog and the places
// of the stacking order. Positions are page units (tenths of a millimetre).
#pragma once

#include "platform/mfc/Rect.h"

enum class AlignEdge { left, right, top, bottom };

// The position moved along one axis so that the given edge of its turned bounds meets the same
// edge of the reference bounds (both normalised).
CRect AlignedToEdge(const CRect& position, const CRect& bounds, const CRect& reference, AlignEdge edge);

// The centre of a page: half its width and height, cut to whole units.
CPoint PageCentre(CSize pageSize);

// The position moved so that the centre of its normalised form (integer halves) lies on the
// target, along either axis or both; a mirrored position stays mirrored.
CRect CentredOn(const CRect& position, CPoint target, bool bHorizontal, bool bVertical);

// The position with its height (bKeepWidth) or its width recomputed from the aspect ratio of a
// picture of the given size, from the normalised top-left corner, mirrored as before; false, and
// nothing to do, when the picture has no positive size.
bool KeptAspect(const CRect& position, int nPictureWidth, int nPictureHeight, bool bKeepWidth, CRect& result);

// The rectangle typed into the position dialog, mirrored on the axes on which the current
// position is mirrored (left beyond right, top beyond bottom).
CRect TypedPosition(int nLeft, int nTop, int nWidth, int nHeight, const CRect& current);

enum class StackMove { backOne, forwardOne, toBack, toFront };

// The new index of an object at nIndex among nCount objects, or -1 when it stays where it is.
int StackingTarget(StackMove move, int nIndex, int nCount);
