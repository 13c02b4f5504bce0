// Steps the journeys share, on top of the driver: the main window, the thumbnails of a start
// wizard view as the screen shows them, dialogs by caption, the file dialogs, message boxes, the
// printed sheets of a file-backed queue, the resource manager.
#pragma once

#include "Driver.h"
#include "PrintTestKit.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace journey {

inline std::optional<Win> WaitForMainWindow(Program& p, int timeoutMs = 60000)
{
    std::optional<Win> main;
    p.WaitUntil(
        [&] {
            for (const Win& w : p.Windows())
                if (!w.parent && !w.owner && w.visible && w.rect.w >= 800 && w.rect.h >= 600) return bool(main = w);
            return false;
        },
        timeoutMs);
    return main;
}

// A file-backed PDF queue of the name, then the program started against its scheduler: the main
// window, once it shows and the program is idle; none (with the failed step reported) otherwise.
inline std::optional<Win> StartWithQueue(Program& p, const std::string& queue, const std::string& file)
{
    if (!Scheduler().AddPdfQueue(queue, file)) {
        ADD_FAILURE() << "no queue " << queue;
        return std::nullopt;
    }
    p.Setenv("CUPS_SERVER", Scheduler().server);
    if (!p.Start()) {
        ADD_FAILURE() << "the program did not start";
        return std::nullopt;
    }
    auto main = WaitForMainWindow(p);
    if (!main || !p.WaitIdle()) {
        ADD_FAILURE() << "no idle main window";
        return std::nullopt;
    }
    return main;
}

// The visible window of the class whose text is exactly the caption.
inline std::optional<Win> WaitForCaption(Program& p, const std::string& cls, const std::string& caption,
                                         int timeoutMs = 30000)
{
    std::optional<Win> found;
    p.WaitUntil(
        [&] {
            for (const Win& w : p.Windows())
                if (w.visible && w.cls == cls && w.text == caption) return bool(found = w);
            return false;
        },
        timeoutMs);
    return found;
}

// The visible child of the id below the window, or of the exact text when the id is -1.
inline std::optional<Win> Child(Program& p, const Win& parent, int id, const std::string& text = "")
{
    const std::vector<Win> all = p.Windows();
    for (const Win& w : all)
        if (w.visible && Program::IsUnder(all, w, parent.hwnd) && (id < 0 ? w.text == text : w.id == id)) return w;
    return std::nullopt;
}

// Drops the combo box of the id down and clicks the entry of that text.
inline bool ChooseInCombo(Program& p, const Win& parent, int id, const std::string& text)
{
    auto combo = Child(p, parent, id);
    if (!combo) return false;
    Click(combo->rect);
    if (!p.WaitIdle()) return false;
    for (const Item& it : p.Items(*combo))
        if (it.text == text && !it.rect.empty()) {
            Click(it.rect);
            return p.WaitIdle() && Child(p, parent, id) && Child(p, parent, id)->text == text;
        }
    Key("Escape");
    return false;
}

// The whole screen as the X server shows it now.
inline QImage Screen()
{
    const std::string file =
        std::filesystem::temp_directory_path() / ("journey-screen-" + std::to_string(getpid()) + ".png");
    if (std::system(("import -window root '" + file + "' >/dev/null 2>&1").c_str()) != 0) return QImage();
    QImage shot(QString::fromStdString(file));
    std::filesystem::remove(file);
    return shot.convertToFormat(QImage::Format_RGB32);
}

// The thumbnails a start wizard view shows, in reading order: the blocks of pixels that differ
// from the view's own background (sampled at its top left corner), found by the empty rows and
// columns between them.
inline std::vector<Rect> Thumbnails(const Win& view)
{
    std::vector<Rect> found;
    const QImage shot = Screen();
    if (shot.isNull()) return found;
    const Rect c = view.client;
    const int x1 = std::min(c.x + c.w, shot.width()), y1 = std::min(c.y + c.h, shot.height());
    const QRgb ground = shot.pixel(c.x + 2, c.y + 2);
    auto ink = [&](int x, int y) { return shot.pixel(x, y) != ground; };
    auto rowHasInk = [&](int y, int xa, int xb) {
        for (int x = xa; x < xb; ++x)
            if (ink(x, y)) return true;
        return false;
    };
    auto columnHasInk = [&](int x, int ya, int yb) {
        for (int y = ya; y < yb; ++y)
            if (ink(x, y)) return true;
        return false;
    };
    for (int y = c.y + 4; y < y1 - 4;) {
        if (!rowHasInk(y, c.x + 4, x1 - 4)) {
            ++y;
            continue;
        }
        int band = y;
        while (band < y1 - 4 && rowHasInk(band, c.x + 4, x1 - 4)) ++band;
        for (int x = c.x + 4; x < x1 - 4;) {
            if (!columnHasInk(x, y, band)) {
                ++x;
                continue;
            }
            int right = x;
            while (right < x1 - 4 && columnHasInk(right, y, band)) ++right;
            if (right - x > 20 && band - y > 20) found.push_back(Rect{x, y, right - x, band - y});
            x = right;
        }
        y = band;
    }
    return found;
}

