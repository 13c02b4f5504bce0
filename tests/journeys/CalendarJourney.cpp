// A month calendar from its template: a year and a holiday region chosen in its property sheet,
// the holidays and moon phases of that month on the page, and the page printed to a CUPS queue.
#include "PrintTestKit.h"
#include "WizardSteps.h"

#include <gtest/gtest.h>

#include <map>

using namespace journey;

namespace {

const QRgb kGreen = qRgb(39, 174, 96);     // the template's header cells
const QRgb kHoliday = qRgb(253, 237, 236); // its holiday cells
const QRgb kLit = qRgb(250, 236, 170);     // the moon pictures: the lit part
const QRgb kDark = qRgb(70, 72, 88);       // and the dark part

// March 2026 as the template lays it out: weeks from Monday, the first row from 23 February, a
// month header row and a week-day row above six rows of days.
struct MonthGrid
{
    Rect header; // the two green header rows
    double w = 0, h = 0;
    explicit MonthGrid(const Rect& green) : header(green), w(green.w / 7.0), h(green.h / 2.0) {}
    Rect Day(int day) const // a day of March 2026
    {
        const int k = day + 5, row = k / 7, col = k % 7;
        return Rect{int(header.x + col * w + 3), int(header.y + header.h + row * h + 3), int(w - 6), int(h - 6)};
    }
};

// The phase a cell's moon picture shows, 0 new, 1 first quarter, 2 full, 3 last quarter; -1 none.
// The day number may stand over a part of the picture.
int MoonIn(const QImage& img, const Rect& cell)
{
    long long lit = 0, dark = 0, litX = 0, darkX = 0;
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            const QRgb c = img.pixel(x, y);
            if (Near(c, kLit, 12)) {
                ++lit;
                litX += x;
            } else if (Near(c, kDark, 10) && qBlue(c) - qRed(c) >= 10) {
                ++dark;
                darkX += x;
            }
        }
    const int area = (cell.w / 4) * (cell.h / 4);
    if (lit + dark < area / 10) return -1;
    if (dark < (lit + dark) / 8) return 2;
    if (lit < (lit + dark) / 8) return 0;
    // A quarter: the lit half is the right one for the first quarter, wherever the picture stands.
    return litX * dark < darkX * lit ? 3 : 1;
}

} // namespace

