/*
 * Creates a radio button that reads its text settings from the skin at creation and draws its
 * caption over the zones.
 */
#include "ui/XMLTextRadioButton.h"

IMPLEMENT_DYNAMIC(CXMLTextRadioButton, CXMLRadioButton)

BEGIN_MESSAGE_MAP(CXMLTextRadioButton, CXMLRadioButton)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CXMLTextRadioButton* CXMLTextRadioButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild)
{
    return Make<CXMLTextRadioButton>(pParent, pElement, bChild, BS_OWNERDRAW);
}

int CXMLTextRadioButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLRadioButton::OnCreate(lpCreateStruct) == -1) return -1;
    // Read once the base class has finished its own creation successfully.
    m_text.Read(m_pElement);
    return 0;
}

void CXMLTextRadioButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The zones go first, because the caption is painted on top of them.
    DrawZones(lpDIS);
    CString caption;
    GetWindowText(caption);
    m_text.Draw(lpDIS->hDC, lpDIS->rcItem, caption, IsWindowEnabled() ? m_text.m_crText : RGB(187, 187, 187));
}
