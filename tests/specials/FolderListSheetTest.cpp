// The folder-list sheet run modally: OK at once, a level change alone, the root browser
// cancelled or answered, and the format page's weight.
#include "platform/base/MessageBox.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/DrawFolderListPropertySheet.h"
#include "specials/folderlist/FolderObject.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QObject>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The starting point of each test: a built list whose tree is the single entry "Alt" of type 1. A
// test that still finds "Alt" at the end knows that the tree was not replaced.
std::unique_ptr<CDrawFolderList> MakeList()
{
    auto list = std::make_unique<CDrawFolderList>(CRect(0, 0, 600, 400), 1, 1);
    list->LoadResources();
    CFolderObject* root = list->GetRootFolder();
    root->SetType(1);
    root->SetPath("Alt");
    list->BuildTable();
    return list;
}

// Puts recording handlers in place of the message box and the folder browser, so that neither
// waits for a user while a sheet runs modally. Message texts collect in m_boxes; the browser gives
// back m_answer and counts its calls.
class FolderListSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both handlers capture this fixture, so the former ones are kept and TearDown must put
        // them back before the fixture is gone.
        m_oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
        m_oldBrowse = SetFolderBrowseHandler([this](const FolderBrowseRequest& r) {
            ++m_browsed;
            m_title = r.title;
            return m_answer;
        });
        // The remembered root is shared by all sheets and outlives them. It is emptied before and
        // after each test, or a refresh could start from the folder an earlier test chose.
        CFolderObjectPropertyPage::RememberedRoot().Empty();
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_oldBoxes);
        SetFolderBrowseHandler(m_oldBrowse);
        CFolderObjectPropertyPage::RememberedRoot().Empty();
        QCoreApplication::processEvents();
    }
    // DoModal returns only when the sheet closes, so act is queued first and runs from the sheet's
    // own event loop. Both timers hang on guard: when Run returns, guard is destroyed and a timer
    // still pending is dropped, so the long one cannot reach a sheet that no longer exists.
    static INT_PTR Run(CPropertySheet& sheet, const std::function<void()>& act)
    {
        QObject guard;
        QTimer::singleShot(0, &guard, [&] { act(); });
        // A sheet that nobody closes ends after 60 seconds with IDABORT, which differs from the
        // IDOK and IDCANCEL the tests expect.
        QTimer::singleShot(60000, &guard, [&] {
            if (sheet.m_hWnd) sheet.EndDialog(IDABORT);
        });
        return sheet.DoModal();
    }
    static void Ok(CPropertySheet& sheet) { ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDOK), BM_CLICK, 0, 0); }
    // The cast is unchecked, so the clone must come from a CDrawFolderList. The unique_ptr goes on
    // owning the object.
    static CDrawFolderList* Copy(std::unique_ptr<CDrawObj>& clone)
    {
        return static_cast<CDrawFolderList*>(clone.get());
    }

    // The sheets are not handed this manager, yet the tests look here for the step that OK
    // records.
    CUndoManager m_undo;
    MessageBoxHandler m_oldBoxes;
    FolderBrowseHandler m_oldBrowse;
    // Empty means the browser was cancelled; a string is the path of the chosen folder. Set it
    // before the browser opens.
    std::optional<std::string> m_answer;
    std::string m_title;
    int m_browsed = 0;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(FolderListSheet, OkAtOnceRecordsTheUnchangedTree)
{
    auto list = MakeList();
    // The sheet edits the clone and takes the original as its second argument. The original is
    // checked once the sheet has closed.
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    EXPECT_EQ(Run(sheet, [&] { Ok(sheet); }), IDOK);
    ASSERT_TRUE(m_undo.CanUndo());
    EXPECT_EQ(list->GetRootFolder()->GetPath().str(), "Alt");
}

TEST_F(FolderListSheet, LevelAloneAndCancelledBrowserKeepTheTree)
{
    auto list = MakeList();
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    Run(sheet, [&] {
        CFolderObjectPropertyPage& page = sheet.GetFolderPage();
        // A failed ASSERT leaves only this lambda, not the test; the sheet then stays open until
        // the timer in Run ends it.
        ASSERT_TRUE(page.m_hWnd);
        EXPECT_EQ(page.GetTypeList().GetCount(), 7);
        EXPECT_EQ(page.GetTypeList().GetCheck(0), 1);
        ::SetDlgItemText(page.m_hWnd, IDC_FL_LEVEL, "3");
        // Cancel in the browser: the tree stays; a refresh without a root scans nothing.
        page.OnSelectRoot();
        page.OnRefresh();
        // One call comes from OnSelectRoot and one from OnRefresh, which asks for a folder as well
        // because no root is remembered.
        EXPECT_EQ(m_browsed, 2);
        EXPECT_NE(m_title.find("Root-Verzeichnis"), std::string::npos);
        EXPECT_EQ(Copy(clone)->GetRootFolder()->GetPath().str(), "Alt");
        Ok(sheet);
    });
    EXPECT_EQ(list->GetLevel(), 3);
    EXPECT_EQ(list->GetRootFolder()->GetPath().str(), "Alt");
    // A single undo takes the level from 3 back to 1 and leaves nothing more to undo, so OK
    // recorded exactly one step.
    m_undo.Undo(1);
    EXPECT_EQ(list->GetLevel(), 1);
    EXPECT_FALSE(m_undo.CanUndo());
}

