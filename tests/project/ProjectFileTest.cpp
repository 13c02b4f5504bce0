/*
 * Checks how a project is saved to and loaded from its zip archive, which holds an index.xml and,
 * if asked for, a preview picture. Tests either save a project or write an archive with a
 * hand-made index, then look at the result both through a newly loaded project and entry by entry.
 * The fixture's message list collects what the user would have been told, so a test can tell a
 * silent failure from a reported one. Other tests cover cloning, modified marks and saves that
 * fail halfway, where the old file has to stay as it was.
 */
#include "ProjectFixture.h"

#include "drawing/DrawPicture.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/EffectList.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "project/User.h"
#include "resources/Picture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProjectFileTest : public ProjectFixture
{
protected:
    // A project file whose only entry is the given index.xml (or none).
    std::string WriteProjectFile(const char* name, const std::string& index)
    {
        // An empty index text leads to an archive without entries, which the load cases use for a
        // file that lacks its index.
        std::vector<std::pair<std::string, std::string>> entries;
        if (!index.empty()) entries.push_back({"index.xml", index});
        WriteArchive(root / name, entries);
        return Path(name);
    }

    static std::string Entry(const fs::path& path, const char* name)
    {
        auto entries = ReadArchive(path);
        auto it = entries.find(name);
        // A missing entry gives a readable marker instead of an exception, so a failed comparison
        // shows what went wrong.
        return it == entries.end() ? std::string("<missing>") : it->second;
    }

    // A two-sided project with a sender, texts, a text object and a coloured back page.
    std::unique_ptr<CXmlProject> SampleProject()
    {
        // The sender lives only as long as this function, so the project that is returned needs a
        // copy of its own. The ampersand in the name, like the angle brackets in the description,
        // has to survive escaping on the way to the file and back.
        CUser sender(TRUE);
        sender.SetFieldValue(0, "Kühn & Söhne");
        auto project = std::make_unique<CXmlProject>(&sender, folded);
        project->SetVersion("2.0");
        project->SetAuthor("Anna");
        project->SetDescription("Geburtstag <rund>");
        project->SetKeywords("Karte;Blumen");
        project->SetName("Einladung");
        project->GetPage(0)->AddObject(new CDrawText(CRect(100, 100, 600, 200), "Hallo Welt"));
        project->GetPage(1)->SetColor(RGB(10, 20, 30));
        return project;
    }
};

TEST_F(ProjectFileTest, NewProjectFollowsItsCategory)
{
    struct Case
    {
        // The category decides both the number of pages and the extension of the preview name.
        CCategory* category;
        int pages;
        const char* preview;
    } cases[] = {{folded, 2, "thumb.bmp"}, {postcard, 1, "thumb.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        CXmlProject project(nullptr, c.category);
        EXPECT_EQ(project.GetPageCount(), c.pages);
        EXPECT_EQ(project.GetCurrentPageIndex(), 0);
        EXPECT_EQ(project.GetPreviewFileName(), c.preview);
        EXPECT_EQ(project.GetUser(), nullptr);
        for (int i = 0; i < c.pages; ++i) EXPECT_EQ(project.GetPage(i)->GetProject(), &project);
        // One below the range, one just past its end and one far outside: each is ignored and the
        // current page stays at 0.
        for (int bad : {-1, c.pages, 99}) {
            project.SetCurrentPageIndex(bad);
            EXPECT_EQ(project.GetCurrentPageIndex(), 0) << bad;
        }
        project.SetCurrentPageIndex(c.pages - 1);
        EXPECT_EQ(project.GetCurrentPageIndex(), c.pages - 1);
    }
    // A project without a category has no pages. Its page size is then (-1,-1), while its preview
    // size is (0,0), so a caller cannot test both in the same way.
    CXmlProject none;
    EXPECT_EQ(none.GetPageSize(), CSize(-1, -1));
    EXPECT_EQ(none.GetPreviewSize(), CSize(0, 0));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetCurrentPage(), nullptr);
}

