/*
 * Runs the Windows-style shell calls against a real folder tree under /tmp and checks both their
 * return codes and what is left on disk. Before each test the fixture points HOME and the XDG
 * variables at that tree and takes over the message box handler, so a question becomes an entry in
 * boxes and is answered by the current value of answer. Tests that open URLs or browse for folders
 * install a further handler of their own and put the previous one back before they end. Within a
 * test the steps build on each other: files, boxes and answer carry over from one call to the
 * next.
 */
#include "platform/base/MessageBox.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/FileOperation.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/SpecialFolder.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with the expected text also
// fails when the file is missing.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes missing parent folders first and replaces an existing file. The stream is a temporary that
// closes at the end of its statement, so the text is written out before the function returns.
void writeFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A double-zero-terminated name list.
std::string list(std::initializer_list<std::string> names)
{
    // {"a", "bc"} becomes a, zero, b, c, zero, zero. The string has to be built as std::string,
    // whose length counts the embedded zeros; a plain C string would end at the first one.
    std::string s;
    for (const auto& n : names) s += n + '\0';
    return s + '\0';
}

// A temporary home with its own data folder and trash; message boxes are recorded and
// answered with 'answer'.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so the pattern must be a
        // writable array and not a literal.
        char pattern[] = "/tmp/orvik_shell_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // The last argument of 1 replaces a value that is already set, which each later test needs
        // because its root is a new folder.
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "home/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "home/.cache").c_str(), 1);
        // The folder names here are German, so a lookup that ignored this file and fell back to
        // Desktop, Pictures or Documents would return a different path and fail.
        writeFile(root / "home/.config/user-dirs.dirs",
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/"
                  "Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        // Only the data folder itself is made; the Trash folder below it is left for the delete
        // operation to create.
        fs::create_directories(root / "home/.local/share");
        // The handler reads answer at the moment of each question, so a test can change the reply
        // between two operations.
        m_oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return answer;
        });
    }
    // The handler refers to this fixture object, so it must be taken out before the object goes
    // away.
    void TearDown() override
    {
        SetMessageBoxHandler(m_oldBox);
        fs::remove_all(root);
    }

    // Performs one operation. An empty target is passed as a null pointer, as the deletes use it.
    // The structure only borrows the two strings' buffers, which live until the call returns, and
    // aborted is filled in whatever the result.
    int run(UINT func, const std::string& from, const std::string& to, FILEOP_FLAGS flags, BOOL* aborted = nullptr)
    {
        SHFILEOPSTRUCT op{};
        op.wFunc = func;
        op.pFrom = from.c_str();
        op.pTo = to.empty() ? nullptr : to.c_str();
        op.fFlags = flags;
        int r = SHFileOperation(&op);
        if (aborted) *aborted = op.fAnyOperationsAborted;
        return r;
    }

    fs::path root;
    std::vector<std::string> boxes;
    int answer = IDYES;

private:
    MessageBoxHandler m_oldBox;
};

TEST_F(ShellTest, SpecialFoldersFollowTheDesktopsFolders)
{
    char path[MAX_PATH];
    // With FALSE the path is reported although the folder does not exist, and the call must not
    // make it; the same request with TRUE creates the folder.
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYPICTURES, FALSE));
    EXPECT_EQ(std::string(path), (root / "home/Bilder").string());
    EXPECT_FALSE(fs::exists(root / "home/Bilder"));
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(std::string(path), (root / "home/Dokumente").string());
    EXPECT_TRUE(fs::is_directory(path)) << "made on request";

    // The create flag travels in the same integer as the folder id, so the call has to separate
    // the two before it looks the id up.
    ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::string(path), (root / "home/.local/share").string());
    // The buffer still holds the application data path from the call before, so the empty string
    // checked next shows that a failure clears it.
    EXPECT_EQ(SHGetFolderPath(nullptr, 0x0099, nullptr, 0, path), E_FAIL) << "an id without a folder here";
    EXPECT_STREQ(path, "");

    // The location comes back as an item list that the caller owns: it is turned into a path first
    // and released afterwards.
    LPITEMIDLIST pidl = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl), S_OK);
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_EQ(std::string(path), (root / "home/Schreibtisch").string());
    CoTaskMemFree(pidl);
}

