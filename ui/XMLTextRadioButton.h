// A skinned radio button with its caption over the zones.
#pragma once

#include "ui/SkinButtonText.h"
#include "ui/XMLRadioButton.h"

class CXMLTextRadioButton : public CXMLRadioButton
{
    DECLARE_DYNAMIC(CXMLTextRadioButton)
public:
    static CXMLTextRadioButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CSkinButtonText m_text;
};
