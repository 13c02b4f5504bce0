// Steps the playlist and serial-label journeys share: the main window, buttons and list rows by
// their window records, a template opened from the start wizard, and the print dialog sending the
// project to a CUPS queue. Everything goes through the driver's reports and X input.
#pragma once

#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace journey::lists {

inline bool ClickWindow(Program& p, const std::string& cls, int id, const std::string& text = "", uint64_t under = 0)
{
    auto w = p.WaitFor(cls, id, text, 15000, under);
    if (!w) return false;
    Click(w->rect);
    return p.WaitIdle();
}

// The row of a list, tab or combo box whose text contains the given text.
inline std::optional<Item> FindItem(Program& p, const Win& list, const std::string& text)
{
    for (int tries = 0; tries < 50; ++tries) {
        for (const Item& i : p.Items(list))
            if (i.text.find(text) != std::string::npos && !i.rect.empty()) return i;
        usleep(100 * 1000);
    }
    return std::nullopt;
}

// A command of the popup menu on show, once it shows.
inline std::optional<Item> WaitMenuItem(Program& p, const std::string& text)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (auto i = p.MenuItem(text); i && !i->rect.empty()) return i;
        usleep(100 * 1000);
    }
    return std::nullopt;
}

// From the first start: the project type at (column, row) of the type view, its templates, the
// category and album rows of the category window by their texts, the first template, straight
// into editing.
inline bool OpenTemplate(Program& p, int column, int row, const std::string& category, const std::string& album)
{
    auto view = p.WaitFor("AfxWnd", 101);
    if (!view) return false;
    // Four columns of type buttons, 300 × 96 pixels apart, the first centred at (172, 55) of the view.
    Click(view->rect.x + 172 + 300 * column, view->rect.y + 55 + 96 * row);
    if (!p.WaitIdle() || !ClickWindow(p, "Button", 1009, "Vorlagen")) return false;
    for (auto [id, text] : {std::pair{1053, category}, std::pair{1054, album}}) {
        auto list = p.WaitFor("SysListView32", id);
        if (!list) return false;
        auto item = FindItem(p, *list, text);
        if (!item) return false;
        Click(item->rect);
        p.WaitIdle();
    }
    // The album's first template: the thumbnail at the top middle of the template view.
    auto templates = p.WaitFor("AfxWnd", 102);
    if (!templates) return false;
    Click(templates->rect.x + templates->rect.w / 2, templates->rect.y + 84);
    p.WaitIdle();
    return ClickWindow(p, "Button", 1012, "Bearbeiten") && p.WaitFor("AfxWnd", 105, "", 15000).has_value();
}

// Types into an edit control of a dialog after emptying it.
inline bool TypeInto(Program& p, int id, const std::string& text, uint64_t under = 0)
{
    auto e = p.WaitFor("Edit", id, "", 10000, under);
    if (!e) return false;
    Click(e->rect);
    Key("ctrl+a");
    Key("BackSpace");
    if (!text.empty()) Type(text);
    return true;
}

// In the print dialog: the queue chosen in the printer box, then "Drucken".
inline bool PrintToQueue(Program& p, const std::string& queue, int checkBoxId = 0)
{
    auto printers = p.WaitFor("ComboBox", 1127);
    if (!printers) return false;
    Click(printers->rect);
    p.WaitIdle();
    auto row = FindItem(p, *printers, queue);
    if (!row) return false;
    Click(row->rect);
    p.WaitIdle();
    if (checkBoxId && !ClickWindow(p, "Button", checkBoxId)) return false;
    return ClickWindow(p, "Button", 1, "Drucken");
}

} // namespace journey::lists
