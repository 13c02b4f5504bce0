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
    // Adds or replaces. Any value is kept byte for byte: bytes that XML cannot hold as text (no
    // UTF-8, control characters) are stored in a private form that getAttribute turns back. A name
    // that is no XML name gives E_INVALIDARG; every failure marks the document, whose Save then
    // fails, so that no value is lost without a word.
    HRESULT setAttribute(const char* name, const char* value);
    HRESULT removeAttribute(const char* name);
    // The text of the element and everything below it, joined in document order.
    HRESULT get_text(CString* pText);

    // The element children in document order; S_FALSE and null when there are none.
    HRESULT get_children(IXMLElementCollection** ppChildren);
    HRESULT get_parent(IXMLElement** ppParent);
    // Puts the child at that position among the element children; a negative position, or one at
    // or past the end, appends. A child that already has a parent moves. Children of another
    // document, and adding an element below itself, give E_INVALIDARG. Appending and putting a
    // child first or last cost the same however many children there are.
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

    // The number of element children: counted once, then kept by every change to them.
    LONG ElementChildCount();
    // The element child at the position among those other than skip, found from the nearer end.
    _xmlNode* ElementChildAt(LONG index, LONG count, const _xmlNode* skip) const;
    // This element's children changed by delta in number (order only when 0).
    void ChildrenChanged(LONG delta);
    HRESULT Refused(HRESULT hr);

    IXMLDocument* m_owner;
    _xmlNode* m_node;
    LONG m_nChildCount = 0;
    unsigned m_countGeneration; // the document's content generation the count belongs to
    unsigned m_childChanges = 0; // counts changes to the children; collections cache by it
};
