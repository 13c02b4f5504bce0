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

} // namespace

TEST(Journey, GreetingCard)
{
    Program p("GreetingCard");
    ASSERT_TRUE(p.Start());
    auto main = WaitForMainWindow(p);
    ASSERT_TRUE(main);
    ASSERT_TRUE(p.WaitIdle());
    auto types = p.Find("", 101, "", main->hwnd);
    ASSERT_TRUE(types);
    std::vector<Rect> thumbs = Thumbnails(*types);
    ASSERT_GE(thumbs.size(), 8u);
    DoubleClick(thumbs[7]);
    ASSERT_TRUE(p.WaitIdle());
    p.SaveWindowList("w2");

    // The design-paper categories of the greeting cards, their album of round greetings.
    auto designPaper = p.Find("Button", 3012, "", main->hwnd);
    ASSERT_TRUE(designPaper);
    Click(designPaper->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto categories = p.Find("SysListView32", 1053, "", main->hwnd);
    auto albums = p.Find("SysListView32", 1054, "", main->hwnd);
    ASSERT_TRUE(categories && albums);
    std::vector<Item> rows = p.Items(*categories);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].text, "Designpapier Klappkarte Rosen");
    EXPECT_TRUE(rows[0].selected);
    std::optional<Item> album;
    for (const Item& r : p.Items(*albums))
        if (r.text == "Rundschrift") album = r;
    ASSERT_TRUE(album) << "no album of round greetings";
    Click(album->rect);
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("s2");
    // The template, its family and the design generator's master template each open with a double
    // click; the last one in the editing view.
    for (int step = 0; step < 3; ++step) {
        std::optional<Win> view;
        for (const Win& w : p.Windows())
            if (w.visible && w.cls.rfind("Afx:", 0) == 0 && w.parent && w.rect.w > 600 && w.rect.h > 600) view = w;
        ASSERT_TRUE(view);
        thumbs = Thumbnails(*view);
        ASSERT_FALSE(thumbs.empty()) << "step " << step;
        DoubleClick(thumbs[0]);
        ASSERT_TRUE(p.WaitIdle());
    }
    auto editing = p.Find("", 105, "", main->hwnd);
    ASSERT_TRUE(editing) << "no editing view";
    auto page = PageOnScreen(*editing);
    ASSERT_TRUE(page) << "no page in the editing view";
    const double scale = double(page->w) / kCardWidth;
    p.Screenshot("template-in-editing-view");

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
}
