// The floating tool window of the project editor with the fifteen arrangement buttons (3501 to
// 3515: size matching, alignment, centring, stacking order, grouping). The buttons' commands go
// to the main window; this window only enables the buttons that suit the editing view's
// selection. The skin describes it as the custom window class "aligntoolwnd".
#pragma once

#include "app/ToolbarBaseWnd.h"

class CEditTplProjGroupWnd;

class CAlignToolWnd : public CToolbarBaseWnd
{
public:
    CAlignToolWnd();
    ~CAlignToolWnd() override;

    // Enables each button by the number of selected objects in the editing view; nothing
    // without a main window or without an editing view.
    void UpdateButtons();

    // How the window finds the main window's project-editing group (null when there is none);
    // the main window gives it.
    using EditGroupLookup = CEditTplProjGroupWnd* (*)();
    static void SetEditGroupLookup(EditGroupLookup fn);

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
