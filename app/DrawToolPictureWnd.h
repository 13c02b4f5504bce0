// The tool palette of picture editing (skin class "drawtoolpicturewnd"): its buttons' commands go
// to the main window; the palette presses the current tool's button and shows the drawing colour.
#pragma once

#include "app/ToolbarBaseWnd.h"

class CDrawToolPictureWnd : public CToolbarBaseWnd
{
public:
    // The selection tool's mode and the picture editor's drawing colour, which the tools keep.
    static int GetSelectionMode();
    static void SetSelectionMode(int nMode);
    static COLORREF GetDrawingColor();
    static void SetDrawingColor(COLORREF cr);

    // Tool 1 presses 5511, the zoom (4) 5512, the selection (3) 5501 to 5503 by its mode; the
    // colour button 5515 shows the drawing colour.
    void UpdateButtons();

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
