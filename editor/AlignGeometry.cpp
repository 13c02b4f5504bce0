/*
 * Computes new rectangles and stacking indices purely from its arguments; nothing is stored
 * between calls. A rectangle may arrive mirrored, so code that measures one normalises a copy
 * first and then gives the result the orientation of the original.
 */
#include "editor/AlignGeometry.h"

#include <utility>

CRect AlignedToEdge(const CRect& position, const CRect& bounds, const CRect& reference, AlignEdge edge)
{
    // The shift is measured on the bounds but applied to the position, whose own edges may lie
    // elsewhere. Bounds left 130 and reference left 100 move it by -30; its size stays.
    CRect moved = position;
    switch (edge) {
    case AlignEdge::left: moved.OffsetRect(reference.left - bounds.left, 0); break;
    case AlignEdge::right: moved.OffsetRect(reference.right - bounds.right, 0); break;
    case AlignEdge::top: moved.OffsetRect(0, reference.top - bounds.top); break;
    case AlignEdge::bottom: moved.OffsetRect(0, reference.bottom - bounds.bottom); break;
    }
    return moved;
}

CPoint PageCentre(CSize pageSize) { return CPoint(int(pageSize.cx / 2.0), int(pageSize.cy / 2.0)); }

CRect CentredOn(const CRect& position, CPoint target, bool bHorizontal, bool bVertical)
{
    CRect p = position;
    p.NormalizeRect();
    CPoint centre((p.left + p.right) / 2, (p.top + p.bottom) / 2);
    // The stored rectangle is moved, so that a mirrored object stays mirrored.
    CRect moved = position;
    moved.OffsetRect(bHorizontal ? target.x - centre.x : 0, bVertical ? target.y - centre.y : 0);
    return moved;
}

bool KeptAspect(const CRect& position, int nPictureWidth, int nPictureHeight, bool bKeepWidth, CRect& result)
{
    // A picture that is not loaded reports -1 by -1; an empty one has no ratio either.
    if (nPictureWidth <= 0 || nPictureHeight <= 0) return false;
    // A 400 by 200 picture gives 2.0, so a kept width of 300 from top 50 puts the bottom at 50 +
    // 150 = 200.
    const float ratio = float(nPictureWidth) / float(nPictureHeight);
    result = position;
    result.NormalizeRect();
    if (bKeepWidth)
        result.bottom = int(float(result.top) + float(result.Width()) / ratio);
    else
        result.right = int(float(result.left) + float(result.Height()) * ratio);
    if (position.left > position.right) std::swap(result.left, result.right);
    if (position.top > position.bottom) std::swap(result.top, result.bottom);
    return true;
}

CRect TypedPosition(int nLeft, int nTop, int nWidth, int nHeight, const CRect& current)
{
    CRect r(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    if (current.left > current.right) std::swap(r.left, r.right);
    if (current.top > current.bottom) std::swap(r.top, r.bottom);
    return r;
}

int StackingTarget(StackMove move, int nIndex, int nCount)
{
    // This also rejects every index when nCount is 0, so last is not negative below.
    if (nIndex < 0 || nIndex >= nCount) return -1;
    const int last = nCount - 1;
    switch (move) {
    // With five objects and index 2, the four moves give 1, 0, 3 and 4.
    case StackMove::backOne: return nIndex == 0 ? -1 : nIndex - 1;
    case StackMove::toBack: return nIndex == 0 ? -1 : 0;
    case StackMove::forwardOne: return nIndex == last ? -1 : nIndex + 1;
    case StackMove::toFront: return nIndex == last ? -1 : last;
    }
    return -1;
}
