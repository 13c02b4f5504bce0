// The folder list tool (id 16): places the object sized by the drag, lays it out, then opens its
// properties.
#pragma once

#include "editor/DrawTool.h"

class CFolderListTool : public CDrawTool
{
public:
    CFolderListTool() : CDrawTool(kFolderListTool) {}

    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;
};
