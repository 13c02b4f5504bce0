// Tool 6 of the picture editor: the first click takes a source point, the next stroke paints the
// current picture from there half over itself into the preview picture.
#pragma once

#include "pictures/EffTool.h"

class CEffCloneTool : public CEffTool
{
public:
    CEffCloneTool() : CEffTool(kCloneTool) {}

    void InitTool() override;
    void Activate() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point) override;
    bool HasSource() const { return m_bSourceSet; }
    bool IsPainting() const { return m_bPainting; }
    // Source minus press point, in picture pixels.
    CPoint GetOffset() const { return m_ptOffset; }

private:
    CPoint m_ptSource{0, 0}; // picture pixels
    CPoint m_ptOffset{0, 0};
    HCURSOR m_hNoSource = nullptr;
    HCURSOR m_hSource = nullptr;
    bool m_bPainting = false;
    bool m_bSourceSet = false;
    int m_nOpacity = 50;
};
