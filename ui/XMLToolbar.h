// A skinned tool bar window: its buttons' commands go on to the main window like menu commands.
#pragma once

#include "ui/XMLDibWnd.h"

class CXMLToolbar : public CXMLDibWnd
{
    DECLARE_DYNCREATE(CXMLToolbar)
public:
    CXMLToolbar() = default;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    DECLARE_MESSAGE_MAP()
};
