// An element of an IXMLDocument. One object stands for one node, so the same node always comes
// back as the same pointer. Tag and attribute names are matched exactly, as the document holds
// them (a prefixed name is "prefix:name").
#pragma once

#include "platform/xml/XMLUnknown.h"
#include "platform/mfc/String.h"

struct _xmlNode;
class IXMLDocument;
class IXMLElementCollection;

class IXMLElement : public IXMLUnknown
{
public:
    HRESULT get_tagName(CString* pName);
    // S_FALSE and value untouched when the element has no such attribute.
    HRESULT getAttribute(const char* name, CString* pValue);
    // Adds or replaces. A name that is no XML name, or a value that is not valid UTF-8 text
    // that XML can hold, gives E_INVALIDARG.
    HRESULT setAttribute(const char* name, const char* value);
    HRESULT removeAttribute(const char* name);
    // The text of the element and everything below it, joined in document order.
    HRESULT get_text(CString* pText);

    // The element children in document order; S_FALSE and null when there are none.
    HRESULT get_children(IXMLElementCollection** ppChildren);
    HRESULT get_parent(IXMLElement** ppParent);
    // Puts the child at that position among the element children; a negative position, or one at
    // or past the end, appends. A child that already has a parent moves. Children of another
    // document, and adding an element below itself, give E_INVALIDARG.
    HRESULT addChild(IXMLElement* child, LONG index, LONG reserved);
    // E_INVALIDARG when child is not a child of this element.
    HRESULT removeChild(IXMLElement* child);

private:
    friend class IXMLDocument;
    friend class IXMLElementCollection;

    IXMLElement(IXMLDocument* owner, _xmlNode* node);
    ~IXMLElement() override;
    // The object for the node, with one more reference.
    static IXMLElement* From(IXMLDocument* owner, _xmlNode* node);

    // The number of element children, counted again only after the tree changed elsewhere, so
    // that appending one child after another costs the same however many there are.
    LONG ElementChildCount();

    IXMLDocument* m_owner;
    _xmlNode* m_node;
    LONG m_nChildCount = 0;
    unsigned m_countGeneration;
};
