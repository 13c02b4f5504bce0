// The title database dialog's search words and preview rectangle, and the template properties
// dialog on a project of the tests' type.
#include "ManagerFixture.h"

#include "platform/mfc/Profile.h"
#include "project/NameValueItem.h"
#include "project/ProjectList.h"
#include "templates/manager/PrjMgrDlg.h"
#include "templates/manager/TplPropertiesDlg.h"

#include <gtest/gtest.h>

#include <fstream>

// Tests two dialogs by creating them without a modal loop and sending them the commands of their
// buttons. The first tests need no window and call static helpers of CPrjMgrDlg. TitleDialog
// points the global project list at a database in the test's data folder, fills it through Listed,
// and then compares the rows, the message boxes and the database file after each step. Titles have
// to be listed before the dialog searches for them.
TEST(PrjMgrDlg, SearchTextsSplitIntoWords)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Rosen,  Tulpen , ", {"Rosen", "Tulpen"}},
        {" , ,  ,", {}},
        {"Oma", {"Oma"}},
        {"a b,c", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // Blanks and commas both separate, and empty pieces are dropped: "Rosen,  Tulpen , " gives
        // two words, a text of separators gives none.
        for (const CString& w : CPrjMgrDlg::SplitWords(c.text)) got.push_back(w.GetString());
        EXPECT_EQ(got, c.words) << c.text;
    }
}

// The page keeps its proportions and is made as large as the frame allows. The result stays in the
// frame's coordinates: with the frame's top at 20 and a gap of 50, the page begins at 70.
TEST(PrjMgrDlg, PreviewPageIsCentredInTheFrame)
{
    // 1000 x 500 in 200 x 200: 200 x 100 with 50 above and below
    EXPECT_EQ(CPrjMgrDlg::PageRect(CRect(10, 20, 210, 220), CSize(1000, 500)), CRect(10, 70, 210, 170));
    // The upright page is bound by the height: 100 x 200 with 50 left and right.
    EXPECT_EQ(CPrjMgrDlg::PageRect(CRect(0, 0, 200, 200), CSize(500, 1000)), CRect(50, 0, 150, 200));
}

class PropertiesDialog : public ManagerFixture
{};

TEST_F(PropertiesDialog, EditsTheInfoItemAndTexts)
{
    owner = std::make_unique<RecordingOwner>(400, 600);
    AddAlbum(postcard, "Frühling");
    AddAlbum(postcard, "Sommer");
    CXmlProject project(nullptr, postcard);
    project.SetAuthor("Ina");
    project.GetInfoItem()->SetName("Karte");
    // Only the beginning of an album's name. The dialog picks the album by it, and OK stores the
    // full name "Sommer".
    project.GetInfoItem()->SetValue("Som");
    project.SetCreatedTime(0);
    CTplPropertiesDlg dlg(&project, owner.get());
    ASSERT_TRUE(dlg.Create(IDD_TPL_PROPERTIES, owner.get()));
    CString text;
    dlg.GetDlgItemText(IDC_TP_SUBCATEGORY, text);
    EXPECT_EQ(text, "Sommer") << "the entry that begins with the stored value";
    dlg.GetDlgItemText(IDC_TP_CATEGORY, text);
    EXPECT_EQ(text, "Postkarte");
    dlg.GetDlgItemText(IDC_TP_CREATED, text);
    EXPECT_FALSE(text.IsEmpty());
    dlg.SetDlgItemText(IDC_TP_NAME, "Frühlingskarte");
    // The high word is 0, which is BN_CLICKED, so this equals a click on OK. SendMessage returns
    // after the handler has run, and the project can be checked at once.
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(project.GetInfoItem()->GetName(), "Frühlingskarte");
    EXPECT_EQ(project.GetInfoItem()->GetValue(), "Sommer");
    EXPECT_EQ(project.GetAuthor(), "Ina");
    dlg.DestroyWindow();
}

