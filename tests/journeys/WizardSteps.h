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

// The first pixel of a colour, row by row from the top: the top-left thumbnail that shows it.
inline std::optional<std::pair<int, int>> FirstPixel(const QImage& img, QRgb want, const Rect& area, int tolerance = 0)
{
    for (int y = std::max(0, area.y); y < std::min(img.height(), area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(img.width(), area.x + area.w); ++x)
            if (Near(img.pixel(x, y), want, tolerance)) return std::make_pair(x, y);
    return std::nullopt;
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

} // namespace journey
