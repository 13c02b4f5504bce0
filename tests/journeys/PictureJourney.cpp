// Picture editing and the photo album: a photo of a business card goes into picture editing, gets
// an effect through the effect slider and comes back to the page as one undo step; the resource
// manager imports a folder of camera-sized photos into a new album, which shows them all, and the
// album is renamed from its menu in the tree.
#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace journey;

namespace {

const std::string kData = std::string(ORVIK_SOURCE_DIR) + "/tests/journeys/data/pic/";

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs Debian's Python on one of the fixtures' scripts; its output, or "" when it failed.
std::string Python(const std::string& script, const std::vector<std::string>& args, int* status = nullptr)
{
    std::string cmd = "/usr/bin/python3 " + Quote(kData + script);
    for (const std::string& a : args) cmd += " " + Quote(a);
    std::string out;
    if (FILE* f = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, f)) out += buf;
        const int rc = pclose(f);
        if (status) *status = rc;
        if (rc != 0) ADD_FAILURE() << script << ": " << out;
    }
    return out;
}

// Mean difference per channel of a screen region in two screenshots.
double RegionDiff(const std::string& a, const std::string& b, const Rect& r)
{
    return std::atof(Python("region_diff.py",
                            {a, b, std::to_string(r.x), std::to_string(r.y), std::to_string(r.w), std::to_string(r.h)})
                         .c_str());
}

std::optional<Item> ItemNamed(Program& p, const Win& w, const std::string& text)
{
    for (const Item& i : p.Items(w))
        if (i.text == text) return i;
    return std::nullopt;
}

std::optional<Item> WaitForItem(Program& p, const Win& w, const std::string& text, int timeoutMs = 15000)
{
    std::optional<Item> item;
    p.WaitUntil([&] { return bool(item = ItemNamed(p, w, text)); }, timeoutMs);
    return item;
}

// Waits until a list shows at least n items.
std::vector<Item> WaitForItems(Program& p, const Win& w, size_t n, int timeoutMs)
{
    std::vector<Item> items;
    p.WaitUntil([&] { return (items = p.Items(w)).size() >= n; }, timeoutMs);
    return items;
}

// The visible window of a class and id below a top-level or other window.
std::optional<Win> Under(Program& p, const Win& parent, const std::string& cls, int id = -1,
                         const std::string& text = "")
{
    return p.Find(cls, id, text, parent.hwnd);
}

// A message box's button, clicked once the box with that text is up.
bool Answer(Program& p, const std::string& question, const std::string& button)
{
    auto text = p.WaitFor("QLabel", -1, question, 15000);
    if (!text) return false;
    auto box = p.WaitFor("QMessageBox", -1, "", 5000);
    auto b = box ? p.Find("QPushButton", -1, button, box->hwnd) : std::nullopt;
    if (!b) return false;
    Click(b->rect);
    return p.WaitGone(box->hwnd, 15000);
}

// From the start view to the editing view of the first "Geschäftlich" business card.
void OpenBusinessCard(Program& p)
{
    auto types = p.WaitFor("AfxWnd", 101);
    ASSERT_TRUE(types) << "no project-type view";
    ASSERT_TRUE(p.WaitIdle());
    // The types stand in a grid of four columns in the order of their names; "Visitenkarten" is the
    // first of the fourth row.
    Click(types->rect.x + 180, types->rect.y + 347);
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1009)->rect); // "Vorlagen"
    auto families = p.WaitFor("SysListView32", 1054);
    ASSERT_TRUE(families);
    ASSERT_TRUE(p.WaitIdle());
    auto business = ItemNamed(p, *families, "Geschäftlich");
    ASSERT_TRUE(business) << "no family Geschäftlich";
    Click(business->rect);
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1012)->rect); // "Bearbeiten"
    ASSERT_TRUE(p.WaitFor("Button", 1228)) << "the editing view did not come";
    ASSERT_TRUE(p.WaitIdle());
}

} // namespace

