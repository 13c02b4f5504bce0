/*
 * Gives a live list of an element's child elements, by position or by tag name. Items walks the
 * sibling chain when the parent's change counter or the document's generation has moved on, and
 * otherwise returns the cached node pointers. The collection holds its parent element, which holds
 * the document, so the cached nodes stay allocated even when the content is replaced.
 */
#include "platform/xml/XMLElementCollection.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"

#include <libxml/tree.h>

#include <cstring>

// Starts one generation behind, so that the first Items call builds the list.
IXMLElementCollection::IXMLElementCollection(IXMLElement* parent)
    : m_parent(parent), m_generation(parent->m_owner->m_generation - 1), m_childChanges(parent->m_childChanges)
{
    m_parent->AddRef();
}

IXMLElementCollection::~IXMLElementCollection() { m_parent->Release(); }

const std::vector<_xmlNode*>& IXMLElementCollection::Items()
{
    // Only a change to this element's own children, or new content, makes the list again.
    const unsigned now = m_parent->m_owner->m_generation;
    if (m_generation != now || m_childChanges != m_parent->m_childChanges) {
        m_items.clear();
        for (xmlNodePtr c = xmlFirstElementChild(m_parent->m_node); c; c = xmlNextElementSibling(c))
            m_items.push_back(c);
        m_generation = now;
        m_childChanges = m_parent->m_childChanges;
    }
    // The reference shows the rebuilt list once a later call finds a change, so iterators must not
    // be kept across changes to the tree.
    return m_items;
}

HRESULT IXMLElementCollection::get_length(LONG* pLength)
{
    if (!pLength) return E_POINTER;
    *pLength = static_cast<LONG>(Items().size());
    return S_OK;
}

HRESULT IXMLElementCollection::item(LONG index, IXMLElement** ppElem)
{
    if (!ppElem) return E_POINTER;
    *ppElem = nullptr;
    const auto& items = Items();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return S_FALSE;
    *ppElem = IXMLElement::From(m_parent->m_owner, items[static_cast<size_t>(index)]);
    return *ppElem ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLElementCollection::item(const char* name, IXMLElement** ppElem)
{
    if (!name || !ppElem) return E_POINTER;
    *ppElem = nullptr;
    for (xmlNodePtr c : Items()) {
        CString tag;
        bool match;
        // Only a prefixed tag needs a joined string; other names are compared directly.
        if (c->ns && c->ns->prefix) {
            tag = reinterpret_cast<const char*>(c->ns->prefix);
            tag += ':';
            tag += reinterpret_cast<const char*>(c->name);
            match = tag == name;
        } else {
            match = std::strcmp(reinterpret_cast<const char*>(c->name), name) == 0;
        }
        if (match) {
            *ppElem = IXMLElement::From(m_parent->m_owner, c);
            return *ppElem ? S_OK : E_OUTOFMEMORY;
        }
    }
    return S_FALSE;
}
