// Folder lists: the extension filter, the folder scan over a tree made here (kinds, levels,
// filters, order, loops, dangling links, unreadable folders), the table with its tags, the XML
// and archive forms, and the object's drawing.
#include "../drawing/DrawTestSupport.h"
#include "drawing/DrawObjTypes.h"
#include "pictures/FileFilterList.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/ExtensionFilter.h"
#include "specials/folderlist/FolderObject.h"
#include "specials/folderlist/FolderObjectPropertyPage.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "type:path(children)" of the tree, children in order.
std::string Shape(const CFolderObject& e)
{
    std::string s = std::to_string(e.GetType()) + ":" + e.GetPath().str();
    // A missing list prints nothing and an empty one prints "()", so a folder without a list and a
    // folder with an empty list give different texts.
    if (const CFolderObjectList* kids = e.GetChildren()) {
        s += "(";
        for (POSITION pos = kids->GetHeadPosition(); pos;) {
            s += Shape(*kids->GetNext(pos));
            // GetNext has already moved pos on, so it is null after the last child and no comma
            // trails.
            if (pos) s += ",";
        }
        s += ")";
    }
    return s;
}

// The new entry belongs to the caller, who hands it to AddChild or SetRootFolder, or keeps it in a
// unique_ptr.
CFolderObject* Entry(int type, const char* path)
{
    auto* e = new CFolderObject;
    e->SetType(type);
    e->SetPath(path);
    return e;
}

class FolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs at the same time apart, while the scanned folder itself
        // has the fixed name that the expected shapes begin with.
        m_root = fs::temp_directory_path() / ("folderlist_" + std::to_string(::getpid())) / "Musik";
        fs::remove_all(m_root.parent_path());
        fs::create_directories(m_root / "beta" / "tief");
        fs::create_directories(m_root / "Alpha");
        fs::create_directories(m_root / "leer");
        // The names cover an upper-case extension, a file with mp3 only in the middle of its name,
        // and a dot file, which none of the expected shapes contain.
        for (const char* f : {"b.MP3", "a.wav", "Notiz.txt", "c.mp3.bak", ".versteckt.mp3"}) Touch(m_root / f);
        Touch(m_root / "Alpha" / "lied.mp3");
        Touch(m_root / "beta" / "tief" / "x.mp3");
        // This link makes a cycle below the root; the next one points to a file that is never
        // made.
        fs::create_directory_symlink(m_root, m_root / "beta" / "zurück");
        fs::create_symlink(m_root / "fehlt.mp3", m_root / "kaputt.mp3");
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code form does not throw out of the teardown. remove_all deletes symbolic
        // links without following them, so the cycle does no harm here.
        fs::remove_all(m_root.parent_path(), ec);
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // Runs one scan and returns its shape. Null patterns leave the filter list empty, and kind 0
    // passes no list at all.
    std::string Scan(int level, int kind, const char* patterns, int mode = 0)
    {
        CFolderObject root;
        CFileFilterList filters;
        filters.SetMode(mode);
        std::unique_ptr<CExtensionFilter> filter;
        if (patterns) {
            filter = std::make_unique<CExtensionFilter>(patterns);
            // The list gets only the address; the unique_ptr outside the if keeps the filter alive
            // until the scan is done.
            filters.AddTail(filter.get());
        }
        CFolderObjectPropertyPage::ScanFolder(&root, CString(m_root.string().c_str()), level, kind,
                                              kind == 0 ? nullptr : &filters);
        return Shape(root);
    }

    fs::path m_root;
};

TEST(ExtensionFilter, Patterns)
{
    // What the rows pin down: case does not matter, "*.*" takes names without a dot too, and an
    // empty pattern takes nothing. A blank after the semicolon stays part of the pattern, so "
    // *.wav" misses b.wav. A dot in a folder's name is no extension, but a name that is all
    // extension, .mp3, matches.
    struct
    {
        const char* patterns;
        const char* path;
        bool match;
    } const cases[] = {
        {"*.*", "/a/ohne", true},
        {"*.*", "/a/b.c", true},
        {"", "/a/b.mp3", false},
        {"", "/a/ohne", false},
        {"*.MP3;*.wav", "/a/b.mp3", true},
        {"*.MP3;*.wav", "/a/b.WAV", true},
        {"*.MP3;*.wav", "/a/b.mp3.bak", false},
        {"*.mp3; *.wav", "/a/b.wav", false},
        {"*.mp3", "/x.y/ohne", false},
        {"*.mp3", "/a/.mp3", true},
    };
    for (const auto& c : cases) {
        CExtensionFilter f(c.patterns);
        EXPECT_EQ(f.Matches(c.path), c.match) << c.patterns << " " << c.path;
    }
    // The empty piece between the two semicolons counts as a pattern of its own.
    EXPECT_EQ(CExtensionFilter("a;;b").GetPatterns().GetCount(), 3);
}