TEST_F(FolderListSheet, ChosenRootIsScannedAndTheFormatPageAppliesWhatChanged)
{
    // The process id keeps runs at the same time apart. "Daten" lies one folder deeper so that the
    // root has a fixed name to compare with.
    const fs::path root = fs::temp_directory_path() / ("flsheet_" + std::to_string(::getpid())) / "Daten";
    fs::create_directories(root / "Unterordner");
    std::ofstream(root / "datei.txt") << "x";
    m_answer = root.string();
    auto list = MakeList();
    LOGFONT lf = list->GetLogFont();
    // 600 lies between normal (400) and bold (700). It would be lost if the format page wrote back
    // a weight made from a mere bold yes or no.
    lf.lfWeight = 600;
    list->SetLogFont(lf);
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    Run(sheet, [&] {
        CFolderObjectPropertyPage& page = sheet.GetFolderPage();
        ::CheckRadioButton(page.m_hWnd, IDC_FL_ONLY_FOLDERS, IDC_FL_FOLDERS_AND_FILES, IDC_FL_FOLDERS_AND_FILES);
        page.OnSelectRoot();
        EXPECT_EQ(page.GetTree().GetItemText(page.GetTree().GetRootItem()).str(), "Daten");
        // With ORVIK_SCREENSHOT_FOLDERPAGE set to a file name the sheet is saved as a picture.
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_FOLDERPAGE")) {
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Ordner-Liste")) {
                    EXPECT_TRUE(w->grab().save(QString::fromUtf8(out), "PNG"));
                }
        }
        sheet.SetActivePage(1);
        CFolderTablePropertyPage& format = sheet.GetFormatPage();
        ASSERT_TRUE(format.m_hWnd);
        ::CheckDlgButton(format.m_hWnd, IDC_FL_SHOW_ROOT, BST_UNCHECKED);
        // CheckDlgButton sets the mark without sending a click notification, so the page's change
        // handler is called by hand.
        format.OnChange();
        Ok(sheet);
    });
    ASSERT_NE(list->GetRootFolder()->GetChildren(), nullptr);
    EXPECT_EQ(list->GetRootFolder()->GetPath().str(), "Daten");
    // The two children are "Unterordner" and "datei.txt"; the file counts because folders and
    // files were chosen before the scan. With the root hidden they are also the only two rows.
    EXPECT_EQ(list->GetRootFolder()->GetChildCount(), 2);
    EXPECT_EQ(list->GetStyle(), 6u);
    EXPECT_EQ(list->GetLogFont().lfWeight, 600);
    int rows = 0;
    list->GetRowCount(&rows);
    EXPECT_EQ(rows, 2); // no root row
    fs::remove_all(root.parent_path());
}

TEST_F(FolderListSheet, NoTreeCancelsTheSheet)
{
    auto list = MakeList();
    CDrawFolderList empty(CRect(0, 0, 10, 10), 1, 1);
    EXPECT_EQ(CDrawFolderListPropertySheet::Open(&empty, nullptr), IDCANCEL);
    CDrawFolderListPropertySheet sheet(&empty, list.get(), nullptr);
    // Nothing is clicked here, so IDCANCEL must come from the sheet itself. Had it stayed open,
    // Run would return IDABORT.
    EXPECT_EQ(Run(sheet, [] {}), IDCANCEL);
}

namespace {

// A chain of folders below dir, each named name, made and removed relative to its parent, so that
// it may reach past the longest path the system takes. Returns the chain's full path.
std::string MakeChain(const std::string& dir, const std::string& name, int levels, const char* file)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    std::string path = dir;
    for (int i = 0; i < levels && fd >= 0; ++i) {
        ::mkdirat(fd, name.c_str(), 0755);
        // The next folder is opened through the current one before that is closed. Each call sees
        // only one short name, so the length of the whole path does not matter. A failure makes fd
        // negative and ends the loop.
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        path += "/" + name;
    }
    if (fd >= 0 && file) ::close(::openat(fd, file, O_WRONLY | O_CREAT, 0644));
    if (fd >= 0) ::close(fd);
    return path;
}

void RemoveTree(int parent, const char* name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) {
        // closedir also closes the descriptor it was given, so it gets a duplicate; fd is still
        // needed for the removals below.
        if (DIR* d = ::fdopendir(::dup(fd))) {
            // The names are gathered first, so the folder is not changed while it is being read.
            std::vector<std::string> names;
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
            ::closedir(d);
            for (const std::string& n : names)
                if (::unlinkat(fd, n.c_str(), 0) != 0) RemoveTree(fd, n.c_str());
        }
        ::close(fd);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The child of entry named name, or null.
const CFolderObject* Child(const CFolderObject* entry, const std::string& name)
{
    // A null entry gives null, so lookups can be chained and one missing name carries through to
    // the end.
    if (!entry || !entry->GetChildren()) return nullptr;
    for (POSITION pos = entry->GetChildren()->GetHeadPosition(); pos;) {
        const CFolderObject* c = entry->GetChildren()->GetNext(pos);
        if (c->GetPath().str() == name) return c;
    }
    return nullptr;
}

} // namespace

