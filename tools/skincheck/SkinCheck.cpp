/*
 * Checks a skin's XML description and the windows made from it, and collects the findings as lines
 * of text in m_problems instead of stopping at the first. CheckDescription reads the element tree:
 * walk applies the rules that depend on an element's tag, then the main window, its six mode
 * groups and the named window classes are compared with the ids and classes listed in the tables
 * and functions here. CheckCreation builds real windows through the UI manager and compares the
 * child windows that exist with the elements they should come from. Both rest on the small helpers
 * in the unnamed namespace, above all collect and findById, which search below an element and not
 * the element itself. The two passes share no state but the problem list, the UI manager and the
 * skin.
 */
#include "tools/skincheck/SkinCheck.h"

#include "core/XmlHelpers.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Rect.h"
#include "platform/user/Menu.h"
#include "ui/Skin.h"
#include "ui/SkinFunctions.h"
#include "ui/XMLDialog.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLUIManager.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

constexpr UINT kXmlDialogTemplate = 503;

// The found flag is dropped here, so a caller that must tell a missing attribute from an empty one
// asks has() instead.
CString str(IXMLElement* e, LPCTSTR name)
{
    CString v;
    XmlGetStringAttribute(e, name, v);
    return v;
}

bool has(IXMLElement* e, LPCTSTR name)
{
    CString v;
    return XmlGetStringAttribute(e, name, v);
}

// Case is ignored, so "ZONES" also accepts "zones".
bool tagIs(IXMLElement* e, LPCTSTR tag) { return XmlGetTagName(e).CompareNoCase(tag) == 0; }

// The zone states of a window class: the children of its "ZONES".
int zoneStates(IXMLElement* cls)
{
    // The count runs over all "ZONES" children together: two of them with one state each give 2. A
    // class without any gives 0.
    int states = 0;
    XmlForEachChild(cls, [&](IXMLElement* z) {
        if (tagIs(z, "ZONES")) XmlForEachChild(z, [&](IXMLElement*) { ++states; });
    });
    return states;
}

// Every element below e (e itself not), in document order, that the test accepts.
template <class Fn> void collect(IXMLElement* e, std::vector<XmlElementRef>& out, Fn accept)
{
    // The recursion also enters accepted elements, so a match nested in another match is listed
    // too, after its parent.
    XmlForEachChild(e, [&](IXMLElement* c) {
        if (accept(c)) out.push_back(XmlElementRef::Share(c));
        collect(c, out, accept);
    });
}

// The buttons whose look has one zone state per drawing state (normal, highlighted, pressed,
// disabled or, for radio buttons, pressed under the mouse).
bool isFourStateButton(const CString& tag)
{
    for (LPCTSTR t : {"bmpbutton", "colorbmpbutton", "textbmpbutton", "menubutton", "textradiobutton", "radiobutton",
                      "checkbutton", "timerbmpbutton", "sliderbutton"})
        if (tag.CompareNoCase(t) == 0) return true;
    return false;
}

// Controls the skinned window makes itself from an element with an "id".
bool isPlainControl(IXMLElement* e)
{
    CString tag = XmlGetTagName(e);
    // Timer and slider buttons share the four-state look but are left out here, so checkCreatedIds
    // does not expect a child window for them.
    if (isFourStateButton(tag) && tag.CompareNoCase("timerbmpbutton") != 0 && tag.CompareNoCase("sliderbutton") != 0)
        return true;
    for (LPCTSTR t : {"aniradiobutton", "list", "multilist", "combobox", "progressctrl", "scrollbar", "rulerwnd"})
        if (tag.CompareNoCase(t) == 0) return true;
    // A "window" with a type is a custom window, which checkCreatedIds treats apart because it may
    // have to create it.
    return tag.CompareNoCase("window") == 0 && str(e, "type").IsEmpty();
}

// Returns the first match in document order, or an empty reference. A null tag accepts an element
// of any tag. The has() test comes first so that an element without an "id" cannot match through
// the default number of a missing attribute.
XmlElementRef findById(IXMLElement* e, LPCTSTR tag, int id)
{
    std::vector<XmlElementRef> found;
    collect(e, found,
            [&](IXMLElement* c) { return (!tag || tagIs(c, tag)) && has(c, "id") && XmlIntAttribute(c, "id") == id; });
    if (found.empty()) return {};
    return found[0];
}

// What the "wndgroup" of one mode must contain. The view is the class of the scroll view inside
// the group's scroll-view frame; the flags ask for a toolbar, a progress control, a category
// window and an album-object window.
struct GroupNeeds
{
    int mode;
    LPCTSTR view;
    bool toolbar, progress, categories, objects;
};

