// The insert-picture dialog's record and results: the file type box, the type test and the
// names taken from the file-name field.
#include "pictures/FileInfoFilter.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/mfc/Profile.h"
#include "platform/user/ComboBox.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Descriptions and patterns alternate, separated by "|", and an empty entry ends the text. The
// five pairs here give five types, and a pattern entry may hold several patterns separated by ";".
const char kPictures[] =
    "Bilddateien (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png| BMP Dateien "
    "(*.bmp)|*.bmp|GIF Dateien (*.gif)|*.gif|JPEG Dateien (*.jpg)|*.jpg|PNG Dateien (*.png)|*.png||";

// The dialog's protected state, reached the way a subclass would.
struct TestDlg : CInsertPictureDlg
{
    using CInsertPictureDlg::CInsertPictureDlg;
    // The index counts from 0 here, so 0 is the first type of the filter text. Setting it directly
    // lets the type test run without a window or a type box.
    void SetIndex(DWORD n) { m_ofn.nFilterIndex = n; }
};

// Follows the position from one chosen path to the next. The limit of 10 ends the loop should the
// position never become null, so a broken iteration fails the comparison instead of hanging the
// test.
std::vector<std::string> Iterate(const CInsertPictureDlg& dlg)
{
    std::vector<std::string> paths;
    for (POSITION pos = dlg.GetStartPosition(); pos && paths.size() < 10;)
        paths.push_back(dlg.GetNextPathName(pos).GetString());
    return paths;
}

TEST(InsertPictureDlg, FilterTextGivesTheTypeBoxAndItsPatterns)
{
    TestDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kPictures);
    EXPECT_EQ(dlg.m_ofn.lStructSize, sizeof(OPENFILENAME));
    // Until the window is created no type is chosen, which is stored as -1. MatchesFileType then
    // lets every name pass; creating the dialog selects the first entry and turns the value into
    // 0.
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, DWORD(-1));
    ASSERT_EQ(dlg.GetTypeDescriptions().size(), 5u);
    ASSERT_EQ(dlg.GetPatterns().size(), 5u);
    EXPECT_EQ(dlg.GetPatterns()[0], "*.bmp;*.gif;*.jpg;*.png");
    EXPECT_EQ(dlg.GetTypeDescriptions()[1], " BMP Dateien (*.bmp)");
    EXPECT_TRUE(dlg.MatchesFileType("/x/kein.txt")); // no type chosen yet

    ASSERT_TRUE(dlg.Create(IDD_INSERT_PICTURE, nullptr));
    CComboBox* box = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_IP_TYPE));
    EXPECT_EQ(box->GetCount(), 5);
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 0u);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Bild einfügen");
    dlg.DestroyWindow();
    CWnd::DeleteTempMap();
}

TEST(InsertPictureDlg, TheExtensionIsComparedWithEachPattern)
{
    TestDlg dlg(TRUE, nullptr, nullptr, 0, "Bilder|*.bmp;*.gif;*.jpg;*.png|Alle|*.*|JPEG|*.JPG|Keine|||");
    struct
    {
        // Only the text after the last dot of the file name counts, and upper and lower case are
        // equal. So "a.png.txt" fails as txt, "/f.jpg/bild" fails because its dot belongs to the
        // folder, and ".png" passes although nothing stands before the dot. The pattern "*.*" also
        // takes a name without any dot.
        DWORD index;
        const char* path;
        bool passes;
    } cases[] = {
        {0, "/f/bild.jpg", true}, {0, "/f/BILD.JPG", true}, {0, "/f/bild.jp", false},   {0, "/f/bild.jpeg", false},
        {0, "/f/bild", false},    {0, "/f/bmp", false},     {0, "/f.jpg/bild", false},  {0, "/f/a.png.txt", false},
        {0, "/f/.png", true},     {1, "/f/bild", true},     {1, "/f/x.anything", true}, {2, "/f/x.jpg", true},
        {2, "/f/x.png", false},   {3, "/f/x.png", true}, // an entry without patterns
    };
    for (const auto& c : cases) {
        dlg.SetIndex(c.index);
        EXPECT_EQ(dlg.MatchesFileType(c.path), c.passes) << c.index << " " << c.path;
    }
}

TEST(InsertPictureDlg, TheCallersFiltersFollowTheTypeTest)
{
    TempDir dir;
    // The name fits the type but the content is no picture. The type test alone therefore accepts
    // the file, and the depth filter added later, which has to read it, turns it down.
    WriteFileBytes(dir.File("x.jpg"), "not a picture");
    TestDlg dlg(TRUE, nullptr, nullptr, 0, kPictures);
    dlg.SetIndex(0);
    CFileInfoFilter outlines;
    outlines.SetValue(1);
    outlines.SetFlags(0, 1);
    EXPECT_TRUE(dlg.AcceptsFile(dir.File("x.jpg").c_str()));
    dlg.AddFilter(&outlines);
    EXPECT_FALSE(dlg.AcceptsFile(dir.File("x.jpg").c_str()));
    // This name already fails the type test, and the file does not even exist.
    EXPECT_FALSE(dlg.AcceptsFile(dir.File("x.txt").c_str()));
}