// Names that are not plain, chosen through "Root auswählen": a root whose own name is Latin-1, names
// with "\", paths past 1,040 bytes and one past the longest path the system takes. Each is listed
// where it can be read; what cannot be read is named in one message, and the rest is all there.
TEST_F(FolderListSheet, NamesOfAnyKindAreListedOrNamedInOneMessage)
{
    const std::string base = (fs::temp_directory_path() / ("flnames_" + std::to_string(::getpid()))).string();
    const std::string rootName = "M\xfcsik"; // Latin-1, no UTF-8
    const std::string root = base + "/" + rootName;
    fs::create_directories(base);
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    std::ofstream(root + "/mit\\Strich.txt") << "x";
    fs::create_directories(root + "/Ordner\\Name");
    std::ofstream(root + "/Ordner\\Name/drin.txt") << "x";
    const std::string longName(230, 'L'), deepName(240, 'T');
    MakeChain(root, longName, 5, "weit.txt"); // about 1,200 bytes
    // A chain past 4,096 bytes; opened of its folders have paths the system takes.
    int opened = 0;
    while (root.size() + size_t(opened + 1) * (deepName.size() + 1) < 4096) ++opened;
    // With a root path of 40 bytes, each level adds 241: 16 levels give 3,896 and 17 give 4,137,
    // so opened is 16. The chain gets 18 folders: 16 can be opened, the 17th is only listed, and
    // the 18th with its file is not reached.
    MakeChain(root, deepName, opened + 2, "x");
    ASSERT_GT(root.size() + 5 * 231, 1040u);
    m_answer = root;
    auto list = MakeList();
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    Run(sheet, [&] {
        CFolderObjectPropertyPage& page = sheet.GetFolderPage();
        ::CheckRadioButton(page.m_hWnd, IDC_FL_ONLY_FOLDERS, IDC_FL_FOLDERS_AND_FILES, IDC_FL_FOLDERS_AND_FILES);
        ::SetDlgItemText(page.m_hWnd, IDC_FL_LEVEL, "255");
        ::SendMessage(::GetDlgItem(page.m_hWnd, IDC_FL_SELECT_ROOT), BM_CLICK, 0, 0);
        EXPECT_EQ(m_browsed, 1);
        // The tree control shows one item per entry.
        int entries = 0;
        Copy(clone)->GetRootFolder()->CountEntries(entries);
        int items = 0;
        // Walks siblings in the loop and children by recursion; it is a std::function because the
        // lambda has to call itself.
        std::function<void(HTREEITEM)> count = [&](HTREEITEM h) {
            for (; h; h = page.GetTree().GetNextSiblingItem(h)) {
                ++items;
                count(page.GetTree().GetChildItem(h));
            }
        };
        count(page.GetTree().GetRootItem());
        EXPECT_EQ(items, entries);
        Ok(sheet);
    });
    const CFolderObject* top = list->GetRootFolder();
    EXPECT_EQ(top->GetPath().str(), rootName);
    struct
    {
        const char* what;
        std::vector<std::string> names; // from the root down
    } const listed[] = {
        {"a file with a backslash", {"mit\\Strich.txt"}},
        {"a folder with a backslash and its file", {"Ordner\\Name", "drin.txt"}},
        {"a file past 1,040 bytes", {longName, longName, longName, longName, longName, "weit.txt"}},
        {"the deepest folder that can be named", std::vector<std::string>(size_t(opened + 1), deepName)},
    };
    for (const auto& c : listed) {
        const CFolderObject* e = top;
        for (const std::string& n : c.names) e = Child(e, n);
        EXPECT_NE(e, nullptr) << c.what;
    }
    // The folders past the longest path: the first is listed unopened and named once.
    const CFolderObject* last = top;
    for (int i = 0; i < opened; ++i) last = Child(last, deepName);
    ASSERT_NE(last, nullptr);
    const CFolderObject* unopened = Child(last, deepName);
    ASSERT_NE(unopened, nullptr);
    EXPECT_EQ(unopened->GetChildren(), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("konnten nicht gelesen werden"), std::string::npos) << m_boxes[0];
    EXPECT_EQ(m_boxes[0].find(longName), std::string::npos) << "only what cannot be read is named";
    // The entry keeps its Latin-1 bytes, while the message shows the same name in UTF-8.
    EXPECT_NE(m_boxes[0].find("M\xc3\xbcsik/"), std::string::npos) << m_boxes[0];
    // The long path is shortened with an ellipsis and still ends in the full name of the folder
    // that could not be read.
    EXPECT_NE(m_boxes[0].find("\xe2\x80\xa6/" + deepName + "\n"), std::string::npos) << m_boxes[0];
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    // The deep chain goes first, name by name, because its full paths are longer than the system
    // takes; remove_all then clears the rest.
    RemoveTree(fd, deepName.c_str());
    ::close(fd);
    fs::remove_all(base);
}