// With no album to choose from, nothing matches "Sommer", and OK writes the empty choice over the
// stored value.
TEST_F(PropertiesDialog, WithoutMatchingAlbumTheValueIsEmptied)
{
    owner = std::make_unique<RecordingOwner>(400, 600);
    CXmlProject project(nullptr, paper); // a category without albums
    project.GetInfoItem()->SetValue("Sommer");
    CTplPropertiesDlg dlg(&project, owner.get());
    ASSERT_TRUE(dlg.Create(IDD_TPL_PROPERTIES, owner.get()));
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(project.GetInfoItem()->GetValue(), "");
    dlg.DestroyWindow();
    // a new project's item is empty, and so is one read from a file
    CXmlProject fresh;
    EXPECT_EQ(fresh.GetInfoItem()->GetName(), "");
    EXPECT_EQ(fresh.GetInfoItem()->GetValue(), "");
}

// The title database dialog on a database of the test's own: the page buttons by the page count,
// the preview at probe pixels, 131 without words, "Löschen" and "Hinzufügen...", and the search
// history saved only by "Bearbeiten".
class TitleDialog : public ManagerFixture
{
protected:
    // Owns the list that g_pProjectList points to during a test.
    std::unique_ptr<CProjectList> titles;
    // The global list from before the test, put back by TearDown.
    CProjectList* previous = nullptr;
    CWinApp app{nullptr}; // the search box keeps its history in the application's profile

    void SetUp() override
    {
        ManagerFixture::SetUp();
        previous = g_pProjectList;
        titles = std::make_unique<CProjectList>((DataFolder() / "prjmgr.dat").c_str());
        titles->Load();
        g_pProjectList = titles.get();
        // Starts with an empty history, so that text found under "Item0" later comes from the
        // dialog under test.
        ProfileWriteString("SearchHistory", "Item0", nullptr);
        ProfileWriteString("SearchHistory", "Item", nullptr);
    }
    void TearDown() override
    {
        // The global pointer is put back before the list is deleted, so it does not point at a
        // freed object while the base class tears down.
        g_pProjectList = previous;
        titles.reset();
        ManagerFixture::TearDown();
    }