TEST_F(ProjectFileTest, SavedProjectReadsBackWithItsSenderOnlyAsAProject)
{
    auto project = SampleProject();
    const std::string prj = Path("einladung.prj"), tpl = Path("einladung.tpl");
    // The first flag writes the file as a project, with its sender, and the second adds the
    // preview. The template further down is saved with both off and holds neither.
    ASSERT_TRUE(project->SaveAs(prj.c_str(), TRUE, TRUE));
    EXPECT_TRUE(UnzipTestPasses(prj));
    EXPECT_EQ(project->GetProjectPath(), prj.c_str());
    EXPECT_EQ(EntryNames(prj), (std::vector<std::string>{"index.xml", "thumb.bmp"}));

    std::string index = Entry(prj, "index.xml");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the XML declaration.
    EXPECT_EQ(index.rfind("<?xml", 0), 0u) << index;
    EXPECT_NE(index.find("<XMLProject version=\"2.0\" author=\"Anna\" preview_filename=\"thumb.bmp\" "
                         "description=\"Geburtstag &lt;rund&gt;\" keywords=\"Karte;Blumen\" name=\"Einladung\">"),
              std::string::npos)
        << index;
    // The elements are compared by position to pin their order in the file. Only the category
    // needs a check of its own: a missing element gives npos, the largest size_t, so any earlier
    // one that is absent breaks the chain of comparisons.
    size_t pages = index.find("<pages>"), user = index.find("<user>"), type = index.find("<project_type"),
           category = index.find("<category");
    ASSERT_NE(category, std::string::npos) << index;
    EXPECT_TRUE(pages < user && user < type && type < category) << index;
    EXPECT_NE(index.find("<project_type id=\"3\" name=\"Karten\"/>"), std::string::npos) << index;
    EXPECT_NE(index.find("<category id=\"5\" name=\"Klappkarte\"/>"), std::string::npos) << index;

    CXmlProject back;
    ASSERT_TRUE(back.Load(prj.c_str(), TRUE, nullptr));
    EXPECT_EQ(back.GetFilePath(), prj.c_str());
    // Compares pointers: loading finds the category that already exists and does not build another
    // with the same id.
    EXPECT_EQ(back.GetCategory(), folded);
    EXPECT_EQ(back.GetVersion(), "2.0");
    EXPECT_EQ(back.GetAuthor(), "Anna");
    EXPECT_EQ(back.GetDescription(), "Geburtstag <rund>");
    EXPECT_EQ(back.GetKeywords(), "Karte;Blumen");
    EXPECT_EQ(back.GetName(), "Einladung");
    EXPECT_EQ(back.GetPreviewFileName(), "thumb.bmp");
    ASSERT_NE(back.GetUser(), nullptr);
    // The sender comes back unescaped, with the ampersand and umlauts it was given.
    EXPECT_EQ(back.GetUser()->GetFieldValue(0), "Kühn & Söhne");
    ASSERT_EQ(back.GetPageCount(), 2);
    EXPECT_EQ(back.GetCurrentPageIndex(), 0);
    EXPECT_EQ(back.GetPage(0)->GetObjectList().GetCount(), 1);
    EXPECT_EQ(back.GetPage(1)->GetColor(), RGB(10, 20, 30));
    EXPECT_FALSE(back.IsModified());
    CStringList texts;
    EXPECT_TRUE(back.CollectTexts(texts));
    EXPECT_EQ(texts.GetHead(), "Hallo Welt");

    // Written as a template, the same project carries no sender, and the project path stays.
    ASSERT_TRUE(back.SaveAs(tpl.c_str(), FALSE, FALSE));
    EXPECT_TRUE(UnzipTestPasses(tpl));
    EXPECT_EQ(Entry(tpl, "index.xml").find("<user"), std::string::npos);
    EXPECT_EQ(EntryNames(tpl), (std::vector<std::string>{"index.xml"})) << "no preview asked";
    // The file path follows the last save, even when a template is written.
    EXPECT_EQ(back.GetFilePath(), tpl.c_str());
}

