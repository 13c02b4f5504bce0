// The hand tool (id 13): scrolls the editing view by dragging the page. It is current while the
// Space key is held and then hands back to the tool it replaced.
#pragma once

#include "editor/DrawTool.h"

class CHandTool : public CDrawTool
{
public:
    CHandTool() : CDrawTool(kHandTool) {}

    void LoadCursors() override;
    void ApplyCursor() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void EndGesture(CTemplatesView* pView) override;

    void SetPreviousTool(int nId) { m_nPreviousTool = nId; }
    int GetPreviousTool() const { return m_nPreviousTool; }
    void SetDragging(bool bDragging) { m_bDragging = bDragging; }
    bool IsDragging() const { return m_bDragging; }

    // The scroll position a drag from the press to the point asks for, kept inside the range.
    static CPoint ScrollFor(CPoint scrollAtPress, CPoint offset, int nZoom, CSize total, CSize client);

private:
    bool m_bDragging = false;
    CPoint m_ptPress{0, 0};
    CPoint m_ptScroll{0, 0};
    HCURSOR m_hCursor = nullptr;
    int m_nPreviousTool = kSelectTool;
};