// Opens the first template of the album in the editing view through the start wizard: the type's
// thumbnail, the design-paper categories when asked, the first category (checked by name), the
// album, the template, its family and the design generator's master template; the editing view.
inline std::optional<Win> OpenTemplate(Program& p, const Win& main, int typeIndex, bool designPaper,
                                       const std::string& category, const std::string& album)
{
    auto types = p.Find("", 101, "", main.hwnd);
    if (!types) return std::nullopt;
    std::vector<Rect> thumbs = Thumbnails(*types);
    if (int(thumbs.size()) <= typeIndex) return std::nullopt;
    DoubleClick(thumbs[typeIndex]);
    if (!p.WaitIdle()) return std::nullopt;
    if (designPaper) {
        auto button = p.Find("Button", 3012, "", main.hwnd);
        if (!button) return std::nullopt;
        Click(button->rect);
        if (!p.WaitIdle()) return std::nullopt;
    }
    auto categories = p.Find("SysListView32", 1053, "", main.hwnd);
    auto albums = p.Find("SysListView32", 1054, "", main.hwnd);
    if (!categories || !albums) return std::nullopt;
    std::vector<Item> first = p.Items(*categories);
    if (first.empty() || first[0].text != category || !first[0].selected) return std::nullopt;
    std::optional<Item> row;
    for (const Item& r : p.Items(*albums))
        if (r.text == album && !row) row = r;
    if (!row) return std::nullopt;
    Click(row->rect);
    if (!p.WaitIdle()) return std::nullopt;
    for (int step = 0; step < 3; ++step) {
        std::optional<Win> view;
        for (const Win& w : p.Windows())
            if (w.visible && w.cls.rfind("Afx:", 0) == 0 && w.parent && w.rect.w > 600 && w.rect.h > 600) view = w;
        if (!view) return std::nullopt;
        thumbs = Thumbnails(*view);
        if (thumbs.empty()) return std::nullopt;
        DoubleClick(thumbs[0]);
        if (!p.WaitIdle()) return std::nullopt;
    }
    return p.Find("", 105, "", main.hwnd);
}

// The page of the editing view as the screen shows it: its left and right edges on the view's
// middle line, its top edge where no tool window of the main window lies over it.
inline std::optional<Rect> PageOnScreen(Program& p, const Win& view, uint64_t mainWindow)
{
    std::vector<Rect> tools;
    for (const Win& w : p.Windows())
        if (w.visible && w.owner == mainWindow && !w.parent && w.rect.w > 40) tools.push_back(w.rect);
    const QImage shot = Screen();
    if (shot.isNull()) return std::nullopt;
    const Rect c = view.client;
    const QRgb ground = shot.pixel(c.x + c.w - 3, c.y + c.h - 3);
    const int y = c.y + c.h / 2;
    int left = -1, right = -1;
    for (int x = c.x + 2; x < c.x + c.w - 2; ++x)
        if (shot.pixel(x, y) != ground) {
            if (left < 0) left = x;
            right = x;
        }
    if (left < 0 || right - left < 50) return std::nullopt;
    int top = y;
    for (int x = left + 3; x < right - 3; x += 7) {
        if (std::any_of(tools.begin(), tools.end(), [&](const Rect& t) { return x >= t.x && x < t.x + t.w; })) continue;
        for (int yy = c.y + 2; yy < top; ++yy)
            if (shot.pixel(x, yy) != ground) {
                top = yy;
                break;
            }
    }
    return Rect{left, top, right - left + 1, c.y + c.h - top};
}

// The first template of the album opened as OpenTemplate does, the time to the editing view noted
// under the label; its page as the screen shows it, after a screenshot. None when either fails.
inline std::optional<Rect> OpenTemplatePage(Program& p, const Win& main, int typeIndex, bool designPaper,
                                            const std::string& category, const std::string& album,
                                            const std::string& timing)
{
    const double wizard = p.Seconds();
    auto editing = OpenTemplate(p, main, typeIndex, designPaper, category, album);
    if (!editing) {
        ADD_FAILURE() << "the template of the album " << album << " did not open";
        return std::nullopt;
    }
    Timing(timing, p.Seconds() - wizard);
    auto page = PageOnScreen(p, *editing, main.hwnd);
    if (!page) {
        ADD_FAILURE() << "no page in the editing view";
        return std::nullopt;
    }
    p.Screenshot("template-in-editing-view");
    return page;
}

