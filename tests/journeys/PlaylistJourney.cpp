// A playlist from a folder of MP3 files: the CD-inlay template's playlist reads the folder on its
// titles page, lists the titles with their play times, and the inlay goes to the CUPS printer.
#include "ListsJourneyKit.h"
#include "WizardSteps.h"
#include "PrintTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace journey;
using namespace journey::lists;
namespace fs = std::filesystem;

namespace {

struct Song
{
    const char *file, *title, *artist, *album;
    double seconds;
    const char* shown; // the play time the playlist shows
};
// Half a second over the whole seconds, so that the encoder's padding never tips the count.
const Song kSongs[] = {{"01 Morgenlicht.mp3", "Morgenlicht", "Anna Berg", "Lichter", 3.5, "0:03"},
                       {"02 Nordwind.mp3", "Nordwind", "Anna Berg", "Lichter", 65.5, "1:05"},
                       {"03 Sommerregen.mp3", "Sommerregen", "Anna Berg", "Lichter", 7.5, "0:07"}};

// A tone of the given length, encoded by lame with its title, artist and album in the tags.
bool WriteMp3(const fs::path& folder, const Song& s)
{
    const fs::path raw = folder / "tone.raw";
    {
        std::ofstream out(raw, std::ios::binary);
        const int rate = 22050, n = int(rate * s.seconds);
        for (int i = 0; i < n; ++i) {
            const auto v = int16_t(6000 * std::sin(2 * M_PI * 440 * i / rate));
            out.put(char(v & 0xFF)).put(char((v >> 8) & 0xFF));
        }
    }
    const std::string cmd = "lame --quiet -r -s 22.05 --bitwidth 16 --signed --little-endian -m m -b 32 --tt '" +
                            std::string(s.title) + "' --ta '" + s.artist + "' --tl '" + s.album + "' --add-id3v2 '" +
                            raw.string() + "' '" + (folder / s.file).string() + "' 2>/dev/null";
    const bool ok = std::system(cmd.c_str()) == 0;
    fs::remove(raw);
    return ok;
}

} // namespace

