// A text of the data set edited in the resource manager: chosen in its album, it shows in the text
// panel, is typed anew and saved with "Speichern"; the editor's text album then offers the new
// text.
#include "JourneySteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace journey;

namespace {

constexpr const char* kNewText = "Frohe Ostern im Grünen!";
constexpr int kSave = 32881, kTextEdit = 1362, kTypeList = 1053, kAlbumList = 1054, kEditorTexts = 1999;

// The first item whose text begins with the text.
std::optional<Item> ItemStarting(Program& p, const Win& w, const std::string& text)
{
    for (const Item& i : p.Items(w))
        if (i.text.rfind(text, 0) == 0) return i;
    return std::nullopt;
}

std::optional<Item> WaitForItemStarting(Program& p, const Win& w, const std::string& text, int timeoutMs = 15000)
{
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        if (auto i = ItemStarting(p, w, text)) return i;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

} // namespace

TEST(Journey, ResourceTexts)
{
    Program p("ResourceTexts");
    ASSERT_TRUE(p.Start());
    auto main = WaitForMainWindow(p);
    ASSERT_TRUE(main);
    ASSERT_TRUE(p.WaitIdle());
    // The editor of the first "Geschäftlich" business card ("Visitenkarten" leads the fourth row).
    auto types = p.WaitFor("AfxWnd", 101);
    ASSERT_TRUE(types) << "no project-type view";
    Click(types->rect.x + 180, types->rect.y + 347);
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1009)->rect); // "Vorlagen"
    auto families = p.WaitFor("SysListView32", 1054);
    ASSERT_TRUE(families);
    ASSERT_TRUE(p.WaitIdle());
    auto business = WaitForItemStarting(p, *families, "Geschäftlich");
    ASSERT_TRUE(business);
    Click(business->rect);
    ASSERT_TRUE(p.WaitIdle());
    Click(p.Find("Button", 1012)->rect); // "Bearbeiten"
    ASSERT_TRUE(p.WaitFor("Button", 1228)) << "the editing view did not come";
    ASSERT_TRUE(p.WaitIdle());

    // The resource manager: the holiday texts, "Ostern" chosen, in the text panel.
    auto [sheet, tree, objects] = OpenResourceManager(p);
    ASSERT_TRUE(sheet && tree && objects) << "the resource manager did not come";
    auto textType = ItemStarting(p, *tree, "Text");
    ASSERT_TRUE(textType) << "no text type in the tree";
    Click(textType->rect.x + 20, textType->rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    Key("Right");
    auto holidays = WaitForItemStarting(p, *tree, "Feiertage");
    ASSERT_TRUE(holidays) << "no album Feiertage";
    Click(holidays->rect.x + 20, holidays->rect.cy());
    ASSERT_TRUE(p.WaitIdle());
    auto easter = WaitForItemStarting(p, *objects, "Ostern");
    ASSERT_TRUE(easter) << "no text Ostern";
    Click(easter->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto edit = p.Find("", kTextEdit, "", sheet->hwnd);
    ASSERT_TRUE(edit) << "no text panel";
    EXPECT_EQ(edit->text, "Frohe Ostern!");
    auto save = ResourceBarButton(p, *sheet, kSave);
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->enabled) << "Speichern is offered before anything was typed";

    // A multi-line edit selects its whole text from its start to its end.
    Click(edit->rect);
    Key("ctrl+Home");
    Key("ctrl+shift+End");
    Type(kNewText);
    ASSERT_TRUE(p.WaitIdle());
    for (int waited = 0; waited < 5000; waited += 100) {
        save = ResourceBarButton(p, *sheet, kSave);
        if (save && save->enabled) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(save && save->enabled) << "Speichern is not offered after typing";
    p.Screenshot("text-typed-in-the-panel");
    Click(save->rect);
    ASSERT_TRUE(p.WaitIdle());
    // The title follows the text.
    EXPECT_TRUE(WaitForItemStarting(p, *objects, "Frohe Ostern im")) << "the list keeps the old title";
    Click(p.Find("Button", 2, "", sheet->hwnd)->rect); // "Schließen"
    ASSERT_TRUE(p.WaitGone(sheet->hwnd));
    ASSERT_TRUE(p.WaitIdle());

    // The editor's text album shows the text as saved.
    auto typeList = p.WaitFor("SysListView32", kTypeList);
    ASSERT_TRUE(typeList) << "no category window";
    // The types' list is short on the screen: the text type is reached with the arrow keys.
    auto first = WaitForItemStarting(p, *typeList, "");
    ASSERT_TRUE(first);
    Click(first->rect);
    ASSERT_TRUE(p.WaitIdle());
    bool reached = false;
    for (int step = 0; step < 20 && !reached; ++step) {
        for (const Item& i : p.Items(*typeList))
            if (i.selected && i.text == textType->text) reached = true;
        if (!reached) {
            Key("Down");
            ASSERT_TRUE(p.WaitIdle());
        }
    }
    ASSERT_TRUE(reached) << "the editor lists no " << textType->text;
    auto albumList = p.WaitFor("SysListView32", kAlbumList);
    ASSERT_TRUE(albumList);
    auto holidaysInEditor = WaitForItemStarting(p, *albumList, "Feiertage");
    ASSERT_TRUE(holidaysInEditor) << "the editor lists no album Feiertage";
    Click(holidaysInEditor->rect);
    ASSERT_TRUE(p.WaitIdle());
    auto shownTexts = p.WaitFor("SysListView32", kEditorTexts);
    ASSERT_TRUE(shownTexts) << "no text album in the editor";
    EXPECT_TRUE(WaitForItemStarting(p, *shownTexts, kNewText)) << "the editor's text album lacks the edited text";
    p.Screenshot("edited-text-in-the-editor");
    CloseWithoutSaving(p);
}
