#include "platform/xml/XMLElement.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElementCollection.h"

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <cstring>
#include <new>

namespace {

bool NameIs(const xmlChar* prefix, const xmlChar* local, const char* name)
{
    if (!local) return false;
    if (!prefix) return std::strcmp(reinterpret_cast<const char*>(local), name) == 0;
    size_t n = std::strlen(reinterpret_cast<const char*>(prefix));
    return std::strncmp(reinterpret_cast<const char*>(prefix), name, n) == 0 && name[n] == ':' &&
           std::strcmp(reinterpret_cast<const char*>(local), name + n + 1) == 0;
}

xmlAttrPtr FindAttribute(xmlNodePtr node, const char* name)
{
    for (xmlAttrPtr a = node->properties; a; a = a->next)
        if (NameIs(a->ns ? a->ns->prefix : nullptr, a->name, name)) return a;
    return nullptr;
}

// True for UTF-8 text made only of characters that XML 1.0 can hold.
bool IsXmlText(const char* s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        unsigned c = *p;
        int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0) return false;
        unsigned cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int i = 1; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF) return false;
        bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                       (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
        if (!allowed) return false;
        p += len;
    }
    return true;
}

} // namespace

IXMLElement::IXMLElement(IXMLDocument* owner, _xmlNode* node)
    : m_owner(owner), m_node(node), m_countGeneration(owner->m_generation - 1)
{
    m_owner->AddRef();
    ++m_owner->m_liveElements;
    m_node->_private = this;
}

IXMLElement::~IXMLElement()
{
    m_node->_private = nullptr;
    --m_owner->m_liveElements;
    m_owner->Release();
}

IXMLElement* IXMLElement::From(IXMLDocument* owner, _xmlNode* node)
{
    if (auto* e = static_cast<IXMLElement*>(node->_private)) {
        e->AddRef();
        return e;
    }
    return new (std::nothrow) IXMLElement(owner, node);
}

HRESULT IXMLElement::get_tagName(CString* pName)
{
    if (!pName) return E_POINTER;
    CString name;
    if (m_node->ns && m_node->ns->prefix) {
        name = reinterpret_cast<const char*>(m_node->ns->prefix);
        name += ':';
    }
    name += reinterpret_cast<const char*>(m_node->name);
    *pName = name;
    return S_OK;
}

HRESULT IXMLElement::getAttribute(const char* name, CString* pValue)
{
    if (!name || !pValue) return E_POINTER;
    xmlAttrPtr a = FindAttribute(m_node, name);
    if (!a) return S_FALSE;
    xmlChar* value = xmlNodeListGetString(m_node->doc, a->children, 1);
    *pValue = value ? reinterpret_cast<const char*>(value) : "";
    if (value) xmlFree(value);
    return S_OK;
}

HRESULT IXMLElement::get_text(CString* pText)
{
    if (!pText) return E_POINTER;
    xmlChar* text = xmlNodeGetContent(m_node);
    *pText = text ? reinterpret_cast<const char*>(text) : "";
    if (text) xmlFree(text);
    return S_OK;
}

HRESULT IXMLElement::setAttribute(const char* name, const char* value)
{
    if (!name || !value) return E_POINTER;
    if (xmlValidateQName(BAD_CAST name, 0) != 0 || !IsXmlText(value)) return E_INVALIDARG;
    if (xmlAttrPtr a = FindAttribute(m_node, name)) {
        // Replace the value in place, keeping the attribute's position.
        xmlNodePtr text = xmlNewDocText(m_node->doc, BAD_CAST value);
        if (!text) return E_OUTOFMEMORY;
        xmlFreeNodeList(a->children);
        a->children = a->last = text;
        text->parent = reinterpret_cast<xmlNodePtr>(a);
        return S_OK;
    }
    return xmlNewProp(m_node, BAD_CAST name, BAD_CAST value) ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLElement::removeAttribute(const char* name)
{
    if (!name) return E_POINTER;
    xmlAttrPtr a = FindAttribute(m_node, name);
    if (!a) return S_FALSE;
    xmlRemoveProp(a);
    return S_OK;
}

HRESULT IXMLElement::get_children(IXMLElementCollection** ppChildren)
{
    if (!ppChildren) return E_POINTER;
    *ppChildren = nullptr;
    if (!xmlFirstElementChild(m_node)) return S_FALSE;
    *ppChildren = new (std::nothrow) IXMLElementCollection(this);
    return *ppChildren ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLElement::get_parent(IXMLElement** ppParent)
{
    if (!ppParent) return E_POINTER;
    *ppParent = nullptr;
    if (!m_node->parent || m_node->parent->type != XML_ELEMENT_NODE) return S_FALSE;
    *ppParent = From(m_owner, m_node->parent);
    return *ppParent ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLElement::addChild(IXMLElement* child, LONG index, LONG)
{
    if (!child) return E_POINTER;
    xmlNodePtr node = child->m_node;
    if (child->m_owner != m_owner || node->doc != m_node->doc) return E_INVALIDARG;
    for (xmlNodePtr up = m_node; up; up = up->parent)
        if (up == node) return E_INVALIDARG; // the child would contain itself

    // The other children: a child that moves within this element does not count.
    const LONG others = ElementChildCount() - (node->parent == m_node ? 1 : 0);
    xmlNodePtr before = nullptr;
    if (index >= 0 && index < others) {
        LONG i = 0;
        for (xmlNodePtr c = xmlFirstElementChild(m_node); c; c = xmlNextElementSibling(c)) {
            if (c == node) continue; // a child that moves within its parent does not count
            if (i++ == index) {
                before = c;
                break;
            }
        }
    }
    bool wasDetached = !node->parent;
    xmlUnlinkNode(node);
    xmlNodePtr placed = before ? xmlAddPrevSibling(before, node) : xmlAddChild(m_node, node);
    if (placed != node) {
        m_owner->m_detached.insert(node);
        ++m_owner->m_generation; // it left its old parent all the same
        return E_FAIL;
    }
    if (wasDetached) m_owner->m_detached.erase(node);
    ++m_owner->m_generation;
    m_nChildCount = others + 1;
    m_countGeneration = m_owner->m_generation;
    return S_OK;
}

LONG IXMLElement::ElementChildCount()
{
    if (m_countGeneration != m_owner->m_generation) {
        LONG n = 0;
        for (xmlNodePtr c = xmlFirstElementChild(m_node); c; c = xmlNextElementSibling(c)) ++n;
        m_nChildCount = n;
        m_countGeneration = m_owner->m_generation;
    }
    return m_nChildCount;
}

HRESULT IXMLElement::removeChild(IXMLElement* child)
{
    if (!child) return E_POINTER;
    if (child->m_owner != m_owner || child->m_node->parent != m_node) return E_INVALIDARG;
    xmlUnlinkNode(child->m_node);
    m_owner->m_detached.insert(child->m_node);
    ++m_owner->m_generation;
    return S_OK;
}
