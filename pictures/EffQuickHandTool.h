// Tool 2 of the picture editor: the hand lent by the space key; letting the key go gives the view
// back to the tool that was current.
#pragma once

#include "pictures/EffHandTool.h"

class CEffQuickHandTool : public CEffHandTool
{
public:
    CEffQuickHandTool() : CEffHandTool(kQuickHandTool, 1002) {}

    // Called by the pointer tool on the space key: remembers the current tool and takes over.
    void Lend();
    int GetPreviousToolId() const { return m_nPreviousTool; }
    void OnKeyUp(CPictureView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    int m_nPreviousTool = kPointerTool;
};