TEST_F(FolderTree, KindLevelAndFilter)
{
    // Kind 2 lists folders and files together. Folders come before files, each sorted without
    // regard to case, so Notiz.txt follows kaputt.mp3, which is listed as a file although its
    // target is missing. With kind 1 at level 1 Alpha goes although it holds lied.mp3, because
    // that file lies below the scanned level; at level 3 it stays.
    struct
    {
        int level, kind;
        const char* patterns;
        int mode;
        const char* shape;
    } const cases[] = {
        // Folders only: no files, no filter asked; level 1 leaves the sub-folders unopened.
        {1, 0, nullptr, 0, "1:Musik(1:Alpha,1:beta,1:leer)"},
        {3, 0, nullptr, 0, "1:Musik(1:Alpha,1:beta(1:tief,1:zurück),1:leer)"},
        // Files only: folders without a file below them go.
        {1, 1, "*.*", 0, "1:Musik(2:a.wav,2:b.MP3,2:c.mp3.bak,2:kaputt.mp3,2:Notiz.txt)"},
        {3, 1, "*.mp3;*.wav", 1, "1:Musik(1:Alpha(2:lied.mp3),1:beta(1:tief(2:x.mp3)),2:a.wav,2:b.MP3,2:kaputt.mp3)"},
        {2, 2, "", 0, "1:Musik(1:Alpha,1:beta(1:tief,1:zurück),1:leer)"},
        {2, 2, ".mp3.bak", 0, "1:Musik(1:Alpha,1:beta(1:tief,1:zurück),1:leer)"},
        {2, 2, "*.bak", 0, "1:Musik(1:Alpha,1:beta(1:tief,1:zurück),1:leer,2:c.mp3.bak)"},
    };
    for (const auto& c : cases) {
        // Adding a null pointer to a std::string is undefined, hence the "-" for rows without
        // patterns.
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.kind) + "/" + (c.patterns ? c.patterns : "-"));
        EXPECT_EQ(Scan(c.level, c.kind, c.patterns, c.mode), c.shape);
    }
}

// The link back to the root is listed but never opened a second time, however deep the scan.
TEST_F(FolderTree, LoopEndsAndEmptyFolderHasNoList)
{
    CFolderObject root;
    CFolderObjectPropertyPage::ScanFolder(&root, CString(m_root.string().c_str()), 255, 0, nullptr);
    EXPECT_EQ(Shape(root), "1:Musik(1:Alpha,1:beta(1:tief,1:zurück),1:leer)");
    int entries = 0, depth = 0;
    root.CountEntries(entries);
    root.GetDepth(depth);
    // Musik, Alpha, beta, tief, zurück and leer: the root counts as an entry. It also counts as a
    // level, so Musik, beta, tief make the depth 3.
    EXPECT_EQ(entries, 6);
    EXPECT_EQ(depth, 3);
    // Sorted by name, leer is the last of the root's children.
    const CFolderObject* leer = root.GetChildren()->GetTail();
    EXPECT_EQ(leer->GetChildren(), nullptr);
}

