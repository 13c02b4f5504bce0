// The class library's tooltips for windows that enable them: one tooltip control per program (the
// user-interface thread), given the tool that OnToolHitTest names under the mouse and the mouse
// messages to decide when it shows.
#include "platform/user/CommonControls.h"
#include "platform/user/ToolTipCtrl.h"
#include "platform/user/WindowInternal.h"
#include "platform/user/Wnd.h"

namespace {

struct ToolState
{
    CToolTipCtrl* tip = nullptr; // kept for the program's run; its window goes with its owner
    HWND toolWnd = nullptr;
    UINT_PTR toolId = 0;
    bool hasTool = false;
};

ToolState& state()
{
    static ToolState s;
    return s;
}

bool isMouseMessage(UINT m)
{
    return m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN || m == WM_RBUTTONUP ||
           m == WM_MBUTTONDOWN || m == WM_MBUTTONUP || m == WM_MOUSELEAVE;
}

void dropTool(ToolState& s)
{
    if (!s.hasTool) return;
    s.hasTool = false;
    if (!s.tip || !s.tip->GetSafeHwnd()) return;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = s.toolWnd;
    ti.uId = s.toolId;
    s.tip->SendMessage(TTM_DELTOOL, 0, (LPARAM)&ti);
}

} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    bool was = m_bToolTips;
    m_bToolTips = bEnable != FALSE;
    return was;
}

void FilterToolTipMessage(MSG* pMsg, CWnd* pWnd)
{
    if (!pMsg || !pWnd || !pWnd->IsToolTipsEnabled() || !pWnd->m_hWnd || !isMouseMessage(pMsg->message)) return;
    if (pMsg->hwnd != pWnd->m_hWnd && !::IsChild(pWnd->m_hWnd, pMsg->hwnd)) return;
    ToolState& s = state();
    if (!s.tip) s.tip = new CToolTipCtrl;
    if (!s.tip->GetSafeHwnd()) {
        s.hasTool = false;
        CWnd* owner = pWnd->GetTopLevelParent();
        if (!s.tip->Create(owner ? owner : pWnd, TTS_ALWAYSTIP)) return;
        s.tip->Activate(TRUE);
    }
    if (pMsg->message != WM_MOUSEMOVE) {
        s.tip->RelayEvent(pMsg);
        if (pMsg->message == WM_MOUSELEAVE) dropTool(s);
        return;
    }
    POINT pt{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    ::MapWindowPoints(pMsg->hwnd, pWnd->m_hWnd, &pt, 1);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    if (pWnd->OnToolHitTest(CPoint(pt), &ti) == -1 || !ti.hwnd) {
        dropTool(s);
        return;
    }
    if (!s.hasTool || ti.hwnd != s.toolWnd || ti.uId != s.toolId) {
        // A new tool (another row of a list, say) starts the tooltip's delay again.
        dropTool(s);
        ti.uFlags &= ~UINT(TTF_SUBCLASS);
        s.tip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti);
        s.toolWnd = ti.hwnd;
        s.toolId = ti.uId;
        s.hasTool = true;
    }
    // The tooltip finds the tool by the point in the tool's window.
    MSG relayed = *pMsg;
    POINT at = pt;
    ::MapWindowPoints(pWnd->m_hWnd, ti.hwnd, &at, 1);
    relayed.hwnd = ti.hwnd;
    relayed.lParam = MAKELPARAM((WORD)(short)at.x, (WORD)(short)at.y);
    s.tip->RelayEvent(&relayed);
}