    // A saved project of the category, filled with one colour and holding the text, listed.
    std::string Listed(const char* name, CCategory* category, COLORREF colour, const char* text)
    {
        CXmlProject project(nullptr, category);
        // Covers the whole first page, so a probe inside the previewed page meets this colour.
        auto* rect = new CDrawRect(CRect(CPoint(0, 0), category->GetSize()));
        rect->SetFilled(true);
        rect->SetFillColor(colour);
        project.GetPage(0)->AddObject(rect);
        // The words of this text are what the dialog's search finds.
        project.GetPage(0)->AddObject(Text(text));
        const std::string path = (DataFolder() / (std::string(name) + ".prj")).string();
        // The file has to exist before AddProject is given its path.
        EXPECT_TRUE(project.SaveAs(path.c_str(), TRUE, FALSE));
        EXPECT_TRUE(titles->AddProject(path.c_str(), TRUE));
        // The same path is the text of the row's first column, so tests compare it with Rows
        // directly.
        return path;
    }
    // The preview control's rectangle in the dialog's client coordinates, the ones in which the
    // pixels are probed.
    static CRect Frame(CDialog& dlg)
    {
        CRect rc;
        dlg.GetDlgItem(IDC_PM_PREVIEW)->GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        return rc;
    }
    static std::vector<std::string> Rows(CDialog& dlg)
    {
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_PM_LIST));
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemCount(); ++i) out.push_back(list->GetItemText(i, 0).GetString());
        return out;
    }
    // Sends what a click on the button would send; the handler is done when this returns.
    static void Command(CDialog& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

TEST_F(TitleDialog, FindsShowsAndRemovesTitles)
{
    const std::string red = Listed("rot", folded, RGB(220, 0, 0), "Rosen im Garten");
    const std::string blue = Listed("blau", postcard, RGB(0, 0, 220), "Tulpen");
    owner = std::make_unique<RecordingOwner>(800, 500);
    CPrjMgrDlg dlg(type, owner.get());
    ASSERT_TRUE(dlg.Create(IDD_PRJMGR_DLG, owner.get()));
    dlg.ShowWindow(SW_SHOW);
    // A new dialog starts without rows and without a choice, although the database already holds
    // two titles.
    EXPECT_TRUE(Rows(dlg).empty());
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PM_FILTER), BST_CHECKED);

    // no words: 131, the rows stay
    Command(dlg, IDC_PM_SHOW_ALL);
    ASSERT_EQ(Rows(dlg), (std::vector<std::string>{red, blue}));
    // Separators only, which SplitWords turns into no words at all.
    dlg.SetDlgItemText(IDC_PM_SEARCH_TEXT, " ,  ");
    Command(dlg, IDC_PM_SEARCH);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Sie haben keine Suchwörter angegeben!");
    EXPECT_EQ(Rows(dlg).size(), 2u);

    // words widen the search; the first row is chosen at once
    struct Case
    {
        const char* words;
        std::vector<std::string> rows;
    } cases[] = {{"Tulpen", {blue}}, {"garten, tulpen", {red, blue}}, {"Nelken", {}}};
    // One matching word is enough and case is ignored: "garten, tulpen" finds red by "Rosen im
    // Garten" and blue by "Tulpen". Without a hit the choice is dropped too, and the IDOK button
    // is disabled.
    for (const Case& c : cases) {
        dlg.SetDlgItemText(IDC_PM_SEARCH_TEXT, c.words);
        Command(dlg, IDC_PM_SEARCH);
        EXPECT_EQ(Rows(dlg), c.rows) << c.words;
        EXPECT_EQ(dlg.GetSelectedProject() != nullptr, !c.rows.empty()) << c.words;
        EXPECT_EQ(dlg.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE, !c.rows.empty()) << c.words;
    }

    // the preview: the page centred in the shrunk frame, grey around it; page buttons for two pages
    Command(dlg, IDC_PM_SHOW_ALL);
    for (bool second : {false, true}) {
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_PM_LIST));
        list->SetItemState(second ? 1 : 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        CXmlProject* shown = dlg.GetSelectedProject();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetFilePath(), (second ? blue : red).c_str());
        const bool pages = shown->GetPageCount() > 1;
        EXPECT_EQ(pages, !second) << "the folded card has two pages";
        EXPECT_EQ(dlg.GetDlgItem(IDC_PM_FIRST_PAGE)->IsWindowVisible() != FALSE, pages);
        EXPECT_EQ(dlg.GetDlgItem(IDC_PM_SECOND_PAGE)->IsWindowVisible() != FALSE, pages);
        if (pages) {
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PM_FIRST_PAGE), BST_CHECKED);
        }
        dlg.UpdateWindow();
        // Lets the repaint finish before pixels are read.
        PumpFor(20);
        CRect box = Frame(dlg);
        // The page is fitted into the control's rectangle less 4 pixels on each side, so the test
        // has to shrink it in the same way before it calls PageRect.
        box.DeflateRect(4, 4);
        const CRect page = CPrjMgrDlg::PageRect(box, shown->GetPageSize());
        const COLORREF fill = second ? RGB(0, 0, 220) : RGB(220, 0, 0);
        EXPECT_EQ(WindowPixel(dlg.m_hWnd, page.CenterPoint().x, page.top + 3), fill);
        // Both pages are wider than high, so a strip above the page is left free and shows the
        // grey.
        EXPECT_EQ(WindowPixel(dlg.m_hWnd, page.CenterPoint().x, box.top + 1), RGB(221, 221, 221));
        // The box starts 4 pixels inside the control, so this point lies 2 pixels to the left of
        // the control.
        EXPECT_EQ(WindowPixel(dlg.m_hWnd, box.left - 6, box.top + 10), RGB(238, 238, 238)) << "the light edge";
    }

    // Löschen asks 132; the entry leaves the database and its file, and nothing is shown
    boxes.clear();
    // The loop above ended on the second row, so blue is the title removed and red stays.
    Command(dlg, IDC_PM_DELETE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Soll dieses Projekt aus der Titel-Datenbank entfernt werden?");
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{red}));
    EXPECT_EQ(dlg.GetSelectedProject(), nullptr);
    // A second list reads the file anew, which shows that the removal was written to disk and not
    // just made in memory.
    CProjectList reread((DataFolder() / "prjmgr.dat").c_str());
    reread.Load();
    EXPECT_EQ(reread.GetCount(), 1);

    // Hinzufügen... lists the chosen file without refilling the rows
    chosenFiles.push_back(blue);
    // The file name has to be queued before this command, because the file dialog runs inside it.
    Command(dlg, IDC_PM_ADD);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{red}));
    Command(dlg, IDC_PM_SHOW_ALL);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{red, blue}));
    dlg.DestroyWindow();
}

