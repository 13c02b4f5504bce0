/*
 * Checks the list of known projects that CProjectList keeps in an XML file: order, duplicates,
 * encodings, text search, removal and failing reads or writes. Tests fill the file through one
 * CProjectList or write it by hand, then construct another object, which reads the file in its
 * constructor. Start is called in between to imitate a program restart. The messages gathered by
 * the base fixture show whether the user was told anything.
 */
#include "resources/ResourceFixture.h"

#include "project/ProjectList.h"
#include "drawing/DrawText.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/OVFontAlbum.h"

#include <sys/stat.h>

namespace {

// The title database in the user's data folder of a temporary profile.
class ProjectListTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        // The database lies directly in this folder, so it has to exist before a test writes the
        // file by hand.
        fs::create_directories(DataFolder());
        Start();
    }
    // Runs once from SetUp and again in the tests as a restart; the files on disk stay, so
    // whatever a later CProjectList shows was really saved.
    void Start()
    {
        // The font album's faces would come from the window system.
        SetFontFaceSource([](std::vector<FontFaceEntry>& faces) { faces.clear(); });
        ResourceFixture::Start();
        SetFontFaceSource(nullptr);
    }

    fs::path Database() const { return DataFolder() / "prjmgr.dat"; }

    // Keeps list order, because the tests compare order as well as content.
    static std::vector<std::string> Paths(CXmlProjectList& list)
    {
        std::vector<std::string> out;
        for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->GetFilePath().GetString());
        return out;
    }
    // Mode 0 returns the whole list and mode 1 the projects whose pages contain the text; other
    // modes such as 2 and -1 find nothing. The returned list is deleted here, while its projects
    // stay in the database and can be found again by the next call.
    static std::vector<std::string> Found(CProjectList& db, int mode, const char* text = "")
    {
        std::unique_ptr<CXmlProjectList> found(db.FindProjects(mode, text));
        return Paths(*found);
    }
};

