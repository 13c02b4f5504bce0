// The element children of an element, a live view: it follows later changes to the tree.
#pragma once

#include "platform/xml/XMLUnknown.h"

#include <vector>

struct _xmlNode;
class IXMLElement;

class IXMLElementCollection : public IXMLUnknown
{
public:
    HRESULT get_length(LONG* pLength);
    // S_FALSE and null when there is no such item.
    HRESULT item(LONG index, IXMLElement** ppElem);
    // The first child with exactly that tag name.
    HRESULT item(const char* name, IXMLElement** ppElem);

private:
    friend class IXMLElement;

    explicit IXMLElementCollection(IXMLElement* parent);
    ~IXMLElementCollection() override;
    const std::vector<_xmlNode*>& Items();

    IXMLElement* m_parent;
    std::vector<_xmlNode*> m_items;
    unsigned m_generation;
    unsigned m_childChanges;
};