TEST_F(ProjectFileTest, IndexVariantsLoadOrFailAsTheirTypeAndCategoryAllow)
{
    // Leaves the root element open. Each case adds its own children and the closing tag.
    const std::string head = "<?xml version=\"1.0\"?><XMLProject name=\"n\">";
    // The category is looked up only under a project type; without one, id 7 is passed over and
    // the file still loads. With a type, a numeric id beats the name, so id 7 with the name
    // "falsch" gives the postcard. The name counts if the id is missing or not a number, and its
    // case does not matter. The two elements may come in either order.
    struct Case
    {
        const char* name;
        std::string index;
        // A type that is unknown or has no id makes the load fail, as does a category that cannot
        // be found under its type. A negative category id fails even beside a valid name, so the
        // name is no fallback for a wrong number.
        bool loads;
        CCategory* category;
        // Pages expected after loading. They come from the file and not from the category: a
        // folded card whose index lists no pages loads with 0, although a new one starts with 2.
        int pages;
    } cases[] = {
        {"no category at all", head + "<pages><page/></pages></XMLProject>", true, nullptr, 1},
        {"category without project type", head + "<category id=\"7\" name=\"Postkarte\"/></XMLProject>", true, nullptr,
         0},
        {"category by id", head + "<project_type id=\"3\"/><category id=\"7\" name=\"falsch\"/></XMLProject>", true,
         postcard, 0},
        {"category by name without id", head + "<category name=\"KLAPPKARTE\"/><project_type id=\"3\"/></XMLProject>",
         true, folded, 0},
        {"non-numeric id, design paper by name",
         head + "<project_type id=\"3\"/><category id=\"x7\" name=\"Briefpapier\"/></XMLProject>", true, paper, 0},
        {"type only", head + "<project_type id=\"3\"/></XMLProject>", true, nullptr, 0},
        {"any root name", "<?xml version=\"1.0\"?><anything><project_type id=\"3\"/><category id=\"5\"/></anything>",
         true, folded, 0},
        {"type -1", head + "<project_type id=\"-1\"/></XMLProject>", false, nullptr, 0},
        {"type without id", head + "<project_type/></XMLProject>", false, nullptr, 0},
        {"unknown type", head + "<project_type id=\"42\"/></XMLProject>", false, nullptr, 0},
        {"unknown category id", head + "<project_type id=\"3\"/><category id=\"99\"/></XMLProject>", false, nullptr, 0},
        {"negative category id",
         head + "<project_type id=\"3\"/><category id=\"-5\" name=\"Klappkarte\"/></XMLProject>", false, nullptr, 0},
        {"unknown category name", head + "<project_type id=\"3\"/><category name=\"Fehlt\"/></XMLProject>", false,
         nullptr, 0},
        {"no index.xml", "", false, nullptr, 0},
        {"broken XML", "<XMLProject><pages>", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteProjectFile("variant.prj", c.index);
        CXmlProject project;
        bool quiet = true;
        EXPECT_EQ(bool(project.Load(path.c_str(), FALSE, &quiet)), c.loads);
        // The state of a project after a failed load is left open here; only the result counts.
        if (!c.loads) continue;
        EXPECT_EQ(project.GetCategory(), c.category);
        EXPECT_EQ(project.GetPageCount(), c.pages);
        // Without pages there is no current page, which reads as -1.
        EXPECT_EQ(project.GetCurrentPageIndex(), c.pages ? 0 : -1);
        // The case with another root name has no name attribute, so the expected name is worked
        // out from the index text itself.
        EXPECT_EQ(project.GetName(), c.index.find("name=\"n\"") != std::string::npos ? "n" : "");
    }
    std::ofstream(root / "plain.prj") << "no zip at all";
    CXmlProject project;
    EXPECT_FALSE(project.Load(Path("plain.prj").c_str(), FALSE, nullptr));
    EXPECT_FALSE(project.Load(Path("missing.prj").c_str(), FALSE, nullptr));
}

TEST_F(ProjectFileTest, SavingAgainReplacesOnlyItsOwnEntries)
{
    const std::string path = Path("mit-extra.tpl");
    // The archive starts with an entry the project knows nothing about and an index that is not a
    // project's. The first has to outlast both saves, the second has to be replaced.
    WriteArchive(path, {{"extra.txt", "bleibt"}, {"index.xml", "<alt/>"}});
    CXmlProject project(nullptr, postcard);
    // Only the path is set and nothing is loaded, so the save writes this new project over
    // whatever index the archive held.
    project.SetFilePath(path.c_str());
    ASSERT_TRUE(SaveChecked(project, FALSE, TRUE));
    project.SetName("zweimal");
    // The second save works on an archive that already has a preview, so a save that only appended
    // would leave entries twice in the list of names.
    ASSERT_TRUE(SaveChecked(project, FALSE, TRUE));
    std::vector<std::string> names = EntryNames(path);
    // The order of the entries after a replacement is not part of the check, so the names are
    // sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"extra.txt", "index.xml", "thumb.jpg"}));
    EXPECT_EQ(Entry(path, "extra.txt"), "bleibt");
    EXPECT_NE(Entry(path, "index.xml").find("name=\"zweimal\""), std::string::npos);
    EXPECT_TRUE(messages.empty());

    // The stored preview is a JPEG of the preview size, read back through the plug-ins.
    std::unique_ptr<CPictureInfo> preview(project.ReadPreviewPicture(0));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 250);
    // The height of a bitmap can be negative when its rows run from top to bottom, so only its
    // size is compared.
    EXPECT_EQ(std::abs(preview->GetHeight()), 179);
    EXPECT_EQ(project.ReadPreviewPicture(1), nullptr) << "only the front has a stored picture";
}