// In memory new projects are appended, giving A, B, a.PRJ, but in the file each one goes to the
// front. The reversed order therefore shows only after reading the file again.
TEST_F(ProjectListTest, AddedFilesComeBackNewestFirstAfterARestart)
{
    {
        CProjectList db;
        EXPECT_EQ(g_pProjectList, &db);
        EXPECT_FALSE(fs::exists(Database())) << "nothing is written before the first save";
        EXPECT_TRUE(db.AddProject("/home/anna/A.prj", TRUE));
        EXPECT_TRUE(db.AddProject("/home/anna/B.prj", TRUE));
        EXPECT_TRUE(db.AddProject("/home/anna/A.prj", TRUE)) << "listed already";
        EXPECT_TRUE(db.AddProject("/home/anna/a.PRJ", FALSE)) << "another case is another file";
        EXPECT_EQ(Found(db, 0), (std::vector<std::string>{"/home/anna/A.prj", "/home/anna/B.prj", "/home/anna/a.PRJ"}));
        // Names beyond the file's 8-bit encoding come back as they were.
        EXPECT_TRUE(db.AddProject("/home/anna/Пётр & \xf0\x9f\x8e\x82 <1>.prj", FALSE));
        // The last two additions passed FALSE, so the test saves explicitly before the object goes
        // away.
        EXPECT_TRUE(db.Save());
    }
    // The global pointer follows the object's lifetime: set by the constructor, cleared by the
    // destructor.
    EXPECT_EQ(g_pProjectList, nullptr);
    struct stat st;
    ASSERT_EQ(stat(Database().c_str(), &st), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string text = Slurp(Database());
    EXPECT_NE(text.find("<projects>"), std::string::npos) << text;
    EXPECT_NE(text.find("UTF-8"), std::string::npos) << text;
    EXPECT_LT(text.find("a.PRJ"), text.find("B.prj"));
    EXPECT_LT(text.find("B.prj"), text.find("A.prj"));

    Start();
    CProjectList db;
    // Five calls leave four entries, since the second A.prj was accepted without being listed
    // twice.
    EXPECT_EQ(db.GetCount(), 4);
    // None of these files exists: they stay listed with unloaded projects, and no one is told.
    EXPECT_EQ(Found(db, 0), (std::vector<std::string>{"/home/anna/Пётр & \xf0\x9f\x8e\x82 <1>.prj", "/home/anna/a.PRJ",
                                                      "/home/anna/B.prj", "/home/anna/A.prj"}));
    EXPECT_TRUE(Found(db, 2).empty());
    EXPECT_TRUE(Found(db, -1).empty());
    EXPECT_TRUE(messages.empty());
}

// Saved projects with one text each, a damaged file between them: the search finds by text on the
// pages, in list order, and the damaged file is listed without a word to the user.
TEST_F(ProjectListTest, SearchFindsProjectsByTheTextsOnTheirPages)
{
    // Writes a project of one page with one text. CreatePage only makes the page; AddPage puts it
    // into the project. The lambda returns a value, so it can use EXPECT but not ASSERT.
    auto save = [&](const char* name, const char* text) {
        CXmlProject p;
        CXmlPage* page = p.CreatePage();
        p.AddPage(page);
        auto* t = new CDrawText;
        t->SetPosition(CRect(10, 10, 200, 60));
        t->SetText(text);
        page->AddObject(t);
        std::string path = (root / name).string();
        EXPECT_TRUE(p.SaveAs(path.c_str(), FALSE, FALSE)) << name;
        return path;
    };
    std::string birthday = save("geburtstag.prj", "Alles Gute zum Geburtstag");
    std::string invitation = save("einladung.prj", "Einladung zum Sommerfest");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is listed.
    std::ofstream(root / "kaputt.prj") << "PK kein Archiv";
    std::string broken = (root / "kaputt.prj").string();
    {
        CProjectList db;
        for (const std::string& p : {birthday, broken, invitation}) db.AddProject(p.c_str(), TRUE);
    }
    Start();
    CProjectList db;
    // Both texts contain "zum". The invitation was added last and so comes first.
    EXPECT_EQ(Found(db, 1, "zum"), (std::vector<std::string>{invitation, birthday}));
    // Part of a word is enough: "Sommer" matches "Sommerfest".
    EXPECT_EQ(Found(db, 1, "Sommer"), (std::vector<std::string>{invitation}));
    EXPECT_TRUE(Found(db, 1, "Weihnachten").empty());
    EXPECT_EQ(Found(db, 0), (std::vector<std::string>{invitation, broken, birthday}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectListTest, AnyRootAndChildNameIsReadAndAMissingFileReadsEmpty)
{
    std::ofstream(Database()) << "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n"
                                 "<liste><x file=\"/p/\xe9t\xe9.prj\"/><y/><Prj file=\"/dev/zero\"/></liste>\n";
    CProjectList db;
    // Neither the root's name nor the children's names matter: x, y and Prj each give an entry,
    // and y, which has no file attribute, gives an empty path.
    EXPECT_EQ(db.GetCount(), 3);
    // Declared ISO-8859-2: é is read as such; a device is never opened as a project.
    EXPECT_EQ(Found(db, 0), (std::vector<std::string>{"/p/\xc3\xa9t\xc3\xa9.prj", "", "/dev/zero"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectListTest, RewritingKeepsEntriesOfAnyNameTheFileHeld)
{
    // An element name no 8-bit encoding of the file could hold must survive the rewrite.
    std::ofstream(Database()) << "<?T?>\n<projects><P\xc8\x95 file=\"/.prj\"/>UTF<Prj/></projects>\n";
    {
        CProjectList db;
        EXPECT_TRUE(db.AddProject("/neu.prj", TRUE));
    }
    Start();
    CProjectList db;
    // The new entry is in front, followed by the two old ones in their order, including the one
    // without a path.
    EXPECT_EQ(Found(db, 0), (std::vector<std::string>{"/neu.prj", "/.prj", ""}));
}

TEST_F(ProjectListTest, RemovingDeletesTheProjectAndSavesWhatRemains)
{
    {
        CProjectList db;
        // Added with FALSE, this entry reaches the file with the next call, whose TRUE writes the
        // whole document.
        db.AddProject("/p/eins.prj", FALSE);
        db.AddProject("/p/zwei.prj", TRUE);
    }
    Start();
    CProjectList db;
    // After the restart the newest entry, zwei, is at the head. The pointer must not be used once
    // RemoveProject has deleted the project.
    CXmlProject* first = db.GetProjects().GetHead();
    ASSERT_EQ(first->GetFilePath(), "/p/zwei.prj");
    EXPECT_TRUE(db.RemoveProject(first, TRUE));
    EXPECT_EQ(Found(db, 0), (std::vector<std::string>{"/p/eins.prj"}));
    EXPECT_EQ(Slurp(Database()).find("zwei"), std::string::npos);

    // A project the document does not list is still deleted, and the document written unchanged.
    std::string before = Slurp(Database());
    // With the file gone, matching content below can only come from a new write.
    fs::remove(Database());
    auto* stranger = new CXmlProject;
    stranger->SetFilePath("/p/fremd.prj");
    db.GetProjects().AddTail(stranger);
    EXPECT_TRUE(db.RemoveProject(stranger, TRUE));
    EXPECT_EQ(Slurp(Database()), before);
    EXPECT_EQ(db.GetCount(), 1);
}

TEST_F(ProjectListTest, DamagedDatabaseIsToldOnceAndNeverOverwritten)
{
    // The Prj element is never closed, so the end tag of projects does not match and parsing
    // fails.
    const std::string damaged = "<projects><Prj file=\"/p/a.prj\"></projects>";
    std::ofstream(Database()) << damaged;
    CProjectList db;
    EXPECT_EQ(messages.size(), 1u) << "the parse error";
    EXPECT_EQ(db.GetCount(), 0);
    // After a failed read, every attempt to save is refused, which keeps the damaged file byte for
    // byte. The count of 0 further down shows that this project was not kept in memory either.
    EXPECT_FALSE(db.AddProject("/p/b.prj", TRUE));
    auto* p = new CXmlProject;
    db.GetProjects().AddTail(p);
    EXPECT_FALSE(db.RemoveProject(p, TRUE)) << "removed from memory, not saved";
    EXPECT_EQ(db.GetCount(), 0);
    EXPECT_FALSE(db.Save());
    EXPECT_EQ(Slurp(Database()), damaged);
}

TEST_F(ProjectListTest, InstalledDatabaseIsReadWhenTheUserHasNoneAndWritesGoToTheUser)
{
    fs::path installed = root / "programm" / "prjmgr.dat";
    fs::create_directories(installed.parent_path());
    std::ofstream(installed) << "<projects><Prj file=\"/cd/muster.prj\"/></projects>";
    const std::string before = Slurp(installed);
    // The first path is the user's file and the only one written; the second is read because the
    // first does not exist yet.
    CProjectList db(Database().c_str(), installed.c_str());
    EXPECT_EQ(Found(db, 0), (std::vector<std::string>{"/cd/muster.prj"}));
    EXPECT_TRUE(db.AddProject("/p/neu.prj", TRUE));
    EXPECT_EQ(Slurp(installed), before);
    std::string mine = Slurp(Database());
    // The user's file takes over the installed entries, with the new one in front of them.
    EXPECT_LT(mine.find("neu.prj"), mine.find("muster.prj"));

    // A write that fails keeps the change in memory and says so.
    fs::path blocked = root / "datei";
    // A plain file stands where a folder is needed, so no file can be created below it.
    std::ofstream(blocked) << "x";
    CProjectList nowhere((blocked / "prjmgr.dat").c_str());
    messages.clear();
    EXPECT_FALSE(nowhere.AddProject("/p/x.prj", TRUE));
    // Unlike with a damaged database, the project stays listed in memory although the call
    // returned FALSE.
    EXPECT_EQ(nowhere.GetCount(), 1);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace
