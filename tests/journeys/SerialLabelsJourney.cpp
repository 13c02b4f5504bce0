// Address labels with a running number, printed in series: an occasion with three participants
// made in the program's own dialogs, then one label per participant on the CUPS printer, each
// with the participant's address and the next number.
#include "ListsJourneyKit.h"
#include "PrintTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace journey;
using namespace journey::lists;

namespace {

struct Guest
{
    const char *first, *last, *street, *code, *city;
};
const Guest kGuests[] = {{"Anna", "Berg", "Lindenweg 1", "10115", "Berlin"},
                         {"Bernd", "Class", "Ahornstraße 2", "20095", "Hamburg"},
                         {"Clara", "Dorn", "Birkenallee 3", "80331", "München"}};

// The ink of a region of the page as a bitmap of dark pixels (row by row).
struct Ink
{
    int w = 0, h = 0;
    std::vector<bool> on;
    int count() const { return int(std::count(on.begin(), on.end(), true)); }
    // Columns [left, right) and rows [top, bottom) that hold ink.
    void bounds(int& left, int& right, int& top, int& bottom) const
    {
        left = w, right = 0, top = h, bottom = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (on[size_t(y) * w + x])
                    left = std::min(left, x), right = std::max(right, x + 1), top = std::min(top, y),
                    bottom = std::max(bottom, y + 1);
    }
};

Ink InkOf(const printkit::Raster& r, double xMm, double yMm, double wMm, double hMm)
{
    Ink ink;
    const int x0 = r.px(xMm), y0 = r.px(yMm);
    ink.w = r.px(wMm), ink.h = r.px(hMm);
    ink.on.resize(size_t(ink.w) * ink.h);
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            const uint32_t c = r.at(x0 + x, y0 + y);
            const int grey = int(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 3;
            ink.on[size_t(y) * ink.w + x] = (c & 0xFF000000u) == 0 && grey < 128;
        }
    return ink;
}

// The last glyph of a line of ink: the columns right of the last gap of blank columns.
Ink LastGlyph(const Ink& line)
{
    int left, right, top, bottom;
    line.bounds(left, right, top, bottom);
    auto blank = [&](int x) {
        for (int y = 0; y < line.h; ++y)
            if (line.on[size_t(y) * line.w + x]) return false;
        return true;
    };
    int x = right - 1;
    while (x > left && !blank(x)) --x;
    Ink g;
    if (right <= left) return g;
    const int gl = x + 1;
    g.w = right - gl, g.h = line.h;
    g.on.resize(size_t(g.w) * g.h);
    for (int y = 0; y < g.h; ++y)
        for (int xx = 0; xx < g.w; ++xx) g.on[size_t(y) * g.w + xx] = line.on[size_t(y) * line.w + gl + xx];
    int l2, r2, t2, b2;
    g.bounds(l2, r2, t2, b2);
    Ink cut;
    cut.w = r2 - l2, cut.h = b2 - t2;
    cut.on.resize(size_t(std::max(0, cut.w * cut.h)));
    for (int y = 0; y < cut.h; ++y)
        for (int xx = 0; xx < cut.w; ++xx) cut.on[size_t(y) * cut.w + xx] = g.on[size_t(t2 + y) * g.w + l2 + xx];
    return cut;
}

// How well two glyphs agree once both are scaled to a 16 × 24 grid: the share of equal cells.
double Likeness(const Ink& a, const Ink& b)
{
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return 0;
    int same = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool va = a.on[size_t(y * a.h / 24) * a.w + x * a.w / 16];
            const bool vb = b.on[size_t(y * b.h / 24) * b.w + x * b.w / 16];
            same += va == vb;
        }
    return same / double(16 * 24);
}

// The digit as the label font (Arial, which the system gives as Liberation Sans) draws it at
// 11 points bold, rendered by ImageMagick at 300 dpi as a plain-text grey map.
Ink ExpectedDigit(const std::string& folder, int digit)
{
    const std::string pgm = folder + "/digit" + std::to_string(digit) + ".pgm";
    Ink ink;
    const std::string cmd =
        "convert -density 300 -font Liberation-Sans-Bold -pointsize 11 label:" + std::to_string(digit) +
        " -compress none pgm:'" + pgm + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return ink;
    std::ifstream in(pgm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> ink.w >> ink.h >> maxValue;
    if (magic != "P2" || ink.w <= 0 || ink.h <= 0 || maxValue <= 0) return Ink{};
    ink.on.resize(size_t(ink.w) * ink.h);
    for (size_t n = 0; n < ink.on.size(); ++n) {
        int v = 0;
        in >> v;
        ink.on[n] = v < maxValue / 2;
    }
    return LastGlyph(ink);
}

} // namespace

