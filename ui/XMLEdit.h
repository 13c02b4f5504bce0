// The text field of the skinned dialogs and the spin button's buddy: a standard edit control made
// from an element. Losing the focus posts its parent WM_COMMAND with id 3000.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/user/Wnd.h"

#include <vector>

class IXMLElement;

#define XMLEDIT_COMMAND_ID 3000

class CXMLEdit : public CWnd
{
    DECLARE_DYNAMIC(CXMLEdit)
public:
    CXMLEdit() = default;
    ~CXMLEdit() override;

    static CXMLEdit* CreateFromXML(CWnd* pParent, IXMLElement* pElement);
    static CXMLEdit* Create(CWnd* pParent, const RECT& rc, COLORREF crBk, COLORREF crText, const LOGFONT& lf,
                            bool bMultiline, DWORD dwExtraStyle);

    void SetBkColor(COLORREF c);
    void SetTextColor(COLORREF c) { m_crText = c; }
    COLORREF GetBkColor() const { return m_crBk; }
    COLORREF GetTextColor() const { return m_crText; }
    HBRUSH GetBkBrush() const { return m_hBrush; }
    // The element is the caller's; the field keeps a reference.
    void SetElement(IXMLElement* pElement);
    IXMLElement* GetElement() const { return m_pElement; }

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void setFont(const LOGFONT& lf);

    COLORREF m_crBk = RGB(255, 255, 255);
    COLORREF m_crText = 0;
    HBRUSH m_hBrush = nullptr;
    XmlElementRef m_pElement;
    std::vector<CWnd*> m_children;
    HFONT m_hFont = nullptr;
};
