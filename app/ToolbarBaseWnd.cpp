/*
 * Sends button commands on to the parent window with a zero LPARAM, the form a menu command has.
 */
#include "app/ToolbarBaseWnd.h"

BEGIN_MESSAGE_MAP(CToolbarBaseWnd, CXMLDibWnd)
    ON_COMMAND_RANGE(100, 8000, OnForwardCommand)
END_MESSAGE_MAP()

CToolbarBaseWnd::CToolbarBaseWnd() = default;

CToolbarBaseWnd::~CToolbarBaseWnd() = default;

void CToolbarBaseWnd::OnForwardCommand(UINT nID)
{
    // Without a parent the command is dropped.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, WPARAM(nID), 0);
}
