// A page's XML as the project file holds it, on one line without the spaces between elements.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "project/XmlPage.h"

#include <regex>
#include <string>

inline std::string PageXml(CXmlPage* page)
{
    IXMLElement* root = nullptr;
    IXMLDocument* doc = XmlCreateDocumentWithRoot("pages", &root);
    IXMLElement* e = page->WriteXml(doc, nullptr);
    XmlAddChild(root, e, 0);
    e->Release();
    root->Release();
    DWORD size = 0;
    HGLOBAL h = XmlSaveToMemory(doc, size);
    std::string s(static_cast<const char*>(GlobalLock(h)), size);
    GlobalUnlock(h);
    GlobalFree(h);
    doc->Release();
    return std::regex_replace(s, std::regex(">\\s+<"), "><");
}
