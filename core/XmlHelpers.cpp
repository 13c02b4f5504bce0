/*
 * Wraps the XML document interfaces in helpers that load, save, walk and edit a document, and that
 * answer a null interface pointer with failure or an empty result. The loaders create a document,
 * feed it the bytes and hand it to the caller only after a complete parse; until then an
 * XmlDocumentRef holds it, so an early return releases it. Attribute readers all go through
 * XmlGetStringAttribute, and numbers through ParseDecimal, which does not depend on the locale. A
 * reader that fails leaves the caller's variable as it was.
 */
#include "core/XmlHelpers.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Exception.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <string>

namespace {

// Paths from data files may use "\" as separator and a letter case that differs from the disk.
CString ToFilePath(LPCTSTR lpszPath) { return CString(ResolvePath(lpszPath ? lpszPath : "")); }

IXMLDocument* NewDocument()
{
    IXMLDocument* doc = nullptr;
    if (FAILED(IXMLDocument::CreateInstance(&doc))) return nullptr;
    return doc;
}

XML_ERROR ErrorOf(IXMLDocument* doc)
{
    XML_ERROR err;
    // The error details come from a second interface of the same document object, so the document
    // must still be alive here.
    static_cast<IXMLError*>(doc)->GetErrorInfo(&err);
    return err;
}

void ShowShortErrorReport(IXMLDocument* doc)
{
    XML_ERROR err = ErrorOf(doc);
    CString msg;
    msg.Format(" Error on line %d. Found %s while expecting %s\r\n", (int)err.nLine, err.found.GetString(),
               err.expected.GetString());
    AfxMessageBox(msg, MB_OK);
}

void ShowFileErrorReport(const CString& path, const XML_ERROR& err)
{
    CString msg;
    msg.Format("%s Error on line %d. Found %s while expecting %s\r\n", path.GetString(), (int)err.nLine,
               err.found.GetString(), err.expected.GetString());
    AfxMessageBox(msg, MB_OK);
}

void ShowMemoryErrorReport(IXMLDocument* doc, HRESULT hr, HGLOBAL hMem)
{
    const char* name = nullptr;
    // HRESULT is signed and these failure codes are negative in it; the cast makes them match the
    // unsigned constants.
    switch ((DWORD)hr) {
    case 0x8007000E: name = "E_OUTOFMEMORY"; break;
    case 0x80004005: name = "E_FAIL"; break;
    case 0x8000FFFF: name = "E_UNEXPECTED"; break;
    case 0xC00CE558: name = "0xc00ce558"; break;
    case 0xC00CE500: name = "0xc00ce500"; break;
    default: break;
    }
    // A code with a name gets a box of its own first; the detailed report follows in either case.
    if (name) AfxMessageBox(name, MB_OK);
    XML_ERROR err = ErrorOf(doc);
    CString msg;
    msg.Format("hResult = %x  Error on line %d. Found %s while expecting %s buf = %s ich = %d handle = %" PRIxPTR
               " \r\n",
               (unsigned)hr, (int)err.nLine, err.found.GetString(), err.expected.GetString(), err.buffer.GetString(),
               (int)err.ich, (uintptr_t)hMem);
    AfxMessageBox(msg, MB_OK);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What "%d" needs at the start: blanks, an optional sign, a digit.
bool StartsWithInteger(const char* s)
{
    while (IsBlank(*s)) ++s;
    // A digit must follow the sign at once, so "-3.7" passes and ".5" does not, although
    // ParseDecimal accepts both.
    if (*s == '+' || *s == '-') ++s;
    return IsDigit(*s);
}

// A decimal number as the variant conversion reads it, independent of the locale: blanks
// around, an optional sign, digits with an optional fraction.
struct DecimalNumber
{
    bool negative = false;
    std::string whole;    // digits before the point, leading zeros dropped
    std::string fraction; // digits after it
};

// Appends to num, so pass a fresh one. " -007.50 " gives negative, whole "7" and fraction "50";
// "5." and ".5" are accepted, "." and "5x" are not.
bool ParseDecimal(const char* s, DecimalNumber& num)
{
    while (IsBlank(*s)) ++s;
    if (*s == '+' || *s == '-') num.negative = *s++ == '-';
    // Needed apart from the strings, because "0" is a valid number that leaves whole empty.
    bool digits = false;
    for (; IsDigit(*s); ++s) {
        digits = true;
        if (!num.whole.empty() || *s != '0') num.whole += *s;
    }
    if (*s == '.') {
        for (++s; IsDigit(*s); ++s) {
            digits = true;
            num.fraction += *s;
        }
    }
    while (IsBlank(*s)) ++s;
    return digits && *s == '\0';
}

// Converts to a 32-bit integer, rounding a fraction half to even; false beyond the range.
bool DecimalToInt32(const DecimalNumber& num, int& out)
{
    // The largest 32-bit value has 10 digits and leading zeros are already gone, so a longer
    // number cannot fit. Ten digits also stay well inside a long long.
    if (num.whole.size() > 10) return false;
    long long v = 0;
    for (char c : num.whole) v = v * 10 + (c - '0');
    if (!num.fraction.empty()) {
        char first = num.fraction[0];
        bool restNonZero = num.fraction.find_first_not_of('0', 1) != std::string::npos;
        // An exact half goes up only from an odd number: 2.5 gives 2, 3.5 gives 4, and 2.51 gives
        // 3 because of the digit after the 5.
        if (first > '5' || (first == '5' && (restNonZero || (v & 1)))) ++v;
    }
    // The sign comes before the range test, so that -2147483648 is accepted while 2147483648 is
    // refused.
    if (num.negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = (int)v;
    return true;
}

} // namespace

bool XmlCheckLibraries()
{
    // The document made for this test is released again at the end of the condition.
    if (!XmlDocumentRef(NewDocument())) {
        AfxMessageBox("XML Libraries missing !", MB_OK);
        return false;
    }
    return true;
}

bool XmlCreateDocument(IXMLDocument** ppDoc)
{
    if (!ppDoc) return false;
    *ppDoc = NewDocument();
    return *ppDoc != nullptr;
}

bool XmlInitDocument(IXMLDocument* pDoc, LPCTSTR lpszRootTag, LPCTSTR)
{
    if (!pDoc) return false;
    return SUCCEEDED(pDoc->InitRoot(lpszRootTag));
}

// The root pointer is set only when the document and its root both exist; otherwise it is null and
// the document is released.
IXMLDocument* XmlCreateDocumentWithRoot(LPCTSTR lpszRootTag, IXMLElement** ppRoot)
{
    if (!ppRoot) return nullptr;
    *ppRoot = nullptr;
    XmlDocumentRef doc;
    if (!XmlCreateDocument(doc.put())) return nullptr;
    IXMLElement* root = XmlInitDocument(doc, lpszRootTag) ? XmlGetRoot(doc) : nullptr;
    if (!root) return nullptr;
    *ppRoot = root;
    return doc.release();
}

IXMLDocument* XmlLoadFile(LPCTSTR lpszPath)
{
    if (!lpszPath) return nullptr;
    CString path = ToFilePath(lpszPath);
    std::string bytes;
    int err = ReadWholeFile(path, bytes, XML_MAX_DOCUMENT_BYTES);
    // A file that cannot be read gives null without a message. Only the size limit goes on, to be
    // reported below.
    if (err != 0 && err != EFBIG) return nullptr;

    XmlDocumentRef doc(NewDocument());
    if (!doc) {
        AfxMessageBox("CoCreateInstance Failed!", MB_OK);
        return nullptr;
    }
    // Nothing was parsed, so the document has no error to give; the report's words are filled in
    // by hand.
    if (err == EFBIG) {
        XML_ERROR tooLarge;
        tooLarge.found = "a file that is too large";
        tooLarge.expected.Format("at most %zu bytes", XML_MAX_DOCUMENT_BYTES);
        ShowFileErrorReport(path, tooLarge);
        return nullptr;
    }
    // Only S_OK counts as loaded; another success code such as S_FALSE is reported as an error
    // too.
    if (doc->Load(bytes.data(), bytes.size()) != S_OK) {
        ShowFileErrorReport(path, ErrorOf(doc));
        return nullptr;
    }
    return doc.release();
}

IXMLDocument* XmlLoadFromMemory(HGLOBAL hMem, DWORD dwSize)
{
    XmlDocumentRef doc(NewDocument());
    if (!doc) {
        AfxMessageBox("CoCreateInstance Failed!", MB_OK);
        return nullptr;
    }
    const void* bytes = hMem ? GlobalLock(hMem) : nullptr;
    if (!bytes) {
        AfxMessageBox("Couldn't open stream on URL!", MB_OK);
        return nullptr;
    }
    // Never read past the end of the block, whatever size the caller gives.
    size_t size = dwSize;
    // A size of 500 given for a block of 300 bytes loads 300.
    if (size > GlobalSize(hMem)) size = GlobalSize(hMem);
    HRESULT hr = doc->Load(bytes, size);
    GlobalUnlock(hMem);
    if (hr != S_OK) {
        ShowMemoryErrorReport(doc, hr, hMem);
        return nullptr;
    }
    return doc.release();
}

// The whole text is built in memory before the file is touched, so a document that fails to
// serialise leaves an existing file as it was.
bool XmlSaveFile(IXMLDocument* pDoc, LPCTSTR lpszPath, LPCTSTR lpszEncoding, bool bUserOnly)
{
    if (!pDoc || !lpszPath) return false;
    std::string text;
    if (FAILED(pDoc->Save(text, lpszEncoding))) {
        ShowShortErrorReport(pDoc);
        return false;
    }
    CString path = ToFilePath(lpszPath);
    int err = ReplaceFileContents(path, text.data(), text.size(), bUserOnly);
    if (err != 0) {
        CFileException e(CFileException::OsErrorToException(err), err, path);
        e.ReportError();
        return false;
    }
    return true;
}

// The caller owns the block and frees it with GlobalFree. dwSize is set only on success.
HGLOBAL XmlSaveToMemory(IXMLDocument* pDoc, DWORD& dwSize)
{
    if (!pDoc) return nullptr;
    std::string text;
    if (FAILED(pDoc->Save(text))) {
        ShowShortErrorReport(pDoc);
        return nullptr;
    }
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size());
    if (!hMem) return nullptr;
    void* p = GlobalLock(hMem);
    if (!p) {
        GlobalFree(hMem);
        return nullptr;
    }
    // No terminating zero is added, so the reader of the block has to go by dwSize.
    std::memcpy(p, text.data(), text.size());
    GlobalUnlock(hMem);
    dwSize = (DWORD)text.size();
    return hMem;
}

IXMLElement* XmlGetRoot(IXMLDocument* pDoc)
{
    IXMLElement* root = nullptr;
    if (pDoc) pDoc->get_root(&root);
    return root;
}

IXMLElementCollection* XmlGetChildren(IXMLElement* pElem)
{
    IXMLElementCollection* coll = nullptr;
    if (pElem) pElem->get_children(&coll);
    return coll;
}

// Null and failure both count as 0, so a loop over the collection simply does not run.
LONG XmlGetLength(IXMLElementCollection* pColl)
{
    LONG n = 0;
    if (!pColl || FAILED(pColl->get_length(&n))) return 0;
    return n;
}

IXMLElement* XmlGetItem(IXMLElementCollection* pColl, LONG nIndex)
{
    IXMLElement* elem = nullptr;
    if (pColl) pColl->item(nIndex, &elem);
    return elem;
}

IXMLElement* XmlGetItemByName(IXMLElementCollection* pColl, LPCTSTR lpszName)
{
    IXMLElement* elem = nullptr;
    if (pColl && lpszName) pColl->item(lpszName, &elem);
    return elem;
}

// The reference to the collection is dropped on return, while the result keeps the child's own. A
// missing parent or tag gives an empty reference.
XmlElementRef XmlFindChild(IXMLElement* pParent, LPCTSTR lpszTag)
{
    XmlCollectionRef kids(XmlGetChildren(pParent));
    return XmlElementRef(XmlGetItemByName(kids, lpszTag));
}

// The first match wins, and the value must agree in letter case. Each child that does not match is
// released as the loop goes on; the one found passes to the caller with its reference.
IXMLElement* XmlFindChildByAttribute(IXMLElementCollection* pColl, LPCTSTR lpszAttribute, LPCTSTR lpszValue)
{
    if (!pColl || !lpszAttribute || !lpszValue) return nullptr;
    LONG n = XmlGetLength(pColl);
    for (LONG i = 0; i < n; ++i) {
        XmlElementRef child(XmlGetItem(pColl, i));
        CString value;
        if (child && XmlGetStringAttribute(child, lpszAttribute, value) && value.Compare(lpszValue) == 0)
            return child.release();
    }
    return nullptr;
}

IXMLElement* XmlCreateElement(IXMLDocument* pDoc, LONG nType, LPCTSTR lpszTagName)
{
    IXMLElement* elem = nullptr;
    if (pDoc) pDoc->createElement(nType, lpszTagName, &elem);
    return elem;
}

bool XmlAddChild(IXMLElement* pParent, IXMLElement* pChild, LONG nIndex)
{
    if (!pParent || !pChild) return false;
    return SUCCEEDED(pParent->addChild(pChild, nIndex, -1));
}

bool XmlRemoveChild(IXMLElement* pParent, IXMLElement* pChild)
{
    if (!pParent || !pChild) return false;
    return pParent->removeChild(pChild) == S_OK;
}

CString XmlGetTagName(IXMLElement* pElem)
{
    CString name;
    if (pElem) pElem->get_tagName(&name);
    return name;
}

bool XmlGetStringAttribute(IXMLElement* pElem, LPCTSTR lpszName, CString& strValue)
{
    if (!pElem || !lpszName) return false;
    CString value;
    // Read into a local first, so strValue keeps its content when the attribute is missing.
    if (pElem->getAttribute(lpszName, &value) != S_OK) return false;
    strValue = value;
    return true;
}

bool XmlGetIntAttribute(IXMLElement* pElem, LPCTSTR lpszName, int& nValue)
{
    CString text;
    if (!XmlGetStringAttribute(pElem, lpszName, text)) return false;
    // Both tests are needed: ".5" is stopped here, "12abc" only by ParseDecimal. "12.5" passes
    // both and is rounded to 12.
    if (!StartsWithInteger(text)) return false;
    DecimalNumber num;
    int value = 0;
    if (!ParseDecimal(text, num) || !DecimalToInt32(num, value)) return false;
    nValue = value;
    return true;
}

int XmlIntAttribute(IXMLElement* pElem, LPCTSTR lpszName, int nDefault)
{
    // The result can be ignored, since a failed read leaves nDefault unchanged.
    XmlGetIntAttribute(pElem, lpszName, nDefault);
    return nDefault;
}

bool XmlGetBoolAttribute(IXMLElement* pElem, LPCTSTR lpszName, bool& bValue)
{
    CString text;
    if (!XmlGetStringAttribute(pElem, lpszName, text)) return false;
    CString word = text;
    // Only the words need trimming; ParseDecimal skips blanks itself and gets the untouched text.
    word.Trim();
    if (word.CompareNoCase("true") == 0) {
        bValue = true;
        return true;
    }
    if (word.CompareNoCase("false") == 0) {
        bValue = false;
        return true;
    }
    DecimalNumber num;
    if (!ParseDecimal(text, num)) return false;
    // Zero leaves whole empty, so any digit there means true: "0.0" gives false, "0.5" and "-2"
    // give true.
    bValue = !num.whole.empty() || num.fraction.find_first_not_of('0') != std::string::npos;
    return true;
}

bool XmlSetAttribute(IXMLElement* pElem, LPCTSTR lpszName, LPCTSTR lpszValue)
{
    if (!pElem || !lpszName) return false;
    // A null value is stored as an empty string; it does not remove the attribute.
    return pElem->setAttribute(lpszName, lpszValue ? lpszValue : "") == S_OK;
}

bool XmlSetBoolAttribute(IXMLElement* pElem, LPCTSTR lpszName, BOOL bValue)
{
    // These are the words that XmlGetBoolAttribute reads back.
    return XmlSetAttribute(pElem, lpszName, bValue ? "true" : "false");
}