// CI runs as root, who reads any folder: the scan of a mode-000 folder runs in an unprivileged
// child, which reports the shape through a pipe.
TEST_F(FolderTree, UnreadableFolderIsListedWithoutChildren)
{
    // The child may run as another user, who needs access to each folder on the way down, whatever
    // umask the tree was made with.
    fs::permissions(m_root.parent_path(), fs::perms::all, fs::perm_options::add);
    // The iterator does not follow folder links, so the cycle is not entered. Links are skipped
    // because fs::permissions acts on the target and would throw for the dangling one.
    for (const auto& e : fs::recursive_directory_iterator(m_root, fs::directory_options::none))
        if (!e.is_symlink()) fs::permissions(e.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(m_root, fs::perms::all, fs::perm_options::add);
    // Alpha is locked only after the loop, which would otherwise give it all its permissions back.
    ASSERT_EQ(::chmod((m_root / "Alpha").c_str(), 0), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The group goes first, since a process that has given up root may no longer change it. A
        // run that is not root skips this, as mode 000 already shuts out the owner.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        // The child leaves by _exit on each path, so it never reaches TearDown, which would delete
        // the tree under the parent.
        const std::string shape = Scan(3, 2, "*.*");
        if (::write(fds[1], shape.data(), shape.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string shape;
    char buf[512];
    // The loop ends when read returns 0, which needs every write end closed; that is why the
    // parent closed its own first. Reading before waitpid keeps the child from blocking on a full
    // pipe.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) shape.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod((m_root / "Alpha").c_str(), 0755);
    // Alpha has its mode back before these assertions, which may leave the test early, so TearDown
    // can still empty the folder.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(shape, "1:Musik(1:Alpha,1:beta(1:tief(2:x.mp3),1:zurück),1:leer,2:a.wav,2:b.MP3,2:c.mp3.bak,2:kaputt.mp3,"
                     "2:Notiz.txt)");
}

// Four entries on three levels: A has a child and a later sibling, B is the last child. The caller
// owns the root.
CFolderObject* SampleTree()
{
    CFolderObject* root = Entry(1, "root");
    CFolderObject* a = Entry(1, "A");
    a->AddChild(Entry(2, "A1"));
    root->AddChild(a);
    root->AddChild(Entry(1, "B"));
    return root;
}

int Tag(CDrawFolderList& list, int r, int c) { return list.GetTableModel()->GetCell(r, c)->GetTag(); }

TEST(FolderList, TagsIconsAndColumns)
{
    CDrawFolderList list(CRect(0, 0, 400, 400), 1, 1);
    ASSERT_TRUE(list.LoadResources());
    list.SetRootFolder(SampleTree());
    list.BuildTable();
    // Rows follow the tree from the top: root, A, A1, B. An entry sits in the column of its depth
    // and its tag one column to the left. A has a sibling below and gets 7, the last children A1
    // and B get 3, and the 5 in A1's row carries the line from A on to B.
    const int tags[4][3] = {{0, 0, 0}, {7, 0, 0}, {5, 3, 0}, {3, 0, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Tag(list, r, c), tags[r][c]) << r << "," << c;
    // The pointer is used again after later BuildTable calls, so a rebuild must keep the same
    // model object.
    CTableModel* model = list.GetTableModel();
    EXPECT_EQ(model->GetCell(2, 2)->GetText().str(), "A1");
    EXPECT_EQ(model->GetCell(2, 2)->GetIcon(), &list.GetFileIcon());
    EXPECT_NE(model->GetCell(1, 1)->GetIcon(), nullptr);
    int w = 0;
    list.GetColumnWidth(2, &w);
    // The last column takes what the two columns of 48 before it leave of the width, here 304.
    EXPECT_EQ(w, 400 - 2 * 48);
    EXPECT_EQ(list.GetPosition().Height(), 400);
    // No root row: one row and one column fewer; no lines: no tags; no icons.
    list.SetStyle(2);
    list.BuildTable();
    int rows = 0, columns = 0;
    list.GetRowCount(&rows);
    list.GetColumnCount(&columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Tag(list, r, c), 0);
    list.SetStyle(0);
    list.BuildTable();
    EXPECT_EQ(model->GetCell(0, 0)->GetIcon(), nullptr);
    // Ten levels in 400 units: the last column comes out negative and draws nothing.
    CFolderObject* deep = Entry(1, "0");
    CFolderObject* at = deep;
    for (int i = 1; i < 10; ++i) {
        CFolderObject* next = Entry(1, std::to_string(i).c_str());
        at->AddChild(next);
        at = next;
    }
    list.SetRootFolder(deep);
    list.SetStyle(7);
    list.BuildTable();
    list.GetColumnWidth(9, &w);
    // Nine columns of 48 take 432 units, so the width is -32.
    EXPECT_EQ(w, 400 - 9 * 48);
    TestSurface s(500, 500);
    // Nothing is compared afterwards: the test is that drawing with a negative column width
    // returns.
    list.DrawContent(&s.dc, CRect(0, 0, 5000, 5000), 0);
}

// With ORVIK_SCREENSHOT_FOLDERS set to a file name the list of a small tree is saved as it is
// drawn on screen at 100 % (one page unit a pixel).
TEST(FolderList, DrawsIconsLinesAndTexts)
{
    CDrawFolderList list(CRect(10, 10, 410, 410), 1, 1);
    ASSERT_TRUE(list.LoadResources());
    CFolderObject* tree = SampleTree();
    tree->GetChildren()->GetHead()->AddChild(Entry(1, "A2"));
    list.SetRootFolder(tree);
    LOGFONT lf = list.GetLogFont();
    // A negative height asks for the character height, a positive one for the cell height.
    lf.lfHeight = -40;
    list.SetLogFont(lf);
    list.SetColor(RGB(0, 0, 0));
    list.BuildTable();
    TestSurface s(420, 420);
    list.DrawContent(&s.dc, CRect(0, 0, 420, 420), 0);
    // The root's first child is drawn: a branch line left of "A" in its row.
    int rowHeight = 0;
    list.GetRowHeight(1, &rowHeight);
    // Column 0 is 48 wide, so 24 is its middle and 47 its last pixel: the branch must reach right
    // up to A's cell. The y value is the middle of row 1, taking row 0 to be equally high.
    EXPECT_EQ(s.At(10 + 24, 10 + rowHeight + rowHeight / 2), RGB(0, 0, 0));
    EXPECT_EQ(s.At(10 + 47, 10 + rowHeight + rowHeight / 2), RGB(0, 0, 0));
    if (const char* out = std::getenv("ORVIK_SCREENSHOT_FOLDERS")) {
        // The image uses the surface's pixels without copying them, so the surface must outlive
        // it.
        QImage image(reinterpret_cast<const uchar*>(s.Pixels().data()), s.Width(), s.Height(), s.Width() * 4,
                     QImage::Format_RGB32);
        EXPECT_TRUE(image.save(QString::fromUtf8(out), "PNG"));
    }
}

// The line from B1 down to B2 has a gap at B1a's row: A's entry cell in column 1 stops it.
TEST(FolderList, ThroughLinesStopAtEntryCells)
{
    CDrawFolderList list(CRect(0, 0, 400, 700), 1, 1);
    ASSERT_TRUE(list.LoadResources());
    CFolderObject* root = Entry(1, "root");
    root->AddChild(Entry(1, "A"));
    CFolderObject* b = Entry(1, "B");
    CFolderObject* b1 = Entry(1, "B1");
    b1->AddChild(Entry(2, "B1a"));
    b->AddChild(b1);
    b->AddChild(Entry(2, "B2"));
    root->AddChild(b);
    root->AddChild(Entry(1, "C"));
    list.SetRootFolder(root);
    list.BuildTable();
    // Rows are root, A, B, B1, B1a, B2, C. In B1a's row column 0 carries the line from B to C as
    // 5, while column 1 is 0 although B2 still follows B1. Column 2 has the 3 of B1a as a last
    // child.
    const int tags[7][4] = {{0, 0, 0, 0}, {7, 0, 0, 0}, {7, 0, 0, 0}, {5, 7, 0, 0},
                            {5, 0, 3, 0}, {5, 3, 0, 0}, {3, 0, 0, 0}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Tag(list, r, c), tags[r][c]) << r << "," << c;
}

TEST(FolderList, AngleTurnsTheIcons)
{
    CDrawFolderList list(CRect(0, 0, 400, 300), 1, 1);
    ASSERT_TRUE(list.LoadResources());
    ASSERT_TRUE(list.GetFolderIcon().IsValid()) << "the program's bitmaps hold the folder icon";
    list.SetRootFolder(SampleTree());
    list.BuildTable();
    // A turn lays the cells out again with the icons for the new angle.
    list.SetAngle(900);
    EXPECT_TRUE(list.GetRotatedFolderIcon().IsValid());
    // Cells point to the list's own icons, so the addresses are compared. Back at angle 0 the
    // rotated icon is emptied, and a cell still pointing to it would have nothing to draw.
    EXPECT_EQ(list.GetTableModel()->GetCell(1, 1)->GetIcon(), &list.GetRotatedFolderIcon());
    list.SetAngle(0);
    EXPECT_FALSE(list.GetRotatedFolderIcon().IsValid());
    EXPECT_EQ(list.GetTableModel()->GetCell(1, 1)->GetIcon(), &list.GetFolderIcon());
}

TEST(FolderList, XmlAndArchiveRoundTrips)
{
    CDrawFolderList list(CRect(10, 20, 610, 420), 1, 1);
    ASSERT_TRUE(list.LoadResources());
    CFolderObject* tree = SampleTree();
    tree->AddChild(Entry(1, "leer"));
    tree->GetChildren()->GetTail()->SetChildren(new CFolderObjectList); // an empty list
    list.SetRootFolder(tree);
    list.SetStyle(5);
    list.SetTabSize(60);
    list.SetLevel(4);
    list.GetBackground()->SetColor(RGB(1, 2, 3));
    list.BuildTable();

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(list.WriteXml(doc, nullptr));
    int color = 0;
    XmlGetIntAttribute(e, "color", color);
    // This is 0xFF000000 read as a signed 32-bit number; the same colour comes back unsigned
    // below.
    EXPECT_EQ(color, -16777216);
    std::unique_ptr<CDrawObj> made(CreateDrawObjForType("FolderList"));
    auto* back = dynamic_cast<CDrawFolderList*>(made.get());
    ASSERT_NE(back, nullptr);
    back->ReadXml(e);
    ASSERT_NE(back->GetRootFolder(), nullptr);
    EXPECT_EQ(Shape(*back->GetRootFolder()), "1:root(1:A(2:A1),1:B,1:leer)");
    // The empty list is not kept by the XML form: leer comes back with no list at all.
    EXPECT_EQ(back->GetRootFolder()->GetChildren()->GetTail()->GetChildren(), nullptr);
    EXPECT_EQ(back->GetColor(), 0xFF000000u);
    EXPECT_EQ(back->GetStyle(), 5u);
    EXPECT_EQ(back->GetTabSize(), 60);
    EXPECT_EQ(back->GetLevel(), 4);
    EXPECT_EQ(back->GetBackground()->GetColor(), RGB(1, 2, 3));
    // No LoadResources is called on the object read, so reading alone must bring the icons.
    EXPECT_TRUE(back->GetFolderIcon().IsValid());

    const std::vector<BYTE> bytes = ArchiveBytes(list, "4.0");
    CDrawFolderList loaded;
    LoadFromBytes(loaded, bytes, "4.0");
    ASSERT_NE(loaded.GetRootFolder(), nullptr);
    EXPECT_EQ(Shape(*loaded.GetRootFolder()), "1:root(1:A(2:A1),1:B,1:leer)");
    EXPECT_TRUE(loaded.GetFileIcon().IsValid());

    CStringList words;
    words.AddTail("A1");
    EXPECT_TRUE(list.ContainsText(words));
    std::unique_ptr<CDrawObj> clone(list.Clone());
    ASSERT_NE(clone, nullptr);
    // Compared with the tree itself, not a fixed text: if leer still has its empty list, the clone
    // must show "leer()" as well, unlike the XML and archive copies.
    EXPECT_EQ(Shape(*static_cast<CDrawFolderList*>(clone.get())->GetRootFolder()), Shape(*tree));
}

// Archives of trees deeper than any folder tree, or with counts no bytes back, are refused
// before anything is built.
TEST(FolderList, DamagedArchives)
{
    // Tells whether the bytes load. MFC exceptions are thrown as pointers, so the handler has to
    // release them with Delete.
    auto load = [](const std::vector<BYTE>& bytes) {
        CFolderObject e;
        try {
            LoadFromBytes(e, bytes, "4.0");
        } catch (CException* x) {
            x->Delete();
            return false;
        }
        return true;
    };
    CFolderObject deep;
    CFolderObject* at = &deep;
    // With the one on the stack this makes 301 nested entries.
    for (int i = 0; i < 300; ++i) {
        CFolderObject* next = Entry(1, "d");
        at->AddChild(next);
        at = next;
    }
    EXPECT_FALSE(load(ArchiveBytes(deep, "4.0")));
    std::vector<BYTE> huge = ArchiveBytes(*std::unique_ptr<CFolderObject>(Entry(1, "x")), "4.0");
    ASSERT_GE(huge.size(), 4u);
    // The archive of a childless entry ends with its four-byte child count, lowest byte first.
    // Setting the first and last of these turns 0 into 0x7F0000FF.
    huge[huge.size() - 4] = 0xFF;
    huge[huge.size() - 1] = 0x7F; // a child count of about 2^31
    EXPECT_FALSE(load(huge));
    // The counter-check: an intact tree must load, or a loader that refuses everything would pass
    // too.
    std::unique_ptr<CFolderObject> ok(SampleTree());
    EXPECT_TRUE(load(ArchiveBytes(*ok, "4.0")));
    // XML nested deeper than 256 levels is read to that depth.
    XmlElementRef page;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", page.put()));
    XmlElementRef written(deep.WriteXml(doc));
    CFolderObject read;
    read.ReadXml(written);
    int depth = 0;
    read.GetDepth(depth);
    // The XML reader cuts the 301 levels off at the limit, where the archive reader refuses the
    // same tree as a whole.
    EXPECT_EQ(depth, CFolderObject::kMaxNesting);
}

} // namespace