// checkGroup reads the row at mode - 1, so the rows must stay in mode order without gaps. Mode 4,
// for example, reads index 3: the view "selectwizard", no toolbar demanded, but a progress
// control, categories and objects.
constexpr GroupNeeds kGroups[] = {
    {1, "selecttype", false, false, false, false},  {2, "selecttpl", true, true, true, false},
    {3, "selectfamily", true, false, false, false}, {4, "selectwizard", false, true, true, true},
    {5, "templatesview", true, true, true, true},   {6, "pictureview", true, true, true, false},
};

// Values of "menuid" that must each occur on some menu button below the main window;
// checkMainWindow reports the ones it does not find.
constexpr LPCTSTR kMenus[] = {"FILE",     "FILE_TPL",     "FILE_TYPE", "FILE_PICTURE",   "EDIT",
                              "SETTINGS", "SETTINGS_TPL", "WINDOW",    "WINDOW_PICTURE", "HELP"};

// Both ends are included and the extra ids follow the run: range(5511, 5518, {5501, 5502, 5503})
// gives 8 + 3 = 11 ids. If from is above to, just the extra ids remain.
std::vector<int> range(int from, int to, std::vector<int> more = {})
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// A window class that must exist, with the ids expected anywhere below it. An empty id list still
// has the class's type and size checked.
struct ToolWindow
{
    LPCTSTR cls;
    std::vector<int> ids;
    std::vector<int> colorButtons = {}; // with these, the other ids are radio buttons
};

// An id in colorButtons has an effect only if it is in ids as well, because checkToolWindow loops
// over ids alone. That holds for 2514, within 2501 to 2517, and for 5515, within 5511 to 5518.
const std::vector<ToolWindow>& toolWindows()
{
    static const std::vector<ToolWindow> list = {
        {"aligntoolwnd", range(3501, 3515)},
        {"drawtoolwnd", range(2501, 2517), {2514}},
        {"drawtoolpicturewnd", range(5511, 5518, {5501, 5502, 5503}), {5515}},
        {"historywnd", {}},
        {"ovobjwnd", {}},
        {"pictureeffwnd", {}},
    };
    return list;
}

} // namespace

CSkinCheck::CSkinCheck(CXMLUIManager& ui, CSkin& skin) : m_ui(ui), m_skin(skin) {}

// Records one finding and returns, so the caller decides whether to go on. The parts are joined as
// "splashwnd: has no zones".
void CSkinCheck::problem(const CString& where, const CString& what)
{
    m_problems.push_back((where + ": " + what).str());
}

// ---- the description ----------------------------------------------------------------------

void CSkinCheck::CheckDescription()
{
    IXMLElement* root = m_ui.GetRoot();
    if (!root) {
        problem("index.xml", "no description loaded");
        return;
    }
    // The general walk comes before the checks of particular windows, so problems of single
    // elements precede missing windows and controls in the list.
    walk(root, "index.xml");

    // The first child with the class wins. The callback cannot end the loop, so the test of main
    // makes it pass over later ones.
    XmlElementRef main;
    XmlForEachChild(root, [&](IXMLElement* c) {
        if (!main && str(c, "class").CompareNoCase("mainwnd") == 0) main = XmlElementRef::Share(c);
    });
    if (!main)
        problem("index.xml", "no \"mainwnd\" element");
    else
        checkMainWindow(main);

    // The checks from here on look inside the window classes, so without them one problem is
    // recorded instead of one for each missing class.
    IXMLElement* classes = m_ui.GetWindowClasses();
    if (!classes) {
        problem("index.xml", "no \"wndclasses\"");
        return;
    }
    for (const ToolWindow& t : toolWindows()) checkToolWindow(t.cls, t.ids, t.colorButtons);
    // The album-object window: one 63 x 63 cell with an inner area and a state for the mouse.
    XmlForEachChild(classes, [&](IXMLElement* c) {
        if (str(c, "class").CompareNoCase("ovobjwnd") != 0) return;
        if (XmlIntAttribute(c, "width") != 63 || XmlIntAttribute(c, "height") != 63)
            problem("ovobjwnd", "is not 63 x 63");
        if (XmlIntAttribute(c, "innerwidth") <= 0 || XmlIntAttribute(c, "innerheight") <= 0)
            problem("ovobjwnd", "has no inner area");
        // States count from 0, so state 1 exists only when there are at least two.
        if (zoneStates(c) < 2) problem("ovobjwnd", "has no zone state 1");
    });
    // The splash window start-up shows: a custom window of its own size, covered by its zones.
    if (XmlElementRef splash = customClass(classes, "class", "splashwnd", "window"))
        if (!zoneStates(splash)) problem("splashwnd", "has no zones");
    // Dialog classes carry their name in "CLASS" in capitals, which is why customClass takes the
    // attribute's name as a parameter. The result is not needed, as the call itself records what
    // is wrong.
    customClass(classes, "CLASS", "DLG_ABOUT", "dialog");
}