TEST(InsertPictureDlg, NamesFromTheNameFieldReachTheBufferAndTheResults)
{
    // The folder alone has 295 characters, so no path in it fits the fixed size. In the case with
    // long names it is the three names of 124 characters each that exceed it together.
    const std::string longFolder = "/tmp/" + std::string(290, 'o'); // beyond the 260-byte buffer
    const std::string longName = std::string(120, 'n') + ".jpg";
    struct
    {
        const char* what;
        std::string folder, names;
        std::string path;
        std::vector<std::string> iterated;
        // These come from the first name as it was typed, not from the joined path. For
        // "/anders/wo/x.png" the title therefore keeps its folders and the stem only loses ".png";
        // a name without a dot has an empty extension.
        std::string title, stem, ext;
    } cases[] = {
        {"one name",
         "/home/a/Fotos",
         "bild.jpg",
         "/home/a/Fotos/bild.jpg",
         {"/home/a/Fotos/bild.jpg"},
         "bild.jpg",
         "bild",
         "jpg"},
        {"two quoted names", "/f", "\"a.jpg\" \"b.jpg\" ", "/f/a.jpg", {"/f/a.jpg", "/f/b.jpg"}, "a.jpg", "a", "jpg"},
        {"the root folder", "/", "bild.jpg", "/bild.jpg", {"/bild.jpg"}, "bild.jpg", "bild", "jpg"},
        {"a typed full path",
         "/f",
         "/anders/wo/x.png",
         "/anders/wo/x.png",
         {"/anders/wo/x.png"},
         "/anders/wo/x.png",
         "/anders/wo/x",
         "png"},
        {"a long folder", longFolder, "a.bmp", longFolder + "/a.bmp", {longFolder + "/a.bmp"}, "a.bmp", "a", "bmp"},
        {"long names",
         "/f",
         "\"" + longName + "\" \"" + longName + "\" \"" + longName + "\" ",
         "/f/" + longName,
         {"/f/" + longName, "/f/" + longName, "/f/" + longName},
         longName,
         std::string(120, 'n'),
         "jpg"},
        {"a name without dot", "/f", "README", "/f/README", {"/f/README"}, "README", "README", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kPictures);
        dlg.SetFolder(c.folder.c_str());
        EXPECT_EQ(dlg.GetFolder(), c.folder.c_str());
        // Each name is joined to the folder set before, so SetFolder has to come first. A name
        // that starts with "/" stands for itself, and the root folder gets no second slash.
        ASSERT_TRUE(dlg.TakeFileNames(c.names.c_str()));
        EXPECT_EQ(dlg.GetPathName(), c.path.c_str());
        EXPECT_EQ(Iterate(dlg), c.iterated);
        EXPECT_EQ(dlg.GetFileName(), c.title.c_str());
        EXPECT_EQ(dlg.GetFileTitle(), c.stem.c_str());
        EXPECT_EQ(dlg.GetFileExt(), c.ext.c_str());
    }
    // The buffer in the system dialog's form: folder, zero, names each with a zero, a zero.
    TestDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kPictures);
    dlg.SetFolder("/f");
    ASSERT_TRUE(dlg.TakeFileNames("\"a.jpg\" \"b.jpg\" "));
    // Both strings are built with an explicit length, since the zeros inside would otherwise end
    // them after "/f". The 16 bytes are 3 for the folder, 6 for each name with its zero, and the
    // closing zero.
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile, 16), std::string("/f\0a.jpg\0b.jpg\0\0", 16));
    EXPECT_EQ(dlg.m_ofn.nFileOffset, 2);
    // Neither an empty field nor an empty pair of quotes holds a name, so both are refused.
    EXPECT_FALSE(dlg.TakeFileNames(""));
    EXPECT_FALSE(dlg.TakeFileNames("\"\" "));
}

} // namespace

TEST(InsertPictureDlg, ThumbnailSizeAndSpacingFromTheProfile)
{
    const char section[] = "Settings\\Thumbnails\\Browse";
    struct
    {
        int thumb; // -1: no value stored
        // The spacing is the gap beside a thumbnail, not the distance from one to the next: 32 and
        // 43 add up to 75. A thumbnail of 90 would make that difference negative, and the gap
        // becomes 20 instead.
        CSize size, spacing;
    } cases[] = {
        {-1, {32, 32}, {43, 43}}, // the system's icon size and spacing
        {90, {90, 90}, {20, 20}}, // larger than the system's spacing: still a gap
    };
    for (const auto& c : cases) {
        // A null entry removes the whole section, so each case starts without the values of the
        // one before. The new values must be stored before the dialog is constructed, and no
        // window is needed to ask for the sizes.
        ProfileWriteString(section, nullptr, nullptr);
        if (c.thumb >= 0) {
            ProfileWriteInt(section, "thumbcx", c.thumb);
            ProfileWriteInt(section, "thumbcy", c.thumb);
        }
        CInsertPictureDlg dlg(TRUE, nullptr, nullptr, 0, kPictures);
        EXPECT_EQ(dlg.GetThumbnailSize(), c.size) << c.thumb;
        EXPECT_EQ(dlg.GetSpacing(), c.spacing) << c.thumb;
    }
    // Leaves no stored size behind for tests that run later in the same process.
    ProfileWriteString(section, nullptr, nullptr);
}
