// Business cards from the first start to the printed sheet: the start wizard, the sender's data,
// a photo from the album moved, resized and turned, undo and redo, save and reopen, and ten cards
// printed on a producer's sheet with the printer's print offsets; the same sheet from gLabels for
// comparison.
#include "JourneySteps.h"

#include "PrintTestKit.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <tuple>
#include <utility>
#include <unistd.h>

using namespace journey;
namespace fs = std::filesystem;

namespace {

// The template's top bar and the project type's colour in the wizard.
constexpr QRgb kCardBar = 0x2c3e50;
// The page of a business card in page units (tenths of a millimetre).
constexpr int kPageW = 850, kPageH = 540;

// The view of a UI mode: the scroll view inside the frame 100 + mode.
std::optional<Win> WaitForView(Program& p, int mode, int timeoutMs = 30000)
{
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        const std::vector<Win> all = p.Windows();
        for (const Win& w : all)
            if (w.visible && w.id == 100 + mode && w.cls.rfind("Afx:", 0) == 0 && w.parent) return w;
        usleep(100 * 1000);
    }
    return std::nullopt;
}

// The bounding box of the screenshot's pixels of a colour (within tolerance) inside a rectangle.
Rect ColourBox(const QImage& shot, const Rect& in, QRgb colour, int tolerance = 0)
{
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    const QColor want(colour);
    for (int y = std::max(0, in.y); y < std::min(shot.height(), in.y + in.h); ++y)
        for (int x = std::max(0, in.x); x < std::min(shot.width(), in.x + in.w); ++x) {
            const QColor c(shot.pixel(x, y));
            if (std::abs(c.red() - want.red()) > tolerance || std::abs(c.green() - want.green()) > tolerance ||
                std::abs(c.blue() - want.blue()) > tolerance)
                continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < 0) return Rect{};
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Rect Union(const Rect& a, const Rect& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return Rect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Where the page lies on the screen: its white ground and its top bar inside the editing view.
struct CardOnScreen
{
    Rect rect;
    double scale = 0; // pixels per page unit
    int X(double u) const { return rect.x + int(std::lround(u * scale)); }
    int Y(double u) const { return rect.y + int(std::lround(u * scale)); }
};

CardOnScreen FindPage(const QImage& shot, const Win& view)
{
    CardOnScreen page;
    page.rect = Union(ColourBox(shot, view.rect, 0xffffff), ColourBox(shot, view.rect, kCardBar));
    page.scale = page.rect.w / double(kPageW);
    return page;
}

std::optional<Item> ItemText(Program& p, const Win& w, const std::string& text)
{
    for (const Item& i : p.Items(w))
        if (i.text.find(text) != std::string::npos) return i;
    return std::nullopt;
}

std::string Read(const std::string& command)
{
    std::string out;
    printkit::Run(command, &out);
    return out;
}

// The "objects" element of the saved project's first page.
std::string PageObjects(const std::string& project)
{
    const std::string index = Read("unzip -p '" + project + "' index.xml");
    const size_t from = index.find("<objects"), to = index.find("</objects>");
    if (from == std::string::npos || to == std::string::npos) return std::string();
    return index.substr(from, to - from);
}

// The attributes of the last picture object of a page's objects.
struct Placed
{
    int left = 0, top = 0, right = 0, bottom = 0, angle = -1;
    std::string path;
};

Placed LastPicture(const std::string& objects)
{
    Placed p;
    const size_t at = objects.rfind("type=\"picture\"");
    if (at == std::string::npos) return p;
    const size_t start = objects.rfind("<object", at);
    const size_t end = objects.find("</object>", at);
    const std::string obj = objects.substr(start, end - start);
    std::smatch m;
    auto attr = [&](const std::string& name) -> std::string {
        return std::regex_search(obj, m, std::regex("\\b" + name + "=\"([^\"]*)\"")) ? m[1].str() : std::string();
    };
    auto number = [&](const std::string& name) {
        const std::string v = attr(name);
        return v.empty() ? -1 : std::stoi(v);
    };
    p.left = number("left"), p.top = number("top"), p.right = number("right"), p.bottom = number("bottom");
    p.angle = number("angle");
    p.path = attr("path");
    return p;
}

// Waits until a file exists and has stopped growing; seconds taken, or a negative number.
double WaitForPdf(const std::string& path, int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    if (!printkit::WaitForFile(path, timeoutMs)) return -1;
    // The spooler writes the file in one go when the job ends; a trailer marks it complete.
    for (int i = 0; i < 100 && Read("tail -c 64 '" + path + "'").find("%%EOF") == std::string::npos; ++i)
        usleep(50 * 1000);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ClickButton(Program& p, int id, uint64_t under = 0)
{
    auto b = p.WaitFor("Button", id, "", 10000, under);
    ASSERT_TRUE(b) << "no button " << id;
    Click(b->rect);
}

// A menu button of the main window, then one of its items.
void Menu(Program& p, const std::string& button, const std::string& item)
{
    auto b = p.WaitFor("Button", -1, button);
    ASSERT_TRUE(b) << "no menu button " << button;
    std::optional<Item> entry;
    for (int attempt = 0; attempt < 3 && !entry; ++attempt) {
        Click(b->rect);
        p.WaitIdle();
        entry = p.MenuItem(item);
    }
    ASSERT_TRUE(entry) << "no menu item " << item;
    Click(entry->rect);
}

void TypeInto(Program& p, uint64_t dialog, int id, const std::string& text)
{
    auto e = p.WaitFor("Edit", id, "", 10000, dialog);
    ASSERT_TRUE(e) << "no edit " << id;
    Click(e->rect);
    Key("ctrl+a");
    Type(text);
}

// A combo box's entry: drop the list, click the entry.
void ChooseInCombo(Program& p, const Win& combo, const std::string& text)
{
    Click(combo.rect);
    p.WaitIdle();
    auto item = ItemText(p, combo, text);
    ASSERT_TRUE(item) << "no entry " << text;
    ASSERT_FALSE(item->rect.empty()) << "the list of " << text << " is not dropped";
    Click(item->rect);
    p.WaitIdle();
}

// The save dialog of the window system: the file name into its name field, typed again should a
// busy display have dropped a key, and saved once the field shows it whole.
void SaveAs(Program& p, const std::string& path)
{
    auto dialog = p.WaitFor("QFileDialog", -1, "", 10000);
    ASSERT_TRUE(dialog) << "no file dialog";
    p.WaitIdle();
    auto name = p.Find("QLineEdit", -1, "", dialog->hwnd);
    ASSERT_TRUE(name) << "the file dialog has no name field";
    auto shown = [&] {
        auto field = p.Find("QLineEdit", -1, "", dialog->hwnd);
        return field && field->text == path;
    };
    for (int attempt = 0; attempt < 3 && !shown(); ++attempt) {
        Click(name->rect);
        Key("ctrl+a");
        Type(path);
        p.WaitUntil(shown, 5000);
    }
    ASSERT_TRUE(shown()) << "the name field does not show " << path;
    Key("Return");
    if (!p.WaitGone(dialog->hwnd, 10000)) p.Screenshot("file-dialog-stays");
    ASSERT_FALSE(p.Find("QFileDialog", -1, "")) << "the file dialog stays open";
    p.WaitIdle();
}

// The draw and align tool windows float over the page's corner: the user puts them away with their
// toolbar buttons.
void HideToolWindows(Program& p)
{
    for (auto [tool, toggle] : {std::pair{2502, 2008}, std::pair{3501, 2009}})
        if (p.Find("Button", tool)) ClickButton(p, toggle);
    p.WaitIdle();
    EXPECT_FALSE(p.Find("Button", 2502) || p.Find("Button", 3501)) << "a tool window is still over the page";
}

// How many pixels two pictures of the same size differ in.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

int Px(double mm) { return int(std::lround(mm * 300 / 25.4)); }

// The top bar of each card on a 300 dpi page: its left, top and right edge in millimetres, found
// near where the cell is expected.
struct CardEdges
{
    double left = 0, top = 0, right = 0;
    bool found = false;
};

CardEdges BarNear(const printkit::Raster& page, double xMm, double yMm)
{
    // A row belongs to the bar when most of a card's width has the bar's colour (antialiased text
    // is grey, the bar blue-grey).
    auto isBar = [&](int x, int y) {
        const uint32_t c = page.at(x, y);
        if (c > 0xFFFFFF) return false;
        const QColor want(kCardBar);
        const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        return std::abs(r - want.red()) <= 16 && std::abs(g - want.green()) <= 16 && std::abs(b - want.blue()) <= 16 &&
               b - r >= 24;
    };
    CardEdges e;
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1;
    for (int y = Px(yMm - 3); y < Px(yMm + 6); ++y) {
        int n = 0, first = INT32_MAX, last = -1;
        for (int x = Px(xMm - 3); x < Px(xMm + 88); ++x)
            if (isBar(x, y)) ++n, first = std::min(first, x), last = std::max(last, x);
        if (n < Px(70)) continue;
        y0 = std::min(y0, y), x0 = std::min(x0, first), x1 = std::max(x1, last);
    }
    if (x1 < 0) return e;
    e.found = true;
    e.left = x0 * 25.4 / 300, e.top = y0 * 25.4 / 300, e.right = (x1 + 1) * 25.4 / 300;
    return e;
}

// The gLabels file of the same sheet: the fixture with its picture beside it.
void GlabelsSheet(const std::string& folder, const std::string& photo)
{
    fs::create_directories(folder);
    fs::copy_file(std::string(ORVIK_SOURCE_DIR) + "/tests/journeys/data/cards/cards.glabels", folder + "/cards.glabels",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(photo, folder + "/photo.jpg", fs::copy_options::overwrite_existing);
}

} // namespace

TEST(Journey, BusinessCards)
{
    const Env& env = Installed();
    Program p("BusinessCards");
    const std::string work = p.Artifacts();
    const std::string pdf = work + "/printer.pdf", saved = work + "/karte.pvk", again = work + "/karte-wieder.pvk";
    fs::remove(pdf);
    ASSERT_TRUE(Scheduler().AddPdfQueue("Visitenkarten", pdf));
    ASSERT_TRUE(p.Start());
    auto main = WaitForMainWindow(p);
    ASSERT_TRUE(main) << "no main window";
    ASSERT_TRUE(p.WaitIdle());

    // ---- the start wizard: project type, template, variant, master template ----
    // The wizard's pictures are found in screenshots; the time these take is not the program's.
    const double wizardStart = p.Seconds();
    double shooting = 0;
    auto shoot = [&](const std::string& name) {
        const double t = p.Seconds();
        QImage shot(QString::fromStdString(p.Screenshot(name)));
        shooting += p.Seconds() - t;
        return shot;
    };
    auto view = WaitForView(p, 1);
    ASSERT_TRUE(view);
    Rect tile = ColourBox(shoot("wizard-types"), view->rect, kCardBar);
    ASSERT_FALSE(tile.empty()) << "no business-card type among the project types";
    DoubleClick(tile);
    ASSERT_TRUE(p.WaitIdle());
    auto albums = p.WaitFor("SysListView32", 1054);
    ASSERT_TRUE(albums);
    auto business = ItemText(p, *albums, "Geschäftlich");
    ASSERT_TRUE(business) << "the template albums show no Geschäftlich";
    Click(business->rect);
    ASSERT_TRUE(p.WaitIdle());
    for (int mode : {2, 3}) {
        view = WaitForView(p, mode);
        ASSERT_TRUE(view) << "no view of mode " << mode;
        ASSERT_TRUE(p.WaitIdle());
        tile = ColourBox(shoot("wizard-mode-" + std::to_string(mode)), view->rect, kCardBar, 20); // a thumbnail
        ASSERT_FALSE(tile.empty()) << "no business card in the view of mode " << mode;
        DoubleClick(tile);
        ASSERT_TRUE(p.WaitIdle());
    }
    view = WaitForView(p, 4);
    ASSERT_TRUE(view) << "no design generator";
    if (auto tip = p.WaitFor("Button", 1000, "x", 3000)) Click(tip->rect);
    ASSERT_TRUE(p.WaitIdle());
    tile = ColourBox(shoot("wizard-master"), view->rect, kCardBar, 20);
    ASSERT_FALSE(tile.empty());
    DoubleClick(Rect{tile.x, tile.y + tile.h + 20, tile.w, 20}); // inside the card, below the caption
    view = WaitForView(p, 5);
    ASSERT_TRUE(view) << "the master template did not open for editing";
    ASSERT_TRUE(p.WaitIdle());
    Timing("wizard to the editing view", p.Seconds() - wizardStart - shooting);

    HideToolWindows(p);
    QImage before(QString::fromStdString(p.Screenshot("template-opened")));
    const CardOnScreen page = FindPage(before, *view);
    ASSERT_GT(page.scale, 0.1) << "no page in the editing view";
    // A page unit is 0.1 mm, shown at 100 % as one pixel.
    auto zoom = p.Find("ComboBox", 1003);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->text, std::to_string(std::lround(page.scale * 100)) + " %")
        << "the zoom box does not show the page's zoom";
    const QImage pageBefore = before.copy(page.rect.x, page.rect.y, page.rect.w, page.rect.h);

    // ---- the sender's name and telephone in the own-data dialog ----
    Menu(p, "Einstellungen", "Meine Daten");
    auto dialog = p.WaitFor("", -1, "Benutzereinstellungen");
    ASSERT_TRUE(dialog) << "no own-data dialog";
    ASSERT_TRUE(p.WaitIdle());
    TypeInto(p, dialog->hwnd, 1007, "Jonas");
    TypeInto(p, dialog->hwnd, 1008, "Weißmüller");
    TypeInto(p, dialog->hwnd, 1045, "030 1234567");
    p.Screenshot("own-data");
    ClickButton(p, 1033, dialog->hwnd); // Sichern
    ASSERT_TRUE(p.WaitIdle());
    ClickButton(p, 1 /* Schließen */, dialog->hwnd);
    ASSERT_TRUE(p.WaitGone(dialog->hwnd, 10000));
    ASSERT_TRUE(p.WaitIdle());
    const QImage withSender(QString::fromStdString(p.Screenshot("page-with-sender")));
    EXPECT_GT(DifferingPixels(withSender.copy(page.rect.x, page.rect.y, page.rect.w, page.rect.h), pageBefore), 0)
        << "the page does not show the sender's new data";

    // ---- a photo from the album: placed, moved, resized, turned ----
    auto thumb = p.WaitFor("AfxWnd", 1002, "ObjWnd");
    ASSERT_TRUE(thumb) << "the photo album shows no third photo";
    const double cx = 720, cy = 320; // where the photo goes, in page units: right of the name
    Drag(thumb->rect.cx(), thumb->rect.cy(), page.X(cx), page.Y(cy));
    ASSERT_TRUE(p.WaitIdle());
    Click(page.X(cx), page.Y(cy)); // selects it
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("photo-placed");
    // The photo takes a quarter of the page's height: 360 × 270 units.
    const double hw = 180, hh = 135, dx = -40, dy = -5;
    Drag(page.X(cx), page.Y(cy), page.X(cx + dx), page.Y(cy + dy));
    ASSERT_TRUE(p.WaitIdle());
    const double left = cx + dx - hw, top = cy + dy - hh, right = cx + dx + hw - 60, bottom = cy + dy + hh - 45;
    Drag(page.X(cx + dx + hw), page.Y(cy + dy + hh), page.X(right), page.Y(bottom));
    ASSERT_TRUE(p.WaitIdle());
    {
        // The turning handle lies 20 units beyond the top-left corner, seen from the centre.
        const double mx = (left + right) / 2, my = (top + bottom) / 2;
        const double r = std::hypot(right - left, bottom - top) / 2, k = (r + 20) / r;
        const double hx = mx + (left - mx) * k, hy = my + (top - my) * k;
        const double t = -30 * M_PI / 180; // a quarter of the way round would do as well
        const double tx = mx + (hx - mx) * std::cos(t) - (hy - my) * std::sin(t);
        const double ty = my + (hx - mx) * std::sin(t) + (hy - my) * std::cos(t);
        Drag(page.X(hx), page.Y(hy), page.X(tx), page.Y(ty));
        ASSERT_TRUE(p.WaitIdle());
    }
    p.Screenshot("photo-turned");
    // Undo twice (the turn and the resize), redo once (the resize).
    ClickButton(p, 3004);
    ASSERT_TRUE(p.WaitIdle());
    ClickButton(p, 3004);
    ASSERT_TRUE(p.WaitIdle());
    ClickButton(p, 3005);
    ASSERT_TRUE(p.WaitIdle());
    Click(view->rect.x + view->rect.w - 40, view->rect.y + view->rect.h - 40); // away from the page: no selection
    ASSERT_TRUE(p.WaitIdle());
    const QImage edited(QString::fromStdString(p.Screenshot("photo-after-undo-redo")));
    const QImage pageEdited = edited.copy(page.rect.x, page.rect.y, page.rect.w, page.rect.h);

    // ---- save as, close, reopen ----
    ClickButton(p, 3003);
    SaveAs(p, saved);
    ASSERT_TRUE(fs::exists(saved)) << "nothing saved";
    const std::string objects = PageObjects(saved);
    ASSERT_FALSE(objects.empty());
    const std::string index = Read("unzip -p '" + saved + "' index.xml");
    for (const char* field : {"value=\"Jonas\"", "value=\"Weißmüller\"", "value=\"030 1234567\""})
        EXPECT_NE(index.find(field), std::string::npos) << "the saved project lost the sender's " << field;
    const Placed photo = LastPicture(objects);
    // Moved and resized, not turned; a pixel of the screen is 2.5 units.
    const int slack = int(std::ceil(1.5 / page.scale));
    EXPECT_NEAR(photo.left, left, slack);
    EXPECT_NEAR(photo.top, top, slack);
    EXPECT_NEAR(photo.right, right, slack);
    EXPECT_NEAR(photo.bottom, bottom, slack);
    EXPECT_EQ(photo.angle, 0);
    Key("alt+F4");
    ASSERT_TRUE(p.WaitExit(30000));

    ASSERT_TRUE(p.Start({saved}));
    ASSERT_TRUE(WaitForMainWindow(p));
    view = WaitForView(p, 5);
    ASSERT_TRUE(view) << "the saved project did not open";
    ASSERT_TRUE(p.WaitIdle());
    HideToolWindows(p);
    const QImage reopened(QString::fromStdString(p.Screenshot("reopened")));
    EXPECT_EQ(DifferingPixels(reopened.copy(page.rect.x, page.rect.y, page.rect.w, page.rect.h), pageEdited), 0)
        << "the reopened page looks different";
    ClickButton(p, 3003);
    SaveAs(p, again);
    EXPECT_EQ(PageObjects(again), objects) << "the reopened page's objects differ from the saved ones";

    // ---- print 10-up on the producer's sheet, with the printer's offsets ----
    ClickButton(p, 3007);
    auto print = p.WaitFor("", -1, "Drucken...");
    ASSERT_TRUE(print) << "no print dialog";
    ASSERT_TRUE(p.WaitIdle());
    auto printers = p.WaitFor("ComboBox", 1127, "", 10000, print->hwnd);
    ASSERT_TRUE(printers);
    ChooseInCombo(p, *printers, "Visitenkarten");
    auto producers = p.WaitFor("ComboBox", 1034, "", 10000, print->hwnd);
    ASSERT_TRUE(producers);
    ChooseInCombo(p, *producers, "Avery");
    auto formats = p.WaitFor("ListBox", 1372, "", 10000, print->hwnd);
    ASSERT_TRUE(formats);
    auto tenUp = ItemText(p, *formats, "10 Visitenkarten");
    ASSERT_TRUE(tenUp) << "the producer offers no sheet of ten cards";
    Click(tenUp->rect);
    ASSERT_TRUE(p.WaitIdle());
    // The printer puts its lines 12 mm from the left and 11 mm from the top instead of 10 mm.
    const double offsetX = 12, offsetY = 11;
    ClickButton(p, 1153, print->hwnd);
    auto adjust = p.WaitFor("", -1, "Drucker Justieren");
    ASSERT_TRUE(adjust) << "no printer adjustment";
    ASSERT_TRUE(p.WaitIdle());
    TypeInto(p, adjust->hwnd, 1006, "12,0");
    TypeInto(p, adjust->hwnd, 1007, "11,0");
    ClickButton(p, 1, adjust->hwnd);
    ASSERT_TRUE(p.WaitGone(adjust->hwnd, 10000));
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("print-dialog");
    auto printButton = p.WaitFor("Button", 1, "Drucken", 10000, print->hwnd);
    ASSERT_TRUE(printButton);
    Click(printButton->rect);
    const double printed = WaitForPdf(pdf, 60000);
    ASSERT_GT(printed, 0) << "the printer wrote no PDF";
    Timing("printing the 10-up sheet to the printer's PDF", printed);
    p.WaitIdle();
    p.Screenshot("printed");

    // Ten cards, each where the sheet puts it, shifted by the offsets (10 mm means no shift).
    ASSERT_EQ(printkit::PdfPageCount(pdf), 1);
    const printkit::Raster sheet = printkit::RasterPage(pdf, 1, 300);
    ASSERT_TRUE(sheet.ok());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c) {
            const double x = 15 + c * 95 - (offsetX - 10), y = 13.5 + r * 54 - (offsetY - 10);
            const CardEdges e = BarNear(sheet, x, y);
            SCOPED_TRACE("card in row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1));
            ASSERT_TRUE(e.found);
            EXPECT_NEAR(e.left, x, 0.2);
            EXPECT_NEAR(e.top, y, 0.2);
            EXPECT_NEAR(e.right, x + 85, 0.2);
        }
    // Printing changed nothing: the close box ends the program without asking to save.
    ClickButton(p, 1001);
    ASSERT_TRUE(p.WaitExit(10000)) << "closing after printing asks to save";

    // ---- the same sheet from gLabels ----
    ASSERT_FALSE(photo.path.empty());
    std::string picture = photo.path;
    std::replace(picture.begin(), picture.end(), '\\', '/');
    const std::string photoFile = env.prefix + "/lib/orvik/Data/Fotos" + picture;
    ASSERT_TRUE(fs::exists(photoFile)) << photoFile;
    // gLabels finds the picture of a file relative to its working folder.
    GlabelsSheet(work + "/glabels", photoFile);
    const std::string theirs = work + "/glabels.pdf";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(
        printkit::Run("cd '" + work + "/glabels' && glabels-3-batch -o '" + theirs + "' cards.glabels >/dev/null 2>&1"),
        0);
    const double glabels = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(printkit::PdfPageCount(theirs), 1);
    const printkit::Raster other = printkit::RasterPage(theirs, 1, 300);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_TRUE(BarNear(other, 15 + c * 95, 13.5 + r * 54).found);
    Timing("the same sheet by glabels-3-batch", glabels);
    Timing("printing the 10-up sheet, ours / glabels", printed / glabels, "");
}
