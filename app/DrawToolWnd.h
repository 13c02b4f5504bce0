// The draw-tool palette of project editing (skin class "drawtoolwnd"): its buttons' commands go
// to the main window; the palette presses the current tool's button and shows the fill colour.
#pragma once

#include "app/ToolbarBaseWnd.h"

class CDrawToolWnd : public CToolbarBaseWnd
{
public:
    // The current tool's button is pressed (2501 to 2517); a tool without one leaves the buttons
    // as they are. The colour button 2514 shows the fill-colour tool's colour.
    void UpdateButtons();

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
