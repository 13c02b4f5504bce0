// A skinned repeat button: while held it notifies its parent every 50 ms, and once more on release.
#pragma once

#include "ui/XMLBitmapButton.h"

class CXMLTimerBitmapButton : public CXMLBitmapButton
{
    DECLARE_DYNAMIC(CXMLTimerBitmapButton)
public:
    static CXMLTimerBitmapButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nInterval = 50;
    UINT_PTR m_nTimerId = 1;
};
