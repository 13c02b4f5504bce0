// A named set of skinned controls and windows that are shown and hidden together. It is no
// window: its owner window makes the members, on the first show, and keeps them.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/mfc/Object.h"

#include <vector>

class CXMLDibWnd;
class IXMLElement;

class CXMLGroupWnd : public CObject
{
    DECLARE_DYNAMIC(CXMLGroupWnd)
public:
    CXMLGroupWnd() = default;
    ~CXMLGroupWnd() override;
    CXMLGroupWnd(const CXMLGroupWnd&) = delete;
    CXMLGroupWnd& operator=(const CXMLGroupWnd&) = delete;

    virtual void ShowGroup(bool bShow);
    virtual void OnIdleUpdate() {}

    // Takes over the caller's reference; an earlier element is released.
    void SetElement(IXMLElement* pElement);
    IXMLElement* GetElement() const { return m_pElement; }
    void SetOwner(CXMLDibWnd* pOwner) { m_pOwner = pOwner; }
    CXMLDibWnd* GetOwner() const { return m_pOwner; }
    bool IsVisible() const { return m_bVisible; }
    bool IsBuilt() const { return m_bBuilt; }
    // Makes the members once.
    bool Build();

    void AddMember(CObject* pMember) { m_members.push_back(pMember); }
    const std::vector<CObject*>& GetMembers() const { return m_members; }

protected:
    std::vector<CObject*> m_members; // not owned
    bool m_bVisible = false;
    bool m_bBuilt = false;
    XmlElementRef m_pElement;
    CXMLDibWnd* m_pOwner = nullptr;
};
