#include "ui/FixedLeftWnd.h"

BEGIN_MESSAGE_MAP(CFixedLeftWnd, CWnd)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

void CFixedLeftWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    if (lpwndpos) lpwndpos->x = m_nFixedLeft;
    CWnd::OnWindowPosChanging(lpwndpos);
}
