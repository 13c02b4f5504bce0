// Tool 1 of the picture editor: edits the selection as the selection tool does, without choosing
// it; holding the space key lends the view to the quick hand.
#pragma once

#include "pictures/EffTool.h"

class CEffPointerTool : public CEffTool
{
public:
    CEffPointerTool() : CEffTool(kPointerTool) {}

    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point) override;
    void OnKeyDown(CPictureView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
