#include "ui/XMLRadioButton.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "ui/XMLRadioGroupWnd.h"

IMPLEMENT_DYNAMIC(CXMLRadioButton, CXMLBitmapButton)

BEGIN_MESSAGE_MAP(CXMLRadioButton, CXMLBitmapButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CXMLRadioButton* CXMLRadioButton::CreateFromXML(IXMLElement* pElement, CWnd* pParent)
{
    return Make<CXMLRadioButton>(pParent, pElement, true, BS_OWNERDRAW);
}

void CXMLRadioButton::Select()
{
    m_nChecked = 1;
    if (m_pGroup) m_pGroup->Select(this);
}

void CXMLRadioButton::OnLButtonDown(UINT, CPoint)
{
    Select();
    Default();
}

void CXMLRadioButton::DrawZones(LPDRAWITEMSTRUCT lpDIS)
{
    if (m_nChecked)
        SetState(m_bHover ? stateDisabled : statePressed);
    else
        SetState(StateFromFlags());
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    HRGN rgn = GetRegion();
    if (rgn) ::SelectClipRgn(lpDIS->hDC, rgn);
    Draw(dc, lpDIS->rcItem);
    if (rgn) ::SelectClipRgn(lpDIS->hDC, nullptr);
}

void CXMLRadioButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) { DrawZones(lpDIS); }