TEST(Journey, Playlist)
{
    const std::string pdf = printkit::WorkFolder() + "/playlist.pdf";
    Cups& cups = Scheduler();
    ASSERT_TRUE(cups.AddPdfQueue("Inlay", pdf));
    Program p("Playlist");
    const fs::path music = fs::path(p.Home()) / "Musik" / "Lichter";
    fs::create_directories(music);
    for (const Song& s : kSongs) ASSERT_TRUE(WriteMp3(music, s)) << s.file;
    p.Setenv("CUPS_SERVER", cups.server);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(WaitForMainWindow(p));
    ASSERT_TRUE(p.WaitIdle());

    // "Playlisten", category "Titelliste CD-Inlay 151 × 118 mm", album "Titellisten": the inlay
    // with twelve sample titles.
    ASSERT_TRUE(OpenTemplate(p, 3, 2, "Titelliste CD-Inlay", "Titellisten"));
    auto frame = p.WaitFor("AfxWnd", 105);
    ASSERT_TRUE(frame);
    p.Screenshot("inlay-template");

    // The playlist's property sheet: a double click on the list of the page.
    DoubleClick(Rect{frame->rect.x + 300, frame->rect.y + 250, 10, 10});
    auto grid = p.WaitFor("MFCGridCtrl", 1291);
    ASSERT_TRUE(grid);
    const uint64_t page = grid->parent;
    p.SaveWindowList("windows-sheet");
    // The sample titles go: the twelve rows selected from the first number to the last time.
    Drag(grid->rect.x + 10, grid->rect.y + 25, grid->rect.x + grid->rect.w - 25, grid->rect.y + 25 + 11 * 20);
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_TRUE(ClickWindow(p, "Button", 1035, "Löschen", page));
    ASSERT_TRUE(TypeInto(p, 1234, "", page));
    ASSERT_TRUE(TypeInto(p, 1235, "", page));
    p.Screenshot("titles-cleared");

    // "MP3 Dateien auslesen": the folder typed into the folder dialog.
    ASSERT_TRUE(ClickWindow(p, "Button", 1338, "MP3", page));
    auto folderName = p.WaitFor("QLineEdit");
    ASSERT_TRUE(folderName);
    const double readStart = p.Seconds();
    Type(music.string());
    Key("Return");
    ASSERT_TRUE(p.WaitGone(folderName->hwnd));
    ASSERT_TRUE(p.WaitIdle());
    Timing("reading three MP3 files into the playlist", p.Seconds() - readStart);
    p.Screenshot("titles-imported");
    // The album and the artist all files share become the CD's title and artist.
    auto title = p.Find("Edit", 1234, "", page);
    auto artist = p.Find("Edit", 1235, "", page);
    ASSERT_TRUE(title && artist);
    EXPECT_EQ(title->text, "Lichter");
    EXPECT_EQ(artist->text, "Anna Berg");
    // The format page's border style picker shows its line samples.
    auto tabs = p.Find("SysTabControl32");
    ASSERT_TRUE(tabs);
    for (const Item& tab : p.Items(*tabs))
        if (tab.text == "Format") Click(tab.rect);
    ASSERT_TRUE(p.WaitIdle());
    auto styles = p.WaitFor("Static", 9999);
    ASSERT_TRUE(styles);
    EXPECT_GT(CountColour(Shot(p, "format-page"), qRgb(0, 0, 0), styles->client, 60), 50)
        << "the line styles are not drawn";
    ASSERT_TRUE(ClickWindow(p, "Button", 1, "OK"));
    ASSERT_TRUE(p.WaitGone(page));
    p.Screenshot("inlay-with-titles");

    // Saved as a project: its index lists the titles with artist and play time.
    const std::string project = p.Home() + "/Lichter.ppl";
    ASSERT_TRUE(ClickWindow(p, "Button", 3003));
    auto fileName = p.WaitFor("QLineEdit");
    ASSERT_TRUE(fileName);
    Type(project);
    Key("Return");
    ASSERT_TRUE(p.WaitGone(fileName->hwnd));
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_TRUE(fs::exists(project));
    std::string index;
    ASSERT_EQ(printkit::Run("unzip -p '" + project + "' index.xml", &index), 0);
    EXPECT_NE(index.find("title=\"Lichter\" subtitle=\"Anna Berg\""), std::string::npos);
    EXPECT_EQ(index.find("Gute Nacht"), std::string::npos) << "a sample title is left";
    int tracks = 0;
    for (size_t at = 0; (at = index.find("<track ", at)) != std::string::npos; ++at) ++tracks;
    EXPECT_EQ(tracks, 3);
    for (const Song& s : kSongs)
        EXPECT_NE(
            index.find("title=\"" + std::string(s.title) + "\" artist=\"" + s.artist + "\" length=\"" + s.shown + "\""),
            std::string::npos)
            << s.title;

    // Printed as a CD inlay on a single sheet: the inlay of 151 × 118 mm lies 30 mm from the left
    // and 89 mm from the top of the A4 page.
    ASSERT_TRUE(ClickWindow(p, "Button", 3007));
    const double started = p.Seconds();
    ASSERT_TRUE(lists::PrintToQueue(p, "Inlay"));
    ASSERT_TRUE(printkit::WaitForFile(pdf, 60000));
    Timing("printing the CD inlay to the printer's PDF", p.Seconds() - started);
    p.Screenshot("printed");
    printkit::Run("cp '" + pdf + "' '" + p.Artifacts() + "/'");
    ASSERT_EQ(printkit::PdfPageCount(pdf), 1);
    const printkit::Raster sheet = printkit::RasterPage(pdf, 1, 150);
    ASSERT_TRUE(sheet.ok());
    auto px = [&](double mm) { return sheet.px(mm, 150); };
    // Lines of text (dark rows, separated by light ones) in a column of the inlay.
    auto lines = [&](double leftMm, double rightMm) {
        int count = 0;
        bool inLine = false;
        for (int y = px(89); y < px(207); ++y) {
            bool dark = false;
            for (int x = px(leftMm); x < px(rightMm) && !dark; ++x) {
                const uint32_t c = sheet.at(x, y);
                dark = (c & 0xFF000000u) == 0 && ((c >> 16) & 255) < 140 && ((c >> 8) & 255) < 140;
            }
            count += dark && !inLine;
            inLine = dark;
        }
        return count;
    };
    // The title column: the CD's title, its artist and three titles; the play-time column on the
    // right: three times.
    EXPECT_EQ(lines(30 + 16, 30 + 100), 5);
    EXPECT_EQ(lines(30 + 120, 30 + 136), 3);
    // Outside the inlay the sheet stays white (but for the faint noise of the page's picture).
    auto light = [](uint32_t c) { return ((c >> 16) & 255) >= 240 && ((c >> 8) & 255) >= 240 && (c & 255) >= 240; };
    int stray = 0;
    for (int y = 0; y < sheet.height; y += 2)
        for (int x = 0; x < sheet.width; x += 2)
            if ((y < px(88) || y > px(208) || x < px(29) || x > px(182)) && !light(sheet.at(x, y))) ++stray;
    EXPECT_EQ(stray, 0);
}
