// The background page of table cells: the common values of the cells, what OK writes into each
// (undetermined values keep each cell's own), and the page in a real sheet.
#include "core/PicturePluginManager.h"
#include "editor/BackgroundPropertyPage.h"
#include "editor/CellBackgrounds.h"
#include "platform/user/PropertySheet.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "platform/base/MessageBox.h"
#include "support/InsertPictureKit.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const COLORREF kRed = RGB(255, 0, 0);

// The fields are: present, type, colour, path, horizontal and vertical tiling. Type 0 is a colour
// and type 1 a picture; a picture cell has kNoBackgroundColor in its colour field.
CellBackground Colour(COLORREF c) { return {true, 0, c, "", false, false}; }
CellBackground Picture(const char* path, bool h, bool v) { return {true, 1, kNoBackgroundColor, path, h, v}; }

// Gives type/colour/path/tiles, with "/reload" at the end if the picture is to be loaded again. A
// COLORREF keeps red in its lowest byte, so pure red prints as 0000FF and blue as FF0000. The mask
// drops the top byte, which is why kNoBackgroundColor appears as 000000.
std::string Str(const CellBackground& b)
{
    if (!b.bPresent) return "none";
    char s[160];
    snprintf(s, sizeof s, "%d/%06lX/%s/%d%d%s", b.nType, (unsigned long)(b.color & 0xFFFFFF), b.strPath.GetString(),
             b.bTileHorizontal, b.bTileVertical, b.bReloadPicture ? "/reload" : "");
    return s;
}

} // namespace

TEST(CellBackgrounds, OpeningShowsWhatTheCellsShare)
{
    struct
    {
        std::vector<CellBackground> cells;
        // -1 means that the cells differ in kind. Differing paths give an empty path, and 2 for a
        // tile means undetermined.
        int type;
        COLORREF color;
        const char* path;
        int tileH, tileV;
    } cases[] = {
        {{Colour(kRed), Colour(kRed)}, 0, kRed, "", 0, 0},
        {{Colour(kRed), Picture("/b/a.png", true, false)}, -1, kNoBackgroundColor, "", 2, 0},
        {{Picture("/b/a.png", true, true), Picture("/b/a.png", true, false)}, 1, kNoBackgroundColor, "/b/a.png", 1, 2},
        {{Picture("/b/a.png", false, false), Picture("/b/B.png", false, false)}, 1, kNoBackgroundColor, "", 0, 0},
        {{CellBackground{}, Colour(kRed)}, -1, kNoBackgroundColor, "", 2, 2}, // the first has none
        {{Colour(kRed), CellBackground{}}, 0, kRed, "", 0, 0},                // cells without one count not
    };
    for (const auto& c : cases) {
        // The first cell sets the starting point: if it has no background, everything is
        // undetermined even though a red cell follows. Later cells without one are passed over. A
        // colour cell counts as untiled, so together with a picture tiled horizontally it gives 2
        // for that direction and 0 for the other.
        const BackgroundChoice m = MergeCellBackgrounds(c.cells);
        EXPECT_EQ(m.nType, c.type) << c.path;
        EXPECT_EQ(m.color, c.color) << c.path;
        EXPECT_EQ(std::string(m.strPath.GetString()), c.path);
        EXPECT_EQ(m.nTileHorizontal, c.tileH) << c.path;
        EXPECT_EQ(m.nTileVertical, c.tileV) << c.path;
    }
}