TEST_F(ProjectFileTest, StoredPreviewIsRewrittenFromTheFile)
{
    const std::string path = Path("ohne-vorschau.tpl");
    CXmlProject saved(nullptr, postcard);
    saved.GetPage(0)->SetColor(RGB(0, 90, 0));
    // Saved without a preview, so the one found later can come only from the update.
    ASSERT_TRUE(saved.SaveAs(path.c_str(), FALSE, FALSE));
    EXPECT_TRUE(UnzipTestPasses(path));
    ASSERT_EQ(EntryNames(path), (std::vector<std::string>{"index.xml"}));
    const std::string index = Entry(path, "index.xml");

    CXmlProject project;
    // This project gets a path and is not loaded, so the page that the preview shows has to be
    // read from the file by the update itself.
    project.SetFilePath(path.c_str());
    ASSERT_TRUE(project.UpdateStoredPreview());
    EXPECT_TRUE(UnzipTestPasses(path));
    EXPECT_EQ(EntryNames(path), (std::vector<std::string>{"index.xml", "thumb.jpg"}));
    // The index has to stay the same byte for byte: the update touches only the picture.
    EXPECT_EQ(Entry(path, "index.xml"), index);
    std::unique_ptr<CPictureInfo> preview(project.ReadPreviewPicture(0));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 250);

    CXmlProject missing;
    missing.SetFilePath(Path("fehlt.tpl").c_str());
    // A missing file gives a plain false. The empty message list below shows that the user is not
    // told.
    EXPECT_FALSE(missing.UpdateStoredPreview());
    EXPECT_TRUE(messages.empty());
}

// Rewriting the stored preview answers false, and leaves the file as it was, whenever the preview
// is not written: its name is no entry of the archive, or no plug-in encodes the preview's format.
TEST_F(ProjectFileTest, StoredPreviewThatIsNotWrittenIsNoSuccess)
{
    // The preview name leads out of the archive with "../", so it cannot name an entry.
    const std::string index = "<?xml version=\"1.0\"?><XMLProject preview_filename=\"../thumb.bmp\" name=\"n\">"
                              "<project_type id=\"3\"/><category id=\"5\"/></XMLProject>";
    const std::string unnamed = WriteProjectFile("ohne-eintrag.tpl", index);
    const std::string unencodable = Path("xyz.tpl");
    {
        CXmlProject saved(nullptr, folded);
        // Stored with a working bmp preview first. The extension is changed only afterwards, so
        // there is a complete file that could be damaged.
        ASSERT_TRUE(saved.SaveAs(unencodable.c_str(), FALSE, TRUE));
    }
    folded->SetPreviewExt("xyz"); // no plug-in writes it
    for (const std::string& path : {unnamed, unencodable}) {
        SCOPED_TRACE(path);
        // The whole file is kept and compared, not only its entries, so even a rewritten archive
        // with the same contents would show if its bytes differ.
        const std::string before = Slurp(path);
        CXmlProject project;
        project.SetFilePath(path.c_str());
        EXPECT_FALSE(project.UpdateStoredPreview());
        EXPECT_EQ(Slurp(path), before);
    }
    // The category belongs to the fixture and not to this test, so its extension is put back.
    folded->SetPreviewExt("bmp");
}

// Two photos with more effects than the limit: both lose their effects, and the user hears of it
// once for the file, or not at all when the file is read quietly.
TEST_F(ProjectFileTest, EffectsBeyondTheLimitAreToldOnceForTheFile)
{
    std::string photo = "<object type=\"picture\"><position left=\"0\" top=\"0\" right=\"10\" bottom=\"10\" "
                        "angle=\"0\"/><properties><effects>";
    // The loop includes the limit itself and so writes kMaxEffects + 1 effects, the smallest
    // number that is too many.
    for (int i = 0; i <= CEffectList::kMaxEffects; ++i) photo += "<effect name=\"Negativ\"/>";
    photo += "</effects></properties></object>";
    const std::string path =
        WriteProjectFile("effekte.prj", "<?xml version=\"1.0\"?><XMLProject name=\"n\"><pages><page><objects>" + photo +
                                            photo + "</objects></page></pages></XMLProject>");
    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet);
        // Each round starts with an empty list, so the count at its end belongs to this load
        // alone.
        messages.clear();
        CXmlProject project;
        ASSERT_TRUE(project.Load(path.c_str(), FALSE, &quiet));
        CDrawObjList& objects = project.GetPage(0)->GetObjectList();
        ASSERT_EQ(objects.GetCount(), 2);
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            EXPECT_EQ(static_cast<CDrawPicture*>(objects.GetNext(pos))->GetEffects().GetSize(), 0);
        // Two photos go over the limit, yet one message is expected when the load is not quiet.
        // That is what shows that the notice belongs to the file and not to each photo.
        EXPECT_EQ(messages.size(), quiet ? 0u : 1u);
    }
}

