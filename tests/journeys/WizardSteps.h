// Steps the calendar and crossword journeys share: finding things on the screen by their colour
// (the start wizard's thumbnails are painted, not windows), the road from the project types to
// the editing view, and the print dialog to a CUPS queue.
#pragma once

#include "JourneySteps.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <string>

namespace journey {

inline QImage Shot(Program& p, const std::string& name) { return QImage(QString::fromStdString(p.Screenshot(name))); }

inline bool Near(QRgb c, QRgb want, int tolerance)
{
    return std::abs(qRed(c) - qRed(want)) <= tolerance && std::abs(qGreen(c) - qGreen(want)) <= tolerance &&
           std::abs(qBlue(c) - qBlue(want)) <= tolerance;
}

// The bounding box of the pixels of a colour inside an area of the screen; empty when none.
inline Rect ColourBox(const QImage& img, QRgb want, const Rect& area, int tolerance = 0)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = std::max(0, area.y); y < std::min(img.height(), area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(img.width(), area.x + area.w); ++x)
            if (Near(img.pixel(x, y), want, tolerance)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return Rect{};
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A pixel of a colour in the top-left thumbnail that shows it: the leftmost such pixel within a
// few rows of the topmost one, so that thumbnails of one row whose tops differ by a border line
// are taken from the left.
inline std::optional<std::pair<int, int>> FirstPixel(const QImage& img, QRgb want, const Rect& area, int tolerance = 0)
{
    constexpr int kRowSlack = 8;
    std::optional<std::pair<int, int>> found;
    const int x0 = std::max(0, area.x), x1 = std::min(img.width(), area.x + area.w);
    for (int y = std::max(0, area.y); y < std::min(img.height(), area.y + area.h); ++y) {
        if (found && y > found->second + kRowSlack) break;
        for (int x = x0; x < (found ? found->first : x1); ++x)
            if (Near(img.pixel(x, y), want, tolerance)) {
                found = std::make_pair(x, found ? found->second : y);
                break;
            }
    }
    if (found) // a point that shows the colour: the leftmost pixel's own row
        for (int y = found->second; y <= found->second + kRowSlack && y < img.height(); ++y)
            if (Near(img.pixel(found->first, y), want, tolerance)) return std::make_pair(found->first, y);
    return found;
}

// The box of the rows that hold at least minRun pixels of a colour: a filled area, without the
// stray pixels of text in the same colour.
inline Rect SolidBox(const QImage& img, QRgb want, const Rect& area, int minRun, int tolerance = 0)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = std::max(0, area.y); y < std::min(img.height(), area.y + area.h); ++y) {
        int n = 0, first = -1, last = -1;
        for (int x = std::max(0, area.x); x < std::min(img.width(), area.x + area.w); ++x)
            if (Near(img.pixel(x, y), want, tolerance)) {
                ++n;
                if (first < 0) first = x;
                last = x;
            }
        if (n < minRun) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (x1 < 0) return Rect{};
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The centre of the first square of size n filled with a colour (a filled cell, not a text stroke).
inline std::optional<std::pair<int, int>> FirstSquare(const QImage& img, QRgb want, const Rect& area, int n,
                                                      int tolerance = 0)
{
    for (int y = std::max(0, area.y); y + n < std::min(img.height(), area.y + area.h); y += 2)
        for (int x = std::max(0, area.x); x + n < std::min(img.width(), area.x + area.w); x += 2) {
            bool all = true;
            for (int dy = 0; dy < n && all; ++dy)
                for (int dx = 0; dx < n && all; ++dx) all = Near(img.pixel(x + dx, y + dy), want, tolerance);
            if (all) return std::make_pair(x + n / 2, y + n / 2);
        }
    return std::nullopt;
}

// Pixels of a colour inside a rectangle.
inline int CountColour(const QImage& img, QRgb want, const Rect& r, int tolerance)
{
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(img.height(), r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(img.width(), r.x + r.w); ++x)
            if (Near(img.pixel(x, y), want, tolerance)) ++n;
    return n;
}

// Picks the entry of a drop-down list (a combo box) by its text: opens it at its arrow and
// clicks the entry.
inline bool ChooseInCombo(Program& p, const Win& combo, const std::string& text)
{
    Click(combo.rect.x + combo.rect.w - 8, combo.rect.cy());
    if (!p.WaitIdle()) return false;
    for (const Item& i : p.Items(combo))
        if (i.text == text && !i.rect.empty()) {
            Click(i.rect);
            return p.WaitIdle();
        }
    Key("Escape");
    return false;
}

// The list row of a window whose text contains the given text.
inline std::optional<Item> Row(Program& p, const Win& list, const std::string& text)
{
    for (const Item& i : p.Items(list))
        if (i.text.find(text) != std::string::npos) return i;
    return std::nullopt;
}

// The start wizard's project type by the colour of its tile (after a screenshot of the types),
// then its album of the name: the album's templates show.
inline bool OpenTypeAndAlbum(Program& p, const Win& main, QRgb tile, const std::string& album)
{
    const QImage s = Shot(p, "types");
    const Rect type = ColourBox(s, tile, main.client);
    if (type.empty()) {
        ADD_FAILURE() << "no project type tile for the album " << album;
        return false;
    }
    DoubleClick(type);
    if (!p.WaitIdle()) return false;
    auto albums = p.Find("SysListView32", 1054);
    auto row = albums ? Row(p, *albums, album) : std::nullopt;
    if (!row) {
        ADD_FAILURE() << "no album " << album;
        return false;
    }
    Click(row->rect);
    return p.WaitIdle();
}

// The editing view once it shows, its zoom typed into the zoom box.
inline std::optional<Win> EditingViewAtZoom(Program& p, const std::string& zoom)
{
    auto view = p.WaitFor("", 105, "", 10000);
    auto box = p.Find("ComboBox", 1003);
    if (!view || !box) return std::nullopt;
    Click(box->rect.x + 20, box->rect.cy());
    Key("ctrl+a");
    Type(zoom);
    Key("Return");
    if (!p.WaitIdle()) return std::nullopt;
    return view;
}

// The print dialog from the main window's print button, the queue chosen (after a screenshot
// when one is named) and "Drucken" clicked.
inline bool PrintToQueue(Program& p, const std::string& queue, const std::string& shot = "")
{
    auto print = p.Find("Button", 3007);
    if (!print) return false;
    Click(print->rect);
    auto dlg = p.WaitFor("#32770", -1, "Drucken...", 15000);
    if (!dlg || !p.WaitIdle()) return false;
    auto printers = p.Find("ComboBox", 1127, "", dlg->hwnd);
    if (!printers || !ChooseInCombo(p, *printers, queue)) return false;
    if (!shot.empty()) p.Screenshot(shot);
    auto go = p.Find("Button", 1, "Drucken", dlg->hwnd);
    if (!go) return false;
    Click(go->rect);
    return true;
}

// The first page of the PDF the queue wrote, rastered at the resolution and kept as a PNG among
// the journey's screenshots; a null image when there is none.
inline QImage PrintedPage(Program& p, const std::string& pdf, int dpi, const std::string& name)
{
    const printkit::Raster page = printkit::RasterPage(pdf, 1, dpi);
    if (!page.ok()) return QImage();
    QImage printed(page.width, page.height, QImage::Format_RGB32);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) printed.setPixel(x, y, 0xFF000000u | page.at(x, y));
    printed.save(QString::fromStdString(p.Artifacts() + "/" + name + ".png"));
    return printed;
}

} // namespace journey
