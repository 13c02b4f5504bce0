// A CD label: a clipart with transparent parts goes onto the disc of the template across its rim,
// the label is printed on a CD-label sheet, and the sheet shows the label clipped to its ring.
#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace journey;

namespace {

constexpr int IDOK = 1;
constexpr const char* kQueue = "CD-Etiketten";
constexpr int kDisc = 1170; // the label's page in tenths of a millimetre

} // namespace

TEST(Journey, CdLabel)
{
    Program p("CdLabel");
    const std::string queueFile = p.Artifacts() + "/queue.pdf";
    auto main = StartWithQueue(p, kQueue, queueFile);
    ASSERT_TRUE(main);
    auto page = OpenTemplatePage(p, *main, 3, false, "CD-Etikett 117 mm", "Musik",
                                 "CD label: start wizard to the editing view");
    ASSERT_TRUE(page);
    const double scale = double(page->w) / kDisc;

    // A clipart of the first album of animals, dragged from its thumbnail onto the page and put
    // down centred on the rim down to the right.
    auto types = p.Find("SysListView32", 1053, "", main->hwnd);
    ASSERT_TRUE(types);
    std::optional<Item> row;
    for (const Item& r : p.Items(*types))
        if (r.text == "Clipart") row = r;
    ASSERT_TRUE(row) << "no clipart among the resource types";
    Click(row->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto albums = p.Find("SysListView32", 1054, "", main->hwnd);
    ASSERT_TRUE(albums);
    row.reset();
    for (const Item& r : p.Items(*albums))
        if (r.text == "Tiere") row = r;
    ASSERT_TRUE(row) << "no clipart album of animals";
    Click(row->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto objects = p.Find("AfxWnd", 1100, "", main->hwnd);
    ASSERT_TRUE(objects);
    std::vector<Rect> cliparts = Thumbnails(*objects);
    ASSERT_FALSE(cliparts.empty()) << "the album shows no cliparts";
    const double rim = kDisc / 2.0, at = rim * (1 + std::sqrt(0.5));
    const int x = page->x + int(at * scale), y = page->y + int(at * scale);
    Drag(cliparts[0].cx(), cliparts[0].cy(), x, y);
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("clipart-on-the-rim");

    // Printed on the first label of the CD-label sheet the print dialog offers first.
    auto print = p.Find("Button", 3007, "", main->hwnd);
    ASSERT_TRUE(print);
    Click(print->rect);
    auto setup = WaitForCaption(p, "#32770", "Drucken...");
    ASSERT_TRUE(setup) << "no print dialog";
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_TRUE(ChooseInCombo(p, *setup, 1127, kQueue)) << "the queue is not offered";
    p.Screenshot("print-dialog");
    auto printNow = Child(p, *setup, IDOK);
    ASSERT_TRUE(printNow);
    const double printing = p.Seconds();
    Click(printNow->rect);
    const std::string sheet = p.Artifacts() + "/sheet.pdf";
    ASSERT_TRUE(TakeSheet(queueFile, sheet)) << "nothing printed";
    Timing("CD label: the sheet of two labels to the printer's PDF", p.Seconds() - printing);
    ASSERT_TRUE(p.WaitIdle());
    CloseWithoutSaving(p);

    // The sheet's first label has its centre 46.5 + 58.5 mm from the left and 21.5 + 58.5 mm from
    // the top; its hole has a radius of 20.5 mm, its rim 58.5 mm. Rings just inside the hole and
    // just outside the rim stay white, the ring between carries the label, and the clipart shows
    // where it was put down, cut off at the rim.
    constexpr int dpi = 150;
    const printkit::Raster r = printkit::RasterPage(sheet, 1, dpi);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(printkit::PdfPageCount(sheet), 1);
    const double cx = 105, cy = 80;
    auto inked = [&](double radius, double fromDeg, double toDeg) {
        int n = 0, ink = 0;
        for (double a = fromDeg; a < toDeg; a += 1) {
            const double t = a * M_PI / 180;
            ++n;
            if (InkIn(r, dpi, cx + radius * std::cos(t), cy + radius * std::sin(t), cx + radius * std::cos(t) + 0.2,
                      cy + radius * std::sin(t) + 0.2) > 0)
                ++ink;
        }
        return double(ink) / n;
    };
    struct Ring
    {
        const char* what;
        double radius, fromDeg, toDeg, minInk, maxInk;
    } rings[] = {
        {"just inside the hole", 19, 0, 360, 0, 0},
        {"just outside the rim", 60, 0, 360, 0, 0},
        {"outside the rim where the clipart was put", 62, 30, 60, 0, 0},
        {"inner part of the label", 24, 0, 360, 0.95, 1},
        {"outer part of the label", 55, 0, 360, 0.95, 1},
    };
    for (const Ring& g : rings) {
        const double ink = inked(g.radius, g.fromDeg, g.toDeg);
        EXPECT_GE(ink, g.minInk) << g.what;
        EXPECT_LE(ink, g.maxInk) << g.what;
    }
    // The clipart's own colours (not the label's blue) inside the rim down to the right.
    int clipart = 0;
    for (double radius = 48; radius < 58; radius += 0.5)
        for (double a = 35; a < 55; a += 1) {
            const double t = a * M_PI / 180;
            const uint32_t c = r.at(r.px(cx + radius * std::cos(t), dpi), r.px(cy + radius * std::sin(t), dpi));
            const int red = (c >> 16) & 0xFF, blue = c & 0xFF;
            if (red > 150 && blue < 160) ++clipart;
        }
    EXPECT_GT(clipart, 20) << "the clipart is not on the printed label";
}