TEST_F(ProjectFileTest, UnencodablePreviewKeepsTheStoredOne)
{
    const std::string path = Path("vorschau.tpl");
    CXmlProject project(nullptr, folded);
    project.SetFilePath(path.c_str());
    ASSERT_TRUE(SaveChecked(project, FALSE, TRUE));
    const std::string before = Entry(path, "thumb.bmp");
    ASSERT_GT(before.size(), 40u);
    folded->SetPreviewExt("xyz"); // no plug-in writes it
    // The new colour would give a different picture, so an unchanged entry shows that the stored
    // preview was kept and not made again.
    project.GetPage(0)->SetColor(RGB(255, 0, 0));
    // The save itself succeeds although the preview cannot be encoded; the user gets one message,
    // and the entry from the first save stays.
    ASSERT_TRUE(SaveChecked(project, FALSE, TRUE));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fehler beim Schreiben der JPG-Datei!"}));
    EXPECT_EQ(Entry(path, "thumb.bmp"), before);
    folded->SetPreviewExt("bmp");
}

// A file whose preview name is no plain entry beside the index (none, the index itself, a path)
// saves with its preview all the same: the index stays whole, the name is kept, no preview goes in.
TEST_F(ProjectFileTest, APreviewNameThatIsNoEntryStoresNoPreview)
{
    // Both slash and backslash make a path, and the index is recognised in capitals too. Writing a
    // preview under such an index name would overwrite the project's own data.
    for (const char* name : {"", "index.xml", "INDEX.XML", "../thumb.bmp", "bilder\\thumb.bmp"}) {
        SCOPED_TRACE(name);
        const std::string index = std::string("<?xml version=\"1.0\"?><XMLProject preview_filename=\"") + name +
                                  "\" name=\"n\"><project_type id=\"3\"/><category id=\"5\"/></XMLProject>";
        const std::string path = WriteProjectFile("vorschauname.prj", index);
        CXmlProject project;
        bool quiet = true;
        ASSERT_TRUE(project.Load(path.c_str(), TRUE, &quiet));
        // Saves onto the file that was just loaded, with a preview asked for.
        ASSERT_TRUE(project.SaveAs(path.c_str(), TRUE, TRUE));
        EXPECT_EQ(EntryNames(path), (std::vector<std::string>{"index.xml"}));
        // Loading once more shows that the index is still a complete project, which the list of
        // entries alone would not.
        CXmlProject again;
        ASSERT_TRUE(again.Load(path.c_str(), TRUE, &quiet));
        EXPECT_EQ(again.GetName(), "n");
        EXPECT_NE(Entry(path, "index.xml").find(std::string("preview_filename=\"") + name + "\""), std::string::npos);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A project whose archive holds "Bild.jpg" beside its preview "bild.jpg", and whose photos are the
// files "Bild.jpg" and "bild.jpg": saved in place twice, the preview replaces only its own entry,
// the other stays whole, and the preview read from the reopened file shows each photo's pixels.
TEST_F(ProjectFileTest, EntriesAndPhotosThatDifferOnlyInCaseKeepTheirOwnPixels)
{
    // Written under a name of its own and renamed: a name to be written that is not there would
    // find its twin of the other case.
    auto jpeg = [&](const char* name, COLORREF colour) {
        ToolkitBitmap b;
        ImgCreate(&b, 40, 30, 24);
        ImgFill(&b, colour);
        EXPECT_EQ(ImgSaveFile(Path("neu.jpg").c_str(), &b, IMG_FILE_JPEG, 24, 95), IMG_SUCCESS);
        ImgFreeBitmap(&b);
        fs::rename(Path("neu.jpg"), Path(name));
        // Returns the bytes of the file, so that the archive entry can later be compared with
        // exactly what was put in.
        return Slurp(Path(name));
    };
    const COLORREF red = RGB(220, 0, 0), blue = RGB(0, 0, 220), green = RGB(0, 160, 0);
    const std::string other = jpeg("Bild.jpg", red);
    jpeg("bild.jpg", blue);
    const std::string path = Path("fall.tpl");
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
        // The twin with the capital letter comes first, so a lookup that ignored case would meet
        // it before the preview's own entry. The old preview is plain text, which makes it obvious
        // if it is not replaced.
        for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"Bild.jpg", other},
                                          {"bild.jpg", "alte Vorschau"}, {"index.xml", "<alt/>"}}) {
            CZipMemFile mf;
            mf.Write(bytes.data(), (UINT)bytes.size());
            // Writing leaves the position at the end, so it goes back to the start before the data
            // is added to the archive.
            mf.SeekToBegin();
            ASSERT_TRUE(zip.AddNewFile(mf, name));
        }
        zip.Close();
    }
    ASSERT_EQ(EntryNames(path), (std::vector<std::string>{"Bild.jpg", "bild.jpg", "index.xml"}));
    bool quiet = true;
    {
        CXmlProject project(nullptr, postcard);
        project.SetFilePath(path.c_str());
        // Gives the preview the name of the second entry, so the save has to pick between two
        // names that differ only in case.
        project.SetPreviewFileName("bild.jpg");
        project.GetPage(0)->SetColor(green);
        // The photos cover 0 to 300 and 400 to 700 across, and the gap between them lets the green
        // page show through.
        for (auto [left, name] : {std::pair{0, "Bild.jpg"}, std::pair{400, "bild.jpg"}}) {
            auto* photo = new CDrawPicture(CRect(left, 0, left + 300, 500), new CPicture(Path(name).c_str()));
            ASSERT_TRUE(photo->RefreshDisplayDib(false));
            project.GetPage(0)->AddObject(photo);
        }
        // The first save replaces the text that stood under the preview name, the second a real
        // picture, each in an archive that also holds the twin.
        ASSERT_TRUE(SaveChecked(project, FALSE, TRUE));
        project.SetName("zweimal");
        ASSERT_TRUE(SaveChecked(project, FALSE, TRUE));
    }
    std::vector<std::string> names = EntryNames(path);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bild.jpg", "bild.jpg", "index.xml"}));
    EXPECT_EQ(Entry(path, "Bild.jpg"), other);

    CXmlProject again;
    ASSERT_TRUE(again.Load(path.c_str(), TRUE, &quiet));
    EXPECT_EQ(again.GetName(), "zweimal");
    // The stored preview is the page's: green, with the photos' red left and blue right.
    std::unique_ptr<CPictureInfo> preview(again.ReadPreviewPicture(0));
    ASSERT_NE(preview, nullptr);
    const int w = (int)preview->GetWidth(), h = std::abs((int)preview->GetHeight());
    // JPEG does not keep colours exactly, so the differences of the three channels are added up
    // and have to stay below 60. Against the red (220,0,0), a pixel (205,12,9) gives 15 + 12 + 9 =
    // 36 and passes, while the blue gives 440 and fails.
    auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b)) < 60;
    };
    // One fifth, one half and four fifths of the width fall into the left photo, the gap and the
    // right photo. Had the two files been mixed up, both ends would show the same colour.
    EXPECT_TRUE(near(preview->GetPixel(CPoint(w / 5, h / 2)), red));
    EXPECT_TRUE(near(preview->GetPixel(CPoint(w / 2, h / 2)), green));
    EXPECT_TRUE(near(preview->GetPixel(CPoint(w * 4 / 5, h / 2)), blue));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ProjectFileTest, ReadOnlyFileIsRefusedAndOpeningLeavesItsMode)
{
    const std::string path = Path("geschuetzt.prj");
    CXmlProject project(nullptr, postcard);
    ASSERT_TRUE(project.SaveAs(path.c_str(), TRUE, FALSE));
    EXPECT_TRUE(UnzipTestPasses(path));
    // Takes the write permission from everyone, the owner included.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string before = Slurp(path);

    CXmlProject opened;
    ASSERT_TRUE(opened.Load(path.c_str(), FALSE, nullptr));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u) << "opening changes no mode";

    // Save takes no path of its own, so the project path set here names the file it is to write.
    opened.SetProjectPath(path.c_str());
    EXPECT_FALSE(opened.Save(TRUE, FALSE));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"'" + path +
                                        "' konnte nicht gespeichert werden. Die Datei besteht bereits und ist "
                                        "'Schreibgeschützt'. Speichern Sie die Datei unter einem anderen Namen "
                                        "oder in einem anderen Speicherort."}));
    // The refusal has to come before anything is written, so the bytes are the same as before the
    // attempt.
    EXPECT_EQ(Slurp(path), before);
}

