// A skinned button with its caption over the zones; it widens itself to the right when the
// caption is wider than the skin's design provides for ("textminsize").
#pragma once

#include "ui/SkinButtonText.h"
#include "ui/XMLBitmapButton.h"

class CXMLTextBitmapButton : public CXMLBitmapButton
{
    DECLARE_DYNAMIC(CXMLTextBitmapButton)
public:
    static CXMLTextBitmapButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    COLORREF GetTextColor() const { return m_text.m_crText; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CSkinButtonText m_text;
    int m_nMinTextWidth = 0;
};
