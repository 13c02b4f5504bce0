// Tool 7 of the picture editor: a click picks the current picture's colour at the point.
#pragma once

#include "pictures/EffTool.h"

class CEffPipetteTool : public CEffTool
{
public:
    CEffPipetteTool() : CEffTool(kPipetteTool) {}

    void InitTool() override;
    void Activate() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;

private:
    HCURSOR m_hCursor = nullptr;
};
