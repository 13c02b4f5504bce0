// The base of the small skinned tool windows beside the editor (draw tools, align tools,
// history): a button command with an id from 100 to 8000 that the derived class does not handle
// itself goes on to the parent window, as if it were the parent's own menu command.
#pragma once

#include "ui/XMLDibWnd.h"

class CToolbarBaseWnd : public CXMLDibWnd
{
public:
    CToolbarBaseWnd();
    ~CToolbarBaseWnd() override;

protected:
    afx_msg void OnForwardCommand(UINT nID);
    DECLARE_MESSAGE_MAP()
};
