// The editing view's eight context menus as the resources hold them: texts, command ids,
// separators and submenus, in order.
#include "platform/user/Menu.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "text=id" items joined by "|", "-" for a separator, "text[...]" for a submenu.
std::string Flatten(HMENU menu)
{
    // Works by position, because separators have no id of their own to ask for, and calls itself
    // for submenus, so nesting of any depth ends up in one string that a single comparison can
    // check.
    std::string out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (i) out += "|";
        // Cleared on each turn, so an item without text gives an empty string; a text of 128 bytes
        // or more would be cut.
        char text[128] = "";
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        // Submenus are tested before separators because Win32's GetMenuState puts a submenu's item
        // count in the high byte. The Format submenu has nine entries, so 9 << 8 = 0x900 would
        // contain MF_SEPARATOR (0x800) and read as a separator.
        if (HMENU sub = GetSubMenu(menu, i)) {
            out += std::string(text) + "[" + Flatten(sub) + "]";
        } else if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) {
            out += "-";
        } else {
            out += std::string(text) + "=" + std::to_string(GetMenuItemID(menu, i));
        }
    }
    return out;
}

// The shared runs neither start nor end with a bar, so each case supplies "|" or "|-|" between
// them.
const std::string kEdit = "Ausschneiden=32817|Kopieren=32818|Einfügen=57637|Löschen=32819|Duplizieren=32822";
const std::string kStack = "Ganz nach vorne stellen=32812|Ganz nach hinten stellen=32813|Eine Ebene nach vorne=32816|"
                           "Eine Ebene nach hinten=32811";
const std::string kCentre = "Zentrieren[Horizontal zentrieren=32853|Vertikal zentrieren=32854|"
                            "Alle Richtungen zentrieren=32855]";
const std::string kKeep = "Seitenverhältnis beibehalten[Breite beibehalten=32866|Höhe beibehalten=32867]";
const std::string kFormat = "Format[Fett=32960|Kursiv=32961|Unterstrichen=32962|-|Schriftart...=32963|"
                            "Schriftgröße...=32964|Textfarbe...=32965|-|Ausrichtung[Links=32966|Zentriert=32967|"
                            "Rechts=32968|-|Oben=32969|Mitte=32970|Unten=32971]]";
const std::string kAlign = "Ausrichten[Links ausrichten=32856|Rechts ausrichten=32857|Oben ausrichten=32858|"
                           "Unten ausrichten=32859]";

} // namespace

TEST(ContextMenus, EachMenuHoldsItsItemsInOrder)
{
    // The menus differ in small ways that the strings must keep: 103 has "Position fixieren"
    // before "Position...", 533 the other way round, and 634 lacks it.
    struct
    {
        int id;
        std::string items;
    } cases[] = {
        {103, kEdit + "|-|" + kStack + "|-|Eigenschaften...=32793|-|Position fixieren=786|Position...=32792|-|" +
                  kCentre + "|-|" + kFormat},
        {533, kEdit + "|-|" + kStack +
                  "|-|Effekte zurücksetzen=32943|Foto-Effekte=2031|-|Eigenschaften...=32793|-|Position...=32792|"
                  "Position fixieren=786|-|" +
                  kCentre + "|" + kKeep},
        {633,
         kEdit + "|-|" + kStack + "|-|Eigenschaften...=32793|-|Position...=32792|Position fixieren=786|-|" + kFormat},
        {634, kEdit + "|-|" + kStack +
                  "|-|Horizontal spiegeln=32869|Vertikal spiegeln=32870|-|nur Kontur darstellen=32871|-|"
                  "Position...=32792|-|" +
                  kCentre + "|" + kKeep},
        {635, kEdit + "|-|" + kStack + "|-|Eigenschaften...=32793|-|Position...=32792|Position fixieren=786|-|" +
                  kCentre + "|" + kKeep},
        {568, kEdit + "|-|" + kAlign + "|-|" + kCentre + "|-|" + kFormat},
        {570, kEdit + "|-|" + kAlign + "|-|" + kCentre + "|-|Gleiche Schriftgröße=32852|-|" + kFormat},
        {571, "Einfügen=57637|-|Löschen=32819|-|Hintergrund-Effekte entfernen=32823"},
    };
    for (const auto& c : cases) {
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(c.id));
        ASSERT_NE(menu, nullptr) << c.id;
        // The loaded menu is only the bar; the items to compare hang in its first popup.
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr) << c.id;
        EXPECT_EQ(Flatten(popup), c.items) << c.id;
        // Destroying the bar also destroys its popups, so the popup must be read before this.
        DestroyMenu(menu);
    }
}