TEST(CellBackgrounds, OkKeepsEachCellsOwnValuesWhereTheChoiceStayedUndetermined)
{
    struct
    {
        CellBackground cell;
        // The last two flags say that the type and the path stayed undetermined. With the first
        // set, a cell that has a background keeps its own type, so the type 1 in the edit does not
        // turn the red cell into a picture.
        BackgroundEdit edit;
        const char* expected;
    } cases[] = {
        // mixed kinds, nothing chosen: each keeps type, colour and picture; known tiles apply
        {Colour(kRed), {1, kNoBackgroundColor, "", 2, 1, true, true}, "0/0000FF//00"},
        {Picture("/b/a.png", true, false), {1, kNoBackgroundColor, "", 2, 1, true, true}, "1/000000//b/a.png/11"},
        // differing paths left alone keep each cell's path and picture
        {Picture("/b/a.png", false, false), {1, kNoBackgroundColor, "", 1, 2, false, true}, "1/000000//b/a.png/10"},
        // a chosen path replaces it and the picture is loaded anew
        {Picture("/b/a.png", false, false),
         {1, kNoBackgroundColor, "/b/c.png", 2, 2, false, false},
         "1/000000//b/c.png/00/reload"},
        // colour mode: no path, no tiles
        {Picture("/b/a.png", true, true), {0, RGB(0, 0, 255), "", 2, 2, false, false}, "0/FF0000//00/reload"},
        // a cell without background gets one, even when the type stayed mixed
        {CellBackground{}, {1, kNoBackgroundColor, "/b/d.png", 1, 0, true, false}, "1/000000//b/d.png/10/reload"},
    };
    for (const auto& c : cases) {
        CellBackground cell = c.cell;
        // A tile value of 2 keeps the cell's own setting, while 0 and 1 overwrite it. In the
        // second row the horizontal tile stays on from the cell and the vertical one is switched
        // on by the edit, giving 11. The red cell stays at 00, because tiles are not applied to
        // colour cells.
        ApplyBackgroundEdit(cell, c.edit);
        EXPECT_EQ(Str(cell), c.expected);
    }
}

namespace {

constexpr UINT WM_TEST_ACT = WM_APP + 3;

// A cell sheet that records the page's apply message.
class CellSheet : public CPropertySheet
{
public:
    CellSheet() : CPropertySheet("Zellen") {}
    // Has to be set before DoModal, since OnAct calls it without checking.
    std::function<void(CellSheet&)> act;
    int applied = 0;
    BOOL OnInitDialog() override
    {
        CPropertySheet::OnInitDialog();
        // Posted, not called directly, so that the action runs from the message loop after the
        // sheet has finished its initialization.
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        act(*this);
        return 0;
    }
    LRESULT OnApplyCells(WPARAM, LPARAM)
    {
        ++applied;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CellSheet, CPropertySheet)
    ON_MESSAGE(WM_TEST_ACT, OnAct)
    ON_MESSAGE(WM_USER + 1, OnApplyCells)
END_MESSAGE_MAP()

bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }

} // namespace

