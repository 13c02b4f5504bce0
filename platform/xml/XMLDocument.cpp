/*
 * Loads, builds and saves an XML tree held by libxml2. InitNew, InitRoot and Load each build a
 * fresh xmlDoc first and hand it to ReplaceContent, which frees the old tree or keeps it while
 * element objects still point into it. Nodes without a parent are tracked in m_detached, because
 * freeing an xmlDoc does not reach them. A parse error is noted by CollectError in a ParseError on
 * Load's stack and then copied into m_error, which GetErrorInfo hands out.
 */
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <mutex>
#include <new>

namespace {

constexpr size_t kMaxLineExcerpt = 160; // bytes of a long line kept either side of the error
constexpr size_t kMaxFound = 40;

void InitLibrary()
{
    // Documents may be created on several threads; call_once makes later callers wait until the
    // parser's global state is ready.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Replaces bytes that are no UTF-8, and line breaks, so that the text can be shown.
std::string Printable(const std::string& in)
{
    std::string out;
    out.reserve(in.size());
    // Each branch writes as many bytes as it reads, so a byte offset such as ParseError::ich still
    // fits the text afterwards. For the bytes C3 28 the first becomes '?' and the scan goes on at
    // 28, which stays '('.
    for (size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // C0 and C1 could only start an overlong form of an ASCII character, so they are refused
        // although their bits look like a two-byte lead.
        bool ok = len > 0 && i + len <= in.size() && !(len == 2 && c < 0xC2);
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(in[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out += '?';
            ++i;
        } else if (c == '\n' || c == '\r') {
            out += ' ';
            ++i;
        } else {
            out.append(in, i, len);
            i += len;
        }
    }
    return out;
}

std::string Quoted(const char* s, size_t n)
{
    std::string q;
    q.reserve(n + 2);
    q += '\'';
    q.append(s, n);
    q += '\'';
    return q;
}

// Holds the raw bytes of one parse error; Load passes the texts through Printable before they
// reach m_error.
struct ParseError
{
    bool set = false;
    UINT line = 0;
    std::string found;
    std::string expected;
    std::string buffer;
    UINT ich = 0;
};

// Keeps the first error of a parse, with the text around it.
void CollectError(void* userData, xmlErrorPtr error)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    auto* rec = static_cast<ParseError*>(ctxt->_private);
    // Later errors are often consequences of the first, and warnings do not fail a parse, so
    // neither may overwrite the record.
    if (!rec || rec->set || !error || error->level < XML_ERR_ERROR) return;
    rec->set = true;
    rec->line = error->line > 0 ? static_cast<UINT>(error->line) : 0;
    std::string msg = error->message ? error->message : "well-formed XML";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r' || msg.back() == ' ')) msg.pop_back();
    rec->expected = msg;

    xmlParserInputPtr in = ctxt->input;
    // Without a usable input position there is no excerpt: buffer stays empty and ich stays 0.
    if (!in || !in->base || !in->cur || !in->end || in->cur < in->base || in->cur > in->end) {
        rec->found = "end of input";
        return;
    }
    const char* base = reinterpret_cast<const char*>(in->base);
    const char* cur = reinterpret_cast<const char*>(in->cur);
    const char* end = reinterpret_cast<const char*>(in->end);
    // Walks back to the start of the line, but at most 160 bytes, then forward over continuation
    // bytes so that the excerpt does not begin inside a character. With the error 200 bytes into
    // an ASCII line, the excerpt starts at byte 40 and ich is 160.
    const char* lineStart = cur;
    while (lineStart > base && lineStart[-1] != '\n' && size_t(cur - lineStart) < kMaxLineExcerpt) --lineStart;
    while (lineStart < cur && (static_cast<unsigned char>(*lineStart) & 0xC0) == 0x80) ++lineStart;
    const char* stop = std::find(cur, end, '\n');
    if (stop > cur && stop[-1] == '\r') --stop;
    // Only found is settled here; at the end of input the last line still goes into buffer below.
    if (cur >= end) {
        rec->found = "end of input";
    } else if (stop > cur) {
        rec->found = Quoted(cur, Utf8CutLength(std::string_view(cur, size_t(stop - cur)), kMaxFound));
    } else {
        // The parser stopped at the end of the line: show what it had just read.
        const char* from = cur - std::min(size_t(cur - lineStart), kMaxFound);
        while (from < cur && ((static_cast<unsigned char>(*from) & 0xC0) == 0x80 || *from == ' ' || *from == '\t'))
            ++from;
        rec->found = Quoted(from, size_t(cur - from));
    }
    const char* lineEnd = std::find(cur, end, '\n');
    size_t after = Utf8CutLength(std::string_view(cur, size_t(lineEnd - cur)), kMaxLineExcerpt);
    rec->buffer.assign(lineStart, size_t(cur - lineStart) + after);
    if (!rec->buffer.empty() && rec->buffer.back() == '\r') rec->buffer.pop_back();
    rec->ich = static_cast<UINT>(cur - lineStart);
}

} // namespace

IXMLDocument::IXMLDocument() { m_doc = xmlNewDoc(BAD_CAST "1.0"); }

IXMLDocument::~IXMLDocument()
{
    // No element object is left: each one holds a reference to this document.
    for (_xmlDoc* doc : m_retired) FreeDocument(doc);
    FreeDocument(m_doc);
}

HRESULT IXMLDocument::CreateInstance(IXMLDocument** ppDoc)
{
    if (!ppDoc) return E_POINTER;
    *ppDoc = nullptr;
    InitLibrary();
    auto* doc = new (std::nothrow) IXMLDocument;
    if (!doc) return E_OUTOFMEMORY;
    // Dropping the one reference deletes the object; its destructor copes with the null m_doc
    // because FreeDocument returns at once on null.
    if (!doc->m_doc) {
        doc->Release();
        return E_OUTOFMEMORY;
    }
    *ppDoc = doc;
    return S_OK;
}

void IXMLDocument::FreeDocument(_xmlDoc* doc)
{
    if (!doc) return;
    // Free the detached subtrees of this document; nodes inside them go with their top.
    std::vector<_xmlNode*> tops;
    // Nodes of other trees stay in the set until their own tree is freed.
    for (auto it = m_detached.begin(); it != m_detached.end();) {
        if ((*it)->doc == doc) {
            if (!(*it)->parent) tops.push_back(*it);
            it = m_detached.erase(it);
        } else {
            ++it;
        }
    }
    // The nodes go before xmlFreeDoc, since xmlFreeNode looks at the node's document to tell which
    // strings belong to its dictionary.
    for (_xmlNode* n : tops) xmlFreeNode(n);
    xmlFreeDoc(doc);
}

// Takes ownership of doc.
void IXMLDocument::ReplaceContent(_xmlDoc* doc)
{
    // The new generation makes cached child counts and collection lists out of date, so they are
    // built again at their next use.
    ++m_generation;
    m_attributeRefused = false;
    // Elements are counted per document object and not per tree, so one live element anywhere is
    // enough to retire the tree. Retired trees are freed in the destructor.
    if (m_liveElements > 0)
        m_retired.push_back(m_doc); // elements still point into it
    else
        FreeDocument(m_doc);
    m_doc = doc;
}

// Starts from a blank record, so that buffer and ich of an earlier error do not linger. The two
// texts must not point into m_error, which is overwritten before they are read.
void IXMLDocument::SetError(UINT line, const char* found, const char* expected)
{
    m_error = XML_ERROR();
    m_error.nLine = line;
    m_error.found = found;
    m_error.expected = expected;
}

HRESULT IXMLDocument::get_root(IXMLElement** ppRoot)
{
    if (!ppRoot) return E_POINTER;
    *ppRoot = nullptr;
    xmlNodePtr root = m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
    if (!root) return S_FALSE;
    *ppRoot = IXMLElement::From(this, root);
    return *ppRoot ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLDocument::createElement(LONG type, const char* tagName, IXMLElement** ppElem)
{
    if (!ppElem) return E_POINTER;
    *ppElem = nullptr;
    if (type != XMLELEMTYPE_ELEMENT) return E_NOTIMPL;
    if (!tagName || xmlValidateName(BAD_CAST tagName, 0) != 0) return E_INVALIDARG;
    xmlNodePtr node = xmlNewDocNode(m_doc, nullptr, BAD_CAST tagName, nullptr);
    if (!node) return E_OUTOFMEMORY;
    // Registered before the element object is made: if that fails, the node is still freed with
    // its tree.
    m_detached.insert(node);
    *ppElem = IXMLElement::From(this, node);
    return *ppElem ? S_OK : E_OUTOFMEMORY;
}

HRESULT IXMLDocument::InitNew()
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc) return E_OUTOFMEMORY;
    ReplaceContent(doc);
    return S_OK;
}

