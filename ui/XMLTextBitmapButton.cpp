/*
 * Creates a bitmap button whose caption is measured once, at creation, and drawn over the skin's
 * zones on each paint.
 */
#include "ui/XMLTextBitmapButton.h"

#include "ui/SkinKeys.h"

IMPLEMENT_DYNAMIC(CXMLTextBitmapButton, CXMLBitmapButton)

BEGIN_MESSAGE_MAP(CXMLTextBitmapButton, CXMLBitmapButton)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CXMLTextBitmapButton* CXMLTextBitmapButton::CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild)
{
    return Make<CXMLTextBitmapButton>(pParent, pElement, bChild, BS_OWNERDRAW);
}

int CXMLTextBitmapButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLBitmapButton::OnCreate(lpCreateStruct) == -1) return -1;
    m_text.Read(m_pElement);
    m_nMinTextWidth = XmlIntAttribute(m_pElement, "textminsize");
    CString caption;
    GetWindowText(caption);
    int measured = m_text.Measure(m_hWnd, caption);
    if (measured > m_nMinTextWidth) {
        RECT rc;
        GetClientRect(&rc);
        // The skin already provides for m_nMinTextWidth, so the button grows by the excess alone:
        // 100 wide with a minimum of 60 and a caption of 75 becomes 115. The height and the left
        // edge stay.
        int width = rc.right - m_nMinTextWidth + measured;
        RebaseDesignSize(width, rc.bottom);
        SetWindowPos(nullptr, 0, 0, width, rc.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

void CXMLTextBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CXMLBitmapButton::DrawItem(lpDIS);
    CString caption;
    GetWindowText(caption);
    // Drawn after the zones, which would otherwise cover it. A disabled button uses a fixed grey
    // instead of the skin's text colour.
    m_text.Draw(lpDIS->hDC, lpDIS->rcItem, caption, GetState() == stateDisabled ? RGB(221, 221, 221) : m_text.m_crText);
}
