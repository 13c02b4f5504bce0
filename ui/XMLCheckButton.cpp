#include "ui/XMLCheckButton.h"

#include "platform/gdi/DC.h"

BEGIN_MESSAGE_MAP(CXMLCheckButton, CXMLBitmapButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CXMLCheckButton* CXMLCheckButton::CreateFromXML(IXMLElement* pElement, CWnd* pParent)
{
    return Make<CXMLCheckButton>(pParent, pElement, true, BS_OWNERDRAW);
}

int CXMLCheckButton::SetCheck(int nCheck)
{
    int old = m_nCheck;
    m_nCheck = nCheck;
    return old;
}

void CXMLCheckButton::OnLButtonDown(UINT, CPoint)
{
    m_nCheck = m_nCheck == unchecked ? checked : unchecked;
    Default();
}

// State 3 here is checked under the mouse, not disabled.
void CXMLCheckButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (m_nCheck == checked)
        SetState(m_bHover ? stateDisabled : statePressed);
    else
        SetState(m_bHover ? stateHighlighted : stateNormal);
    Draw(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem);
}