// The name check and both allocations come before ReplaceContent, so a bad name or a lack of
// memory leaves the current content as it was.
HRESULT IXMLDocument::InitRoot(const char* tagName)
{
    if (!tagName || xmlValidateName(BAD_CAST tagName, 0) != 0) return E_INVALIDARG;
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc) return E_OUTOFMEMORY;
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST tagName, nullptr);
    if (!root) {
        xmlFreeDoc(doc);
        return E_OUTOFMEMORY;
    }
    xmlDocSetRootElement(doc, root);
    ReplaceContent(doc);
    return S_OK;
}

HRESULT IXMLDocument::Load(const void* data, size_t size)
{
    m_error = XML_ERROR();
    // The limit of 268435456 bytes also keeps size within the int that xmlCtxtReadMemory takes.
    if (size > XML_MAX_DOCUMENT_BYTES) {
        InitNew();
        CString found;
        found.Format("a document of %zu bytes", size);
        CString expected;
        expected.Format("at most %zu bytes", XML_MAX_DOCUMENT_BYTES);
        SetError(0, found, expected);
        return E_OUTOFMEMORY;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return E_OUTOFMEMORY;
    ParseError rec;
    // libxml2 gives CollectError the parser context as user data, so _private carries the record
    // there. rec has to outlive the parse.
    ctxt->_private = &rec;
    ctxt->sax->serror = CollectError;
    // No network, no external DTD, entities stay references; libxml2's own limits on depth,
    // entity amplification and text size stay on (no XML_PARSE_HUGE).
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    static const char kEmpty = 0;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, data && size ? static_cast<const char*>(data) : &kEmpty,
                                      static_cast<int>(size), nullptr, nullptr, options);
    // wellFormed is read here because the context is freed on the next line.
    bool ok = doc && ctxt->wellFormed && xmlDocGetRootElement(doc);
    xmlFreeParserCtxt(ctxt);
    if (!ok) {
        if (doc) xmlFreeDoc(doc);
        InitNew();
        if (rec.set) {
            m_error.nLine = rec.line;
            m_error.found = Printable(rec.found);
            m_error.expected = Printable(rec.expected);
            m_error.buffer = Printable(rec.buffer);
            m_error.ich = rec.ich;
        } else {
            SetError(0, "end of input", "a root element");
        }
        return E_FAIL;
    }
    ReplaceContent(doc);
    return S_OK;
}