// Reports a missing class and returns an empty reference. A class with the wrong type or no size
// is reported but still returned, so the caller can go on to check its contents.
XmlElementRef CSkinCheck::customClass(IXMLElement* classes, LPCTSTR attribute, LPCTSTR name, LPCTSTR kind)
{
    XmlElementRef cls;
    XmlForEachChild(classes, [&](IXMLElement* c) {
        if (!cls && str(c, attribute) == name) cls = XmlElementRef::Share(c);
    });
    if (!cls) {
        problem("wndclasses", CString("no ") + kind + " class \"" + name + "\"");
        return cls;
    }
    if (str(cls, "type").CompareNoCase("custom") != 0) problem(name, "is not \"custom\"");
    if (XmlIntAttribute(cls, "width") <= 0 || XmlIntAttribute(cls, "height") <= 0) problem(name, "has no size");
    return cls;
}

// Checks the elements below e, not e itself, and passes down a path that tells where a problem
// lies. The path grows by tag and then by id or, failing that, class: a "window" of class
// "mainwnd" without an id becomes "index.xml/window[mainwnd]".
void CSkinCheck::walk(IXMLElement* e, const CString& where)
{
    XmlForEachChild(e, [&](IXMLElement* c) {
        CString tag = XmlGetTagName(c);
        CString here = where + "/" + tag;
        if (has(c, "id"))
            here += "#" + str(c, "id");
        else if (has(c, "class"))
            here += "[" + str(c, "class") + "]";
        else if (has(c, "CLASS"))
            here += "[" + str(c, "CLASS") + "]";

        if (tag.CompareNoCase("unit") == 0)
            checkUnit(c, here, false);
        else if (tag.CompareNoCase("borderunit") == 0)
            checkUnit(c, here, true);
        // One of the two attributes is enough to start the check, so a layout function named by
        // half is reported, while an element with neither is left alone.
        if (has(c, "layoutdll") || has(c, "layoutfn")) checkFunction(c, "layoutdll", "layoutfn", here, true);
        // The tests are not exclusive: a menu button must have four states here and also pass
        // checkMenuButton below.
        if (isFourStateButton(tag)) checkStates(c, 4, here);
        if (tag.CompareNoCase("menubutton") == 0) checkMenuButton(c, here);
        if (tag.CompareNoCase("aniradiobutton") == 0) checkAniButton(c, here);
        // The picture's name is put together from two attributes: "imagebase" of "ok" with
        // "imagetype" of "bmp" asks for "okU.bmp".
        if (tag.CompareNoCase("bmpbutton") == 0 && has(c, "imagebase"))
            checkPicture(str(c, "imagebase") + "U." + str(c, "imagetype"), here);
        if (tag.CompareNoCase("bitmap") == 0) checkPicture(str(c, "base") + "." + str(c, "ext"), here);
        if (tag.CompareNoCase("menu") == 0) checkStates(c, 3, here);
        if (tag.CompareNoCase("ZONES") == 0 || tag.CompareNoCase("COLORZONES") == 0) {
            // Zone states: their children, whatever their names.
            XmlForEachChild(c, [&](IXMLElement* s) { walk(s, here + "/" + XmlGetTagName(s)); });
            // The contents of the states have just been walked. Going on to the general walk below
            // would check them a second time and would also judge the state elements by their
            // names.
            return;
        }
        walk(c, here);
    });
}

// Position, size and a zone function are needed by both kinds of unit. A border unit draws nothing
// that is checked here, so it ends before the tests of "src".
void CSkinCheck::checkUnit(IXMLElement* e, const CString& where, bool border)
{
    for (LPCTSTR k : {"left", "top", "width", "height"})
        if (!has(e, k)) problem(where, CString("lacks \"") + k + "\"");
    checkFunction(e, "zonedll", "zonefn", where, true);
    if (border) return;
    CString type = str(e, "type");
    if (type.CompareNoCase("color") == 0) {
        if (!has(e, "src")) problem(where, "colour unit without \"src\"");
    } else if (type.CompareNoCase("resource") == 0) {
        if (!m_ui.FindBitmap(str(e, "src"))) problem(where, "names no shared picture \"" + str(e, "src") + "\"");
    } else {
        // An absent or unknown type lands here as well, and its "src" is then taken for a picture
        // in the archive.
        checkPicture(str(e, "src"), where);
    }
}

// Looks the picture up in the skin's archive and tests its header. The memory handle that GetFile
// returns is this function's to free, so a new early return after the lock must unlock and free it
// too.
void CSkinCheck::checkPicture(const CString& entry, const CString& where)
{
    DWORD size = 0;
    // An empty name counts as a missing picture without the archive being asked.
    HGLOBAL h = entry.IsEmpty() ? nullptr : m_skin.GetFile(entry, size);
    if (!h) {
        problem(where, "picture \"" + entry + "\" is not in the archive");
        return;
    }
    const auto* p = static_cast<const unsigned char*>(GlobalLock(h));
    auto u16 = [&](size_t at) { return unsigned(p[at] | (p[at + 1] << 8)); };
    // BMP fields are little-endian. The top byte is made unsigned before the shift by 24, because
    // a value of 0x80 or more would not fit a signed int.
    auto u32 = [&](size_t at) {
        return unsigned(p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (unsigned(p[at + 3]) << 24));
    };
    // The size test must come first, since the reads after it rely on the bytes being there. The
    // 54 bytes are the 14-byte file header and the 40-byte info header, whose own size stands at
    // offset 14. Bits per pixel follow at offset 28 and the compression at 30, where 0 means none.
    if (size < 54 || p[0] != 'B' || p[1] != 'M' || u32(14) != 40)
        problem(where, "picture \"" + entry + "\" is no BMP file");
    else if (u16(28) != 24 || u32(30) != 0)
        problem(where, "picture \"" + entry + "\" is no uncompressed 24-bit BMP");
    GlobalUnlock(h);
    GlobalFree(h);
}

