/*
 * Wraps the tooltip window's messages. The tool calls first let toolFor build a TOOLINFO, whose
 * window and id tell the control which tool is meant. Adding, changing and deleting a tool
 * therefore need matching arguments.
 */
#include "platform/user/ToolTipCtrl.h"
#include "platform/user/Resource.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
// Without an id and rectangle the tool is the whole window, keyed by its handle. Give rectangle
// tools a nonzero id: DelTool passes no rectangle, so id 0 would select the whole-window tool
// instead.
TOOLINFO toolFor(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT rect)
{
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
    ti.uId = nIDTool;
    if (nIDTool == 0 && !rect && pWnd) {
        // The whole window is the tool.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        // A window used as a tool is registered under its parent, or under itself if it has none.
        ti.hwnd = ::GetParent(pWnd->m_hWnd) ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        ti.uId = (UINT_PTR)pWnd->m_hWnd;
    } else if (rect) {
        ti.rect = *rect;
        ti.uFlags = TTF_SUBCLASS;
    }
    return ti;
}
} // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFO ti = toolFor(pWnd, id, rect);
    ti.lpszText = (LPSTR)text;
    return (BOOL)SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT rect, UINT_PTR id)
{
    TOOLINFO ti = toolFor(pWnd, id, rect);
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    // String resources are stored in blocks of 16, numbered from 1: string 100 is in block (100 >>
    // 4) + 1 = 7.
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCE((nIDText >> 4) + 1), RT_STRING);
    return (BOOL)SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR id)
{
    TOOLINFO ti = toolFor(pWnd, id, nullptr);
    SendMessage(TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* pWnd, UINT_PTR id)
{
    TOOLINFO ti = toolFor(pWnd, id, nullptr);
    ti.lpszText = (LPSTR)text;
    SendMessage(TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR id)
{
    TOOLINFO ti = toolFor(pWnd, id, nullptr);
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    SendMessage(TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR id, LPCRECT rect)
{
    TOOLINFO ti = toolFor(pWnd, id, rect);
    SendMessage(TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR id) const
{
    ti = toolFor(pWnd, id, nullptr);
    return (BOOL)SendMessage(TTM_GETTOOLINFO, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR id) const
{
    TOOLINFO ti = toolFor(pWnd, id, nullptr);
    char buf[1024] = {0};
    // The control writes the text into this buffer; wParam gives its size.
    ti.lpszText = buf;
    SendMessage(TTM_GETTEXT, sizeof buf, (LPARAM)&ti);
    str = buf;
}