// A save in a child process that cannot write: the child reports Save's result and whether it
// showed a message of its own (its caller tells the failure) through its exit code, the parent
// compares the old file.
TEST_F(ProjectFileTest, SaveFailingOnCloseLeavesTheOldFileWhole)
{
    const std::string path = Path("alt.prj");
    auto project = SampleProject();
    // This save also gives the project its path, which the child process uses later when it calls
    // Save without one.
    ASSERT_TRUE(project->SaveAs(path.c_str(), TRUE, FALSE));
    EXPECT_TRUE(UnzipTestPasses(path));
    const std::string before = Slurp(path);
    // Enough text that the new archive cannot stay below the file-size limit.
    std::string lots;
    // The changing digits compress poorly, so the archive grows well beyond the old one. The
    // largest product, 3999 * 7919, is about 31.7 million and fits an int.
    for (int i = 0; i < 4000; ++i) lots += std::to_string(i * 7919) + " ";
    project->GetPage(0)->AddObject(new CDrawText(CRect(0, 0, 900, 400), lots.c_str()));

    // The child may run as another user, who still has to enter and read the folder. Otherwise the
    // save could fail for a reason this test does not mean.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    enum How { FileSizeLimit, ReadOnlyFolder };
    for (How how : {FileSizeLimit, ReadOnlyFolder}) {
        SCOPED_TRACE(how == FileSizeLimit ? "file-size limit" : "read-only folder");
        // Without write permission on the folder no new file can be created in it, although the
        // old one can still be read.
        if (how == ReadOnlyFolder) fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove);
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (how == FileSizeLimit) {
                // By default this signal would end the process when the limit is reached. Once it
                // is ignored, the write fails with an error that Save can see and handle.
                signal(SIGXFSZ, SIG_IGN);
                // Half the size of the old archive, so the larger new one runs into the limit. It
                // is set in the child only, since a lowered hard limit would stay with the test
                // process.
                rlimit limit{rlim_t(before.size() / 2), rlim_t(before.size() / 2)};
                setrlimit(RLIMIT_FSIZE, &limit);
            } else if (getuid() == 0 && setuid(65534) != 0) {
                // Root may write to a folder whatever its permissions say, so the child first
                // becomes an ordinary user. If that fails, exit code 3 makes the check in the
                // parent fail instead of letting the test pass for nothing.
                _exit(3);
            }
            close(channel[0]);
            // The child starts with a copy of the parent's list, so older messages are removed
            // before the save.
            messages.clear();
            BOOL saved = project->Save(TRUE, FALSE);
            for (const std::string& m : messages) (void)!write(channel[1], m.data(), m.size());
            // Leaves with _exit so that the child runs no destructors or exit handlers. It shares
            // the folder with the parent and must not clean up the fixture or go on with the
            // tests. Code 0 stands for the expected outcome, a failed save without a message.
            _exit(saved ? 1 : messages.empty() ? 0 : 2);
        }
        // The parent closes its own writing end, because read reports the end of the data only
        // when no process holds that end open.
        close(channel[1]);
        std::string told;
        char buf[512];
        // The pipe is emptied before the parent waits for the child. The other way round, a child
        // with more text than the pipe can hold would block while the parent waited for it.
        for (ssize_t n; (n = read(channel[0], buf, sizeof buf)) > 0;) told.append(buf, size_t(n));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Put back before the first assertion that can end the test, so a failure does not leave
        // the folder locked.
        if (how == ReadOnlyFolder) fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
        // A child ended by a signal has no exit code, so this is checked before the code is read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: Save succeeded, 2: a message of its own";
        EXPECT_EQ(told, "");
        EXPECT_EQ(Slurp(path), before);
        EXPECT_TRUE(UnzipTestPasses(path));
        // Collects every name in the folder that begins with the project's file name, so a
        // temporary file built from that name would show up beside it.
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().rfind("alt.prj", 0) == 0) left.push_back(e.path().filename());
        EXPECT_EQ(left, (std::vector<std::string>{"alt.prj"})) << "no temporary file stays";
    }
}