// Needs both attributes before it looks the function up. If one is absent the check ends, with a
// problem only when the pair is required.
void CSkinCheck::checkFunction(IXMLElement* e, LPCTSTR dllKey, LPCTSTR fnKey, const CString& where, bool required)
{
    if (!has(e, dllKey) || !has(e, fnKey)) {
        if (required) problem(where, CString("lacks \"") + dllKey + "\" or \"" + fnKey + "\"");
        return;
    }
    if (!FindSkinFunction(str(e, dllKey), str(e, fnKey)))
        problem(where, "unknown function \"" + str(e, fnKey) + "\" in \"" + str(e, dllKey) + "\"");
}

// Counts the children of the element's own "ZONES", whatever their tags. More states than needed
// are accepted; three where four are needed give "has 3 zone states, needs 4".
void CSkinCheck::checkStates(IXMLElement* e, int needed, const CString& where)
{
    int states = 0;
    XmlForEachChild(XmlFindChild(e, "ZONES"), [&](IXMLElement*) { ++states; });
    if (states < needed) {
        CString msg;
        msg.Format("has %d zone states, needs %d", states, needed);
        problem(where, msg);
    }
}

// A menu button names two different things: "menures" is a skin menu known to the UI manager,
// "menuid" a menu resource of the program.
void CSkinCheck::checkMenuButton(IXMLElement* e, const CString& where)
{
    CString look = str(e, "menures"), menu = str(e, "menuid");
    if (!m_ui.FindMenu(look)) problem(where, "names no skin menu \"" + look + "\"");
    // The menu is loaded just to prove that it exists. No window takes it over, so it has to be
    // destroyed again below.
    HMENU h = menu.IsEmpty() ? nullptr : ::LoadMenu(nullptr, menu);
    if (!h)
        problem(where, "names no menu resource \"" + menu + "\"");
    else
        ::DestroyMenu(h);
    if (!has(e, "textcolor") || !has(e, "fontsize") || !has(e, "textminsize"))
        problem(where, "lacks \"textcolor\", \"fontsize\" or \"textminsize\"");
}

void CSkinCheck::checkAniButton(IXMLElement* e, const CString& where)
{
    CString base = str(e, "imagebase");
    int frames = XmlIntAttribute(e, "imagecount");
    if (frames < 1) problem(where, "has no frames");
    // Frames are numbered from 0 with two digits: a base of "open" and a count of 3 ask for
    // open00.bmp, open01.bmp and open02.bmp. With a count below 1 the loop does not run, but the H
    // and D pictures are still checked.
    for (int i = 0; i < frames; ++i) {
        CString name;
        name.Format("%s%02d.bmp", base.GetString(), i);
        checkPicture(name, where);
    }
    checkPicture(base + "H.bmp", where);
    checkPicture(base + "D.bmp", where);
}

