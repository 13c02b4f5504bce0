// Step buttons and a thumb for the skinned scroll bar tests: plain child windows that record
// what the scroll bar tells them.
#pragma once

#include "UiTestSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "ui/XMLScrollbar.h"

#include <cstring>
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

// A child window that goes with its parent.
class CPart : public CWnd {
public:
    void PostNcDestroy() override { delete this; }
};

// The thumb as the scroll bar sees one: it records what it is told.
class CFakeThumb : public CPart {
public:
    int minPos = -1, maxPos = -1, minPixel = -1, maxPixel = -1, pos = -1, notified = 0;
    bool vertical = false;
};

inline CWnd* makePart(CPart* w, CWnd* parent, IXMLElement* e)
{
    int id = 0, l = 0, t = 0, cx = 0, cy = 0;
    XmlGetIntAttribute(e, "id", id);
    XmlGetIntAttribute(e, "left", l);
    XmlGetIntAttribute(e, "top", t);
    XmlGetIntAttribute(e, "width", cx);
    XmlGetIntAttribute(e, "height", cy);
    if (w->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{l, t, l + cx, t + cy}, parent, UINT(id))) return w;
    delete w;
    return nullptr;
}

inline CFakeThumb* thumb(CWnd* w) { return static_cast<CFakeThumb*>(w); }

inline void registerParts()
{
    CXMLScrollbar::SetTimerButtonCreator([](CWnd* p, IXMLElement* e) { return makePart(new CPart, p, e); });
    CXMLScrollbar::SetThumbKind({
        [](CWnd* p, IXMLElement* e) { return makePart(new CFakeThumb, p, e); },
        [](CWnd* w, bool v) { thumb(w)->vertical = v; },
        [](CWnd* w, int a, int b) {
            if (b < a) return;
            thumb(w)->minPos = a;
            thumb(w)->maxPos = b;
        },
        [](CWnd* w, int a, int b) {
            thumb(w)->minPixel = a;
            thumb(w)->maxPixel = b;
        },
        [](CWnd* w, int p) { thumb(w)->pos = p; },
        [](CWnd* w, int p) {
            thumb(w)->pos = p;
            ++thumb(w)->notified;
        },
        [](CWnd* w) { return thumb(w)->pos; },
        [](CWnd*, bool) {},
    });
}

// Records the scroll messages the bar sends its parent.
class CRecorder : public CWnd {
public:
    struct Msg {
        UINT msg;
        WPARAM w;
        LPARAM l;
    };
    std::vector<Msg> got;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_HSCROLL || m == WM_VSCROLL) got.push_back({m, w, l});
        return CWnd::WindowProc(m, w, l);
    }
};