TEST(BackgroundPage, ControlsFollowTheCellsAndOkAppliesToEveryCell)
{
    struct
    {
        std::vector<CellBackground> cells;
        std::function<void(HWND)> input;
        // Expected state: colour mode checked, then colour picker, path with its browse button,
        // and tile boxes enabled. Mixed cells open in picture mode but leave the picker enabled as
        // well, so either kind can be chosen.
        bool colourMode, pickerOn, pathOn, tilesOn;
        UINT tileH;
        std::vector<std::string> result;
    } cases[] = {
        {{Colour(kRed), Colour(kRed)},
         nullptr,
         true,
         true,
         false,
         false,
         BST_UNCHECKED,
         {"0/0000FF//00/reload", "0/0000FF//00/reload"}},
        {{Colour(kRed), Picture("/b/a.png", true, false)},
         nullptr,
         false,
         true,
         true,
         true,
         BST_INDETERMINATE,
         {"0/0000FF//00", "1/000000//b/a.png/10"}},
        // clearing the path in picture mode clears and disables the tile boxes
        {{Picture("/b/a.png", true, true)},
         [](HWND page) { ::SetDlgItemText(page, IDC_BG_PATH, ""); },
         false,
         false,
         true,
         false,
         BST_UNCHECKED,
         {"1/000000//00/reload"}},
    };
    for (const auto& c : cases) {
        // The page is declared before the sheet, which holds a pointer to it, and so outlives it.
        CBackgroundPropertyPage page;
        page.SetCells(c.cells);
        CellSheet sheet;
        sheet.AddPage(&page);
        // Capturing by reference is fine here because the action runs inside DoModal, while page
        // and row still exist.
        sheet.act = [&](CellSheet& s) {
            HWND p = page.m_hWnd;
            ASSERT_NE(p, nullptr);
            if (c.input) c.input(p);
            EXPECT_EQ(::IsDlgButtonChecked(p, IDC_BG_COLOR_MODE) == BST_CHECKED, c.colourMode);
            // One of the two modes is checked in every row; cells of mixed kinds count as picture
            // mode.
            EXPECT_EQ(::IsDlgButtonChecked(p, IDC_BG_PICTURE_MODE) == BST_CHECKED, !c.colourMode);
            EXPECT_EQ(Enabled(p, IDC_BG_COLOR), c.pickerOn);
            EXPECT_EQ(Enabled(p, IDC_BG_PATH), c.pathOn);
            EXPECT_EQ(Enabled(p, IDC_BG_BROWSE), c.pathOn);
            EXPECT_EQ(Enabled(p, IDC_BG_TILE_HORIZONTAL), c.tilesOn);
            EXPECT_EQ(Enabled(p, IDC_BG_TILE_VERTICAL), c.tilesOn);
            // Compares the three-state value: when the cells disagree, the box is neither on nor
            // off but indeterminate, and OK then leaves each cell's own tiling alone.
            EXPECT_EQ(::IsDlgButtonChecked(p, IDC_BG_TILE_HORIZONTAL), c.tileH);
            ::SendMessage(::GetDlgItem(s, IDOK), BM_CLICK, 0, 0);
        };
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // The page reports once for the whole sheet, not once per cell; a sheet would otherwise
        // redo its work for each of them.
        EXPECT_EQ(sheet.applied, 1);
        std::vector<std::string> got;
        // The cells are read after the dialog has closed, so the page must have stored the results
        // in itself and not merely in its controls.
        for (const auto& cell : page.GetCells()) got.push_back(Str(cell));
        EXPECT_EQ(got, c.result);
    }
}

// "Durchsuchen..." takes a picture through "Bild einfügen": one whose file name holds "\\", which
// the project could not find again, is refused there with a message and the page keeps its path.
TEST(BackgroundPage, BrowseRefusesAPictureTheProjectCannotKeep)
{
    UnkeepablePictures pictures{"orvik-bgpick"};
    const std::string& plain = pictures.plain;
    for (const auto& c : UnkeepablePictures::cases) {
        SCOPED_TRACE(c.row);
        // The list is shared by all rows, so it is emptied to keep one row's message boxes out of
        // the next.
        pictures.boxes.clear();
        CBackgroundPropertyPage page;
        page.SetCells({Picture("/b/a.png", false, false)});
        CellSheet sheet;
        sheet.AddPage(&page);
        bool stayedOpen = false;
        std::string shownPath;
        sheet.act = [&](CellSheet& s) {
            // The player has to exist before the click, because the picture dialog runs its course
            // during that call; right afterwards the test asks whether the player has finished.
            PictureDialogPlayer user(pictures.dir.File("Bilder"), 2, {c.row});
            Click(::GetDlgItem(page.m_hWnd, IDC_BG_BROWSE));
            EXPECT_TRUE(user.Finished());
            // Copied out because the player ends with this action, while the answer is checked
            // after the sheet has closed.
            stayedOpen = user.stayedOpen;
            char text[512] = {};
            ::GetDlgItemText(page.m_hWnd, IDC_BG_PATH, text, sizeof text);
            shownPath = text;
            ::SendMessage(::GetDlgItem(s, IDOK), BM_CLICK, 0, 0);
        };
        EXPECT_EQ(sheet.DoModal(), IDOK);
        ASSERT_EQ(page.GetCells().size(), 1u);
        // A fatal failure inside a helper only leaves the helper. The macro makes it end this test
        // too, before the paths are compared.
        ASSERT_NO_FATAL_FAILURE(pictures.ExpectAnswer(c, stayedOpen));
        if (c.refused) {
            EXPECT_EQ(shownPath, "/b/a.png");
            EXPECT_EQ(std::string(page.GetCells()[0].strPath.GetString()), "/b/a.png");
        } else {
            EXPECT_EQ(shownPath, plain);
            EXPECT_EQ(std::string(page.GetCells()[0].strPath.GetString()), plain);
        }
    }
    // Looking up windows by handle can leave temporary CWnd objects behind, which are otherwise
    // cleared in idle time; this clears them at once.
    CWnd::DeleteTempMap();
}