void CSkinCheck::checkMainWindow(IXMLElement* main)
{
    const CString where = "mainwnd";
    // A value of zero or less is reported as lacking, the same as a missing one.
    for (LPCTSTR k : {"width", "height", "minX", "minY"})
        if (XmlIntAttribute(main, k) <= 0) problem(where, CString("lacks \"") + k + "\"");
    // A minimum equal to the design size is accepted.
    if (XmlIntAttribute(main, "minX") > XmlIntAttribute(main, "width") ||
        XmlIntAttribute(main, "minY") > XmlIntAttribute(main, "height"))
        problem(where, "minimum larger than the design size");

    // Two zone sets, each resizable at its bottom-right corner.
    XmlElementRef zonesEl = XmlFindChild(main, "ZONES");
    int set = 0;
    XmlForEachChild(zonesEl, [&](IXMLElement* s) {
        std::vector<XmlElementRef> corner;
        // The default of -1 keeps a border unit without a "hotspot" from passing for the corner.
        // The unit may lie at any depth in the zone set.
        collect(s, corner,
                [](IXMLElement* u) { return tagIs(u, "borderunit") && XmlIntAttribute(u, "hotspot", -1) == 9; });
        if (corner.empty())
            problem(where, CString("zone set ") + std::to_string(set).c_str() + " has no bottom-right corner");
        ++set;
    });
    // After the loop set holds the number of sets, while in the messages above it was the index of
    // the current one, counted from 0.
    if (set < 2) problem(where, "needs zone sets 0 and 1");

    for (int id : {1001, 1002, 1003, 1201}) {
        if (!findById(main, "bmpbutton", id)) problem(where, CString("no button ") + std::to_string(id).c_str());
    }
    // The mode buttons: animated radio buttons of one radio group.
    std::vector<XmlElementRef> radioGroups;
    collect(main, radioGroups, [](IXMLElement* c) { return tagIs(c, "radiowndgroup"); });
    // The button must lie below a radio group; one with the right id elsewhere in the main window
    // does not count. The five buttons need not share one group for this test.
    for (int id = 1008; id <= 1012; ++id) {
        bool found = false;
        for (IXMLElement* g : radioGroups)
            if (findById(g, "aniradiobutton", id)) found = true;
        if (!found)
            problem(where, CString("no animated radio button ") + std::to_string(id).c_str() + " in a radio group");
    }
    for (LPCTSTR menu : kMenus) {
        std::vector<XmlElementRef> f;
        collect(main, f, [&](IXMLElement* c) { return tagIs(c, "menubutton") && str(c, "menuid") == menu; });
        if (f.empty()) problem(where, CString("no menu button for \"") + menu + "\"");
    }
    // The design generator's context menu, opened by button 1201.
    if (HMENU h = ::LoadMenu(nullptr, MAKEINTRESOURCE(638)))
        ::DestroyMenu(h);
    else
        problem(where, "no menu resource 638 for button 1201");

    std::set<int> groups;
    XmlForEachChild(main, [&](IXMLElement* c) {
        if (!tagIs(c, "wndgroup")) return;
        int id = XmlIntAttribute(c, "id");
        // The range is tested before the insertion, so an id outside 1 to 6 never enters the set.
        // It also protects checkGroup, which uses the id as a table index. Of two groups with the
        // same id, only the first is checked.
        if (id < 1 || id > 6 || !groups.insert(id).second) {
            problem(where, CString("group id ") + str(c, "id") + " is outside 1 to 6 or twice");
            return;
        }
        checkGroup(c, id);
    });
    for (int id = 1; id <= 6; ++id)
        if (!groups.count(id)) problem(where, CString("no group ") + std::to_string(id).c_str());
}

// The mode must be 1 to 6, as it selects the row of kGroups directly; checkMainWindow makes sure
// of that.
void CSkinCheck::checkGroup(IXMLElement* group, int mode)
{
    const GroupNeeds& need = kGroups[mode - 1];
    CString where;
    where.Format("mainwnd/wndgroup#%d", mode);
    // Counts custom windows of a class among the group's direct children. A "window" without a
    // type is a plain control and is not counted.
    auto windows = [&](LPCTSTR cls) {
        int n = 0;
        XmlForEachChild(group, [&](IXMLElement* c) {
            if (tagIs(c, "window") && !str(c, "type").IsEmpty() && str(c, "class").CompareNoCase(cls) == 0) ++n;
        });
        return n;
    };
    // The view lies in a scroll-view frame of the group.
    bool view = false;
    // Exactly two levels are searched: the frame must be a child of the group and the view a child
    // of the frame.
    XmlForEachChild(group, [&](IXMLElement* c) {
        if (!tagIs(c, "window") || str(c, "class").CompareNoCase("scrollviewframe") != 0) return;
        XmlForEachChild(c, [&](IXMLElement* v) {
            if (tagIs(v, "scrollview") && str(v, "class").CompareNoCase(need.view) == 0) view = true;
        });
    });
    if (!view) problem(where, CString("no scroll-view frame with the view \"") + need.view + "\"");
    if (need.toolbar && !windows("toolbar")) problem(where, "no toolbar");
    if (need.categories && !windows("categwnd")) problem(where, "no category window");
    if (need.objects && !windows("objListWnd")) problem(where, "no album-object window");
    // What the category window and the album-object frame find by id and class.
    XmlForEachChild(group, [&](IXMLElement* c) {
        CString cls = str(c, "class");
        // Each child window fills in what its class demands: ids to be found below it and up to
        // two container windows. Nothing is demanded of other classes, as the list stays empty and
        // the pointers null. A "pictureefflistwnd" is checked where it occurs, but its absence is
        // not reported.
        std::vector<int> ids;
        LPCTSTR container = nullptr;
        LPCTSTR second = nullptr;
        if (cls.CompareNoCase("categwnd") == 0) {
            // The list is put together by mode: mode 5 ends up with 1053, 1054, 2501, 2502 and
            // 2562, mode 6 with 1053, 1305 and 1306.
            ids = mode == 6 ? std::vector<int>{1053} : std::vector<int>{1053, 1054};
            // The category window's buttons of each mode.
            if (mode == 4) ids.push_back(1062);
            if (mode == 5) ids.insert(ids.end(), {2501, 2502, 2562});
            if (mode == 6) ids.insert(ids.end(), {1305, 1306});
            std::vector<XmlElementRef> bars;
            collect(c, bars, [](IXMLElement* w) { return tagIs(w, "progressctrl"); });
            if (bars.empty()) problem(where + "/" + cls, "no progress control");
        } else if (cls.CompareNoCase("objListWnd") == 0)
            ids = {3001, 3002, 3003, 3004, 3007}, container = "containerobjlist", second = "containertextlist";
        else if (cls.CompareNoCase("pictureefflistwnd") == 0)
            ids = {3001, 3002, 3003, 3004}, container = "containerefflist";
        for (int id : ids) {
            if (!findById(c, nullptr, id))
                problem(where + "/" + cls, CString("no control ") + std::to_string(id).c_str());
        }
        if (container) {
            std::vector<XmlElementRef> f;
            collect(c, f, [&](IXMLElement* w) {
                return tagIs(w, "window") && str(w, "class").CompareNoCase(container) == 0;
            });
            if (f.empty()) problem(where + "/" + cls, CString("no \"") + container + "\" window");
        }
        if (second) {
            std::vector<XmlElementRef> f;
            collect(c, f,
                    [&](IXMLElement* w) { return tagIs(w, "window") && str(w, "class").CompareNoCase(second) == 0; });
            if (f.empty()) problem(where + "/" + cls, CString("no \"") + second + "\" window");
        }
    });
    // The control may lie at any depth in the group, so one inside the category window satisfies
    // this too.
    if (need.progress) {
        std::vector<XmlElementRef> f;
        collect(group, f, [](IXMLElement* c) { return tagIs(c, "progressctrl"); });
        if (f.empty()) problem(where, "no progress control");
    }
    checkEditingToolbars(group, mode, where);
    checkWizardControls(group, mode, where);
}