TEST_F(ProjectFileTest, MissingResourcesAreAskedAboutOnce)
{
    const std::string clipart = "<object type=\"clipart\" borderWidth=\"1\"><position left=\"10\" top=\"10\" "
                                "right=\"200\" bottom=\"200\" angle=\"0\"/><properties><clipart path=\"\\fehlt.wmf\" "
                                "relpath=\"true\"/></properties></object>";
    // The page is used twice, so two objects miss their picture and a question for each object
    // would be counted as two.
    const std::string page = "<page><objects>" + clipart + "</objects></page>";
    const std::string path = WriteProjectFile(
        "fehlend.prj", "<?xml version=\"1.0\"?><XMLProject><project_type id=\"3\"/><category id=\"5\"/><pages>" + page +
                           page + "</pages></XMLProject>");
    const std::string question =
        "Beim Öffnen des Dokuments trat ein Fehler auf.\nMöglicherweise sind ein oder mehrere Objekte nicht mehr "
        "vorhanden und können nicht mehr angezeigt werden.\nWollen Sie dieses Dokument trotzdem öffnen?";
    struct Case
    {
        const char* name;
        int answer;
        // A quiet load with a missing object fails without asking, even though the handler would
        // have answered yes.
        bool quiet, loads;
        size_t asked;
    } cases[] = {{"yes", IDYES, false, true, 1}, {"no", IDNO, false, false, 1}, {"quiet", IDYES, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        // The handler refers to variables of this round, so the previous one is put back before
        // they go out of scope.
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            shown.push_back(r.text);
            return c.answer;
        });
        CXmlProject project;
        bool quiet = c.quiet;
        EXPECT_EQ(bool(project.Load(path.c_str(), TRUE, &quiet)), c.loads);
        SetMessageBoxHandler(previous);
        // The pages are there in all three cases, also when the load answers false: a refused
        // project is not emptied.
        EXPECT_EQ(project.GetPageCount(), 2);
        EXPECT_EQ(shown.size(), c.asked);
        if (c.asked && !shown.empty()) {
            EXPECT_EQ(shown[0], question);
        }
    }
}

