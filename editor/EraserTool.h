// The eraser (id 11): takes colour away from the page or the object under a click.
#pragma once

#include "editor/DrawTool.h"

class CEraserTool : public CDrawTool
{
public:
    CEraserTool() : CDrawTool(kEraserTool) {}

    void LoadCursors() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;

    // Whether the eraser handles that target (the page: null).
    static bool Handles(CDrawObj* pObj);

private:
    void show(bool bHandled);

    HCURSOR m_hEraser = nullptr, m_hNone = nullptr;
};
