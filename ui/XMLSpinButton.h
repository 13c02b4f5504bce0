// The platform's up-down control placed by a skin element, bound to a skinned edit field made
// from the element's "EDIT" child.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/user/Wnd.h"

class IXMLElement;

class CXMLSpinButton : public CWnd
{
    DECLARE_DYNAMIC(CXMLSpinButton)
public:
    ~CXMLSpinButton() override;
    static CXMLSpinButton* CreateFromXML(IXMLElement* pElement, CWnd* pParent);

    CWnd* GetBuddy() const { return m_pBuddy; }
    IXMLElement* GetElement() const { return m_pElement; }

protected:
    void PostNcDestroy() override;

private:
    XmlElementRef m_pElement;
    CWnd* m_pBuddy = nullptr;
};
