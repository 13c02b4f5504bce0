// A crossword generated from a word list typed into its property sheet, the grid regenerated on
// the page, and the puzzle printed to a CUPS queue.
#include "PrintTestKit.h"
#include "WizardSteps.h"

#include <gtest/gtest.h>

#include <array>

using namespace journey;

namespace {

const QRgb kType = qRgb(127, 140, 141); // the project type's tile
const QRgb kLocked = qRgb(44, 62, 80);  // the template's cells without a letter

using Grid = std::array<std::array<bool, 15>, 15>; // true: a cell with a letter

// The page's rectangle on the screen: the white sheet on the view's grey.
Rect PageOnScreen(const QImage& img, const Rect& view)
{
    // A row near the view's bottom crosses the empty lower part of the sheet.
    const int y = view.y + view.h - 10;
    int x0 = view.x;
    while (x0 < view.x + view.w && img.pixel(x0, y) != qRgb(255, 255, 255)) ++x0;
    int x1 = x0;
    while (x1 < view.x + view.w && img.pixel(x1, y) == qRgb(255, 255, 255)) ++x1;
    int y0 = view.y;
    while (y0 < view.y + view.h && img.pixel(x0 + 3, y0) != qRgb(255, 255, 255)) ++y0;
    const int w = x1 - x0;
    return Rect{x0, y0, w, int(w * 2970.0 / 2100.0)};
}

// The template's grid: 15 x 15 cells of 80 units after a header row and column, its top-left
// corner at (410, 260) on the A4 page; white cells hold letters, the others are locked.
Grid PageGrid(const QImage& img, const Rect& page)
{
    const double k = page.w / 2100.0;
    Grid g{};
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            const int x = int(page.x + (410 + (c + 1) * 80 + 40) * k), y = int(page.y + (260 + (r + 1) * 80 + 40) * k);
            g[r][c] = !Near(img.pixel(x, y), kLocked, 30);
        }
    return g;
}

} // namespace

