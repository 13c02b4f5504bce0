// Tool 9 of the picture editor: each click lightens the whole preview picture by 40 per channel.
#pragma once

#include "pictures/EffTool.h"

class CEffLightenTool : public CEffTool
{
public:
    static constexpr int kAmount = 40;

    CEffLightenTool() : CEffTool(kLightenTool) {}

    void InitTool() override;
    void Activate() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point) override;

private:
    HCURSOR m_hCursor = nullptr;
};
