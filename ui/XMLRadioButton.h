// A skinned radio button: a click checks it and lets its group clear the other members.
#pragma once

#include "ui/XMLBitmapButton.h"

class CXMLRadioGroupWnd;

class CXMLRadioButton : public CXMLBitmapButton
{
    DECLARE_DYNAMIC(CXMLRadioButton)
public:
    static CXMLRadioButton* CreateFromXML(IXMLElement* pElement, CWnd* pParent);

    int GetCheck() const { return m_nChecked; }
    void SetCheck(int nCheck) { m_nChecked = nCheck; }
    void SetGroup(CXMLRadioGroupWnd* pGroup) { m_pGroup = pGroup; }
    CXMLRadioGroupWnd* GetGroup() const { return m_pGroup; }
    void Select();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    // Checked: pressed, or 3 under the mouse; else by the push flags. The state's region clips.
    void DrawZones(LPDRAWITEMSTRUCT lpDIS);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CXMLRadioGroupWnd* m_pGroup = nullptr;
    int m_nChecked = 0;
};
