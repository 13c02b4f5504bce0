// A plain button that holds a skin element; no skin element makes one, but skinned dialogs read
// "dll" and "function" from its element when it is clicked.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/user/Wnd.h"

class IXMLElement;

class CXMLButton : public CWnd
{
    DECLARE_DYNAMIC(CXMLButton)
public:
    CXMLButton() = default;
    ~CXMLButton() override;

    // Takes over the caller's reference; an earlier element is released.
    void SetElement(IXMLElement* pElement);
    IXMLElement* GetElement() const { return m_pElement; }
    bool m_bAutoDelete = true;

protected:
    void PostNcDestroy() override;

private:
    XmlElementRef m_pElement;
};
