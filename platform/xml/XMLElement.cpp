/*
 * Implements element objects that stand for nodes of a libxml2 tree and change that tree in place.
 * From reuses the object noted in the node's _private or makes a new one, and each object holds a
 * reference to its document. Attribute values pass through StoredForm on the way in and
 * RestoreBytes on the way out, so that bytes XML cannot hold survive. addChild and removeChild
 * move nodes between parents and the document's m_detached set, and report the change through
 * ChildrenChanged, which keeps child counts and collections current.
 */
#include "platform/xml/XMLElement.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElementCollection.h"
#include "platform/base/Utf8.h"

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// Compares without building the joined name. A prefixed name made by setAttribute has no namespace
// object and keeps its colon inside local, so it is compared whole. For prefix "xl", local "href"
// and name "xl:href", n is 2, name[2] must be ':' and the rest is compared from name + 3.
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

// Bytes that XML cannot hold as text are stored as the characters U+F700 + byte; a character of
// that block in the value is stored byte by byte the same way, so reading back is exact.
constexpr unsigned kByteEscape = 0xF700;

// The length of the character at s[i] when it is one that is stored as it stands, else 0.
size_t KeptCharLength(std::string_view s, size_t i)
{
    char32_t cp = 0;
    const size_t len = Utf8WellFormedLength(s, i, cp);
    if (len == 0) return 0;
    const bool xmlChar = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                         (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
    // Characters of the escape block are not kept as they stand, or a real U+F741 would read back
    // as the byte 41.
    if (!xmlChar || (cp >= kByteEscape && cp <= kByteEscape + 0xFF)) return 0;
    return len;
}

// The value as the document stores it; false when it can be stored as it stands.
bool StoredForm(std::string_view value, std::string& out)
{
    // Usual values need no escape, so this pass only looks, and out stays untouched when false is
    // returned.
    size_t kept = 0;
    while (kept < value.size()) {
        const size_t len = KeptCharLength(value, kept);
        if (len == 0) break;
        kept += len;
    }
    if (kept == value.size()) return false;
    out.assign(value.substr(0, kept));
    for (size_t i = kept; i < value.size();) {
        if (const size_t len = KeptCharLength(value, i)) {
            out.append(value.substr(i, len));
            i += len;
        } else {
            // Takes one byte per step. The character U+F741, bytes EF 9D 81, becomes U+F7EF U+F79D
            // U+F781: the continuation bytes are no characters by themselves and are escaped in
            // turn.
            Utf8Append(out, kByteEscape + static_cast<unsigned char>(value[i++]));
        }
    }
    return true;
}

// Turns the stored characters U+F700..U+F7FF (UTF-8 EF 9C..9F xx) back into their bytes.
void RestoreBytes(std::string& s)
{
    if (s.find('\xEF') == std::string::npos) return;
    // Works in place: out cannot pass i, since three bytes turn into one. Restored bytes are not
    // scanned again, so an EF that comes back cannot start another match.
    size_t out = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 == 0xEF && i + 2 < s.size()) {
            const auto b1 = static_cast<unsigned char>(s[i + 1]);
            const auto b2 = static_cast<unsigned char>(s[i + 2]);
            if (b1 >= 0x9C && b1 <= 0x9F && (b2 & 0xC0) == 0x80) {
                // EF 9F AF gives (3 << 6) | 2F = EF, the byte that was stored as U+F7EF.
                s[out++] = char(((b1 - 0x9C) << 6) | (b2 & 0x3F));
                i += 3;
                continue;
            }
        }
        s[out++] = s[i++];
    }
    s.resize(out);
}

} // namespace

// The count starts one generation behind, so the first ElementChildCount really counts. At
// generation 0 the subtraction wraps to the largest unsigned value, which differs as well.
IXMLElement::IXMLElement(IXMLDocument* owner, _xmlNode* node)
    : m_owner(owner), m_node(node), m_countGeneration(owner->m_generation - 1)
{
    // The reference keeps the document from going away, and the live count makes ReplaceContent
    // retire this node's tree instead of freeing it.
    m_owner->AddRef();
    ++m_owner->m_liveElements;
    m_node->_private = this;
}

