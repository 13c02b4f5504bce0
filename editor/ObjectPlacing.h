// The gesture every object-placing tool shares: the press puts the new object on the page at
// the press point, selected, inside an undo group that stays open, and hands the drag to the
// select tool as a resize by handle 1; the release commits the size through the select tool.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"

class CDrawObj;
class CTemplatesView;
struct CRuntimeClass;

namespace ObjectPlacing {

// The press page point of a view point.
CPoint PagePoint(CTemplatesView* pView, const CPoint& point);
// Opens the gesture's undo group, empties the selection and adds and selects the object (all
// executed at once); then the select tool sizes it by handle 1. False (object deleted) without
// a page or an undo manager.
bool BeginPlacing(CTemplatesView* pView, CDrawObj* pObj, const CPoint& point);
// Hands the move to the select tool.
void TrackPlacing(CTemplatesView* pView, UINT nFlags, const CPoint& point);
// A click without dragging first runs the select tool's press; then the select tool's release
// commits the size and closes the group, and the select tool becomes current. bPressOnClick false:
// the caller has run that press already.
void EndPlacing(CTemplatesView* pView, UINT nFlags, const CPoint& point, bool bPressOnClick = true);
// The release of the table-like tools: the object of that class commits its own size and lays
// itself out, then the select tool finishes and the object's properties open. A refused size
// cancels the whole gesture and leaves the tool current.
// bByRelease false: the gesture ends early, without the press of a click and without the
// properties.
void EndTablePlacing(CTemplatesView* pView, UINT nFlags, const CPoint& point, const CRuntimeClass* pClass,
                     bool bByRelease = true);
// A placing gesture ended before its release: the size dragged so far is committed as the release
// commits it, and the select tool becomes current.
void EndPlacingGesture(CTemplatesView* pView);

} // namespace ObjectPlacing