namespace {

// Cells and backgrounds with the accessors of the table model's, counting what happens.
struct TestBackground
{
    int type = 0;
    COLORREF color = kNoBackgroundColor;
    // Setting a path fills both strings, but the only getter returns altPath. Code that reads a
    // background therefore has to go through the alternative path.
    CString path, altPath;
    bool tileH = false, tileV = false, dirty = false;
    int loads = 0, dropped = 0;
    int GetType() const { return type; }
    void SetType(int n) { type = n; }
    COLORREF GetColor() const { return color; }
    void SetColor(COLORREF c) { color = c; }
    CString GetAltFilePath() const { return altPath; }
    void SetFilePath(const CString& s) { path = altPath = s; }
    bool GetTileHorizontal() const { return tileH; }
    void SetTileHorizontal(bool b) { tileH = b; }
    bool GetTileVertical() const { return tileV; }
    void SetTileVertical(bool b) { tileV = b; }
    // Counts the calls whatever pointer is passed, so the test can see that the old picture was
    // let go.
    void SetPicture(void*) { ++dropped; }
    bool LoadPicture() { return ++loads > 0; }
    void SetDirty(bool b) { dirty = b; }
};

struct TestCell
{
    TestBackground* bg = nullptr;
    bool owned = false;
    ~TestCell()
    {
        if (owned) delete bg;
    }
    TestBackground* GetBackground() const { return bg; }
    void SetBackground(TestBackground* p, bool bOwned)
    {
        // The former background is not freed here, so a cell that already owns one must not be
        // given another. The test adds one just to the cell that has none.
        bg = p;
        owned = bOwned;
    }
};

} // namespace

TEST(CellBackgrounds, CellsAreReadAndWrittenThroughTheirBackgrounds)
{
    TestBackground red;
    red.color = kRed;
    TestBackground picture;
    picture.type = 1;
    // Only the alternative path is set, so the record read below can have its path from nowhere
    // else.
    picture.altPath = "/b/a.png";
    picture.tileH = true;
    TestCell a, b, none;
    a.bg = &red;
    b.bg = &picture;
    const std::vector<TestCell*> cells{&a, &b, &none};
    std::vector<CellBackground> records = ReadCellBackgrounds(cells);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Str(records[0]), "0/0000FF//00");
    EXPECT_EQ(Str(records[1]), "1/000000//b/a.png/10");
    EXPECT_EQ(Str(records[2]), "none");
    // A new picture for every cell: the cell without one gets a background it owns.
    BackgroundEdit edit;
    // Just the path is chosen; the edit's other values keep their defaults. As the checks below
    // show, these make every cell a picture and leave the tiles undetermined.
    edit.strPath = "/b/n.png";
    for (CellBackground& r : records) ApplyBackgroundEdit(r, edit);
    // Records and cells are matched by position, so both lists must keep the same order. The
    // background type is named explicitly because the function creates one for the cell that has
    // none.
    WriteCellBackgrounds<TestBackground>(cells, records);
    ASSERT_NE(none.bg, nullptr);
    EXPECT_TRUE(none.owned);
    // The red cell has turned from colour to picture. In each cell the old picture is dropped once
    // and the new one loaded once.
    for (TestBackground* bg : {&red, &picture, none.bg}) {
        EXPECT_EQ(bg->type, 1);
        EXPECT_EQ(std::string(bg->path.GetString()), "/b/n.png");
        EXPECT_EQ(bg->loads, 1);
        EXPECT_EQ(bg->dropped, 1);
        EXPECT_TRUE(bg->dirty);
    }
    EXPECT_TRUE(picture.tileH); // the tiles stayed undetermined
}
