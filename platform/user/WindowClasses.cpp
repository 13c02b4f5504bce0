// Window classes: registration, lookup by name or atom, class longs.
#include "platform/user/WindowInternal.h"

#include "platform/mfc/String.h"

#include <map>
#include <memory>
#include <string>

namespace {

// Windows hold their class through the same shared_ptr, so a class erased from this map lives on
// for the windows and callers that still have it.
std::map<std::string, std::shared_ptr<WindowClassRecord>> g_classes; // lower-case names
// Counts 0xC000, 0xC001 and so on; unregistering a class does not step it back.
ATOM g_nextAtom = 0xC000;

std::string lowerName(LPCSTR s) { return Utf8ToLower(s ? s : ""); }

} // namespace

std::shared_ptr<WindowClassRecord> FindWindowClass(LPCSTR className)
{
    // An atom arrives as a small number in the pointer, so it must be told apart before anything
    // reads the pointer as text. The map is keyed by name, hence the scan: (LPCSTR)0xC001 finds
    // the class whose atom is 0xC001.
    if (className && IS_INTRESOURCE(className)) {
        for (auto& [k, c] : g_classes)
            if (c->atom == (ATOM)(UINT_PTR)className) return c;
        return nullptr;
    }
    auto it = g_classes.find(lowerName(className));
    return it != g_classes.end() ? it->second : nullptr;
}

ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
    std::string key = lowerName(wc->lpszClassName);
    // Names that differ only in case collide: once "MyList" is registered, "MYLIST" gets 0 and the
    // first class stays unchanged.
    if (g_classes.count(key)) return 0;
    auto c = std::make_shared<WindowClassRecord>();
    // Keeps the caller's spelling for GetClassName; only the map key is lower case.
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->cbWndExtra = wc->cbWndExtra;
    c->hInstance = wc->hInstance;
    c->hIcon = wc->hIcon;
    c->hCursor = wc->hCursor;
    c->hbrBackground = wc->hbrBackground;
    // A menu given as a resource number is no string, and copying it would read from that small
    // address; menuName then stays empty.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
    c->atom = g_nextAtom++;
    g_classes[key] = c;
    return c->atom;
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc) return 0;
    // Takes the extended form, with a null small icon, so that both calls share one set of checks
    // and one atom counter.
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                  wc->cbWndExtra,     wc->hInstance,    wc->hIcon,         wc->hCursor,
                  wc->hbrBackground,  wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) { return g_classes.erase(lowerName(name)) ? TRUE : FALSE; }

BOOL GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS wc)
{
    auto it = g_classes.find(lowerName(name));
    if (it == g_classes.end() || !wc) return FALSE;
    // The class name handed out points into the record's own string, so it is good only as long as
    // the record lives. Menu name and class extra bytes are reported as null and 0.
    const WindowClassRecord& c = *it->second;
    *wc = WNDCLASS{c.style,   c.proc,          0,       c.cbWndExtra,  c.hInstance, c.hIcon,
                   c.hCursor, c.hbrBackground, nullptr, c.name.c_str()};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buf, int n)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w || !buf || n <= 0) return 0;
    // n counts the terminating zero: with n = 5, "Button" becomes "Butt" and the result is 4.
    int len = std::min<int>((int)w->cls->name.size(), n - 1);
    memcpy(buf, w->cls->name.data(), (size_t)len);
    buf[len] = 0;
    return len;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND: return (ULONG_PTR)w->cls->hbrBackground;
    case GCLP_HCURSOR: return (ULONG_PTR)w->cls->hCursor;
    case GCLP_HICON: return (ULONG_PTR)w->cls->hIcon;
    case GCL_STYLE: return w->cls->style;
    default: return 0;
    }
}

// Writes to the record that all windows of the class share, not to this window alone. The result
// is the value before the change, or 0 for an unknown window or index, so 0 can also be a genuine
// old value.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR v)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: w->cls->hbrBackground = (HBRUSH)v; break;
    case GCLP_HCURSOR: w->cls->hCursor = (HCURSOR)v; break;
    case GCLP_HICON:
        w->cls->hIcon = (HICON)v;
        ApplyClassIcon(*w);
        break;
    case GCL_STYLE: w->cls->style = (UINT)v; break;
    default: return 0;
    }
    return old;
}
