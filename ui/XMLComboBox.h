// The drop-down combo box of the skinned windows: owner-drawn items, an editable field, font and
// text colour from its element. It keeps the rectangle the skin gives it.
#pragma once

#include "platform/user/Wnd.h"
#include "ui/XMLZoneSet.h"

class CXMLComboBox : public CWnd, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CXMLComboBox)
public:
    CXMLComboBox() = default;
    ~CXMLComboBox() override;

    static CXMLComboBox* CreateFromXML(CWnd* pParent, IXMLElement* pElement);
    COLORREF GetTextColor() const { return m_crText; }
    HFONT GetCreatedFont() const { return m_hFont; }
    static constexpr int kItemHeight = 15;

protected:
    void PostNcDestroy() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crText = 0;
    HFONT m_hFont = nullptr;
};
