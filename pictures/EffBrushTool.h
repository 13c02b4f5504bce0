// Tool 5 of the picture editor: paints the picked colour into the preview picture, 80 % over the
// current picture, in a 10 x 10 square.
#pragma once

#include "pictures/EffTool.h"

class CEffBrushTool : public CEffTool
{
public:
    CEffBrushTool() : CEffTool(kBrushTool) {}

    void InitTool() override;
    void Activate() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point) override;
    bool IsPainting() const { return m_bPainting; }

private:
    HCURSOR m_hCursor = nullptr;
    bool m_bPainting = false;
    int m_nOpacity = 80;
};