// The sheet a file-backed queue wrote: waits for the job's file, keeps it under the name and
// removes the queue's file so that the next job writes a new one.
inline bool TakeSheet(const std::string& queueFile, const std::string& keep)
{
    if (!printkit::WaitForFile(queueFile, 60000)) return false;
    std::error_code ec;
    std::filesystem::copy_file(queueFile, keep, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    std::filesystem::remove(queueFile, ec);
    return true;
}

// The fraction of the pixels in the rectangle (millimetres on the sheet) that carry colour; the
// faint grey a PDF filter leaves between raster bands does not count.
inline double InkIn(const printkit::Raster& r, int dpi, double x0, double y0, double x1, double y1)
{
    int all = 0, inked = 0;
    for (int y = r.px(y0, dpi); y < r.px(y1, dpi); ++y)
        for (int x = r.px(x0, dpi); x < r.px(x1, dpi); ++x) {
            ++all;
            const uint32_t c = r.at(x, y);
            if (c == 0xFFFFFFFFu) continue;
            if (std::min({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) < 200) ++inked;
        }
    return all ? double(inked) / all : 0;
}

// A file dialog on show gets the path typed into its file name field, then Return.
inline bool ChooseInFileDialog(Program& p, const std::string& path, const std::string& shot)
{
    auto dialog = p.WaitFor("QFileDialog", -1, "", 10000);
    if (!dialog) return false;
    p.WaitIdle();
    auto name = p.Find("QLineEdit", -1, "", dialog->hwnd);
    if (!name) return false;
    Click(name->rect);
    Key("ctrl+a");
    Type(path);
    p.Screenshot(shot);
    Key("Return");
    return p.WaitGone(dialog->hwnd, 10000);
}

// The program's "Bild einfügen" dialog: the path typed into its file name field, then Return.
inline bool ChooseInPictureDialog(Program& p, const std::string& path, const std::string& shot)
{
    auto dialog = p.WaitFor("", -1, "Bild einfügen", 10000);
    if (!dialog) return false;
    p.WaitIdle();
    auto name = p.Find("Edit", 1141, "", dialog->hwnd);
    if (!name) return false;
    Click(name->rect);
    Key("ctrl+a");
    Type(path);
    p.Screenshot(shot);
    Key("Return");
    return p.WaitGone(dialog->hwnd, 10000);
}

// Datei → Öffnen… in the main window, then the path in the file dialog.
inline bool OpenThroughFileMenu(Program& p, const std::string& path, const std::string& shot)
{
    auto file = p.Find("Button", -1, "Datei");
    if (!file) return false;
    Click(file->rect);
    p.WaitIdle();
    auto open = p.MenuItem("Öffnen");
    if (!open) return false;
    Click(open->rect);
    return ChooseInFileDialog(p, path, shot);
}

// The message box on show: its text, after a screenshot; it is closed with its button.
inline std::string ReadAndCloseMessage(Program& p, const std::string& shot, const std::string& button = "OK")
{
    auto box = p.WaitFor("QMessageBox", -1, "", 10000);
    if (!box) return "";
    p.WaitIdle();
    std::string text;
    for (const Win& w : p.Windows())
        if (w.cls == "QLabel" && w.parent == box->hwnd) text += w.text;
    p.Screenshot(shot);
    auto ok = p.Find("QPushButton", -1, button, box->hwnd);
    if (!ok) return "no button " + button + " in: " + text;
    Click(ok->rect);
    p.WaitGone(box->hwnd, 10000);
    p.WaitIdle();
    return text;
}

// Closes the program as a user does, declining to save.
inline void CloseWithoutSaving(Program& p)
{
    Key("alt+F4");
    for (int waited = 0; waited < 10000 && p.Running(); waited += 200) {
        if (auto no = p.Find("QPushButton", -1, "Nein")) {
            Click(no->rect);
            break;
        }
        usleep(200 * 1000);
    }
    int code = -1;
    EXPECT_TRUE(p.WaitExit(30000, &code));
    EXPECT_EQ(code, 0);
}

// The resource manager, opened from the settings menu: its sheet, the album tree and the object
// list, each empty when it did not come.
struct ResourceManagerSheet
{
    std::optional<Win> sheet, tree, objects;
};
inline ResourceManagerSheet OpenResourceManager(Program& p)
{
    ResourceManagerSheet m;
    auto settings = p.Find("Button", -1, "Einstellungen");
    if (!settings) return m;
    Click(settings->rect);
    p.WaitIdle();
    auto item = p.MenuItem("Res.-Verwaltung");
    if (!item) return m;
    Click(item->rect);
    m.sheet = p.WaitFor("#32770", -1, "Ressourcen Verwaltung");
    if (!m.sheet || !p.WaitIdle()) return m;
    m.tree = p.Find("SysTreeView32", -1, "", m.sheet->hwnd);
    m.objects = p.Find("SysListView32", -1, "", m.sheet->hwnd);
    return m;
}

// A button of the resource manager's main toolbar, or none.
inline std::optional<Item> ResourceBarButton(Program& p, const Win& sheet, int id)
{
    const std::vector<Win> all = p.Windows();
    for (const Win& w : all)
        if (w.visible && w.id == 59392 && Program::IsUnder(all, w, sheet.hwnd))
            for (const Item& i : p.Items(w))
                if (i.id == id) return i;
    return std::nullopt;
}

} // namespace journey