// The toolbars of the template and variant steps and the category window's paper buttons.
void CSkinCheck::checkWizardControls(IXMLElement* group, int mode, const CString& where)
{
    if (mode != 2 && mode != 3) return;
    struct Bar
    {
        int id;
        std::vector<int> buttons;
    } bars[] = {{1046, {3001, 3006, 3007, 777}}, {1047, {3009, 3010}}};
    for (const Bar& bar : bars) {
        // Only direct children of the group are considered, and if two toolbars have the same id
        // the last one is examined.
        XmlElementRef found;
        XmlForEachChild(group, [&](IXMLElement* c) {
            if (tagIs(c, "window") && str(c, "class").CompareNoCase("toolbar") == 0 &&
                XmlIntAttribute(c, "id") == bar.id)
                found = XmlElementRef::Share(c);
        });
        CString name;
        name.Format("/toolbar#%d", bar.id);
        if (!found) {
            problem(where, CString("no toolbar ") + std::to_string(bar.id).c_str());
            // A missing toolbar is one problem; its buttons are not reported one by one.
            continue;
        }
        for (int id : bar.buttons)
            if (!findById(found, nullptr, id))
                problem(where + name, CString("no button ") + std::to_string(id).c_str());
    }
    if (mode != 2) return;
    XmlForEachChild(group, [&](IXMLElement* c) {
        if (str(c, "class").CompareNoCase("categwnd") != 0) return;
        for (int id : {3011, 3012})
            if (!findById(c, nullptr, id))
                problem(where + "/categwnd", CString("no button ") + std::to_string(id).c_str());
    });
}

// The toolbar controls and the side toolbar that the editing groups look for.
void CSkinCheck::checkEditingToolbars(IXMLElement* group, int mode, const CString& where)
{
    if (mode != 5 && mode != 6) return;
    // Toolbars are told apart by id: 1047 is the side toolbar, any other id a main one. Only the
    // first of each kind is examined below.
    std::vector<XmlElementRef> bars, sides;
    XmlForEachChild(group, [&](IXMLElement* c) {
        if (!tagIs(c, "window") || str(c, "class").CompareNoCase("toolbar") != 0) return;
        (XmlIntAttribute(c, "id") == 1047 ? sides : bars).push_back(XmlElementRef::Share(c));
    });
    if (bars.empty()) return; // reported as no toolbar
    // Mode 5 needs eleven controls on the main toolbar, mode 6 five; the zoom box is tested
    // separately because its tag and class matter too.
    const std::vector<int> ids = mode == 5
                                     ? std::vector<int>{782, 783, 2008, 2009, 2017, 3001, 3003, 3004, 3005, 3006, 3007}
                                     : std::vector<int>{782, 783, 2016, 3004, 3005};
    if (XmlElementRef combo = findById(bars[0], "combobox", 1003); !combo)
        problem(where + "/toolbar", "no zoom box 1003");
    else if (str(combo, "class").CompareNoCase("zoomcombobox") != 0)
        problem(where + "/toolbar", "control 1003 is no \"zoomcombobox\"");
    for (int id : ids)
        if (!findById(bars[0], nullptr, id))
            problem(where + "/toolbar", CString("no control ") + std::to_string(id).c_str());
    if (mode != 5) return;
    if (sides.empty()) {
        problem(where, "no side toolbar 1047");
        return;
    }
    for (int id : {3009, 3010})
        if (!findById(sides[0], "radiobutton", id))
            problem(where + "/toolbar#1047", CString("no radio button ") + std::to_string(id).c_str());
    if (!findById(sides[0], nullptr, 1250)) problem(where + "/toolbar#1047", "no control 1250");
}

