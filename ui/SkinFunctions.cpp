/*
 * Maps rectangles drawn for a skin's design size to a new size, using a fixed table of functions
 * picked by name. They move edges by the growth in width and height, or half of it, and never
 * scale in proportion. FindSkinFunction looks up a pair and logs an unknown one; ApplySkinFunction
 * calls what it finds or keeps the design rectangle. The set of logged pairs is shared by all
 * callers and guarded by a mutex.
 */
#include "ui/SkinFunctions.h"

#include "core/Log.h"
#include "platform/mfc/String.h"

#include <mutex>
#include <set>
#include <string>

namespace {

// The growth in width, negative when the new size is smaller: designed for 200 and now 260 gives
// 60.
LONG dx(SIZE d, SIZE n) { return n.cx - d.cx; }
LONG dy(SIZE d, SIZE n) { return n.cy - d.cy; }

RECT keep(SIZE, SIZE, RECT r) { return r; }
// Both edges move, so the width stays: with a growth of 60, left 150 and right 190 become 210 and
// 250.
RECT right(SIZE d, SIZE n, RECT r) { return {r.left + dx(d, n), r.top, r.right + dx(d, n), r.bottom}; }
RECT bottom(SIZE d, SIZE n, RECT r) { return {r.left, r.top + dy(d, n), r.right, r.bottom + dy(d, n)}; }
RECT rightBottom(SIZE d, SIZE n, RECT r)
{
    return {r.left + dx(d, n), r.top + dy(d, n), r.right + dx(d, n), r.bottom + dy(d, n)};
}
// Left and top stay while right and bottom follow the growth, which keeps the margins on all four
// sides.
RECT stretch(SIZE d, SIZE n, RECT r) { return {r.left, r.top, r.right + dx(d, n), r.bottom + dy(d, n)}; }
RECT stretchX(SIZE d, SIZE n, RECT r) { return {r.left, r.top, r.right + dx(d, n), r.bottom}; }
RECT stretchY(SIZE d, SIZE n, RECT r) { return {r.left, r.top, r.right, r.bottom + dy(d, n)}; }
// A bar along the bottom edge that spans the width, and one along the right edge that spans the height.
RECT stretchXBottom(SIZE d, SIZE n, RECT r)
{
    return {r.left, r.top + dy(d, n), r.right + dx(d, n), r.bottom + dy(d, n)};
}
RECT stretchYRight(SIZE d, SIZE n, RECT r)
{
    return {r.left + dx(d, n), r.top, r.right + dx(d, n), r.bottom + dy(d, n)};
}
// The division truncates toward zero: a growth of 5 shifts by 2, one of -5 by -2. Both edges get
// the same shift, so the width is unchanged.
RECT centerX(SIZE d, SIZE n, RECT r) { return {r.left + dx(d, n) / 2, r.top, r.right + dx(d, n) / 2, r.bottom}; }
RECT centerY(SIZE d, SIZE n, RECT r) { return {r.left, r.top + dy(d, n) / 2, r.right, r.bottom + dy(d, n) / 2}; }
RECT center(SIZE d, SIZE n, RECT r)
{
    return {r.left + dx(d, n) / 2, r.top + dy(d, n) / 2, r.right + dx(d, n) / 2, r.bottom + dy(d, n) / 2};
}

struct Entry
{
    const char* name;
    SkinRectFunction fn;
};

// One library of functions; every skin of the program names it.
constexpr const char* kLibrary = "skinlayout";
constexpr Entry kFunctions[] = {
    {"Keep", keep},
    {"AnchorRight", right},
    {"AnchorBottom", bottom},
    {"AnchorRightBottom", rightBottom},
    {"Stretch", stretch},
    {"StretchWidth", stretchX},
    {"StretchHeight", stretchY},
    {"StretchWidthAnchorBottom", stretchXBottom},
    {"StretchHeightAnchorRight", stretchYRight},
    {"Center", center},
    {"CenterHorizontal", centerX},
    {"CenterVertical", centerY},
};

std::mutex g_logLock;
std::set<std::string> g_logged;

bool libraryMatches(CString lib)
{
    lib.MakeLower();
    // Lower-cased before this because ends_with is case-sensitive. The length test leaves a bare
    // ".dll" as it is.
    if (lib.GetLength() > 4 && lib.str().ends_with(".dll")) lib = CString(lib.str().substr(0, lib.str().size() - 4));
    return lib.CompareNoCase(kLibrary) == 0;
}

} // namespace

SkinRectFunction FindSkinFunction(LPCTSTR lpszLibrary, LPCTSTR lpszFunction)
{
    CString lib(lpszLibrary ? lpszLibrary : ""), fn(lpszFunction ? lpszFunction : "");
    if (fn.IsEmpty()) return nullptr;
    if (libraryMatches(lib))
        for (const Entry& e : kFunctions)
            if (fn.CompareNoCase(e.name) == 0) return e.fn;
    // Lower-casing makes spellings that differ only in case count as one pair; a library given
    // with and without ".dll" counts as two.
    CString key = lib + "|" + fn;
    key.MakeLower();
    std::lock_guard<std::mutex> lock(g_logLock);
    // insert reports true only for a key not yet in the set, so just the first miss is written.
    if (g_logged.insert(key.str()).second)
        WriteLog("Skin-Funktion \"%s\" in \"%s\" ist nicht eingebaut; das Rechteck bleibt, wie es entworfen ist.\n",
                 fn.GetString(), lib.GetString());
    return nullptr;
}

RECT ApplySkinFunction(LPCTSTR lpszLibrary, LPCTSTR lpszFunction, SIZE designSize, SIZE newSize, RECT designRect)
{
    SkinRectFunction f = FindSkinFunction(lpszLibrary, lpszFunction);
    return f ? f(designSize, newSize, designRect) : designRect;
}

void ResetSkinFunctionLog()
{
    std::lock_guard<std::mutex> lock(g_logLock);
    g_logged.clear();
}
