// Pictures from the devices a user's machine has: the directory camera's picture through WIA and
// a page of SANE's test scanner, each chosen in the editing view's picture sources, saved into the
// photo album and placed on the page.
#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace journey;
namespace fs = std::filesystem;

namespace {

constexpr int kChoiceList = 1210; // the device and picture dialogs' list

// The picture source of the editing view whose text holds the name.
bool ChooseSource(Program& p, const std::string& name)
{
    auto sources = p.Find("SysListView32", 1054);
    if (!sources) return false;
    // Only what the list shows can be clicked.
    for (const Item& it : p.Items(*sources))
        if (it.text.find(name) != std::string::npos && it.rect.y >= sources->rect.y &&
            it.rect.y + it.rect.h <= sources->rect.y + sources->rect.h) {
            Click(it.rect);
            return true;
        }
    return false;
}

// In the list dialog of that caption, the entry holding the text (the first when empty), then OK.
bool ChooseInListDialog(Program& p, const std::string& caption, const std::string& entry, const std::string& shot)
{
    auto dialog = WaitForCaption(p, "#32770", caption, 20000);
    if (!dialog) return false;
    p.WaitIdle();
    auto list = Child(p, *dialog, kChoiceList);
    if (!list) return false;
    std::optional<Item> pick;
    std::string seen;
    for (const Item& it : p.Items(*list)) {
        seen += " \"" + it.text + "\"";
        if (!pick && (entry.empty() || it.text.find(entry) != std::string::npos)) pick = it;
    }
    if (!pick) {
        ADD_FAILURE() << caption << ": no entry with \"" << entry << "\" among" << seen;
        return false;
    }
    Click(pick->rect);
    p.WaitIdle();
    p.Screenshot(shot);
    auto ok = Child(p, *dialog, 1);
    if (!ok) return false;
    Click(ok->rect);
    return p.WaitGone(dialog->hwnd, 30000);
}

} // namespace

TEST(Journey, PictureSources)
{
    Program p("PictureSources");
    const std::string card = p.Home() + "/Kamera";
    fs::create_directories(card + "/DCIM/100TEST");
    ASSERT_EQ(std::system(("convert -size 640x480 xc:'#20a040' '" + card + "/DCIM/100TEST/IMG_0001.JPG'").c_str()), 0);
    p.UseCameraCard(card);
    UseSaneTestDevice(p);
    const std::string docs = p.Home() + "/Dokumente";
    fs::create_directories(docs);
    const std::string project = docs + "/Karte.pvk";
    fs::copy_file(Installed().prefix + "/lib/orvik/Data/Templates/visitenkarten/blanko1/tpl0.tvk", project);

    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(WaitForMainWindow(p));
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_TRUE(OpenThroughFileMenu(p, project, "open-card"));
    ASSERT_TRUE(p.WaitIdle(1000));
    auto view = p.WaitFor("AfxWnd", 105, "", 10000);
    ASSERT_TRUE(view) << "no editing view";
    const Rect page = view->rect;
    const std::string blank = p.Screenshot("card-open");

    // The camera through WIA: the device, then its one picture; the saved file is told.
    ASSERT_TRUE(ChooseSource(p, "von DigiCam (WIA)"));
    ASSERT_TRUE(ChooseInListDialog(p, "Gerät auswählen", "Camera", "wia-device"))
        << p.SaveWindowList("no-device-dialog") << " " << p.Screenshot("no-device-dialog");
    ASSERT_TRUE(ChooseInListDialog(p, "Bild auswählen", "IMG_0001", "wia-picture"));
    std::string told = ReadAndCloseMessage(p, "wia-saved");
    EXPECT_NE(told.find("Das importierte Bild wurde unter folgendem Pfad/Dateinamen gespeichert"), std::string::npos)
        << told;
    EXPECT_NE(told.find(".jpg"), std::string::npos) << told;
    ASSERT_TRUE(p.WaitIdle(1000));
    const std::string withPhoto = p.Screenshot("camera-picture-placed");
    EXPECT_GT(DifferingPixels(blank, withPhoto, page), 1000);

    // The scanner through TWAIN: SANE's test device behind the scan settings; its page is placed
    // as well.
    ASSERT_TRUE(ChooseSource(p, "von DigiCam (Twain)"));
    if (auto device = WaitForCaption(p, "#32770", "Gerät auswählen", 5000)) {
        ASSERT_TRUE(ChooseInListDialog(p, "Gerät auswählen", "", "scan-device"));
    }
    auto settings = WaitForCaption(p, "#32770", "Scannereinstellungen", 20000);
    ASSERT_TRUE(settings) << p.SaveWindowList("no-scan-settings");
    p.WaitIdle();
    p.Screenshot("scan-settings");
    auto ok = Child(p, *settings, 1);
    ASSERT_TRUE(ok);
    Click(ok->rect);
    ASSERT_TRUE(p.WaitGone(settings->hwnd, 60000));
    told = ReadAndCloseMessage(p, "scan-saved");
    EXPECT_NE(told.find("gespeichert"), std::string::npos) << told;
    ASSERT_TRUE(p.WaitIdle(1000));
    EXPECT_GT(DifferingPixels(withPhoto, p.Screenshot("scan-placed"), page), 1000);

    CloseWithoutSaving(p);
}