TEST_F(ProjectFileTest, CloneKeepsPagesCategoryAndSenderButNotVersionNameOrProjectPath)
{
    auto project = SampleProject();
    // The paths are only text here; no file is read or written by cloning.
    project->SetProjectPath("/tmp/eigen.prj");
    project->SetFilePath("/tmp/vorlage.tpl");
    project->SetTemplatePath("\\Karten\\vorlage");
    project->SetCurrentPageIndex(1);
    std::unique_ptr<CXmlProject> copy(project->Clone());
    EXPECT_EQ(copy->GetCategory(), folded);
    EXPECT_EQ(copy->GetVersion(), "");
    EXPECT_EQ(copy->GetName(), "");
    EXPECT_EQ(copy->GetProjectPath(), "");
    EXPECT_EQ(copy->GetFilePath(), "/tmp/vorlage.tpl");
    EXPECT_EQ(copy->GetTemplatePath(), "\\Karten\\vorlage");
    EXPECT_EQ(copy->GetAuthor(), "Anna");
    EXPECT_EQ(copy->GetCurrentPageIndex(), 1);
    ASSERT_NE(copy->GetUser(), nullptr);
    // The sender is copied and not shared, so either project can change or release its own. The
    // same is checked for the info item at the end.
    EXPECT_NE(copy->GetUser(), project->GetUser());
    EXPECT_EQ(copy->GetUser()->GetFieldValue(0), "Kühn & Söhne");
    ASSERT_EQ(copy->GetPageCount(), 2);
    // The pages have to point to the copy. A page still pointing to the source would be left with
    // a dead pointer once the source is gone.
    EXPECT_EQ(copy->GetPage(0)->GetProject(), copy.get());
    EXPECT_EQ(copy->GetPage(0)->GetObjectList().GetCount(), 1);
    EXPECT_EQ(copy->GetPage(1)->GetColor(), RGB(10, 20, 30));
    EXPECT_NE(copy->GetInfoItem(), nullptr);
    EXPECT_NE(copy->GetInfoItem(), project->GetInfoItem());
}

TEST_F(ProjectFileTest, ModifiedMarksComeFromThePages)
{
    const std::string path = Path("marken.prj");
    CXmlProject project(nullptr, folded);
    EXPECT_FALSE(project.IsModified());
    // The object goes onto the second page, which is not the current one, so a single mark on any
    // page has to be enough.
    project.GetPage(1)->AddObject(new CDrawRect(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(project.IsModified());
    ASSERT_TRUE(project.SaveAs(path.c_str(), TRUE, FALSE));
    EXPECT_TRUE(UnzipTestPasses(path));
    EXPECT_TRUE(project.IsModified()) << "saving leaves the marks to the editor";
    project.SetModified(TRUE);
    EXPECT_TRUE(project.IsModified());
    // Clearing the project has to clear the page that was marked above, since the project's answer
    // comes from its pages.
    project.SetModified(FALSE);
    EXPECT_FALSE(project.IsModified());
    CXmlProject back;
    ASSERT_TRUE(back.Load(path.c_str(), FALSE, nullptr));
    EXPECT_FALSE(back.IsModified()) << "reading adds objects, and ends unmarked";
}

TEST_F(ProjectFileTest, LoadingPageResourcesAsksEveryPage)
{
    CXmlProject project(nullptr, folded);
    // Both pages are new and hold no objects, so there is nothing here that could fail to load.
    EXPECT_TRUE(project.LoadPageResources(-1));
    EXPECT_TRUE(project.LoadPageResources(7)) << "an index naming no page";
    // Only the part after the last dot counts, and its case is kept: the dot in the folder name
    // "a.b" does not matter.
    EXPECT_EQ(CXmlProject::GetExtension("a.b/c.TPL"), "TPL");
    EXPECT_EQ(CXmlProject::GetExtension("ohne"), "");
    // A null sender is refused, and the return value says so.
    EXPECT_FALSE(project.SetUserCopy(nullptr));
    CUser sender(TRUE);
    EXPECT_TRUE(project.SetUserCopy(&sender));
    // The project holds a copy, so the caller's sender may change or go away afterwards.
    EXPECT_NE(project.GetUser(), &sender);
}

} // namespace