TEST(Journey, Calendar)
{
    const std::string pdf = printkit::WorkFolder() + "/kalender.pdf";
    Program p("Calendar");
    auto main = StartWithQueue(p, "Kalender", pdf);
    ASSERT_TRUE(main);

    // Start wizard: the project type, the album of month calendars, its family, the master.
    ASSERT_TRUE(OpenTypeAndAlbum(p, *main, kGreen, "Monatskalender"));
    QImage s;
    for (const char* step : {"templates", "variants"}) {
        s = Shot(p, step);
        auto first = FirstPixel(s, kGreen, main->client, 12);
        ASSERT_TRUE(first) << step;
        Click(first->first + 5, first->second + 5, 1, 2);
        ASSERT_TRUE(p.WaitIdle());
    }
    if (auto tip = p.Find("Button", 1000, "x")) Click(tip->rect);
    ASSERT_TRUE(p.WaitIdle());
    s = Shot(p, "generator");
    auto master = FirstPixel(s, kGreen, main->client, 12);
    ASSERT_TRUE(master);
    Click(master->first + 5, master->second + 5, 1, 2);
    ASSERT_TRUE(p.WaitIdle());

    // The editing view, the whole page in sight.
    auto view = EditingViewAtZoom(p, "30");
    ASSERT_TRUE(view);
    s = Shot(p, "template-page");
    Rect green = SolidBox(s, kGreen, view->client, 100);
    ASSERT_FALSE(green.empty());
    // March 2027 of the nationwide region: no holiday in March.
    EXPECT_LT(CountColour(s, kHoliday, Rect{green.x, green.y + green.h, green.w, green.h * 3}, 0), 20);

    // The calendar's sheet: the year 2026 typed, the region Berlin chosen.
    const MonthGrid before(green);
    Click(before.Day(16).cx(), before.Day(16).cy(), 1, 2);
    auto sheet = p.WaitFor("#32770", -1, "Month Properties", 10000);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(p.WaitIdle());
    auto year = p.Find("Edit", 1466, "", sheet->hwnd);
    ASSERT_TRUE(year);
    Click(year->rect);
    Key("ctrl+a");
    Type("2026");
    ASSERT_TRUE(p.WaitIdle());
    EXPECT_FALSE(p.Find("QMessageBox")) << "a message while the year is typed";
    auto region = p.Find("ComboBox", 1479, "", sheet->hwnd);
    ASSERT_TRUE(region);
    ASSERT_TRUE(ChooseInCombo(p, *region, "Berlin"));
    s = Shot(p, "sheet");
    // The border style picker shows its line samples.
    auto styles = p.Find("Static", 9999, "", sheet->hwnd);
    ASSERT_TRUE(styles);
    EXPECT_GT(CountColour(s, qRgb(0, 0, 0), styles->client, 60), 50) << "the line styles are not drawn";
    auto ok = p.Find("Button", 1, "OK", sheet->hwnd);
    ASSERT_TRUE(ok);
    Click(ok->rect);
    ASSERT_TRUE(p.WaitGone(sheet->hwnd, 10000));
    ASSERT_TRUE(p.WaitIdle());

    // March 2026 in Berlin: International Women's Day on Sunday the 8th is a holiday; the moon
    // phases of the month, from the published tables (UTC): full moon on the 3rd, last quarter
    // on the 11th, new moon on the 19th, first quarter on the 25th.
    s = Shot(p, "calendar-2026-berlin");
    green = SolidBox(s, kGreen, view->client, 100);
    ASSERT_FALSE(green.empty());
    const std::map<int, int> phases{{3, 2}, {11, 3}, {19, 0}, {25, 1}};
    auto checkDays = [&](const QImage& img, const MonthGrid& grid, int tolerance, const char* where) {
        for (int day = 1; day <= 31; ++day) {
            const Rect cell = grid.Day(day);
            const int pink = CountColour(img, kHoliday, cell, tolerance);
            if (day == 8)
                EXPECT_GT(pink, cell.w * cell.h / 3) << where << ": 8 March is not marked";
            else
                EXPECT_LT(pink, cell.w * cell.h / 20) << where << ": " << day << " March marked";
            const auto phase = phases.find(day);
            EXPECT_EQ(MoonIn(img, cell), phase == phases.end() ? -1 : phase->second)
                << where << ": moon on " << day << " March";
        }
    };
    checkDays(s, MonthGrid(green), 0, "screen");

    // Print to the queue: the PDF holds the page with the calendar of March 2026.
    ASSERT_TRUE(PrintToQueue(p, "Kalender", "print-dialog"));
    ASSERT_TRUE(printkit::WaitForFile(pdf, 60000)) << "no PDF from the queue";
    EXPECT_EQ(printkit::PdfPageCount(pdf), 1);
    const QImage printed = PrintedPage(p, pdf, 150, "printed-page");
    ASSERT_FALSE(printed.isNull());
    const Rect pgreen =
        SolidBox(printed, kGreen, Rect{0, 0, printed.width(), printed.height()}, printed.width() / 3, 6);
    ASSERT_FALSE(pgreen.empty()) << "no calendar on the printed page";
    checkDays(printed, MonthGrid(pgreen), 4, "paper");
    EXPECT_GT(CountColour(printed, qRgb(0, 0, 0), MonthGrid(pgreen).Day(9), 60), 10) << "no day number";
    if (p.Find("#32770", -1, "Drucken...")) Key("Escape");
    ASSERT_TRUE(p.WaitIdle());
    CloseWithoutSaving(p);
}
