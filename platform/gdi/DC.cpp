/*
 * Implements the longer CDC members and keeps two maps from HDC to wrapper. Attach enters a CDC in
 * the permanent map and Detach takes it out; CDC::FromHandle looks there first and otherwise finds
 * or makes a temporary one. When a handle goes away, GdiDropTemporaryDC empties the wrappers the
 * maps hold for it, so that neither keeps a dead handle. One mutex guards both maps. Many of the
 * other members turn GDI calls that write a value through a pointer into functions that return it.
 */
#include "platform/gdi/DC.h"

#include "platform/gdi/GdiInternal.h"

#include <mutex>
#include <unordered_map>

namespace {
std::mutex g_dcMutex;
std::unordered_map<HDC, CDC*>& permanentDCs()
{
    // Lives to the end of the process: temporaries of stock objects stay valid.
    static auto* m = new std::unordered_map<HDC, CDC*>;
    return *m;
}
std::unordered_map<HDC, CDC*>& temporaryDCs()
{
    // Lives to the end of the process: temporaries of stock objects stay valid.
    static auto* m = new std::unordered_map<HDC, CDC*>;
    return *m;
}
} // namespace

void GdiDropTemporaryDC(HGDIOBJ h)
{
    CDC* t = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_dcMutex);
        auto it = temporaryDCs().find(HDC(h));
        if (it != temporaryDCs().end()) {
            t = it->second;
            temporaryDCs().erase(it);
        }
        // The permanent wrapper belongs to whoever created it, so it is only emptied; the
        // temporary one belongs to the map and is deleted below.
        auto p = permanentDCs().find(HDC(h));
        if (p != permanentDCs().end()) {
            p->second->m_hDC = p->second->m_hAttribDC = nullptr;
            permanentDCs().erase(p);
        }
    }
    if (t) {
        // Emptied first, because the destructor runs DeleteDC and would otherwise delete the
        // handle again. Without a handle, Detach also leaves the mutex alone.
        t->m_hDC = t->m_hAttribDC = nullptr;
        delete t;
    }
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::Attach(HDC hdc)
{
    CGdiObject::FromHandle(nullptr); // installs the handle-deletion hook
    // Checked before DeleteDC, so a bad handle leaves the DC held so far untouched.
    if (!hdc || !::GetObjectType(hdc)) return FALSE;
    DeleteDC();
    m_hDC = m_hAttribDC = hdc;
    std::lock_guard<std::mutex> lock(g_dcMutex);
    permanentDCs()[hdc] = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h) {
        std::lock_guard<std::mutex> lock(g_dcMutex);
        auto it = permanentDCs().find(h);
        // Two CDCs can be attached to one handle, with the later one holding the entry; the
        // earlier one must not remove it.
        if (it != permanentDCs().end() && it->second == this) permanentDCs().erase(it);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    // The map entry and both members are cleared before the handle is deleted, so the deletion
    // hook finds this object already detached.
    HDC h = Detach();
    return h ? ::DeleteDC(h) : FALSE;
}

CDC* PASCAL CDC::FromHandle(HDC hdc)
{
    CGdiObject::FromHandle(nullptr);
    int type = ::GetObjectType(hdc);
    if (type != OBJ_DC && type != OBJ_MEMDC) return nullptr;
    std::lock_guard<std::mutex> lock(g_dcMutex);
    auto p = permanentDCs().find(hdc);
    if (p != permanentDCs().end()) return p->second;
    auto t = temporaryDCs().find(hdc);
    if (t != temporaryDCs().end()) return t->second;
    // The map owns this object until GdiDropTemporaryDC deletes it; callers must not.
    CDC* d = new CDC;
    d->m_hDC = d->m_hAttribDC = hdc;
    temporaryDCs()[hdc] = d;
    return d;
}

CGdiObject* CDC::selectWrapped(CGdiObject* o)
{
    // Null leaves the selection as it is. Otherwise the result wraps the object that was selected
    // before.
    if (!o) return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, o->m_hObject));
}

POINT CDC::SetBrushOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}

