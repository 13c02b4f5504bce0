// The XML document object over libxml2.
//
// Loading honours the encoding a document declares, never touches the network, loads no
// external DTD or entity and expands no entity into the tree; documents deeper than 256 levels
// or larger than XML_MAX_DOCUMENT_BYTES fail to load. Saving writes UTF-8 with a declaration,
// indented two blanks a level
// (or in another named encoding). Whitespace between elements is not kept.
//
// Ownership: elements and collections hold a reference to their document, so an element stays
// usable after the caller has released the document. Elements that are created but never
// placed, or removed from their parent, live until the document object itself goes away.
#pragma once

#include "platform/xml/XMLError.h"
#include "platform/xml/XMLUnknown.h"

#include <string>
#include <unordered_set>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
class IXMLElement;

#define XMLELEMTYPE_ELEMENT 0
#define XML_MAX_DOCUMENT_BYTES ((size_t)256 * 1024 * 1024)

class IXMLDocument : public IXMLUnknown, public IXMLError
{
public:
    // A new empty document with one reference for the caller.
    static HRESULT CreateInstance(IXMLDocument** ppDoc);

    // The root element; S_FALSE and null when the document has none.
    HRESULT get_root(IXMLElement** ppRoot);
    // A new element of this document that has no parent yet. Only XMLELEMTYPE_ELEMENT is made;
    // a name that is no XML name gives E_INVALIDARG.
    HRESULT createElement(LONG type, const char* tagName, IXMLElement** ppElem);

    // Drops the content: no root afterwards.
    HRESULT InitNew();
    // Replaces the content by one empty root element.
    HRESULT InitRoot(const char* tagName);
    // Parses the bytes; the encoding comes from the document. On failure the content is empty,
    // the error record says why, and the result is E_FAIL (E_OUTOFMEMORY when too large).
    HRESULT Load(const void* data, size_t size);
    // The document as text with declaration, in UTF-8 or the named encoding (characters the
    // encoding lacks become character references). E_FAIL, with the error record saying so, once
    // an attribute of the content could not be set.
    HRESULT Save(std::string& out, const char* encoding = "UTF-8");

    HRESULT GetErrorInfo(XML_ERROR* pErrorReturn) override;

private:
    friend class IXMLElement;
    friend class IXMLElementCollection;

    IXMLDocument();
    ~IXMLDocument() override;

    void ReplaceContent(_xmlDoc* doc);
    void FreeDocument(_xmlDoc* doc);
    void SetError(UINT line, const char* found, const char* expected);

    _xmlDoc* m_doc = nullptr;
    std::vector<_xmlDoc*> m_retired;          // replaced content that elements still point into
    std::unordered_set<_xmlNode*> m_detached; // created or removed nodes, freed with their document
    size_t m_liveElements = 0;
    unsigned m_generation = 0; // counts replacements of the whole content
    bool m_attributeRefused = false; // since the content was last replaced
    XML_ERROR m_error;
};
