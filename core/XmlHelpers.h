// The free functions through which every XML format of the system is read and written.
//
// Documents, elements and collections handed out here carry one reference for the caller, who
// releases it, best by holding it in an XmlRef. Names and values are UTF-8. A failed attribute read leaves the caller's variable
// as it was, so a reader presets each variable to the attribute's default.
#pragma once

#include "core/XmlRef.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/String.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "platform/xml/XMLElementCollection.h"

using XmlDocumentRef = XmlRef<IXMLDocument>;
using XmlElementRef = XmlRef<IXMLElement>;
using XmlCollectionRef = XmlRef<IXMLElementCollection>;

// Documents. Load and save errors are shown to the user from inside the call.
bool XmlCheckLibraries();
bool XmlCreateDocument(IXMLDocument** ppDoc);
// Replaces the content by one empty root element; the encoding name is not used, documents are
// always saved in UTF-8.
bool XmlInitDocument(IXMLDocument* pDoc, LPCTSTR lpszRootTag, LPCTSTR lpszEncoding = "");
// A new document holding one empty root element of the tag, for the writers: the document, with
// its root in *ppRoot, both the caller's to release; null (and *ppRoot null) on failure.
IXMLDocument* XmlCreateDocumentWithRoot(LPCTSTR lpszRootTag, IXMLElement** ppRoot);
// Null without a message when there is no such file or it cannot be read.
IXMLDocument* XmlLoadFile(LPCTSTR lpszPath);
// Reads the block without taking it over.
IXMLDocument* XmlLoadFromMemory(HGLOBAL hMem, DWORD dwSize);
// Replaces the file as a whole: a failed save leaves the old file as it was. Written in UTF-8
// unless another encoding is named; files with personal data readable by the user alone
// (bUserOnly).
bool XmlSaveFile(IXMLDocument* pDoc, LPCTSTR lpszPath, LPCTSTR lpszEncoding = "UTF-8", bool bUserOnly = false);
// A new movable block that the caller frees; its first dwSize bytes are the document.
HGLOBAL XmlSaveToMemory(IXMLDocument* pDoc, DWORD& dwSize);

// Walking. Names are matched exactly.
IXMLElement* XmlGetRoot(IXMLDocument* pDoc);
// Null also when the element has no children.
IXMLElementCollection* XmlGetChildren(IXMLElement* pElem);
LONG XmlGetLength(IXMLElementCollection* pColl);
IXMLElement* XmlGetItem(IXMLElementCollection* pColl, LONG nIndex);
IXMLElement* XmlGetItemByName(IXMLElementCollection* pColl, LPCTSTR lpszName);
// The first child of the element with the tag; empty when there is none.
XmlElementRef XmlFindChild(IXMLElement* pParent, LPCTSTR lpszTag);
// The first child whose attribute equals the value byte for byte.
IXMLElement* XmlFindChildByAttribute(IXMLElementCollection* pColl, LPCTSTR lpszAttribute, LPCTSTR lpszValue);

// Building.
IXMLElement* XmlCreateElement(IXMLDocument* pDoc, LONG nType, LPCTSTR lpszTagName);
// nIndex is the position the child takes among the parent's children; past the end appends.
bool XmlAddChild(IXMLElement* pParent, IXMLElement* pChild, LONG nIndex);
bool XmlRemoveChild(IXMLElement* pParent, IXMLElement* pChild);
CString XmlGetTagName(IXMLElement* pElem);

// Attributes.
bool XmlGetIntAttribute(IXMLElement* pElem, LPCTSTR lpszName, int& nValue);
// The attribute's value, or the default when it is missing or no number.
int XmlIntAttribute(IXMLElement* pElem, LPCTSTR lpszName, int nDefault = 0);
bool XmlGetBoolAttribute(IXMLElement* pElem, LPCTSTR lpszName, bool& bValue);
bool XmlGetStringAttribute(IXMLElement* pElem, LPCTSTR lpszName, CString& strValue);
bool XmlSetAttribute(IXMLElement* pElem, LPCTSTR lpszName, LPCTSTR lpszValue);
bool XmlSetBoolAttribute(IXMLElement* pElem, LPCTSTR lpszName, BOOL bValue);

// Calls fn(IXMLElement*) for each child of the element, in order; a null element has none. The
// child is released after the call, so fn keeps its own reference when it needs one.
template <class Fn> void XmlForEachChild(IXMLElement* pElement, Fn fn)
{
    XmlCollectionRef kids(XmlGetChildren(pElement));
    for (LONG i = 0, n = XmlGetLength(kids); i < n; ++i)
        if (XmlElementRef e{XmlGetItem(kids, i)}) fn(e.get());
}
