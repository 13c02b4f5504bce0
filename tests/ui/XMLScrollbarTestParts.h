// Helpers for the skinned scroll bar and slider tests, which run with the real thumb and step
// buttons.
#pragma once

#include "UiTestSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLSliderButton.h"

#include <cstring>
#include <utility>
#include <vector>

inline IXMLElement* parseXml(const char* xml)
{
    size_t n = std::strlen(xml);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(GlobalLock(h), xml, n);
    GlobalUnlock(h);
    IXMLDocument* doc = XmlLoadFromMemory(h, DWORD(n));
    GlobalFree(h);
    IXMLElement* root = doc ? XmlGetRoot(doc) : nullptr;
    if (doc) doc->Release();
    return root;
}

// The thumb's range and pixel range, as {min, max}.
inline std::pair<int, int> thumbRange(CXMLSliderButton* t)
{
    std::pair<int, int> r;
    t->GetRange(r.first, r.second);
    return r;
}
inline std::pair<int, int> thumbPixels(CXMLSliderButton* t)
{
    std::pair<int, int> r;
    t->GetPixelRange(r.first, r.second);
    return r;
}
