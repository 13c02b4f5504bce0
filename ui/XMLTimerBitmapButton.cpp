/*
 * Repeats a button's click while it is held, by running a window timer from press to release.
 */
#include "ui/XMLTimerBitmapButton.h"

IMPLEMENT_DYNAMIC(CXMLTimerBitmapButton, CXMLBitmapButton)

BEGIN_MESSAGE_MAP(CXMLTimerBitmapButton, CXMLBitmapButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CXMLTimerBitmapButton* CXMLTimerBitmapButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild)
{
    return Make<CXMLTimerBitmapButton>(pParent, pElement, bChild, BS_OWNERDRAW | WS_VISIBLE | WS_CLIPSIBLINGS);
}

void CXMLTimerBitmapButton::OnLButtonDown(UINT, CPoint)
{
    Default();
    // The first tick comes after a full interval, so a click shorter than 50 ms gives the parent
    // just the notification of the release.
    SetTimer(m_nTimerId, UINT(m_nInterval), nullptr);
}

void CXMLTimerBitmapButton::OnTimer(UINT_PTR) { NotifyParent(BN_CLICKED); }

void CXMLTimerBitmapButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CXMLBitmapButton::OnLButtonUp(nFlags, point);
    // The timer must end here, or the parent would go on receiving clicks after the release.
    KillTimer(m_nTimerId);
}