TEST(Journey, Picture)
{
    Program p("Picture");
    // 200 camera-sized photos in the user's picture folder, for the album.
    const std::string folder = p.Home() + "/Bilder/Urlaub";
    const int photos = 200;
    Python("make_photos.py", {folder, std::to_string(photos), "2048", "1365"});
    ASSERT_TRUE(p.Start());
    auto main = WaitForMainWindow(p);
    ASSERT_TRUE(main);
    OpenBusinessCard(p);
    if (HasFatalFailure()) return;

    // The card's photo, in the editing view as the template places it: on a page 341 pixels wide
    // (40 %) its picture lies 245 pixels right of the page's left edge and 151 below its top; the
    // editor fits the page to the window, so the place scales with the page's width.
    auto view = p.Find("AfxWnd", 105);
    ASSERT_TRUE(view);
    auto page = PageOnScreen(p, *view, main->hwnd);
    ASSERT_TRUE(page) << "no page in the editing view";
    const double scale = page->w / 341.0;
    const Rect photo{page->x + int(245 * scale), page->y + int(151 * scale), int(60 * scale), int(40 * scale)};
    const std::string before = p.Screenshot("page-before");

    // Picture editing: select the photo, then the photo-effects button of the toolbar.
    Click(photo.cx(), photo.cy());
    ASSERT_TRUE(p.WaitIdle());
    auto effects = p.Find("Button", 2031);
    ASSERT_TRUE(effects);
    Click(effects->rect);
    auto slider = p.WaitFor("AfxWnd", 1091);
    ASSERT_TRUE(slider) << "picture editing shows no effect slider";
    ASSERT_TRUE(p.WaitIdle());
    auto list = p.Find("SysListView32", 1053);
    ASSERT_TRUE(list);
    auto brightness = ItemNamed(p, *list, "Helligkeit");
    ASSERT_TRUE(brightness) << "no effect Helligkeit";
    Click(brightness->rect.x + 30, brightness->rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    auto thumb = Under(p, *slider, "Button", 1000);
    ASSERT_TRUE(thumb);
    // Brightness runs from -1000 to 1000: towards the right end is lighter.
    Drag(thumb->rect.cx(), thumb->rect.cy(), slider->rect.x + slider->rect.w * 7 / 10, thumb->rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("effect-tried");
    Click(p.Find("Button", 1305)->rect); // "Effekt übernehmen"
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1306)->rect); // "Zurück zum Projekt"
    ASSERT_TRUE(Answer(p, "Effekte anwenden?", "Ja"));
    ASSERT_TRUE(p.WaitFor("Button", 1228)) << "the editing view did not come back";
    ASSERT_TRUE(p.WaitIdle());
    const std::string after = p.Screenshot("page-after-effect");
    EXPECT_GT(RegionDiff(before, after, photo), 20.0) << "the photo on the page did not change";

    // One undo step: undo gives the old photo, redo the new one.
    auto undo = p.Find("Button", 3004), redo = p.Find("Button", 3005);
    ASSERT_TRUE(undo && redo);
    EXPECT_TRUE(undo->enabled) << "the undo button is off after picture editing";
    Click(undo->rect);
    ASSERT_TRUE(p.WaitIdle());
    const std::string undone = p.Screenshot("page-undone");
    EXPECT_LT(RegionDiff(before, undone, photo), 1.0) << "undo did not give the old photo";
    redo = p.Find("Button", 3005);
    EXPECT_TRUE(redo && redo->enabled);
    Click(redo->rect);
    ASSERT_TRUE(p.WaitIdle());
    const std::string redone = p.Screenshot("page-redone");
    EXPECT_LT(RegionDiff(after, redone, photo), 1.0) << "redo did not give the new photo";

    // The resource manager, from the settings menu.
    auto [sheet, tree, objects] = OpenResourceManager(p);
    ASSERT_TRUE(sheet && tree && objects) << "the resource manager did not come";
    auto fotos = ItemNamed(p, *tree, "Fotos");
    ASSERT_TRUE(fotos);
    Click(fotos->rect.x + 20, fotos->rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    // "Neu" of the toolbar: a new album whose name is typed at once.
    std::optional<Item> newButton = ResourceBarButton(p, *sheet, 32873);
    ASSERT_TRUE(newButton) << "no Neu button";
    Click(newButton->rect);
    ASSERT_TRUE(p.WaitIdle());
    Type("Urlaub 2026");
    Key("Return");
    ASSERT_TRUE(p.WaitIdle());
    auto album = ItemNamed(p, *objects, "Urlaub 2026");
    ASSERT_TRUE(album) << "the new album is not listed";
    DoubleClick(album->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto inTree = ItemNamed(p, *tree, "Urlaub 2026");
    ASSERT_TRUE(inTree && inTree->selected) << "the tree did not open the new album";

    // "Neu" in the album: the insert-picture dialog, on the folder of photos, all chosen.
    Click(newButton->rect);
    auto dlg = p.WaitFor("#32770", -1, "Bild einfügen");
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(p.WaitIdle());
    auto folders = Under(p, *dlg, "SysTreeView32", 1140);
    auto files = Under(p, *dlg, "SysListView32", 6004);
    ASSERT_TRUE(folders && files);
    // The dialog opens on the program's working folder; the tree goes back to its top first.
    Click(folders->rect.cx(), folders->rect.cy(), 4, 40); // the mouse wheel, upwards
    ASSERT_TRUE(p.WaitIdle());
    for (const char* step : {"Persönlicher Ordner", "Bilder"}) {
        auto item = WaitForItem(p, *folders, step);
        if (!item) {
            std::string shown;
            for (const Item& i : p.Items(*folders)) shown += " [" + i.text + "]";
            p.Screenshot("no-folder");
            FAIL() << "no folder " << step << " among" << shown;
        }
        // Chosen, then opened with the arrow key as in any tree.
        Click(item->rect);
        ASSERT_TRUE(p.WaitIdle());
        Key("Right");
        ASSERT_TRUE(p.WaitIdle());
    }
    auto holiday = WaitForItem(p, *folders, "Urlaub");
    ASSERT_TRUE(holiday);
    Click(holiday->rect);
    auto listed = WaitForItems(p, *files, photos, 30000);
    ASSERT_EQ(listed.size(), size_t(photos));
    Click(listed[0].rect);
    Key("ctrl+a");
    ASSERT_TRUE(p.WaitFor("Static", 6018, "200 Objekte aus 200", 15000)) << "not every photo is chosen";
    p.Screenshot("insert-pictures");
    const double importStart = p.Seconds();
    Click(Under(p, *dlg, "Button", 1)->rect); // "Öffnen"
    ASSERT_TRUE(p.WaitGone(dlg->hwnd, 30000));
    EXPECT_EQ(WaitForItems(p, *objects, photos, 300000).size(), size_t(photos));
    ASSERT_TRUE(p.WaitIdle(300, 300000));
    Timing("import of 200 photos into a new album", p.Seconds() - importStart);
    EXPECT_TRUE(p.Find("Static", 1000, "/ 200 Objekte", sheet->hwnd));

    // Opening the album of 200 photos anew: from the other album to all thumbnails shown.
    auto other = ItemNamed(p, *tree, "Landschaften");
    ASSERT_TRUE(other);
    Click(other->rect.x + 20, other->rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_LT(p.Items(*objects).size(), size_t(photos));
    inTree = ItemNamed(p, *tree, "Urlaub 2026");
    ASSERT_TRUE(inTree);
    const double openStart = p.Seconds();
    Click(inTree->rect.x + 20, inTree->rect.cy());
    const auto shown = WaitForItems(p, *objects, photos, 120000);
    ASSERT_TRUE(p.WaitIdle(300, 120000));
    Timing("opening an album of 200 photos", p.Seconds() - openStart);
    EXPECT_EQ(shown.size(), size_t(photos));
    p.Screenshot("album-of-200");

    // A right click on the album in the tree opens its menu, whose "Umbenennen" edits the name in
    // place; the tree shows the new name.
    auto menuTexts = [&] {
        std::vector<std::string> texts;
        for (const Item& i : p.Menus())
            if (!i.text.empty()) texts.push_back(i.text);
        return texts;
    };
    inTree = ItemNamed(p, *tree, "Urlaub 2026");
    ASSERT_TRUE(inTree);
    Click(inTree->rect.x + 20, inTree->rect.cy(), 3);
    std::optional<Item> rename;
    ASSERT_TRUE(p.WaitUntil([&] { return bool(rename = p.MenuItem("Umbenennen")); }, 10000))
        << "a right click on the album opens no menu";
    EXPECT_EQ(menuTexts(), (std::vector<std::string>{"Neu", "Duplizieren", "Umbenennen", "Löschen"}));
    p.Screenshot("album-menu");
    Click(rename->rect);
    ASSERT_TRUE(p.WaitIdle());
    Type("Sommer 2026");
    Key("Return");
    ASSERT_TRUE(p.WaitIdle());
    EXPECT_TRUE(WaitForItem(p, *tree, "Sommer 2026")) << "the tree does not show the new name";
    EXPECT_FALSE(ItemNamed(p, *tree, "Urlaub 2026"));
    p.Screenshot("album-renamed-in-the-tree");
    // A right click on a chosen thumbnail opens the list's menu for it (the list's right button
    // chooses nothing itself).
    const std::vector<Item> thumbnails = p.Items(*objects);
    ASSERT_FALSE(thumbnails.empty());
    Click(thumbnails[0].rect);
    ASSERT_TRUE(p.WaitIdle());
    Click(thumbnails[0].rect, 3);
    ASSERT_TRUE(p.WaitUntil([&] { return bool(p.MenuItem("Alle auswählen")); }, 10000))
        << "a right click on a thumbnail opens no menu";
    EXPECT_EQ(menuTexts(),
              (std::vector<std::string>{"Neu", "Duplizieren", "Umbenennen", "Löschen", "Alle auswählen"}));
    p.Screenshot("thumbnail-menu");
    Key("Escape");
    ASSERT_TRUE(p.WaitIdle());

    Click(Under(p, *sheet, "Button", 2)->rect); // "Schließen"
    ASSERT_TRUE(p.WaitGone(sheet->hwnd));
    Key("alt+F4");
    // The card was changed: leave it unsaved.
    Answer(p, "gespeichert", "Nein");
    int code = -1;
    ASSERT_TRUE(p.WaitExit(30000, &code));
    EXPECT_EQ(code, 0);
}