// Checks one entry of toolWindows: the class exists, is custom, has a size and contains the ids.
void CSkinCheck::checkToolWindow(LPCTSTR cls, const std::vector<int>& ids, const std::vector<int>& colorButtons)
{
    XmlElementRef e;
    XmlForEachChild(m_ui.GetWindowClasses(), [&](IXMLElement* c) {
        if (!e && str(c, "class") == cls) e = XmlElementRef::Share(c);
    });
    if (!e) {
        problem("wndclasses", CString("no window class \"") + cls + "\"");
        return;
    }
    if (str(e, "type").CompareNoCase("custom") != 0) problem(cls, "is not \"custom\"");
    if (XmlIntAttribute(e, "width") <= 0 || XmlIntAttribute(e, "height") <= 0) problem(cls, "has no size");
    for (int id : ids) {
        XmlElementRef b = findById(e, nullptr, id);
        if (!b) {
            problem(cls, CString("no control ") + std::to_string(id).c_str());
            continue;
        }
        // The palettes press their tool buttons as radio buttons and colour their colour button.
        if (!colorButtons.empty()) {
            // In "drawtoolwnd", 2514 must be a "colorbmpbutton" and the other ids "radiobutton"
            // elements. For a class without colour buttons, such as "aligntoolwnd", the presence
            // of the ids is enough.
            bool color = std::find(colorButtons.begin(), colorButtons.end(), id) != colorButtons.end();
            LPCTSTR kind = color ? "colorbmpbutton" : "radiobutton";
            if (!tagIs(b, kind)) problem(cls, CString("control ") + std::to_string(id).c_str() + " is no " + kind);
        }
    }
}

// ---- creation -----------------------------------------------------------------------------

