// A skinned two-state check button; a click toggles it before the parent hears of the click.
#pragma once

#include "ui/XMLBitmapButton.h"

class CXMLCheckButton : public CXMLBitmapButton
{
public:
    enum { unchecked = 0, checked = 2 };
    static CXMLCheckButton* CreateFromXML(IXMLElement* pElement, CWnd* pParent);

    // The previous value.
    int SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nCheck = unchecked;
};
