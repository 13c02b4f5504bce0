// The fill-colour tool (id 10): pours its colour into the object or the page under a click. Its
// colour is also the brush colour of every new draw object.
#pragma once

#include "editor/DrawTool.h"

class CFillColorTool : public CDrawTool
{
public:
    CFillColorTool() : CDrawTool(kFillColorTool) {}

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }

    void LoadCursors() override;
    HCURSOR GetCursor() override;
    void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point) override;

    // The cursor resource for the target under a page point (press: bPress), by its kind.
    static int CursorIdFor(CDrawObj* pObj, const CPoint& ptPage, bool bPress);

private:
    HCURSOR cursorOf(int nId);

    COLORREF m_crColor = 255; // red until the user picks a fill colour
    HCURSOR m_hRegion = nullptr, m_hNoFill = nullptr, m_hPage = nullptr, m_hText = nullptr, m_hRect = nullptr,
            m_hEllipse = nullptr, m_hPoly = nullptr;
};

// The program's fill-colour tool.
CFillColorTool& TheFillColorTool();
