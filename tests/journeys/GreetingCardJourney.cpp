// A folded two-sided greeting card on design paper: the round greeting is edited, both sides go
// to the printer with the turn-over dialog between them, and the printed sheets are read back.
#include "JourneySteps.h"

#include <gtest/gtest.h>

using namespace journey;

namespace {

// The card's page in tenths of a millimetre, and the round greeting the user types.
constexpr int kCardWidth = 1480;
constexpr const char* kGreeting = "Hallo Jördis";
constexpr int IDOK = 1;
constexpr const char* kQueue = "Grusskarten";

} // namespace

TEST(Journey, GreetingCard)
{
    Program p("GreetingCard");
    const std::string queueFile = p.Artifacts() + "/queue.pdf";
    auto main = StartWithQueue(p, kQueue, queueFile);
    ASSERT_TRUE(main);
    // The design-paper categories of the greeting cards, their album of round greetings.
    auto page = OpenTemplatePage(p, *main, 7, true, "Designpapier Klappkarte Rosen", "Rundschrift",
                                 "greeting card: start wizard to the editing view");
    ASSERT_TRUE(page);
    const double scale = double(page->w) / kCardWidth;

    // The round greeting: its properties open with a double click on it; the user types anew.
    Click(page->x + int(740 * scale), page->y + int(300 * scale), 1, 2);
    auto props = WaitForCaption(p, "#32770", "Round Text-Eigenschaften");
    ASSERT_TRUE(props) << "no properties of the round text";
    auto text = Child(p, *props, 1060);
    ASSERT_TRUE(text);
    Click(text->rect);
    Key("ctrl+a");
    Type(kGreeting);
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("round-text-typed");
    auto ok = Child(p, *props, IDOK);
    ASSERT_TRUE(ok);
    Click(ok->rect);
    ASSERT_TRUE(p.WaitGone(props->hwnd));
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("round-text-on-the-page");

    // Both sides on the file-backed printer: the front sheet comes out before the turn-over dialog
    // asks for it to be put back, the back after OK.
    auto print = p.Find("Button", 3007, "", main->hwnd);
    ASSERT_TRUE(print);
    Click(print->rect);
    auto setup = WaitForCaption(p, "#32770", "Drucken...");
    ASSERT_TRUE(setup) << "no print dialog";
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_TRUE(ChooseInCombo(p, *setup, 1127, kQueue)) << "the queue is not offered";
    auto sides = Child(p, *setup, 1129);
    ASSERT_TRUE(sides);
    EXPECT_EQ(sides->text, "beide");
    p.Screenshot("print-dialog");
    auto printNow = Child(p, *setup, IDOK);
    ASSERT_TRUE(printNow);
    Click(printNow->rect);
    auto turnOver = WaitForCaption(p, "#32770", "Drucken", 60000);
    ASSERT_TRUE(turnOver) << "no turn-over dialog";
    const std::string front = p.Artifacts() + "/front.pdf", back = p.Artifacts() + "/back.pdf";
    ASSERT_TRUE(TakeSheet(queueFile, front)) << "no front sheet before the turn-over";
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("turn-over-dialog");
    auto turned = Child(p, *turnOver, IDOK);
    ASSERT_TRUE(turned);
    Click(turned->rect);
    ASSERT_TRUE(TakeSheet(queueFile, back)) << "no back sheet";
    ASSERT_TRUE(p.WaitGone(turnOver->hwnd));
    ASSERT_TRUE(p.WaitIdle());
    CloseWithoutSaving(p);

    // The sheets: A4 upright as the paper format has it, the card in the middle. The front shows
    // the typed greeting (short, so the rim below the top of its circle stays empty where the
    // template's long greeting ran) and the line below it; the back the bar at the top and the
    // wish, not turned by 180 degrees.
    constexpr int dpi = 150;
    const printkit::Raster f = printkit::RasterPage(front, 1, dpi), b = printkit::RasterPage(back, 1, dpi);
    ASSERT_TRUE(f.ok() && b.ok());
    EXPECT_EQ(printkit::PdfPageCount(front) + printkit::PdfPageCount(back), 2);
    for (const printkit::Raster* r : {&f, &b}) {
        EXPECT_NEAR(r->width, f.px(210, dpi), 3);
        EXPECT_NEAR(r->height, f.px(297, dpi), 3);
    }
    struct Area
    {
        const char* what;
        const printkit::Raster* sheet;
        double x0, y0, x1, y1, minInk, maxInk;
    } areas[] = {
        {"greeting at the top of its circle", &f, 85, 61, 125, 80, 0.02, 1},
        {"left rim of the circle", &f, 49.5, 95, 75, 125, 0, 0},
        {"right rim of the circle", &f, 135, 95, 160.5, 125, 0, 0},
        {"line below", &f, 80, 200, 130, 214, 0.02, 1},
        {"front outside the card", &f, 0, 0, 30, 297, 0, 0},
        {"bar at the top of the back", &b, 50, 66, 160, 75, 0.9, 1},
        {"left of the bar", &b, 32, 64, 44.5, 77, 0, 0},
        {"wish", &b, 60, 148, 150, 161, 0.01, 1},
        {"where the bar of a turned back would be", &b, 46, 220, 164, 233, 0, 0},
    };
    for (const Area& a : areas) {
        const double ink = InkIn(*a.sheet, dpi, a.x0, a.y0, a.x1, a.y1);
        EXPECT_GE(ink, a.minInk) << a.what;
        EXPECT_LE(ink, a.maxInk) << a.what;
    }
}