TEST(Journey, SerialLabels)
{
    // The scheduler writes into the print kit's folder, which it may enter.
    const std::string pdf = printkit::WorkFolder() + "/serial-labels.pdf";
    Cups& cups = Scheduler();
    // A queue named to stand high in the printer list, which holds every queue of the run.
    ASSERT_TRUE(cups.AddPdfQueue("Adressetiketten", pdf));
    Program p("SerialLabels");
    p.Setenv("CUPS_SERVER", cups.server);
    ASSERT_TRUE(p.Start());
    auto main = WaitForMainWindow(p);
    ASSERT_TRUE(main);
    ASSERT_TRUE(p.WaitIdle());
    p.SaveWindowList("windows-start");

    // The address label with its running number: "Etiketten", category "Adressetikett 70 × 36 mm",
    // album "Seriendruck mit Zähler".
    ASSERT_TRUE(OpenTemplate(p, 1, 1, "Adressetikett 70 × 36 mm", "Seriendruck mit Zähler"));
    p.Screenshot("label-template");
    p.SaveWindowList("windows-editing");

    // The occasion and its participants, through "Meine Daten" and its "Anlass" button.
    ASSERT_TRUE(ClickWindow(p, "Button", 1152, "Einstellungen"));
    auto mine = WaitMenuItem(p, "Meine Daten");
    ASSERT_TRUE(mine);
    Click(mine->rect);
    auto occasionButton = p.WaitFor("Button", -1, "Anlass");
    ASSERT_TRUE(occasionButton);
    const uint64_t myData = occasionButton->parent;
    Click(occasionButton->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto tabs = p.WaitFor("SysTabControl32", 1291);
    ASSERT_TRUE(tabs);
    const uint64_t dlg = tabs->parent;
    ASSERT_TRUE(TypeInto(p, 1302, "Sommerfest", dlg));
    ASSERT_TRUE(TypeInto(p, 1301, "4.7.2027", dlg));
    ASSERT_TRUE(ClickWindow(p, "Button", 1295, "Speichern", dlg));
    auto people = FindItem(p, *tabs, "Personendaten");
    ASSERT_TRUE(people);
    Click(people->rect);
    ASSERT_TRUE(p.WaitIdle());
    for (const Guest& g : kGuests) {
        ASSERT_TRUE(ClickWindow(p, "Button", 1294, "Neu", dlg));
        ASSERT_TRUE(TypeInto(p, 1334, g.first, dlg));
        ASSERT_TRUE(TypeInto(p, 1336, g.last, dlg));
        ASSERT_TRUE(TypeInto(p, 1015, g.street, dlg));
        ASSERT_TRUE(TypeInto(p, 1309, g.code, dlg));
        ASSERT_TRUE(TypeInto(p, 1017, g.city, dlg));
        ASSERT_TRUE(ClickWindow(p, "Button", 1295, "Speichern", dlg));
    }
    auto position = p.Find("Edit", 1307, "", dlg);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->text, "3 / 3");
    p.Screenshot("participants");
    ASSERT_TRUE(ClickWindow(p, "Button", 1, "Schlie", dlg));
    ASSERT_TRUE(p.WaitGone(dlg, 10000));
    ASSERT_TRUE(ClickWindow(p, "Button", -1, "Schlie", myData));
    ASSERT_TRUE(p.WaitGone(myData, 10000));

    // Serial printing on the label sheet: one label per participant.
    ASSERT_TRUE(ClickWindow(p, "Button", 3007));
    ASSERT_TRUE(p.WaitFor("ComboBox", 1127));
    p.SaveWindowList("windows-print");
    const double started = p.Seconds();
    ASSERT_TRUE(PrintToQueue(p, "Adressetiketten", 1421));
    p.Screenshot("printing");
    ASSERT_TRUE(printkit::WaitForFile(pdf, 60000));
    Timing("serial print of three labels to the printer's PDF", p.Seconds() - started);
    p.Screenshot("printed");
    EXPECT_EQ(printkit::PdfPageCount(pdf), 1);
    printkit::Run("cp '" + pdf + "' '" + p.Artifacts() + "/'");

    // The sheet "24 Adressetiketten 70 × 36 mm": three columns of 70 mm from the left edge, rows of
    // 36 mm from 4 mm down. The three labels fill the first row; the second row stays empty.
    const printkit::Raster page = printkit::RasterPage(pdf, 1, 300);
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(InkOf(page, 1, 41, 208, 34).count(), 0) << "a fourth label was printed";
    std::vector<Ink> digits, names;
    for (int k = 0; k < 3; ++k) {
        const double x = 70.0 * k;
        // The name on one line of its own width (not broken into a narrow column), the street under it;
        // both right of the label's coloured bar and the name above the line under it.
        const Ink name = InkOf(page, x + 8, 9, 60, 8);
        int left, right, top, bottom;
        name.bounds(left, right, top, bottom);
        EXPECT_GT(right - left, page.px(12)) << "label " << k + 1 << ": the name is squeezed";
        EXPECT_LT(bottom - top, page.px(6)) << "label " << k + 1 << ": the name takes more than one line";
        EXPECT_GT(InkOf(page, x + 8, 19, 60, 6).count(), 0) << "label " << k + 1 << ": no street";
        names.push_back(name);
        // The running number in the lower right corner: "Nr. " and the copy's number.
        digits.push_back(LastGlyph(InkOf(page, x + 22, 31.5, 40, 8)));
        ASSERT_GT(digits.back().count(), 0) << "label " << k + 1 << ": no number";
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_NE(names[a].on, names[b].on) << "labels " << a + 1 << " and " << b + 1 << " show the same name";
            EXPECT_NE(digits[a].on, digits[b].on) << "labels " << a + 1 << " and " << b + 1 << " show the same number";
        }
    // Each number is the digit of its copy: closest to that digit as the font draws it.
    std::vector<Ink> expected;
    for (int d = 1; d <= 3; ++d) expected.push_back(ExpectedDigit(p.Artifacts(), d));
    for (int k = 0; k < 3; ++k) {
        int best = -1;
        double bestLikeness = 0;
        for (int d = 0; d < 3; ++d)
            if (const double l = Likeness(digits[k], expected[d]); l > bestLikeness) best = d, bestLikeness = l;
        EXPECT_EQ(best, k) << "label " << k + 1 << " carries the number " << best + 1;
        EXPECT_GT(bestLikeness, 0.8) << "label " << k + 1;
    }
    p.Screenshot("done");
}