TEST_F(TitleDialog, HistoryIsSavedOnlyByBearbeitenAndAddWantsAType)
{
    Listed("gelb", postcard, RGB(220, 220, 0), "Sonne");
    owner = std::make_unique<RecordingOwner>(800, 500);
    // IDCANCEL has to come first: once IDOK has saved the history, "Item0" would no longer be
    // empty for the other case.
    for (int button : {IDCANCEL, IDOK}) {
        // The search works without a project type; only adding needs one.
        CPrjMgrDlg dlg(nullptr, owner.get());
        ASSERT_TRUE(dlg.Create(IDD_PRJMGR_DLG, owner.get()));
        dlg.SetDlgItemText(IDC_PM_SEARCH_TEXT, "Sonne");
        Command(dlg, IDC_PM_SEARCH);
        ASSERT_NE(dlg.GetSelectedProject(), nullptr);
        // without a project type "Hinzufügen..." does nothing
        Command(dlg, IDC_PM_ADD);
        EXPECT_TRUE(fileDialogs.empty());
        Command(dlg, button);
        CString saved = ProfileGetString("SearchHistory", "Item0", "");
        EXPECT_EQ(saved, button == IDOK ? "Sonne" : "") << button;
        // The button may already have ended the window, so it is destroyed only if it still
        // exists.
        if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    }
}

// "Hinzufügen..." of a project whose file or folder name holds "\": the database reads its paths
// with "\" between folders, so the file is refused by name and the database stays as it was.
TEST_F(TitleDialog, AProjectPathTheDatabaseCannotKeepIsRefused)
{
    const std::string red = Listed("rot", folded, RGB(220, 0, 0), "Rosen im Garten");
    std::ifstream in(red, std::ios::binary);
    // The refused files are byte copies of a project that the list accepted, so the path alone can
    // be the cause of the refusal.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const fs::path database = DataFolder() / "prjmgr.dat";
    std::ifstream db(database, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(db)), {});
    owner = std::make_unique<RecordingOwner>(800, 500);
    // "Urlaub\Karte.prj" is a single file name holding the separator; in the other case the folder
    // "Alt\Neu" holds it.
    for (const fs::path& file : {DataFolder() / "Urlaub\\Karte.prj", DataFolder() / "Alt\\Neu" / "Karte.prj"}) {
        SCOPED_TRACE(file.string());
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        CPrjMgrDlg dlg(type, owner.get());
        ASSERT_TRUE(dlg.Create(IDD_PRJMGR_DLG, owner.get()));
        boxes.clear();
        chosenFiles.push_back(file.string());
        Command(dlg, IDC_PM_ADD);
        ASSERT_EQ(boxes.size(), 1u);
        // The message has to name the full path, so the user can tell which file was meant.
        EXPECT_NE(boxes[0].find(file.string()), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("kann nicht verwendet werden"), std::string::npos);
        Command(dlg, IDC_PM_SHOW_ALL);
        EXPECT_EQ(Rows(dlg), (std::vector<std::string>{red}));
        std::ifstream after(database, std::ios::binary);
        // Compares the bytes with those read before the loop, so even a rewrite with other content
        // would show.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), before);
        dlg.DestroyWindow();
    }
}