TEST_F(ShellTest, CopyMoveAndRename)
{
    const fs::path a = root / "w/a.txt", b = root / "w/b.zip", out = root / "w/out";
    writeFile(a, "A");
    writeFile(b, "B");

    // into a folder that does not exist yet, made without asking
    EXPECT_EQ(
        run(FO_COPY, list({(root / "w/*.txt").string(), b.string()}), out.string(), FOF_NOCONFIRMMKDIR | FOF_SILENT),
        0);
    EXPECT_EQ(readFile(out / "a.txt"), "A");
    EXPECT_EQ(readFile(out / "b.zip"), "B");

    // to a new name, with Windows separators
    std::string winA = (root / "w").string() + "\\a.txt";
    // The source looks like <root>/w\a.txt, with both separators mixed. On Linux a backslash is an
    // ordinary character in a name, so without conversion no such file would be found.
    EXPECT_EQ(run(FO_COPY, list({winA}), (out / "c.txt").string(), FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(readFile(out / "c.txt"), "A");

    // replacing asks; No keeps the old file
    writeFile(a, "A2");
    // From here on a is "A2" while c.txt still holds "A", so the text alone tells whether the
    // target was replaced. The reply stays No for the rest of the test.
    answer = IDNO;
    BOOL aborted = FALSE;
    EXPECT_EQ(run(FO_COPY, list({a.string()}), (out / "c.txt").string(), 0, &aborted), ERROR_CANCELLED);
    EXPECT_TRUE(aborted);
    // The list is never cleared in this test, so a size of one also shows that the two copies
    // before it asked nothing.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("ersetzen"), std::string::npos);
    EXPECT_EQ(readFile(out / "c.txt"), "A");
    EXPECT_EQ(run(FO_COPY, list({a.string()}), (out / "c.txt").string(), FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(readFile(out / "c.txt"), "A2");
    // The reply is still No, so a result of 0 means the collision was settled by picking another
    // name and not by a question.
    EXPECT_EQ(run(FO_COPY, list({a.string()}), (out / "c.txt").string(), FOF_RENAMEONCOLLISION), 0);
    EXPECT_EQ(readFile(out / "Kopie von c.txt"), "A2");

    EXPECT_EQ(run(FO_MOVE, list({b.string()}), (out / "moved.zip").string(), FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(readFile(out / "moved.zip"), "B");

    // a bare new name stays in the source's folder; an existing name is refused
    EXPECT_EQ(run(FO_RENAME, list({(out / "moved.zip").string()}), list({"neu.zip"}), FOF_NOERRORUI), 0);
    EXPECT_EQ(readFile(out / "neu.zip"), "B");
    // The target a.txt has been in this folder since the first copy, and its text "A" differs from
    // neu.zip's "B", so an overwrite would show.
    EXPECT_EQ(run(FO_RENAME, list({(out / "neu.zip").string()}), list({"a.txt"}), FOF_NOERRORUI), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(readFile(out / "a.txt"), "A");

    // no partial files left beside the targets
    for (const auto& e : fs::directory_iterator(out)) EXPECT_EQ(e.path().extension() != ".tmp", true) << e.path();
}

TEST_F(ShellTest, FailuresAreReportedUnlessSilenced)
{
    const fs::path dir = root / "tree";
    // Creates the folder tree as a side effect, so the copies below have an existing target and
    // fail only because of their source.
    writeFile(dir / "x.txt", "x");
    boxes.clear();
    EXPECT_EQ(run(FO_COPY, list({(root / "none.txt").string()}), dir.string(), FOF_NOCONFIRMATION | FOF_NOERRORUI),
              ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(boxes.empty());
    // FOF_NOCONFIRMATION suppresses questions but not error reports; it takes FOF_NOERRORUI as
    // well to keep the box away.
    EXPECT_EQ(run(FO_COPY, list({(root / "none.txt").string()}), dir.string(), FOF_NOCONFIRMATION),
              ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("none.txt"), std::string::npos);

    // a folder never goes into itself
    EXPECT_EQ(run(FO_COPY, list({dir.string()}), (dir / "sub").string(),
                  FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI),
              ERROR_INVALID_PARAMETER);
    // The target lies inside the source, so a recursive copy would meet its own output on the way
    // down. The request is refused before a copy of tree appears there.
    EXPECT_FALSE(fs::exists(dir / "sub/tree"));
}

TEST_F(ShellTest, DeleteAsksAndAllowUndoGoesToTheTrash)
{
    const fs::path f = root / "d/old.txt", g = root / "d/gone.txt", folder = root / "d/folder";
    writeFile(f, "old");
    writeFile(g, "gone");
    writeFile(folder / "inner.txt", "i");

    answer = IDNO;
    // FOF_ALLOWUNDO selects the trash instead of removal for good, and the question names the
    // Papierkorb accordingly. Refusing it reports a cancellation and leaves the file in place.
    EXPECT_EQ(run(FO_DELETE, list({f.string()}), "", FOF_ALLOWUNDO), ERROR_CANCELLED);
    EXPECT_TRUE(fs::exists(f));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Papierkorb"), std::string::npos);

    answer = IDYES;
    EXPECT_EQ(run(FO_DELETE, list({f.string()}), "", FOF_ALLOWUNDO), 0);
    EXPECT_FALSE(fs::exists(f));
    // The trash is looked for under XDG_DATA_HOME, which SetUp has pointed into the temporary
    // tree, and the file keeps its name and content there.
    EXPECT_EQ(readFile(root / "home/.local/share/Trash/files/old.txt"), "old");

    // One list with a file and a folder that is not empty: the folder must go with its content.
    // Without FOF_ALLOWUNDO nothing reaches the trash.
    EXPECT_EQ(run(FO_DELETE, list({g.string(), folder.string()}), "", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(fs::exists(g));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(root / "home/.local/share/Trash/files/gone.txt")) << "deleted for good";
}

TEST_F(ShellTest, ShellExecuteOpensOneUrlAndNeverACommandLine)
{
    std::vector<std::string> opened;
    bool accept = true;
    // Stands in for the desktop: it records the URL it is given, and its return value says whether
    // the desktop took it. It captures locals by reference, so it must be replaced before the test
    // returns.
    ShellOpenHandler old = SetShellOpenHandler([&](const std::string& url) {
        opened.push_back(url);
        return accept;
    });
    const fs::path dir = root / "docs";
    // All three are legal file names on Linux, but a shell or an option parser would read them as
    // something else.
    const std::string tricky[] = {"-rf;ls.txt", "$(touch x) a.pdf", "--help"};
    for (const auto& name : tricky) writeFile(dir / name, "d");
    writeFile(dir / "sub/Hilfe.chm", "h");

    for (const auto& name : tricky) {
        SCOPED_TRACE(name);
        opened.clear();
        // The bare name is looked up in the directory argument. Results above 32 mean success, and
        // "--evil" stands for a parameter that must not turn up in what is opened.
        EXPECT_GT((INT_PTR)ShellExecute(nullptr, "open", name.c_str(), "--evil", dir.c_str(), 1), 32);
        ASSERT_EQ(opened.size(), 1u);
        // Blanks and similar characters may be percent-encoded in the URL, so the path is compared
        // after QUrl has decoded it.
        QUrl url(QString::fromStdString(opened[0]));
        EXPECT_EQ(url.scheme(), "file");
        EXPECT_EQ(url.toLocalFile().toStdString(), (dir / name).string());
    }
    opened.clear();
    // Three things at once: a null verb acts as open, backslashes separate folders, and hilfe.chm
    // finds the file that is stored as Hilfe.chm.
    EXPECT_GT((INT_PTR)ShellExecute(nullptr, nullptr, (dir.string() + "\\sub\\hilfe.chm").c_str(), nullptr, nullptr, 1),
              32);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QUrl(QString::fromStdString(opened[0])).toLocalFile().toStdString(), (dir / "sub/Hilfe.chm").string());

    opened.clear();
    EXPECT_GT((INT_PTR)ShellExecute(nullptr, "open", "https://example.org/a?b=c", nullptr, nullptr, 1), 32);
    ASSERT_EQ(opened.size(), 1u);
    // A web address is handed on unchanged and is not treated as a file name.
    EXPECT_EQ(opened[0], "https://example.org/a?b=c");

    struct Case
    {
        const char* verb;
        std::string file;
        INT_PTR result;
    };
    // A missing file in an existing folder and a missing folder give different codes. The third
    // file exists, so there it is the verb print that is turned down.
    const Case failures[] = {
        {"open", (dir / "missing.pdf").string(), SE_ERR_FNF},
        {"open", (dir / "nodir/missing.pdf").string(), SE_ERR_PNF},
        {"print", (dir / "sub/Hilfe.chm").string(), SE_ERR_NOASSOC},
    };
    opened.clear();
    for (const Case& c : failures)
        EXPECT_EQ((INT_PTR)ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr, nullptr, 1), c.result) << c.file;
    // The handler would still have accepted, so the empty list shows that these requests fail
    // before the desktop is asked.
    EXPECT_TRUE(opened.empty());

    // The file exists and the verb is fine; now the handler itself declines, which is reported as
    // SE_ERR_NOASSOC.
    accept = false;
    EXPECT_EQ((INT_PTR)ShellExecute(nullptr, "open", (dir / "sub/Hilfe.chm").c_str(), nullptr, nullptr, 1),
              SE_ERR_NOASSOC);

    // without a GUI application the desktop cannot be asked; nothing breaks
    SetShellOpenHandler({});
    EXPECT_EQ((INT_PTR)ShellExecute(nullptr, "open", (dir / "sub/Hilfe.chm").c_str(), nullptr, nullptr, 1),
              SE_ERR_NOASSOC);
    SetShellOpenHandler(old);
}

// Sets the start folder as Windows programs do, by answering the initialisation message. data is
// the value of BROWSEINFO's lParam, here a pointer to the path text, and TRUE in the selection
// message says that it is text and not an item list.
int CALLBACK selectStart(HWND hwnd, UINT msg, LPARAM, LPARAM data)
{
    if (msg == BFFM_INITIALIZED) {
        EXPECT_TRUE(IsShellBrowseDialog(hwnd));
        ShellBrowseDialogMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
    }
    return 0;
}

TEST_F(ShellTest, FolderBrowserReturnsTheChosenFolder)
{
    const fs::path start = root / "Musik", chosen = root / "Musik/Alben";
    fs::create_directories(chosen);
    writeFile(root / "file.txt", "f");
    std::string startWin = start.string();

    BROWSEINFO bi{};
    char name[MAX_PATH];
    bi.pszDisplayName = name;
    bi.lpszTitle = "Wählen Sie bitte ein Verzeichnis mit MP3 Dateien";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = selectStart;
    // Only the address is stored, so startWin must stay alive and unchanged through every browse
    // call below.
    bi.lParam = (LPARAM)startWin.c_str();

    // no application object with widgets: no dialog, no crash
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);

    FolderBrowseRequest seen;
    // The handler captures reply by reference, so assigning to it later changes what the next
    // browse call returns.
    std::optional<std::string> reply = chosen.string();
    FolderBrowseHandler old = SetFolderBrowseHandler([&](const FolderBrowseRequest& r) {
        seen = r;
        return reply;
    });
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    EXPECT_EQ(seen.title, bi.lpszTitle);
    // The request already carries the start folder when the handler sees it, so the callback has
    // to run before the handler is asked.
    EXPECT_EQ(seen.selection, start.string()) << "the callback's start folder";
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_EQ(std::string(path), chosen.string());
    // The display name is only the last part of the path, while the full path is obtained from the
    // item list.
    EXPECT_STREQ(name, "Alben");
    CoTaskMemFree(pidl);

    reply = std::nullopt;
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr) << "cancelled";
    // The file exists, but BIF_RETURNONLYFSDIRS was requested, so this reply is refused just like
    // a cancelled dialog.
    reply = (root / "file.txt").string();
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr) << "only folders";
    SetFolderBrowseHandler(old);

    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
    // One slash and MAX_PATH + 10 letters make MAX_PATH + 11 characters, more than the buffer of
    // MAX_PATH can hold. The conversion must fail instead of writing on.
    std::string longPath = "/" + std::string(MAX_PATH + 10, 'x');
    LPITEMIDLIST tooLong = ILCreateFromPath(longPath.c_str());
    EXPECT_FALSE(SHGetPathFromIDList(tooLong, path)) << "never past the caller's buffer";
    ILFree(tooLong);
}

TEST_F(ShellTest, FileInfoGivesTypeNamesAttributesAndIconNumbers)
{
    writeFile(root / "f/one.txt", "1");
    writeFile(root / "f/two.txt", "2");
    fs::create_directories(root / "f/sub");
    SHFILEINFO a{}, b{}, d{};
    ASSERT_NE(SHGetFileInfo((root / "f/one.txt").c_str(), 0, &a, sizeof a,
                            SHGFI_TYPENAME | SHGFI_DISPLAYNAME | SHGFI_ATTRIBUTES),
              0u);
    EXPECT_STREQ(a.szDisplayName, "one.txt");
    EXPECT_STRNE(a.szTypeName, "");
    EXPECT_EQ(a.dwAttributes & SFGAO_FOLDER, 0u);
    // With SHGFI_SYSICONINDEX the return value is an image list handle, so it is only checked for
    // not being zero. The variable hides the helper function list for the rest of this test.
    DWORD_PTR list = SHGetFileInfo((root / "f/two.txt").c_str(), 0, &b, sizeof b, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    EXPECT_NE(list, 0u);
    EXPECT_EQ(a.iIcon, b.iIcon) << "one number per kind";
    ASSERT_NE(SHGetFileInfo((root / "f/sub").c_str(), 0, &d, sizeof d, SHGFI_ATTRIBUTES | SHGFI_ICON), 0u);
    EXPECT_NE(d.dwAttributes & SFGAO_FOLDER, 0u);
    EXPECT_NE(d.iIcon, a.iIcon);
    EXPECT_EQ(d.hIcon, nullptr) << "no icon factory installed";

    EXPECT_EQ(SHGetFileInfo((root / "f/none.txt").c_str(), 0, &d, sizeof d, SHGFI_TYPENAME), 0u);
    // No file x.txt is created: SHGFI_USEFILEATTRIBUTES makes the call go by the name and the
    // attributes passed in, where the call above fails for a missing file.
    EXPECT_NE(SHGetFileInfo("x.txt", FILE_ATTRIBUTE_NORMAL, &d, sizeof d, SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX),
              0u);
    EXPECT_EQ(d.iIcon, a.iIcon) << "by name alone";
}

} // namespace