void CSkinCheck::checkCreatedIds(CWnd* wnd, IXMLElement* e, const CString& where)
{
    XmlForEachChild(e, [&](IXMLElement* c) {
        // The controls of a radio group are looked for as children of the same window, so the
        // recursion keeps wnd and the path.
        if (tagIs(c, "radiowndgroup")) {
            checkCreatedIds(wnd, c, where);
            return;
        }
        bool custom = tagIs(c, "window") && !str(c, "type").IsEmpty();
        // Other elements, and those without an "id", are passed over together with everything
        // below them.
        if ((!isPlainControl(c) && !custom) || !has(c, "id")) return;
        int id = XmlIntAttribute(c, "id");
        // GetDlgItem looks at direct children only, which is why the recursion below moves on to
        // the window found.
        HWND h = ::GetDlgItem(wnd->m_hWnd, id);
        // Groups of several modes may each have a window of one id (the side toolbars): the
        // window made from this element is the one checked.
        if (custom)
            for (CWnd* child = wnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
                if (auto* skinned = dynamic_cast<CXMLDibWnd*>(child);
                    skinned && child->GetDlgCtrlID() == id && skinned->GetXMLNode() == c)
                    h = child->m_hWnd;
        if (!h && custom) {
            // A window class that the window factory knows, made where its owner would make it;
            // the owners of the classes of later parts of the program make those themselves.
            CXMLDibWnd* w = m_ui.CreateWindowFromNode(c);
            // No window from the factory is not a problem here, so such an element and its
            // children stay unchecked.
            if (!w) return;
            int x = XmlIntAttribute(c, "left"), y = XmlIntAttribute(c, "top");
            CRect rc(x, y, x + XmlIntAttribute(c, "width"), y + XmlIntAttribute(c, "height"));
            // The rectangle is built from position and size: left 10 and width 100 give a right
            // edge of 110. As a child window it goes away when its parent is destroyed.
            if (!w->Create(nullptr, str(c, "title"), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, wnd, UINT(id))) {
                problem(where, "window " + str(c, "class") + "#" + str(c, "id") + " could not be created");
                return;
            }
            h = w->m_hWnd;
        }
        if (!h) {
            problem(where, "control " + XmlGetTagName(c) + "#" + str(c, "id") + " was not made");
            return;
        }
        // A skinned window makes its own children.
        if (tagIs(c, "window")) checkCreatedIds(CWnd::FromHandle(h), c, where + "/window#" + str(c, "id"));
    });
}

void CSkinCheck::checkOwnChildren(CWnd* wnd, const CString& cls)
{
    // The history window lays its step list into its client area, 10 pixels in at the sides and
    // 11 at the top and bottom.
    if (cls != "historywnd") return;
    HWND list = ::GetDlgItem(wnd->m_hWnd, 1053);
    if (!list) {
        problem(cls, "made no step list");
        return;
    }
    RECT client{}, rc{};
    ::GetClientRect(wnd->m_hWnd, &client);
    ::GetWindowRect(list, &rc);
    // The list's rectangle is in screen coordinates, so its corner is converted before it is
    // compared. Width and height are differences and need no conversion.
    POINT tl{rc.left, rc.top};
    ::ScreenToClient(wnd->m_hWnd, &tl);
    // The insets apply on both sides, hence 20 and 22: in a client area of 200 x 300 the list must
    // be 180 x 278 and start at 10, 11.
    if (tl.x != 10 || tl.y != 11 || rc.right - rc.left != client.right - 20 || rc.bottom - rc.top != client.bottom - 22)
        problem(cls, "the step list is not inset by 10 and 11 pixels");
}

void CSkinCheck::CheckCreation()
{
    // Message boxes raised during creation are answered with IDOK, so the run does not wait for a
    // user, and their texts are kept for the end. The handler refers to this local list, so the
    // previous handler must be back in place before the function returns.
    std::vector<std::string> boxes;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });

    CXMLDibWnd* main = m_ui.CreateMainWindow();
    if (!main) {
        problem("mainwnd", "the UI manager made no main window");
    } else {
        IXMLElement* mainEl = main->GetXMLNode();
        checkCreatedIds(main, mainEl, "mainwnd");
        // The mode groups, built as the main window shows them.
        XmlForEachChild(mainEl, [&](IXMLElement* g) {
            if (!tagIs(g, "wndgroup")) return;
            // The group object lives only for this callback, so its controls are checked before
            // the callback ends. They are looked up as children of the main window, which is the
            // group's owner.
            CXMLGroupWnd group;
            g->AddRef();
            group.SetElement(g);
            group.SetOwner(main);
            if (!group.Build()) problem("mainwnd/wndgroup#" + str(g, "id"), "the group made no members");
            checkCreatedIds(main, g, "mainwnd/wndgroup#" + str(g, "id"));
        });

        // Every window class the factory knows, as a tool window of the main window.
        XmlForEachChild(m_ui.GetWindowClasses(), [&](IXMLElement* c) {
            CString cls = str(c, "class");
            if (cls.IsEmpty()) return;
            CXMLDibWnd* w = m_ui.CreateCustomWindow(cls, main);
            if (!w) return; // a class of a later part of the program
            // The window is a popup owned by the main window and lacks WS_VISIBLE, so the style
            // does not ask for it to be shown.
            if (!w->CreateEx(0, nullptr, cls, WS_POPUP, 0, 0, XmlIntAttribute(c, "width"), XmlIntAttribute(c, "height"),
                             main->m_hWnd, nullptr)) {
                problem(cls, "window could not be created");
                return;
            }
            checkCreatedIds(w, c, cls);
            checkOwnChildren(w, cls);
            // Each tool window is destroyed before the next is made, so the classes are checked
            // one at a time.
            w->DestroyWindow();
        });

        // The about dialog; until its class is in, as the plain skinned dialog it derives from.
        XmlElementRef about;
        XmlForEachChild(m_ui.GetWindowClasses(), [&](IXMLElement* c) {
            if (!about && str(c, "CLASS") == "DLG_ABOUT") about = XmlElementRef::Share(c);
        });
        if (about) {
            // The cast gives null both when the factory returns nothing and when the object is not
            // a CXMLDialog; the plain dialog then takes its place and is given the class element
            // by hand.
            auto* dlg = dynamic_cast<CXMLDialog*>(m_ui.CreateDialogByClass("DLG_ABOUT", main));
            if (!dlg) {
                dlg = new CXMLDialog(main);
                dlg->SetXMLNode(XmlElementRef::Share(about));
            }
            if (!dlg->Create(kXmlDialogTemplate, main)) {
                problem("DLG_ABOUT", "dialog could not be created");
            } else {
                // Only the direct children of the class element are compared with the dialog's
                // controls.
                XmlForEachChild(about, [&](IXMLElement* c) {
                    if (has(c, "id") && !dlg->FindChild(XmlIntAttribute(c, "id")))
                        problem("DLG_ABOUT", "control " + XmlGetTagName(c) + "#" + str(c, "id") + " was not made");
                });
                dlg->DestroyWindow();
            }
            // The dialog is deleted here whichever way it was obtained. Its window, if one was
            // created, has been destroyed before that.
            delete dlg;
        }
        // The main window goes last, because the tool windows and the dialog were created with it
        // as their owner.
        main->DestroyWindow();
    }
    SetMessageBoxHandler(previous);
    // A box shown during creation counts as a problem in itself, even if the window was made.
    for (const std::string& text : boxes) problem("message", text.c_str());
}
