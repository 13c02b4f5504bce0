// Bad input on the road: a damaged project, a project of an unknown type and a picture that is no
// picture, each opened as a user does; each is told in German, nothing is lost, the program goes on.
#include "Driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace journey;
namespace fs = std::filesystem;

namespace {

std::optional<Win> WaitForMainWindow(Program& p, int timeoutMs = 60000)
{
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        for (const Win& w : p.Windows())
            if (!w.parent && !w.owner && w.visible && w.rect.w >= 800 && w.rect.h >= 600) return w;
        if (!p.Running()) return std::nullopt;
        usleep(100 * 1000);
    }
    return std::nullopt;
}

// A file dialog on show gets the path typed into its file name field, then Return.
bool ChooseInFileDialog(Program& p, const std::string& path, const std::string& shot)
{
    auto dialog = p.WaitFor("QFileDialog", -1, "", 10000);
    if (!dialog) return false;
    p.WaitIdle();
    auto name = p.Find("QLineEdit", -1, "", dialog->hwnd);
    if (!name) return false;
    Click(name->rect);
    Key("ctrl+a");
    Type(path);
    p.Screenshot(shot);
    Key("Return");
    return p.WaitGone(dialog->hwnd, 10000);
}

// The program's "Bild einfügen" dialog: the path typed into its file name field, then Return.
bool ChooseInPictureDialog(Program& p, const std::string& path, const std::string& shot)
{
    auto dialog = p.WaitFor("", -1, "Bild einfügen", 10000);
    if (!dialog) return false;
    p.WaitIdle();
    auto name = p.Find("Edit", 1141, "", dialog->hwnd);
    if (!name) return false;
    Click(name->rect);
    Key("ctrl+a");
    Type(path);
    p.Screenshot(shot);
    Key("Return");
    return p.WaitGone(dialog->hwnd, 10000);
}

// Datei → Öffnen… in the main window, then the path in the file dialog.
bool OpenThroughFileMenu(Program& p, const std::string& path, const std::string& shot)
{
    auto file = p.Find("Button", -1, "Datei");
    if (!file) return false;
    Click(file->rect);
    p.WaitIdle();
    auto open = p.MenuItem("Öffnen");
    if (!open) return false;
    Click(open->rect);
    return ChooseInFileDialog(p, path, shot);
}

// The message box on show: its text, after a screenshot; it is closed with its button.
std::string ReadAndCloseMessage(Program& p, const std::string& shot, const std::string& button = "OK")
{
    auto box = p.WaitFor("QMessageBox", -1, "", 10000);
    if (!box) return "";
    p.WaitIdle();
    std::string text;
    for (const Win& w : p.Windows())
        if (w.cls == "QLabel" && w.parent == box->hwnd) text += w.text;
    p.Screenshot(shot);
    auto ok = p.Find("QPushButton", -1, button, box->hwnd);
    if (!ok) return "no button " + button + " in: " + text;
    Click(ok->rect);
    p.WaitGone(box->hwnd, 10000);
    p.WaitIdle();
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(Journey, BadInput)
{
    Program p("BadInput");
    const std::string docs = p.Home() + "/Dokumente";
    fs::create_directories(docs);
    const std::string card = docs + "/Karte.pvk";
    const std::string cardTemplate = Installed().prefix + "/lib/orvik/Data/Templates/visitenkarten/blanko1/tpl0.tvk";
    fs::copy_file(cardTemplate, card);
    // Half an archive; a sound archive of a project type nobody knows; text named like a photo.
    const std::string damaged = docs + "/Kaputt.pvk", foreign = docs + "/Fremd.pvk", notPicture = docs + "/Foto.jpg";
    WriteFile(damaged, ReadFile(card).substr(0, ReadFile(card).size() / 2));
    {
        const std::string stage = docs + "/stage";
        fs::create_directories(stage);
        WriteFile(stage + "/index.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XMLProject version=\"1.0\" "
                                        "name=\"Fremd\"><pages><page><objects/></page></pages>"
                                        "<project_type id=\"77\" name=\"Unbekannt\"/></XMLProject>\n");
        ASSERT_EQ(std::system(("cd '" + stage + "' && zip -q '" + foreign + "' index.xml").c_str()), 0);
        fs::remove_all(stage);
    }
    WriteFile(notPicture, "Das ist kein Bild, nur Text.\n");
    const std::string photo = docs + "/Rot.png";
    ASSERT_EQ(std::system(("convert -size 240x160 xc:'#d02020' '" + photo + "'").c_str()), 0);

    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(WaitForMainWindow(p));
    ASSERT_TRUE(p.WaitIdle());

    // A sound project is open in the editing view.
    ASSERT_TRUE(OpenThroughFileMenu(p, card, "open-card"));
    ASSERT_TRUE(p.WaitIdle(1000));
    auto view = p.WaitFor("AfxWnd", 105, "", 10000);
    ASSERT_TRUE(view) << "no editing view";
    const Rect page = view->rect;
    const std::string before = p.Screenshot("card-open");

    struct Case
    {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"damaged-project", damaged, "ist beschädigt und kann nicht geöffnet werden"},
        {"unknown-type", foreign, "gehört zu einem unbekannten Projekttyp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenThroughFileMenu(p, c.path, std::string(c.name) + "-chosen"));
        std::string text = ReadAndCloseMessage(p, std::string(c.name) + "-message");
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(fs::path(c.path).filename().string()), std::string::npos) << text;
        // The open project stays as it was.
        EXPECT_EQ(DifferingPixels(before, p.Screenshot(std::string(c.name) + "-after"), page), 0);
    }

    // A picture from the hard disk that is no picture.
    auto sources = p.Find("SysListView32", 1054);
    ASSERT_TRUE(sources);
    std::optional<Item> fromDisk;
    for (const Item& it : p.Items(*sources))
        if (it.text.find("von Festplatte") != std::string::npos) fromDisk = it;
    ASSERT_TRUE(fromDisk);
    Click(fromDisk->rect);
    ASSERT_TRUE(ChooseInPictureDialog(p, notPicture, "no-picture-chosen"));
    std::string text = ReadAndCloseMessage(p, "no-picture-message");
    EXPECT_NE(text.find("Foto.jpg ist kein lesbares Bild"), std::string::npos) << text;
    EXPECT_EQ(DifferingPixels(before, p.Screenshot("no-picture-after"), page), 0);

    // The program goes on: the same road with a real picture puts it on the page.
    ASSERT_TRUE(p.WaitIdle(500));
    sources = p.Find("SysListView32", 1054);
    ASSERT_TRUE(sources);
    for (const Item& it : p.Items(*sources))
        if (it.text.find("von Festplatte") != std::string::npos) fromDisk = it;
    Click(fromDisk->rect);
    ASSERT_TRUE(ChooseInPictureDialog(p, photo, "picture-chosen"));
    ASSERT_TRUE(p.WaitIdle(1000));
    EXPECT_GT(DifferingPixels(before, p.Screenshot("picture-placed"), page), 1000);

    // Closing asks about the changed project; the answer "Nein" leaves without saving.
    Key("alt+F4");
    EXPECT_NE(ReadAndCloseMessage(p, "close-question", "Nein").find("Soll das Dokument gespeichert werden"),
              std::string::npos);
    int code = -1;
    ASSERT_TRUE(p.WaitExit(30000, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(card), ReadFile(cardTemplate)); // the project file was not touched
}