HRESULT IXMLDocument::Save(std::string& out, const char* encoding)
{
    out.clear();
    // The flag stays set until the content is replaced; setting the same attribute again with
    // success does not make Save work.
    if (m_attributeRefused) {
        SetError(0, "an attribute that could not be set", "every attribute of the document");
        return E_FAIL;
    }
    xmlChar* mem = nullptr;
    int size = 0;
    // The final 1 asks for indentation. It takes effect because Load drops blank text nodes:
    // libxml2 does not indent inside an element that holds text.
    xmlDocDumpFormatMemoryEnc(m_doc, &mem, &size, encoding && *encoding ? encoding : "UTF-8", 1);
    if (!mem) {
        SetError(0, "no memory", "room for the document's text");
        return E_OUTOFMEMORY;
    }
    // mem comes from libxml2's allocator and must go back through xmlFree on both ways out, also
    // when assign throws.
    try {
        out.assign(reinterpret_cast<const char*>(mem), static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        xmlFree(mem);
        SetError(0, "no memory", "room for the document's text");
        return E_OUTOFMEMORY;
    }
    xmlFree(mem);
    return S_OK;
}

HRESULT IXMLDocument::GetErrorInfo(XML_ERROR* pErrorReturn)
{
    if (!pErrorReturn) return E_POINTER;
    *pErrorReturn = m_error;
    return S_OK;
}