IXMLElement::~IXMLElement()
{
    // Release comes last, because it may delete the document and with it the node and the counter.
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
    // Uses the node's own doc, as the element may belong to retired content. A null result becomes
    // an empty string with S_OK, so an empty value differs from an absent attribute.
    xmlChar* value = xmlNodeListGetString(m_node->doc, a->children, 1);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    if (value) xmlFree(value);
    RestoreBytes(text);
    *pValue = CString(std::move(text));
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

HRESULT IXMLElement::Refused(HRESULT hr)
{
    m_owner->m_attributeRefused = true;
    return hr;
}

HRESULT IXMLElement::setAttribute(const char* name, const char* value)
{
    if (!name || !value) return Refused(E_POINTER);
    if (xmlValidateQName(BAD_CAST name, 0) != 0) return Refused(E_INVALIDARG);
    // Must live as long as value may point into it.
    std::string stored;
    if (StoredForm(value, stored)) value = stored.c_str();
    if (xmlAttrPtr a = FindAttribute(m_node, name)) {
        // Replace the value in place, keeping the attribute's position.
        xmlNodePtr text = xmlNewDocText(m_node->doc, BAD_CAST value);
        // The new text node is made before the old ones are freed, so a lack of memory keeps the
        // old value.
        if (!text) return Refused(E_OUTOFMEMORY);
        xmlFreeNodeList(a->children);
        a->children = a->last = text;
        text->parent = reinterpret_cast<xmlNodePtr>(a);
        return S_OK;
    }
    return xmlNewProp(m_node, BAD_CAST name, BAD_CAST value) ? S_OK : Refused(E_OUTOFMEMORY);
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
    // The root's parent is the document node, which is no element, so the root gives S_FALSE just
    // as a detached element does.
    if (!m_node->parent || m_node->parent->type != XML_ELEMENT_NODE) return S_FALSE;
    *ppParent = From(m_owner, m_node->parent);
    return *ppParent ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLElement::addChild(IXMLElement* child, LONG index, LONG)
{
    if (!child) return E_POINTER;
    xmlNodePtr node = child->m_node;
    // The same owner is not enough: once the content was replaced, an element of a retired tree
    // still has this owner but another doc.
    if (child->m_owner != m_owner || node->doc != m_node->doc) return E_INVALIDARG;
    for (xmlNodePtr up = m_node; up; up = up->parent)
        if (up == node) return E_INVALIDARG; // the child would contain itself

    // The other children: a child that moves within this element does not count.
    const bool within = node->parent == m_node;
    // With children A B C, moving A to index 1 leaves B C as the others; before is C and the order
    // becomes B A C. Index 2 is then past the end and appends.
    const LONG others = ElementChildCount() - (within ? 1 : 0);
    xmlNodePtr before = index >= 0 && index < others ? ElementChildAt(index, others, node) : nullptr;
    // Read before xmlUnlinkNode clears the parent link, as is the old parent below. An old parent
    // without an element object has no cached count to correct.
    bool wasDetached = !node->parent;
    if (!within && node->parent && node->parent->type == XML_ELEMENT_NODE)
        if (auto* old = static_cast<IXMLElement*>(node->parent->_private)) old->ChildrenChanged(-1);
    xmlUnlinkNode(node);
    xmlNodePtr placed = before ? xmlAddPrevSibling(before, node) : xmlAddChild(m_node, node);
    if (placed != node) {
        // The node is unlinked by now and would never be freed unless the set holds it. Inserting
        // one that is already there changes nothing.
        m_owner->m_detached.insert(node);
        if (within) ChildrenChanged(-1); // it left this element all the same
        return E_FAIL;
    }
    if (wasDetached) m_owner->m_detached.erase(node);
    ChildrenChanged(within ? 0 : 1);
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

// count must leave out skip just as the walk does, because the backward walk numbers from count -
// 1. With count 10, index 9 is met at the first step from the end; with count 5, index 2 takes
// three steps from there.
xmlNodePtr IXMLElement::ElementChildAt(LONG index, LONG count, const _xmlNode* skip) const
{
    if (index < count - 1 - index) {
        LONG i = 0;
        for (xmlNodePtr c = xmlFirstElementChild(m_node); c; c = xmlNextElementSibling(c))
            if (c != skip && i++ == index) return c;
    } else {
        LONG i = count - 1;
        for (xmlNodePtr c = xmlLastElementChild(m_node); c; c = xmlPreviousElementSibling(c))
            if (c != skip && i-- == index) return c;
    }
    return nullptr;
}

void IXMLElement::ChildrenChanged(LONG delta)
{
    // A stale count is left alone, since the next ElementChildCount counts afresh. m_childChanges
    // grows even for delta 0, so that collections notice a new order.
    if (m_countGeneration == m_owner->m_generation) m_nChildCount += delta;
    ++m_childChanges;
}

HRESULT IXMLElement::removeChild(IXMLElement* child)
{
    if (!child) return E_POINTER;
    if (child->m_owner != m_owner || child->m_node->parent != m_node) return E_INVALIDARG;
    xmlUnlinkNode(child->m_node);
    // The node stays allocated for child, which can be added again later; otherwise it is freed
    // with its tree.
    m_owner->m_detached.insert(child->m_node);
    ChildrenChanged(-1);
    return S_OK;
}
