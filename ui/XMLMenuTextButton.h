// A skinned text button that opens a pop-up menu drawn with the skin's menu zones and passes
// the chosen command to its parent: the skin's commands (100 to 8000) and the menu commands the
// program's resources number from 0x8000 to 0xDFFF (such as "Publish to the Web").
#pragma once

#include "ui/XMLTextBitmapButton.h"

class CSkinMenu;

class CXMLMenuTextButton : public CXMLTextBitmapButton
{
    DECLARE_DYNAMIC(CXMLMenuTextButton)
public:
    static CXMLMenuTextButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild);
    CSkinMenu* GetSkinMenu() const { return m_pSkinMenu; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    DECLARE_MESSAGE_MAP()

    CString m_strMenuName;
    CSkinMenu* m_pSkinMenu = nullptr; // the UI manager's
    HMENU m_hOpenMenu = nullptr;      // while the pop-up is open
};
