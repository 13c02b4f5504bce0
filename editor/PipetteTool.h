// The pipette (id 12): picks the colour the page shows under a click into the fill-colour tool
// and hands over to it.
#pragma once

#include "editor/DrawTool.h"

class CPipetteTool : public CDrawTool
{
public:
    CPipetteTool() : CDrawTool(kPipetteTool) {}

    void LoadCursors() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;

    // The colour the view shows at a view point, drawn afresh off screen; white when it cannot
    // be read.
    static COLORREF ColorAt(CTemplatesView* pView, const CPoint& point);

private:
    HCURSOR m_hCursor = nullptr;
};
