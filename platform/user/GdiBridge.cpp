// Window DCs of the drawing layer: surface DCs over a window's backing image.
#include "platform/gdi/GdiSurface.h"
#include "platform/user/WindowObject.h"

#include <map>
#include <memory>

namespace {

// Owns each DC's change callback. The functions sit on the heap so that their address, held by the
// DC as its context, stays the same when the owner moves into the map.
std::map<HDC, std::unique_ptr<std::function<void(const RECT&)>>> g_listeners;

void changed(void* context, const RECT& rc) { (*static_cast<std::function<void(const RECT&)>*>(context))(rc); }

// Asks for the size first, then fetches the data into a buffer of that size. A null region or a
// failed call gives an empty list.
std::vector<RECT> regionRects(HRGN rgn)
{
    std::vector<RECT> out;
    DWORD n = rgn ? GetRegionData(rgn, 0, nullptr) : 0;
    if (n < sizeof(RGNDATAHEADER)) return out;
    std::vector<char> buf(n);
    auto* d = reinterpret_cast<RGNDATA*>(buf.data());
    if (!GetRegionData(rgn, n, d)) return out;
    const RECT* r = reinterpret_cast<const RECT*>(d->Buffer);
    out.assign(r, r + d->rdh.nCount);
    return out;
}

BOOL setRegionRects(HRGN rgn, const std::vector<RECT>& rects)
{
    if (!rgn) return FALSE;
    // Emptied first, so the old area is replaced rather than added to; an empty list leaves an
    // empty region.
    SetRectRgn(rgn, 0, 0, 0, 0);
    for (const RECT& rc : rects) {
        HRGN part = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
        CombineRgn(rgn, rgn, part, RGN_OR);
        DeleteObject(part);
    }
    return TRUE;
}

HRGN regionFromRects(const std::vector<RECT>& rects)
{
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    setRegionRects(r, rects);
    return r;
}

HDC create(const SurfaceDCRequest& req)
{
    GdiSurfaceDesc desc;
    desc.pixels = req.bits;
    desc.width = req.width;
    desc.height = req.height;
    desc.stride = req.stride;
    auto listener = std::make_unique<std::function<void(const RECT&)>>(req.changed);
    // Tests the request's function because listener itself is never null; without a callback the
    // surface gets no onChanged.
    if (req.changed) {
        desc.onChanged = &changed;
        desc.context = listener.get();
    }
    HDC hdc = CreateSurfaceDC(desc);
    if (!hdc) return nullptr;
    // An empty clip list still yields a region, one that covers nothing, not a null handle.
    HRGN clip = regionFromRects(req.clip);
    GdiSetSystemClip(hdc, clip);
    DeleteObject(clip);
    g_listeners[hdc] = std::move(listener);
    return hdc;
}

void release(HDC hdc)
{
    // The DC goes before its listener, since its context points into that function.
    DeleteDC(hdc);
    g_listeners.erase(hdc);
}

COLORREF sysColor(int index) { return GetSysColor(index); }

} // namespace

SurfaceDCOps DefaultSurfaceDCOps()
{
    SurfaceDCOps ops;
    ops.create = &create;
    ops.release = &release;
    ops.fillRect = [](HDC hdc, const RECT* rc, HBRUSH br) -> int { return FillRect(hdc, rc, br); };
    ops.regionRects = &regionRects;
    ops.regionFromRects = &regionFromRects;
    ops.setRegionRects = &setRegionRects;
    ops.deleteObject = [](HGDIOBJ h) -> BOOL { return DeleteObject(h); };
    ops.sysColor = &sysColor;
    return ops;
}