TEST(Journey, Crossword)
{
    const std::string pdf = printkit::WorkFolder() + "/raetsel.pdf";
    Program p("Crossword");
    auto main = StartWithQueue(p, "Raetsel", pdf);
    ASSERT_TRUE(main);
    ASSERT_TRUE(OpenTypeAndAlbum(p, *main, kType, "Rätsel"));
    // The album's one template, chosen and opened with "Bearbeiten".
    QImage s = Shot(p, "template");
    auto at = FirstSquare(s, kLocked, main->client, 4, 14);
    ASSERT_TRUE(at);
    Click(at->first, at->second);
    ASSERT_TRUE(p.WaitIdle());
    auto edit = p.Find("Button", 1012);
    ASSERT_TRUE(edit);
    Click(edit->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto view = EditingViewAtZoom(p, "30");
    ASSERT_TRUE(view);
    s = Shot(p, "page");
    const Grid before = PageGrid(s, PageOnScreen(s, view->client));
    auto cell = FirstSquare(s, kLocked, view->client, 8);
    ASSERT_TRUE(cell);
    Click(cell->first, cell->second, 1, 2);
    auto sheet = p.WaitFor("#32770", -1, "Titel-Liste", 10000);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(p.WaitIdle());
    auto tabs = p.Find("SysTabControl32", -1, "", sheet->hwnd);
    ASSERT_TRUE(tabs);
    auto questionsTab = Row(p, *tabs, "Fragen/Antworten");
    ASSERT_TRUE(questionsTab);
    Click(questionsTab->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto list = p.Find("SysListView32", 1372, "", sheet->hwnd);
    ASSERT_TRUE(list);
    auto rows = p.Items(*list);
    Shot(p, "questions");
    auto remove = p.Find("Button", 1158, "", sheet->hwnd);
    auto add = p.Find("Button", 1157, "", sheet->hwnd);
    ASSERT_TRUE(remove && add);
    ASSERT_FALSE(rows.empty());
    Click(rows[0].rect.x + 20, rows[0].rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    for (size_t i = 1; i < rows.size(); ++i) {
        Click(remove->rect);
        ASSERT_TRUE(p.WaitIdle());
    }
    rows = p.Items(*list);
    ASSERT_EQ(rows.size(), 1u);
    // The word list, typed into the answer and question cells of each row.
    const std::pair<const char*, const char*> words[] = {
        {"KALENDER", "Er zeigt die Tage des Jahres"},
        {"MOND", "Er hat vier Phasen"},
        {"FEIERTAG", "Ein freier Tag"},
        {"DRUCKER", "Er bringt das Blatt aufs Papier"},
        {"Rätsel", "Dieses Blatt ist eines"},
    };
    // Return ends the edit and takes the text.
    auto typeInto = [&](const Item& row, int x, const std::string& text) {
        Click(row.rect.x + x, row.rect.cy());
        ASSERT_TRUE(p.WaitIdle());
        Key("ctrl+a");
        Type(text);
        Key("Return");
        ASSERT_TRUE(p.WaitIdle());
    };
    for (size_t i = 0; i < std::size(words); ++i) {
        if (i > 0) {
            Click(add->rect);
            ASSERT_TRUE(p.WaitIdle());
        }
        rows = p.Items(*list);
        ASSERT_EQ(rows.size(), i + 1);
        typeInto(rows[i], 50 + 75, words[i].first);
        typeInto(rows[i], 200 + 125, words[i].second);
    }
    Shot(p, "word-list");
    rows = p.Items(*list);
    ASSERT_EQ(rows.size(), std::size(words));

    // Generated anew on its page: the preview shows the solution, letters in their cells.
    auto generateTab = Row(p, *tabs, "erzeugen");
    ASSERT_TRUE(generateTab);
    Click(generateTab->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto neu = p.Find("Button", 1052, "Neu", sheet->hwnd);
    ASSERT_TRUE(neu);
    Click(neu->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto preview = p.Find("", 1291, "", sheet->hwnd);
    ASSERT_TRUE(preview);
    s = Shot(p, "solution");
    const Rect& pc = preview->client;
    const double pw = (pc.w - 15) / 15.0, ph = (pc.h - 15) / 15.0;
    Grid solution{};
    int letters = 0, inked = 0;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            const int x = int(pc.x + 15 + c * pw), y = int(pc.y + 15 + r * ph);
            solution[r][c] = s.pixel(int(x + pw / 5), int(y + ph / 5)) != qRgb(0, 0, 0);
            if (!solution[r][c]) continue;
            ++letters;
            // The letter itself: dark pixels inside the white cell.
            for (int yy = y + 2; yy < y + ph - 2; ++yy)
                for (int xx = x + 2; xx < x + pw - 2; ++xx)
                    if (qGray(s.pixel(xx, yy)) < 100) ++inked;
        }
    EXPECT_GE(letters, 8) << "the longest answer has eight letters";
    EXPECT_LE(letters, 8 + 4 + 8 + 7 + 6);
    EXPECT_GT(inked, letters * 3) << "the solution shows no letters";
    EXPECT_NE(solution, before) << "the grid was not generated anew";
    auto ok = p.Find("Button", 1, "OK", sheet->hwnd);
    ASSERT_TRUE(ok);
    Click(ok->rect);
    ASSERT_TRUE(p.WaitGone(sheet->hwnd, 10000));
    ASSERT_TRUE(p.WaitIdle());

    // The page shows the new empty grid: white where the solution has letters.
    s = Shot(p, "puzzle");
    EXPECT_EQ(PageGrid(s, PageOnScreen(s, view->client)), solution);

    // Printed to the queue: the same empty grid on paper.
    ASSERT_TRUE(PrintToQueue(p, "Raetsel"));
    ASSERT_TRUE(printkit::WaitForFile(pdf, 60000)) << "no PDF from the queue";
    EXPECT_EQ(printkit::PdfPageCount(pdf), 1);
    const QImage printed = PrintedPage(p, pdf, 100, "printed-puzzle");
    ASSERT_FALSE(printed.isNull());
    EXPECT_EQ(PageGrid(printed, Rect{0, 0, printed.width(), printed.height()}), solution);
    if (p.Find("#32770", -1, "Drucken...")) Key("Escape");
    ASSERT_TRUE(p.WaitIdle());
    CloseWithoutSaving(p);
}