// The old value starts as (0, 0), which is what the caller gets when the GDI call stores nothing.
#define POINT_MEMBER(Name, Fn)                                                                                         \
    POINT CDC::Name(int x, int y)                                                                                      \
    {                                                                                                                  \
        POINT old{0, 0};                                                                                               \
        Fn(m_hDC, x, y, &old);                                                                                         \
        return old;                                                                                                    \
    }
POINT_MEMBER(SetWindowOrg, ::SetWindowOrgEx)
POINT_MEMBER(SetViewportOrg, ::SetViewportOrgEx)
POINT_MEMBER(OffsetViewportOrg, ::OffsetViewportOrgEx)
POINT_MEMBER(OffsetWindowOrg, ::OffsetWindowOrgEx)
POINT_MEMBER(MoveTo, ::MoveToEx)
#undef POINT_MEMBER

SIZE CDC::SetWindowExt(int x, int y)
{
    SIZE old{0, 0};
    ::SetWindowExtEx(m_hDC, x, y, &old);
    return old;
}

SIZE CDC::SetViewportExt(int x, int y)
{
    SIZE old{0, 0};
    ::SetViewportExtEx(m_hDC, x, y, &old);
    return old;
}

SIZE CDC::ScaleViewportExt(int xn, int xd, int yn, int yd)
{
    SIZE old{0, 0};
    ::ScaleViewportExtEx(m_hDC, xn, xd, yn, yd, &old);
    return old;
}

SIZE CDC::ScaleWindowExt(int xn, int xd, int yn, int yd)
{
    SIZE old{0, 0};
    ::ScaleWindowExtEx(m_hDC, xn, xd, yn, yd, &old);
    return old;
}

POINT CDC::GetWindowOrg() const
{
    POINT p{0, 0};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}

POINT CDC::GetViewportOrg() const
{
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}

SIZE CDC::GetWindowExt() const
{
    SIZE s{0, 0};
    ::GetWindowExtEx(m_hDC, &s);
    return s;
}

SIZE CDC::GetViewportExt() const
{
    SIZE s{0, 0};
    ::GetViewportExtEx(m_hDC, &s);
    return s;
}

POINT CDC::GetCurrentPosition() const
{
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
}

// Sizes convert as distances: the origins cancel.
void CDC::LPtoDP(LPSIZE sz) const
{
    // With window origin (100, 0) and a scale of 2, (0, 0) maps to (-200, 0) and (10, 5) to (-180,
    // 10); the difference is (20, 10).
    POINT p[2] = {{0, 0}, {sz->cx, sz->cy}};
    ::LPtoDP(m_hDC, p, 2);
    *sz = SIZE{p[1].x - p[0].x, p[1].y - p[0].y};
}

void CDC::DPtoLP(LPSIZE sz) const
{
    POINT p[2] = {{0, 0}, {sz->cx, sz->cy}};
    ::DPtoLP(m_hDC, p, 2);
    *sz = SIZE{p[1].x - p[0].x, p[1].y - p[0].y};
}

void CDC::FillSolidRect(const RECT* rc, COLORREF c)
{
    // The background colour paints the rectangle, as ExtTextOut with ETO_OPAQUE does.
    COLORREF old = ::SetBkColor(m_hDC, c);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
}

void CDC::Draw3dRect(const RECT* rc, COLORREF tl, COLORREF br)
{
    Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, tl, br);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br)
{
    // The top and left edges stop one pixel short, leaving the shared corners to the right and
    // bottom edges. The extents of -1 reach back inside: x = 10 and cx = 5 put the right edge
    // between 14 and 15.
    FillSolidRect(x, y, cx - 1, 1, tl);
    FillSolidRect(x, y, 1, cy - 1, tl);
    FillSolidRect(x + cx, y, -1, cy, br);
    FillSolidRect(x, y + cy, cx, -1, br);
}

SIZE CDC::GetTextExtent(LPCSTR s, int n) const
{
    SIZE sz{0, 0};
    ::GetTextExtentPoint32(m_hAttribDC ? m_hAttribDC : m_hDC, s, n, &sz);
    return sz;
}

int CDC::GetTextFace(CString& face) const
{
    // Zeroed so that face becomes empty when no name is written.
    char buf[LF_FACESIZE] = {};
    int n = ::GetTextFace(m_hDC, sizeof buf, buf);
    face = buf;
    return n;
}
