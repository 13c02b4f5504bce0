/*
 * Ties GDI handles to C++ wrappers through two maps under one mutex: wrappers that took a handle
 * with Attach, and temporaries that FromHandle makes on demand. Creation methods such as
 * CreatePatternBrush pass their new handle to Attach, which first deletes what the wrapper held.
 * The destroy hook, dropTemporary, removes a handle from both maps so that later lookups don't
 * meet a stale wrapper.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"

#include <mutex>
#include <unordered_map>

namespace {
// Guards both maps. It isn't recursive, so Attach, Detach and FromHandle must not be called while
// it is held.
std::mutex g_mapMutex;
std::unordered_map<HGDIOBJ, CGdiObject*>& permanent()
{
    // Lives to the end of the process: temporaries of stock objects stay valid.
    static auto* m = new std::unordered_map<HGDIOBJ, CGdiObject*>;
    return *m;
}
// The map owns these wrappers and dropTemporary deletes them; a permanent wrapper only has its
// handle nulled there.
std::unordered_map<HGDIOBJ, CGdiObject*>& temporary()
{
    // Lives to the end of the process: temporaries of stock objects stay valid.
    static auto* m = new std::unordered_map<HGDIOBJ, CGdiObject*>;
    return *m;
}
CBitmap::Loader g_loader = nullptr;

void dropTemporary(HGDIOBJ h);

void installHook()
{
    static std::once_flag once;
    std::call_once(once, [] { GdiSetDestroyHook(dropTemporary); });
}
} // namespace

namespace {
void dropTemporary(HGDIOBJ h)
{
    CGdiObject* t = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mapMutex);
        auto it = temporary().find(h);
        if (it != temporary().end()) {
            t = it->second;
            temporary().erase(it);
        }
        auto p = permanent().find(h);
        if (p != permanent().end()) {
            p->second->m_hObject = nullptr; // deleted behind the wrapper's back
            permanent().erase(p);
        }
    }
    if (t) {
        // With the handle nulled, the destructor's DeleteObject finds nothing to free and doesn't
        // delete h a second time.
        t->m_hObject = nullptr;
        delete t;
    }
    GdiDropTemporaryDC(h);
}
} // namespace

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    installHook();
    // A null handle, as from a failed create call, leaves the object already held untouched.
    if (!h) return FALSE;
    // Must come before the lock below, because Detach takes the same mutex.
    DeleteObject();
    m_hObject = h;
    std::lock_guard<std::mutex> lock(g_mapMutex);
    permanent()[h] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h) {
        std::lock_guard<std::mutex> lock(g_mapMutex);
        auto it = permanent().find(h);
        // Another wrapper may have attached the same handle since; its entry must stay.
        if (it != permanent().end() && it->second == this) permanent().erase(it);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    HGDIOBJ h = Detach();
    return h ? ::DeleteObject(h) : FALSE;
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ h)
{
    installHook();
    if (!h || !gdi::lookup(h)) return nullptr;
    std::lock_guard<std::mutex> lock(g_mapMutex);
    auto p = permanent().find(h);
    if (p != permanent().end()) return p->second;
    auto t = temporary().find(h);
    if (t != temporary().end()) return t->second;
    CGdiObject* o;
    switch (::GetObjectType(h)) {
    case OBJ_PEN: o = new CPen; break;
    case OBJ_BRUSH: o = new CBrush; break;
    case OBJ_FONT: o = new CFont; break;
    case OBJ_BITMAP: o = new CBitmap; break;
    case OBJ_PAL: o = new CPalette; break;
    case OBJ_REGION: o = new CRgn; break;
    default: o = new CGdiObject; break;
    }
    // Set directly, since Attach would lock the mutex again and list the temporary as permanent.
    o->m_hObject = h;
    temporary()[h] = o;
    return o;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) { return bitmap && Attach(::CreatePatternBrush(*bitmap)); }

BOOL CFont::CreatePointFont(int pointSize10, LPCSTR face, CDC* dc)
{
    LOGFONT lf{};
    lf.lfHeight = pointSize10;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* in, CDC* dc)
{
    if (!in) return FALSE;
    LOGFONT lf = *in;
    HDC h = dc ? dc->m_hAttribDC : nullptr;
    HDC screen = h ? nullptr : GdiCreateScreenDC();
    HDC use = h ? h : screen;
    // Tenths of a point -> logical units of the DC.
    POINT pt{0, MulDiv(::GetDeviceCaps(use, LOGPIXELSY), lf.lfHeight, 720)};
    POINT org{0, 0};
    ::DPtoLP(use, &pt, 1);
    ::DPtoLP(use, &org, 1);
    // Subtracting the converted origin cancels any origin offset and leaves the scale. At 96 dpi
    // an lfHeight of 120 (12 points) gives 96 * 120 / 720 = 16 pixels, so -16 when one logical
    // unit is one pixel. The minus sign asks for character height, not cell height.
    lf.lfHeight = -std::abs(pt.y - org.y);
    if (screen) ::DeleteDC(screen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int w, int h)
{
    return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, w, h));
}

// Returns FALSE until SetLoader has supplied a loader.
BOOL CBitmap::LoadBitmap(LPCSTR name) { return g_loader && Attach(g_loader(name)); }
void CBitmap::SetLoader(Loader loader) { g_loader = loader; }

BOOL CPalette::CreateHalftonePalette(CDC* dc) { return Attach(::CreateHalftonePalette(dc ? dc->m_hDC : nullptr)); }

BOOL CRgn::CreateFromPath(CDC* dc) { return dc && Attach(::PathToRegion(dc->m_hDC)); }
