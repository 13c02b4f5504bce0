// The select tool (id 1): selects by click and rubber band, moves the selection, resizes and
// turns a single object by its handles, and sizes a new object for the placing tools. Each
// press-to-release gesture is one undo step; a double click opens the object's properties or the
// page colour.
#pragma once

#include "editor/DrawTool.h"

class CSelectTool : public CDrawTool
{
public:
    // The select tool's gestures, kept in the view's select mode.
    enum { kModeNone = 0, kModeRubberBand = 1, kModeMove = 2, kModeSize = 3 };
    // Half the side of the rotation handle's hit square, page units.
    static constexpr int kHandleHalf = 10;

    CSelectTool() : CDrawTool(kSelectTool) {}

    void ApplyCursor() override;
    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
    void OnProperties(CTemplatesView*) override {}

    // The one select tool of the list.
    static CSelectTool* Get();

private:
    // The rubber band between the press point and the point (view units), inverted on screen.
    static void DrawBand(CTemplatesView* pView, const CPoint& a, const CPoint& b);
    // Commits the pending track rectangles of the selection into the open undo group; false
    // (group cancelled) when an object refused its new size.
    static bool CommitTracks(CTemplatesView* pView);
};
