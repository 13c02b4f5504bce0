// The project editing view and its drawing tools on a real page: the layout arithmetic, the tool
// list, the gestures of the select, placing, polygon, colour, hand and zoom tools, the editing
// keys, the clipboard (also with damaged blocks), delete, undo and the file commands, each
// checked through the page's objects and the undo history.
#include "drawing/DrawGroup.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "editor/ClipboardArchive.h"
#include "editor/DrawTool.h"
#include "editor/FillColorTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/HandTool.h"
#include "editor/PolyTool.h"
#include "editor/RectTool.h"
#include "editor/TemplatesView.h"
#include "editor/ViewGeometry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/FileDialog.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/ArchiveVersion.h"
#include "resources/CounterType.h"
#include "resources/Outline.h"
#include "resources/UserData.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DrawCounter.h"
#include "tables/DrawTable.h"
#include "core/PicturePluginManager.h"
#include "support/WindowTestKit.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// GoogleTest finds this overload by argument-dependent lookup, so it stands at global scope beside
// the rectangle type. Inside the unnamed namespace below, the lookup would miss it and a failed
// comparison would not print the four edges.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

namespace {

// ---- layout arithmetic -------------------------------------------------------------------------

TEST(ViewGeometryTest, SnapsInvalidAreasToTheZoomsPixelPeriod)
{
    // One row holds the zoom in percent, the period it must yield, and an area before and after
    // snapping.
    struct Case
    {
        int zoom, period;
        CRect in, out;
    } cases[] = {
        {40, 2, CRect(11, 5, 20, 30), CRect(10, 4, 20, 30)},
        {100, 1, CRect(11, 5, 20, 30), CRect(11, 5, 20, 30)},
        {70, 7, CRect(3, 3, 10, 4), CRect(0, 0, 14, 7)},
        {150, 3, CRect(4, 4, 5, 5), CRect(3, 3, 6, 6)},
        // Left of and above the window's origin the edges move outwards too.
        {30, 3, CRect(-4, -1, 0, 0), CRect(-6, -3, 0, 0)},
    };
    // In these rows the period is the zoom divided by its greatest common divisor with 100: 70 /
    // 10 = 7, 150 / 50 = 3. Left and top go down to a multiple of it, right and bottom up, so
    // 3..10 at zoom 70 becomes 0..14. For negative edges plain integer division would not do: -4 /
    // 3 truncates to -1 and gives -3, which cuts into the area, whereas -6 is expected.
    for (const Case& c : cases) {
        EXPECT_EQ(ViewGeometry::SnapPeriod(c.zoom), c.period) << c.zoom;
        CRect r = c.in;
        ViewGeometry::SnapToPeriod(r, c.zoom);
        EXPECT_EQ(r, c.out) << c.zoom;
    }
}

TEST(ViewGeometryTest, RulerStepsStayPositiveAtEveryZoom)
{
    // The pairs agree with 2500 / zoom rounded down to a multiple of ten, with 10 as the least
    // value. Zoom 20 gives 125 and so 120; zoom 130 gives 19 and so 10. From 300 on the quotient
    // is below ten (2500 / 400 = 6), and rounding alone would give a step of 0.
    const std::pair<int, int> cases[] = {{10, 250}, {20, 120}, {40, 60},  {100, 20},
                                         {130, 10}, {250, 10}, {300, 10}, {400, 10}};
    for (auto [zoom, step] : cases) EXPECT_EQ(ViewGeometry::RulerStep(zoom), step) << zoom;
}

TEST(ViewGeometryTest, MarginsCentreThePageOnlyWithRoomToSpare)
{
    int before = 0, after = 0;
    // The arguments are the page length and the window length, both in page units. The page is
    // longer than the window here, so the least margin of 100 applies on both sides.
    ViewGeometry::AxisMargins(2100, 1000, before, after); // 1000 px at 100 %
    EXPECT_EQ(before, 100);
    EXPECT_EQ(after, 100);
    // At 25 % the same 1000 pixels span 4000 units, and the spare room is shared out: (4000 -
    // 2100) / 2 = 950.
    ViewGeometry::AxisMargins(2100, 4000, before, after); // the same window at 25 %
    EXPECT_EQ(before, 950);
    EXPECT_EQ(after, 950);
    // The case just below the limit: 2299 - 2100 leaves 199, half of which is 99, so the margin
    // stays at the least value of 100.
    ViewGeometry::AxisMargins(2100, 2299, before, after);
    EXPECT_EQ(before, 100);
}

TEST(ViewGeometryTest, ZoomStepsFitAndTypedValuesKeepToTheirLimits)
{
    // A typed zoom of 45 lies between two list entries and is stepped as if it were 40: up leads
    // to 50, and down leads to 30, not to 40.
    EXPECT_EQ(ViewGeometry::ZoomIn(45), 50);
    EXPECT_EQ(ViewGeometry::ZoomOut(45), 30);
    EXPECT_EQ(ViewGeometry::ZoomIn(400), 400);
    EXPECT_EQ(ViewGeometry::ZoomOut(10), 10);
    EXPECT_EQ(ViewGeometry::ZoomOut(15), 10);
    // A page more than ten times the window fits at 10; a tiny page never beyond 400.
    EXPECT_EQ(ViewGeometry::WholePageZoom(CSize(21000, 29700), CSize(1000, 800)), 10);
    // The plain ratio would be 1000 * 100 / 10 = 10000 %, which is held at the upper limit.
    EXPECT_EQ(ViewGeometry::WholePageZoom(CSize(10, 10), CSize(1000, 1000)), 400);
    // The tighter axis decides and the result goes down to a multiple of ten: 1024 / 2100 gives 48
    // %, 768 / 2970 gives 25 %, so the page is shown at 20. Rounding up to 30 would push its lower
    // end out of the window.
    EXPECT_EQ(ViewGeometry::WholePageZoom(CSize(2100, 2970), CSize(1024, 768)), 20);
    // List positions count from 1. The first yields a marker for the whole page instead of a
    // percentage, positions 2 to 16 run from 10 to 150, and 0 reports a position past the end.
    EXPECT_EQ(ViewGeometry::ZoomListEntry(1), ViewGeometry::kWholePage);
    EXPECT_EQ(ViewGeometry::ZoomListEntry(2), 10);
    EXPECT_EQ(ViewGeometry::ZoomListEntry(16), 150);
    EXPECT_EQ(ViewGeometry::ZoomListEntry(17), 0);
    EXPECT_EQ(ViewGeometry::ClampZoom(1000), 400);
    EXPECT_EQ(ViewGeometry::ClampZoom(3), 10);
}

TEST(ViewGeometryTest, HandDragsStopAtTheScrollRange)
{
    // The drag is scaled by the zoom and subtracted from the scroll position at the press: 50 * 40
    // / 100 = 20 gives 100 - 20 = 80, and -25 gives 100 + 10 = 110. The page thus follows the
    // pointer.
    EXPECT_EQ(CHandTool::ScrollFor(CPoint(100, 100), CPoint(50, -25), 40, CSize(2000, 2000), CSize(500, 500)),
              CPoint(80, 110));
    // The far end is total size less window size on each axis: 2000 - 500 = 1500 and 1000 - 500 =
    // 500. The drag itself would have led to 5000.
    EXPECT_EQ(CHandTool::ScrollFor(CPoint(0, 0), CPoint(-5000, -5000), 100, CSize(2000, 1000), CSize(500, 500)),
              CPoint(1500, 500));
    // A page smaller than the window does not scroll.
    EXPECT_EQ(CHandTool::ScrollFor(CPoint(0, 0), CPoint(-300, -300), 100, CSize(400, 400), CSize(500, 500)),
              CPoint(0, 0));
}

// ---- the tool list -----------------------------------------------------------------------------

int g_toolChanges = 0;

TEST(DrawToolListTest, HoldsEighteenToolsInIdOrderAndNotifiesOnlyOnChange)
{
    // The assertion comes first because the next line dereferences the result; a gap in the list
    // would otherwise crash the run instead of naming the id.
    for (int id = 1; id <= 18; ++id) {
        ASSERT_NE(CDrawTool::FindTool(id), nullptr) << id;
        EXPECT_EQ(CDrawTool::FindTool(id)->GetId(), id);
    }
    // The ids on either side of the range must give null, not a neighbouring tool.
    EXPECT_EQ(CDrawTool::FindTool(0), nullptr);
    EXPECT_EQ(CDrawTool::FindTool(19), nullptr);
    // Pairs of tool id and the shape number the rectangle class uses for it. Ids 3 and 7 share
    // shape 0, so a shape cannot be mapped back to one tool.
    const std::pair<int, int> shapes[] = {{2, 3}, {3, 0}, {4, 1}, {5, 2}, {7, 0}};
    for (auto [tool, shape] : shapes) EXPECT_EQ(CRectTool::ShapeOf(tool), shape) << tool;

    // Sets a known starting tool before the counter is cleared and the hook installed, so that a
    // change left over from an earlier test is not counted.
    CDrawTool::SetCurrentToolId(1);
    g_toolChanges = 0;
    // The setter returns the previous hook, which is put back at the end: hook and current tool
    // are shared by the whole process, and later tests would otherwise go on counting here.
    const CDrawTool::ToolChangedHook before = CDrawTool::SetToolChangedHook([] { ++g_toolChanges; });
    CDrawTool::SetCurrentToolId(1);
    EXPECT_EQ(g_toolChanges, 0);
    CDrawTool::SetCurrentToolId(17);
    EXPECT_EQ(g_toolChanges, 1);
    CDrawTool::SetCurrentToolId(1);
    CDrawTool::SetToolChangedHook(before);
}

// ---- the view on a page ------------------------------------------------------------------------

CEditTplProjGroupWnd* g_group = nullptr;
// The lookups installed in SetUp read this pointer and the group pointer each time they are
// called. TearDown clears both, so no lookup can hand out objects of a finished test.
CXmlProject* g_project = nullptr;

// A 200 x 150 mm page in a 1024 x 768 view at zoom 100 without scrolling, so that a window pixel
// is a view unit and a page point lies 100 units further in (the margins).
struct EditingView : ::testing::Test
{
    // The project is built on this category. As a member it is destroyed after TearDown has run,
    // so it outlives the project deleted there.
    CCategory category;
    CXmlProject* project = nullptr;
    CXMLUIManager* ui = nullptr;
    CUndoManager* undo = nullptr;
    CEditTplProjGroupWnd group;
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    // Texts of the message boxes shown during the test, in order. Comparing the whole vector also
    // catches a box too many.
    std::vector<std::string> boxes;
    // The button reported for the next boxes; a test changes it before the action that asks.
    int boxAnswer = IDYES;

    void SetUp() override
    {
        // Sizes are in tenths of a millimetre, so this is the 200 x 150 mm page. It is set before
        // the project is made from the category.
        category.SetSize(CSize(2000, 1500));
        project = new CXmlProject(nullptr, &category);
        g_project = project;
        ui = new CXMLUIManager;
        ui->SetMode(5);
        undo = new CUndoManager;
        g_group = &group;
        CEditTplProjGroupWnd::SetMainGroupLookup([] { return g_group; });
        CEditTplProjGroupWnd::GetShell().currentProject = [] { return g_project; };
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown. The page
        // with its margins takes 2200 x 1700 units, more than the window at zoom 100, so both
        // margins stay at 100 and the offset used by At holds.
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr));
        group.AddMember(view);
        view->SetZoom(100);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        // Stands in for the user, so no real box blocks the run. The handler captures the fixture
        // and must therefore be taken out before the fixture dies.
        SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return boxAnswer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(nullptr);
        // A test's file handler captures that test's locals by reference; left installed, it would
        // refer to variables that are gone.
        SetFileDialogHandler(nullptr);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        // The history goes while the group's members still live: clearing it tells the group.
        delete undo;
        // Destroying the window also frees the view, so there is no delete for it. The project is
        // still alive at this point and goes only after the view that shows it.
        view->DestroyWindow();
        CEditTplProjGroupWnd::GetShell().currentProject = nullptr;
        CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
        g_group = nullptr;
        g_project = nullptr;
        delete project;
        delete ui;
    }

    CXmlPage* Page() { return project->GetCurrentPage(); }
    // Puts the rectangle straight on the page, without a tool. Tests read the undo count after
    // this setup and compare differences, so they do not depend on what the setup itself recorded.
    CDrawRect* AddRect(CRect r)
    {
        auto* obj = new CDrawRect(r);
        Page()->AddObject(obj);
        return obj;
    }
    // Page points: the view adds the margins and the window has zoom 100.
    LPARAM At(CPoint page) { return MAKELPARAM(page.x + 100, page.y + 100); }
    // The press message carries the button flag, as Windows reports the state after the press; Up
    // leaves it out for the same reason. Extra flags such as MK_SHIFT are combined with it.
    void Down(CPoint p, UINT flags = 0) { view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, At(p)); }
    // By default the button is held, which makes this a drag. Pass 0 for a plain hover, as placing
    // an album object does.
    void Move(CPoint p, UINT flags = MK_LBUTTON) { view->SendMessage(WM_MOUSEMOVE, flags, At(p)); }
    void Up(CPoint p, UINT flags = 0) { view->SendMessage(WM_LBUTTONUP, flags, At(p)); }
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        Down(from, flags);
        Move(to, MK_LBUTTON | flags);
        Up(to, flags);
    }
    // A snapshot in page order, where new objects come last: tests reach a fresh object with
    // back(). Take it again after a change, since the vector does not follow the list.
    std::vector<CDrawObj*> Objects()
    {
        std::vector<CDrawObj*> v;
        for (POSITION pos = Page()->GetObjectList().GetHeadPosition(); pos;)
            v.push_back(Page()->GetObjectList().GetNext(pos));
        return v;
    }
    // A snapshot in the order in which objects were selected, not their order on the page. Copying
    // depends on that order, so tests compare it exactly.
    std::vector<CDrawObj*> Selected()
    {
        std::vector<CDrawObj*> v;
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
            v.push_back(view->GetSelection().GetNext(pos));
        return v;
    }
    CRect Pos(CDrawObj* o) { return o->GetPosition(); }
};

TEST_F(EditingView, RectangleToolAddsSelectsAndSizesAsOneStep)
{
    CDrawRect* before = AddRect(CRect(500, 500, 600, 600));
    // The second argument keeps the existing selection and adds to it; false replaces the
    // selection. The object selected here shows later that undo brings the former selection back.
    view->Select(before, true);
    const UINT steps = undo->GetUndoCount();
    view->SelectToolByCommand(2502);
    Drag(CPoint(220, 210), CPoint(200, 200)); // from the lower right to the upper left
    ASSERT_EQ(Objects().size(), 2u);
    // Valid until the undo below. After the redo the test looks the object up again instead of
    // relying on this pointer.
    CDrawObj* made = Objects().back();
    EXPECT_EQ(Pos(made), CRect(200, 200, 220, 210)) << "normalised before it is committed";
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{made});
    // Adding, selecting and sizing must count as one step, or the single undo below would leave a
    // half-made rectangle behind.
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kSelectTool);
    view->Undo();
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{before});
    view->Redo();
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Pos(Objects().back()), CRect(200, 200, 220, 210));
}

// The table tool asks for columns and rows (2 and 1 preset) before the select tool commits the
// dragged rectangle; an entry out of range keeps the dialog open until it is put right.
TEST_F(EditingView, TableToolAsksForColumnsAndRowsBeforeCommitting)
{
    // Both vectors are filled by the timer callback and checked after the drag. The dialogs are
    // answered while the drag is still running, so the captured references remain valid.
    std::vector<std::string> presets;
    std::vector<bool> staysOpen;
    // Must be scheduled before the drag: the release opens a dialog that waits for an answer, and
    // the test's own code does not continue until something closes it.
    QTimer::singleShot(50, [&] {
        HWND dlg = ::FindWindow(nullptr, "Tabellen-Eigenschaften");
        ASSERT_NE(dlg, nullptr);
        char buf[16];
        for (int id : {IDC_TS_COLUMNS, IDC_TS_ROWS}) {
            ::GetDlgItemText(dlg, id, buf, sizeof buf);
            // Read before anything is typed, so these are the preset values.
            presets.push_back(buf);
        }
        ::SetDlgItemText(dlg, IDC_TS_COLUMNS, "101");
        ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
        // 101 columns are out of range, so OK must have left the window both existing and visible.
        // The valid values then go into the same dialog.
        staysOpen.push_back(::IsWindow(dlg) && ::IsWindowVisible(dlg));
        ::SetDlgItemText(dlg, IDC_TS_COLUMNS, "3");
        ::SetDlgItemText(dlg, IDC_TS_ROWS, "4");
        ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
        // Then the new table's properties open; they are left with Cancel.
        // The pending timer holds the poll; it goes when no timer is left.
        auto cancelProperties = std::make_shared<std::function<void(int)>>();
        // Capturing the shared pointer itself would make the function own itself and never be
        // freed. The weak one lets it go as soon as no timer holds a copy.
        std::weak_ptr<std::function<void(int)>> weak = cancelProperties;
        *cancelProperties = [weak](int tries) {
            // The properties window has the same title as the dialog just confirmed, so a match
            // counts only if it is visible. Otherwise the search is repeated after 20 ms.
            HWND props = ::FindWindow(nullptr, "Tabellen-Eigenschaften");
            if (props && ::IsWindowVisible(props))
                ::SendMessage(props, WM_COMMAND, IDCANCEL, 0);
            else if (auto self = weak.lock(); self && tries > 0)
                QTimer::singleShot(20, [self, tries] { (*self)(tries - 1); });
        };
        // 250 further tries of 20 ms each limit the wait to about five seconds, so a properties
        // window that does not appear cannot keep the poll running for ever.
        QTimer::singleShot(20, [cancelProperties] { (*cancelProperties)(250); });
    });
    const UINT steps = undo->GetUndoCount();
    view->SelectToolByCommand(2507);
    // The press makes a table of one unit, (300,200,301,201). Its upper left handle is then
    // dragged to (600,400), which crosses the opposite corner; once the edges are put in order the
    // table is (301,201,600,400). Hence the odd 301 and 201.
    Drag(CPoint(300, 200), CPoint(600, 400));
    EXPECT_EQ(presets, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(staysOpen, std::vector<bool>{true});
    ASSERT_EQ(Objects().size(), 1u);
    auto* table = dynamic_cast<CDrawTable*>(Objects().front());
    ASSERT_NE(table, nullptr);
    int rows = 0, columns = 0;
    // Both getters report success and write through the pointer. The counts start at 0, so a value
    // that was not written fails the comparisons below.
    EXPECT_TRUE(table->GetRowCount(&rows) && table->GetColumnCount(&columns));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 3);
    // Handle 1 of the 1 x 1 table at the press point went to the release point.
    EXPECT_EQ(Pos(table), CRect(301, 201, 600, 400));
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kSelectTool);
    view->Undo();
    EXPECT_TRUE(Objects().empty());
}

TEST_F(EditingView, SelectToolClicksShiftClicksAndRubberBands)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    CDrawRect* b = AddRect(CRect(300, 100, 400, 200));
    CDrawRect* c = AddRect(CRect(100, 400, 200, 500));
    Down(CPoint(150, 150));
    Up(CPoint(150, 150));
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{a});
    // With Shift the click adds to the selection, and the added object goes to the end of the
    // list.
    Down(CPoint(350, 150), MK_SHIFT);
    Up(CPoint(350, 150), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<CDrawObj*>{a, b}));
    Down(CPoint(350, 150)); // already selected: the selection stays
    Up(CPoint(350, 150));
    EXPECT_EQ(Selected(), (std::vector<CDrawObj*>{a, b}));
    // A band on empty page without Shift starts afresh and takes what it meets.
    Drag(CPoint(50, 350), CPoint(150, 450));
    // The band covers 50..150 by 350..450 and the object starts at (100,400), so it is only partly
    // covered. Touching is enough; it need not be enclosed.
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{c});
    // This band starts at x = 250 and so misses the object that ends at 200. The one it meets is
    // appended, which gives the order third, second.
    Drag(CPoint(250, 50), CPoint(450, 250), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<CDrawObj*>{c, b}));
    // Each gesture was one step: undo takes the last band's addition back.
    view->Undo();
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{c});
}

TEST_F(EditingView, MovingTheSelectionLeavesLockedObjectsAndRecordsOneStep)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    CDrawRect* b = AddRect(CRect(300, 100, 400, 200));
    CDrawRect* c = AddRect(CRect(500, 100, 600, 200));
    c->SetLocked(true);
    // The locked object is selected as well, so the drag has to pass over it while moving the
    // rest.
    view->SelectAll();
    const UINT steps = undo->GetUndoCount();
    // The press lands on a selected object and therefore keeps the whole selection. The offset is
    // (10,20): 100 becomes 110 across and 120 down.
    Drag(CPoint(150, 150), CPoint(160, 170));
    EXPECT_EQ(Pos(a), CRect(110, 120, 210, 220));
    EXPECT_EQ(Pos(b), CRect(310, 120, 410, 220));
    EXPECT_EQ(Pos(c), CRect(500, 100, 600, 200));
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    view->Undo();
    EXPECT_EQ(Pos(a), CRect(100, 100, 200, 200));
    EXPECT_EQ(Pos(b), CRect(300, 100, 400, 200));
}

TEST_F(EditingView, HandlesResizeAndTurnTheOnlySelectedObject)
{
    CDrawRect* a = AddRect(CRect(100, 100, 300, 200));
    view->Select(a, false);
    // The press point is exactly the corner (300,200), and the opposite corner stays where it is.
    // The handles respond here because this is the only object selected.
    Drag(CPoint(300, 200), CPoint(350, 260)); // handle 5, bottom right
    EXPECT_EQ(Pos(a), CRect(100, 100, 350, 260));
    // The handle is asked for after the resize, because its place depends on the new rectangle.
    // Index 9 is the one that turns the object.
    const CPoint rot = a->GetHandle(9);
    Down(rot);
    Move(CPoint(rot.x + 1, rot.y));
    Move(CPoint(rot.x + 120, rot.y + 80));
    Up(CPoint(rot.x + 120, rot.y + 80));
    // Only the fact of turning is checked, not the exact angle. The view must also have left its
    // rotating state at the release.
    EXPECT_NE(a->GetAngle(), 0);
    EXPECT_FALSE(view->IsRotating());
    view->Undo();
    EXPECT_EQ(a->GetAngle(), 0);
    // The steps come back in reverse order: the first undo took the turn, this one takes the
    // resize.
    view->Undo();
    EXPECT_EQ(Pos(a), CRect(100, 100, 300, 200));
}

TEST_F(EditingView, ArrowKeysTrackAndTheReleaseCommitsOneStep)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    CDrawRect* b = AddRect(CRect(300, 100, 400, 200));
    CDrawRect* c = AddRect(CRect(500, 100, 600, 200));
    c->SetLocked(true);
    view->SelectAll();
    const UINT steps = undo->GetUndoCount();
    // Shift moves by 5 units, so 100 becomes 95; without a modifier the step is 1. The locked
    // object stays although it is selected.
    PressKey(view->GetSafeHwnd(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Pos(a), CRect(95, 100, 195, 200));
    EXPECT_EQ(Pos(b), CRect(295, 100, 395, 200));
    EXPECT_EQ(Pos(c), CRect(500, 100, 600, 200));
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    PressKey(view->GetSafeHwnd(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Pos(a), CRect(95, 100, 195, 201)) << "Control grows the bottom edge";
    PressKey(view->GetSafeHwnd(), Qt::Key_Right);
    EXPECT_EQ(Pos(a), CRect(96, 100, 196, 201));
    // Three key strokes made three steps, so three undos lead back to the start. The one redo that
    // follows brings back the first stroke only, hence 95.
    PressKey(view->GetSafeHwnd(), Qt::Key_Z, Qt::ControlModifier);
    PressKey(view->GetSafeHwnd(), Qt::Key_Z, Qt::ControlModifier);
    PressKey(view->GetSafeHwnd(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Pos(a), CRect(100, 100, 200, 200));
    PressKey(view->GetSafeHwnd(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Pos(a), CRect(95, 100, 195, 200));
}

TEST_F(EditingView, PolygonVerticesAndItsOneStep)
{
    const UINT steps = undo->GetUndoCount();
    CDrawTool::SetCurrentToolId(CDrawTool::kPolyTool);
    // The first vertex lies on the click and each later one a unit to its right: (200,100) gives
    // (201,100) and (150,250) gives (151,250). The double click at the last point ends the polygon
    // without adding a fifth vertex.
    for (CPoint p : {CPoint(100, 100), CPoint(200, 100), CPoint(200, 200), CPoint(150, 250)}) {
        Down(p);
        Up(p);
    }
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(CPoint(150, 250)));
    ASSERT_EQ(Objects().size(), 1u);
    auto* poly = dynamic_cast<CDrawPoly*>(Objects()[0]);
    ASSERT_NE(poly, nullptr);
    // The object hands out a bare array with a separate count; copying it into a vector lets the
    // comparison check number and values together.
    std::vector<CPoint> got(poly->GetPoints(), poly->GetPoints() + poly->GetPointCount());
    EXPECT_EQ(got, (std::vector<CPoint>{CPoint(100, 100), CPoint(201, 100), CPoint(201, 200), CPoint(151, 250)}));
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kSelectTool);
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    view->Undo();
    EXPECT_TRUE(Objects().empty());
}

// The polygon is on the page, selected, as one step from its first click: ended at once it keeps
// its one vertex, and undoing takes it away with the selection it replaced brought back.
TEST_F(EditingView, APolygonIsOneStepFromItsFirstClick)
{
    CDrawRect* a = AddRect(CRect(500, 500, 600, 600));
    view->Select(a, false);
    const UINT steps = undo->GetUndoCount();
    CDrawTool::SetCurrentToolId(CDrawTool::kPolyTool);
    Down(CPoint(100, 100));
    Up(CPoint(100, 100));
    // No undo group may stay open while the polygon waits for more clicks, so undo works in the
    // middle of drawing.
    EXPECT_FALSE(undo->IsGroupOpen());
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    // Ending the polygon changes neither the vertex count nor the number of steps, as the checks
    // below show.
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(CPoint(100, 100)));
    ASSERT_EQ(Objects().size(), 2u);
    auto* poly = dynamic_cast<CDrawPoly*>(Objects()[1]);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPointCount(), 1);
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{poly});
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    view->Undo();
    EXPECT_EQ(Objects(), std::vector<CDrawObj*>{a});
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{a});
    // A polygon in progress is forgotten when another tool is chosen, and stays as drawn.
    CDrawTool::SetCurrentToolId(CDrawTool::kPolyTool);
    Down(CPoint(100, 100));
    Up(CPoint(100, 100));
    Down(CPoint(300, 100));
    Up(CPoint(300, 100));
    CDrawTool::SetCurrentToolId(CDrawTool::kRectTool);
    // The tool keeps a pointer to the polygon being drawn. It has to drop it on the change of
    // tool, so that a later click starts a new polygon instead of extending this one.
    EXPECT_EQ(static_cast<CPolyTool*>(CDrawTool::FindTool(CDrawTool::kPolyTool))->GetPolygon(), nullptr);
    EXPECT_EQ(Objects().size(), 2u);
    // The polygon had two clicks, yet one undo removes it whole.
    view->Undo();
    EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(EditingView, CopyPasteOffsetsWhileSelectedAndCutPasteRestores)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    CDrawRect* b = AddRect(CRect(300, 100, 400, 200));
    // The selection is built in the opposite order to the page on purpose: the pasted copies must
    // follow the selection, so 300 comes before 100.
    view->Select(b, false);
    view->Select(a, true);
    view->OnEditCopy();
    const UINT steps = undo->GetUndoCount();
    // The originals are still selected, so the copies are shifted by 20 units to keep them from
    // covering the originals: 300 becomes 320 and the top 100 becomes 120.
    view->OnEditPaste();
    ASSERT_EQ(Objects().size(), 4u);
    // In the order of the selection, moved by 2 mm, and only they selected.
    EXPECT_EQ(Pos(Objects()[2]), CRect(320, 120, 420, 220));
    EXPECT_EQ(Pos(Objects()[3]), CRect(120, 120, 220, 220));
    EXPECT_EQ(Selected(), (std::vector<CDrawObj*>{Objects()[2], Objects()[3]}));
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    view->Undo();
    EXPECT_EQ(Objects().size(), 2u);
    // The undo also restores the selection of the two originals that the paste had replaced.
    EXPECT_EQ(Selected().size(), 2u);

    view->Select(b, false);
    view->Select(a, true);
    // After a cut nothing is selected, so the paste below uses the old positions without a shift.
    // The page order then follows the selection, which reverses the two objects.
    view->OnEditCut();
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Selected().empty());
    view->OnEditPaste();
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Pos(Objects()[0]), CRect(300, 100, 400, 200));
    EXPECT_EQ(Pos(Objects()[1]), CRect(100, 100, 200, 200));
}

TEST_F(EditingView, PasteWithoutOurBlockChangesNothing)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    view->Select(a, false);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const char text[] = "fremd";
    // Not freed here: once SetClipboardData succeeds, the memory belongs to the clipboard.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
    std::memcpy(GlobalLock(h), text, sizeof(text));
    GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
    const UINT steps = undo->GetUndoCount();
    view->OnEditPaste();
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Selected(), std::vector<CDrawObj*>{a});
    // Besides recording no step, a refused paste must not leave an undo group open, which is
    // checked next.
    EXPECT_EQ(undo->GetUndoCount(), steps);
    EXPECT_FALSE(undo->IsGroupOpen());
}

// ---- damaged clipboard blocks ------------------------------------------------------------------

std::vector<BYTE> BlockBytes(HGLOBAL h)
{
    // Takes over the block: it is copied, unlocked and freed, so the handle is dead afterwards.
    // The caller must pass a valid handle, as a null one is not caught here.
    std::vector<BYTE> v(GlobalSize(h));
    std::memcpy(v.data(), GlobalLock(h), v.size());
    GlobalUnlock(h);
    GlobalFree(h);
    return v;
}

// Builds a clipboard block by hand through a real archive, so object records have their proper
// form and only the part chosen by the callback is wrong. The callback writes everything,
// including the leading version text and object count.
template <class Fill> std::vector<BYTE> Handmade(Fill fill)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
        fill(ar);
        // Closing flushes the archive's buffer into the file. The length read below would
        // otherwise miss the buffered end.
        ar.Close();
    }
    std::vector<BYTE> v(size_t(file.GetLength()));
    // Writing left the file position at the end, so a read without this would deliver nothing.
    file.SeekToBegin();
    file.Read(v.data(), UINT(v.size()));
    return v;
}

TEST(ClipboardBlockTest, ReadsBackWhatWasWritten)
{
    CDrawObjList objects;
    // The list holds bare pointers and frees nothing, so objects on the stack may be put in it. A
    // group is different: it owns its members, which is why the two below come from new.
    CDrawRect rect(CRect(1, 2, 30, 40));
    CDrawObjList members;
    members.AddTail(new CDrawRect(CRect(5, 5, 50, 50)));
    members.AddTail(new CDrawRect(CRect(60, 5, 90, 50)));
    CDrawGroup group(members);
    objects.AddTail(&rect);
    objects.AddTail(&group);
    const std::vector<BYTE> bytes = BlockBytes(ClipboardArchive::Write(objects));
    CDrawObjList read;
    // On success the objects read are new ones that belong to the caller, who frees them at the
    // end of the test.
    ASSERT_TRUE(ClipboardArchive::Read(bytes.data(), bytes.size(), read));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetHead()->GetPosition(), CRect(1, 2, 30, 40));
    auto* g = dynamic_cast<CDrawGroup*>(read.GetTail());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetObjects().GetCount(), 2);
    while (!read.IsEmpty()) delete read.RemoveHead();
}

TEST(ClipboardBlockTest, DamagedBlocksYieldNothingAndLeakNothing)
{
    CDrawObjList objects;
    CDrawRect a(CRect(1, 2, 30, 40));
    CDrawText t(CRect(10, 10, 200, 80), "Hallo");
    objects.AddTail(&a);
    objects.AddTail(&t);
    const std::vector<BYTE> good = BlockBytes(ClipboardArchive::Write(objects));
    // Cut at every byte.
    for (size_t n = 0; n < good.size(); ++n) {
        CDrawObjList read;
        // The loop covers every shorter length, including 0. Whatever was read before the cut has
        // to be freed by the reader, as the list comes back empty and the caller has nothing to
        // delete.
        EXPECT_FALSE(ClipboardArchive::Read(good.data(), n, read)) << n;
        EXPECT_TRUE(read.IsEmpty());
    }
    const std::vector<std::vector<BYTE>> bad = {
        // A count of 2^31 with one object behind it.
        Handmade([](CArchive& ar) {
            // A block starts with the version text, then a 32-bit count, then the objects. The
            // count is one more than a signed 32-bit integer can hold, so it must be neither taken
            // as negative nor trusted for a reservation.
            ar << CString(ORVIK_FORMAT_VERSION) << DWORD(0x80000000u);
            CDrawRect r(CRect(0, 0, 5, 5));
            ar.WriteObject(&r);
        }),
        // A class that is no draw object.
        Handmade([](CArchive& ar) {
            ar << CString(ORVIK_FORMAT_VERSION) << DWORD(1);
            COutline o;
            // The record itself is well formed, so the refusal has to come from checking the type
            // of the object read, not from a read error.
            ar.WriteObject(&o);
        }),
        // The same object twice: the second is a reference to the first.
        Handmade([](CArchive& ar) {
            ar << CString(ORVIK_FORMAT_VERSION) << DWORD(2);
            CDrawRect r(CRect(0, 0, 5, 5));
            ar.WriteObject(&r);
            // An archive stores an object it has already written as a back reference, and reading
            // that returns the same pointer. A list with the pointer twice would lead to freeing
            // the object twice.
            ar.WriteObject(&r);
        }),
        // A group whose first member is the object read before it, cut in its second member:
        // the half-read group must not free the first object as well.
        [] {
            std::vector<BYTE> v = Handmade([](CArchive& ar) {
                ar << CString(ORVIK_FORMAT_VERSION) << DWORD(2);
                CDrawRect r(CRect(0, 0, 5, 5)), r2(CRect(9, 9, 20, 20));
                ar.WriteObject(&r);
                CDrawObjList members;
                members.AddTail(&r);
                members.AddTail(&r2);
                CDrawGroup g(members);
                ar.WriteObject(&g);
                // The members live on the stack and the group would free them in its destructor,
                // so they are detached as soon as the group is written.
                g.RemoveAllObjects();
            });
            // Taking off the last eight bytes damages the end of the second member, while the
            // reference to the first object stays intact.
            v.resize(v.size() - 8);
            return v;
        }(),
        // A group whose member's member is the group itself.
        [] {
            std::vector<BYTE> v = Handmade([](CArchive& ar) {
                ar << CString(ORVIK_FORMAT_VERSION) << DWORD(1);
                CDrawObjList none;
                CDrawGroup outer(none), inner(none);
                // The two groups contain each other. Writing still ends, because the archive
                // stores the second visit to the outer group as a reference.
                inner.GetObjects().AddTail(&outer);
                outer.GetObjects().AddTail(&inner);
                ar.WriteObject(&outer);
                // Breaks the ring before the destructors run; otherwise each group would try to
                // free the other, and both are on the stack.
                inner.RemoveAllObjects();
                outer.RemoveAllObjects();
            });
            return v;
        }(),
        // No object at all, and an empty version.
        Handmade([](CArchive& ar) { ar << CString(ORVIK_FORMAT_VERSION) << DWORD(0); }),
        Handmade([](CArchive& ar) { ar << CString() << DWORD(1); }),
    };
    // The index in the failure message counts from 0 in the order of the list above. A count of 0
    // is refused too, so a successful read delivers at least one object.
    for (size_t i = 0; i < bad.size(); ++i) {
        CDrawObjList read;
        EXPECT_FALSE(ClipboardArchive::Read(bad[i].data(), bad[i].size(), read)) << i;
        EXPECT_TRUE(read.IsEmpty());
    }
}

TEST(ClipboardBlockTest, GroupsNestedAThousandDeepAreRefused)
{
    // Nested groups once cost twice as much per level to measure; a thousand must be quick.
    const int kDepth = 1000;
    CDrawObj* inner = new CDrawRect(CRect(0, 0, 10, 10));
    // Each round wraps the previous object in a new group that owns it, so in the end one pointer
    // stands for the whole chain.
    for (int i = 0; i < kDepth; ++i) {
        CDrawObjList one;
        one.AddTail(inner);
        inner = new CDrawGroup(one);
    }
    CDrawObjList objects;
    objects.AddTail(inner);
    HGLOBAL h = ClipboardArchive::Write(objects);
    // Frees the chain through its outermost group. The block can be used after this because it
    // holds a serialised copy, not pointers to the objects.
    delete inner;
    // Writing such depth succeeds; the limit is applied on reading. The check has to precede
    // BlockBytes, which would copy from a null block.
    ASSERT_NE(h, nullptr);
    const std::vector<BYTE> bytes = BlockBytes(h);
    CDrawObjList read;
    EXPECT_FALSE(ClipboardArchive::Read(bytes.data(), bytes.size(), read));
    EXPECT_TRUE(read.IsEmpty());
}

// ---- placing album objects, delete, colours, zoom, files ---------------------------------------

TEST_F(EditingView, PlacingAnAlbumObjectNeedsItsAlbumSelection)
{
    // No album lookup is installed in this test, so there is no preset to place. The object is
    // placed by the release alone, without a press before it.
    view->BeginInsertObject(CTemplatesView::kInsertUserData, 100, 30);
    Move(CPoint(400, 300), 0);
    Up(CPoint(400, 300));
    EXPECT_EQ(boxes, std::vector<std::string>{"Benutzer kann nicht gefunden werden!"});
    // A failed attempt must also end the placing mode, or the next click would try again.
    EXPECT_EQ(view->GetInsertKind(), 0);
    view->BeginInsertObject(CTemplatesView::kInsertCounter, 130, 40);
    Up(CPoint(400, 300));
    view->BeginInsertObject(CTemplatesView::kInsertText, 50, 20);
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5000, 5000)); // outside the window
    EXPECT_TRUE(Objects().empty());
    // Still the one box from the user field: the counter without a preset and the text dropped
    // outside the window are both given up silently.
    EXPECT_EQ(boxes.size(), 1u);
}

COVObj* g_album = nullptr;

// A counter preset picked in the album places a counter of the preset's kind, 260 x 80 units
// round the click, as one step; picked again with the counter selected it changes the kind. A
// user-field preset changes the selected field's id.
TEST_F(EditingView, AlbumPresetsPlaceCountersAndChangeTheSelection)
{
    CTemplatesView::SetAlbumSelectionLookup([] { return g_album; });
    // The first argument selects the kind of counter: 2 leads to a date counter and 3 to a letter
    // counter, as the casts below confirm.
    CCounterType date(2, CString()), letter(3, CString());
    CUserData field;
    g_album = &date;
    view->BeginInsertObject(CTemplatesView::kInsertCounter, 130, 40);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 400));
    // Window point (500,400) is page point (400,300) after taking off the margins of 100. The
    // counter extends 130 and 40 to each side: 400 - 130 = 270, 400 + 130 = 530, 300 - 40 = 260
    // and 300 + 40 = 340.
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 400));
    ASSERT_EQ(Objects().size(), 1u);
    auto* counter = dynamic_cast<CDrawCounter*>(Objects().front());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(Pos(counter), CRect(270, 260, 530, 340));
    EXPECT_NE(dynamic_cast<CDateCounter*>(counter->GetCounterItem()), nullptr);
    view->Select(counter, false);
    const UINT steps = undo->GetUndoCount();
    struct Case
    {
        COVObj* album;
        bool result;
        bool letterAfter;
    } cases[] = {
        {&field, true, false}, // not a counter preset: nothing recorded
        {nullptr, false, false},
        {&letter, true, true},
    };
    // The rows run in order on the same counter. The result tells whether the album had a
    // selection, not whether anything changed: the user field gives true yet leaves the date
    // counter alone. Only the last row records a step.
    for (const Case& c : cases) {
        g_album = c.album;
        EXPECT_EQ(view->ApplyCounterTypeToSelection(), c.result);
        EXPECT_EQ(dynamic_cast<CCharCounter*>(counter->GetCounterItem()) != nullptr, c.letterAfter);
    }
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    view->Undo();
    // The counter item is fetched anew for every check, since changing the kind puts another item
    // in its place.
    EXPECT_NE(dynamic_cast<CDateCounter*>(counter->GetCounterItem()), nullptr);
    // This undo takes back the placing itself, so the counter pointer is not used any more after
    // it.
    view->Undo();
    EXPECT_TRUE(Objects().empty());

    // A user-field preset gives the selected field its id, as one step.
    auto* userField = new CDrawUserData(CRect(100, 100, 300, 150), 2);
    Page()->AddObject(userField);
    view->Select(userField, false);
    CUserData street(7, "Straße", nullptr, 0);
    g_album = &street;
    EXPECT_TRUE(view->ApplyUserFieldToSelection());
    EXPECT_EQ(userField->GetFieldId(), 7);
    view->Undo();
    EXPECT_EQ(userField->GetFieldId(), 2);
    g_album = nullptr;
    EXPECT_FALSE(view->ApplyUserFieldToSelection());
    // The lookup is shared by the whole process and the presets are locals of this test. The
    // pointer to them was cleared above, and now the lookup goes too.
    CTemplatesView::SetAlbumSelectionLookup(nullptr);
}

TEST_F(EditingView, DeleteAsksByKindAndRemovesAsOneStep)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    CDrawRect* b = AddRect(CRect(300, 100, 400, 200));
    view->SelectAll();
    // A refusal must leave both objects in place. The question uses the plural for two objects and
    // the singular further down for one.
    boxAnswer = IDNO;
    view->OnEditDelete();
    EXPECT_EQ(boxes, std::vector<std::string>{"Objekte entfernen ?"});
    EXPECT_EQ(Objects().size(), 2u);
    boxAnswer = IDYES;
    PressKey(view->GetSafeHwnd(), Qt::Key_Delete);
    EXPECT_TRUE(Objects().empty());
    view->Undo();
    // The comparison is by pointer: undo puts the same objects back in their old order, so the
    // test may go on using them.
    EXPECT_EQ(Objects(), (std::vector<CDrawObj*>{a, b}));
    boxes.clear();
    view->Select(a, false);
    view->OnEditDelete();
    EXPECT_EQ(boxes, std::vector<std::string>{"Objekt entfernen ?"});
    EXPECT_EQ(Objects(), std::vector<CDrawObj*>{b});
    // Nothing selected on a page without background or border: nothing at all.
    boxes.clear();
    // Passing null without keeping the selection clears it.
    view->Select(nullptr, false);
    view->OnEditDelete();
    EXPECT_TRUE(boxes.empty());
}

// One text selected: Delete opens its remove dialog; "Objekt entfernen" and OK remove it as one
// step, Cancel keeps it.
TEST_F(EditingView, DeleteOfATextGoesThroughItsRemoveDialog)
{
    auto* text = new CDrawText(CRect(100, 100, 300, 200));
    Page()->AddObject(text);
    // Cancel comes first because OK removes the text, which the next round would still need.
    for (const bool ok : {false, true}) {
        view->Select(text, false);
        const UINT steps = undo->GetUndoCount();
        // Set up before the delete call, which waits in the dialog until it is answered. The flag
        // is captured by value, so the callback has its own copy for this round.
        QTimer::singleShot(50, [ok] {
            HWND dlg = ::FindWindow(nullptr, "Entfernen");
            ASSERT_NE(dlg, nullptr);
            HWND box = ::GetDlgItem(dlg, IDC_RC_OBJECT);
            ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_RC_OBJECT, BN_CLICKED), (LPARAM)box);
            const int button = ok ? IDOK : IDCANCEL;
            ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, button));
        });
        view->OnEditDelete();
        EXPECT_EQ(Objects().empty(), ok);
        // Cancel must not leave an empty step in the history.
        EXPECT_EQ(undo->GetUndoCount(), steps + (ok ? 1u : 0u));
    }
}

TEST_F(EditingView, FillColourAndEraserClicks)
{
    CDrawRect* a = AddRect(CRect(100, 100, 200, 200));
    a->SetFilled(false);
    CDrawRect* line = AddRect(CRect(300, 300, 400, 400));
    // Shape 3 is the line, the same number the tool list gives for tool 2.
    line->SetShape(3);
    auto* fill = dynamic_cast<CFillColorTool*>(CDrawTool::FindTool(CDrawTool::kFillColorTool));
    fill->SetColor(RGB(10, 20, 30));
    CDrawTool::SetCurrentToolId(CDrawTool::kFillColorTool);
    UINT steps = undo->GetUndoCount();
    Down(CPoint(150, 150));
    Up(CPoint(150, 150));
    EXPECT_TRUE(a->IsFilled());
    EXPECT_EQ(a->GetFillColor(), RGB(10, 20, 30));
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    Down(CPoint(350, 350)); // a line takes no fill
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    // Sets the page colour directly so that the next click finds nothing to change. The point
    // (900,900) lies on no object and therefore means the page.
    Page()->SetColor(RGB(10, 20, 30));
    Down(CPoint(900, 900)); // the page has the colour already
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    CDrawTool::SetCurrentToolId(CDrawTool::kEraserTool);
    Down(CPoint(900, 900));
    EXPECT_EQ(Page()->GetColor(), RGB(255, 255, 255));
    Down(CPoint(900, 900)); // white already: still a step
    // The count since the start: one for filling the rectangle and two for the eraser on the page.
    // The click on the line and the one with the same colour added none.
    EXPECT_EQ(undo->GetUndoCount(), steps + 3);
    Down(CPoint(150, 150));
    EXPECT_FALSE(a->IsFilled());
    // The pipette picks what the page shows and hands over to the fill colour.
    CDrawTool::SetCurrentToolId(CDrawTool::kPipetteTool);
    // The eraser has just made the page white, so white is what the pipette finds here, in place
    // of the colour set at the start.
    Down(CPoint(900, 900));
    Up(CPoint(900, 900));
    EXPECT_EQ(fill->GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kFillColorTool);
}

// The wheel over the page scrolls it down and back, by the same step each notch; with Ctrl it
// leaves the page where it is.
TEST_F(EditingView, TheWheelScrollsThePage)
{
    // With 0 as its first parameter this message takes the second as a percentage; any other first
    // value is a position in the zoom list. The sizes given are page plus margins against the
    // window, so there is room to scroll both ways.
    view->SendMessage(0x542, 0, 100); // 2200 x 1700 in 1024 x 768
    ASSERT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    // Qt reports one wheel notch as 120, and a negative vertical value means turning towards the
    // user, which scrolls down. The minus sign makes a positive count mean down.
    auto turn = [&](int notches, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = InputWidgetOf(view->GetSafeHwnd());
        QWheelEvent e(QPointF(500, 400), w->mapToGlobal(QPointF(500, 400)), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    turn(1);
    // The step is measured, not fixed in the test; it only has to be positive and the same for the
    // next notch.
    const int step = view->GetScrollPosition().y;
    EXPECT_GT(step, 0);
    turn(1);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 2 * step));
    turn(1, Qt::ControlModifier);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 2 * step));
    turn(-1);
    turn(-1);
    // One notch more than was turned down: the position must stop at 0 and not become negative.
    turn(-1);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(EditingView, ZoomRequestsKeepToTheirLimits)
{
    view->SendMessage(0x542, 0, 1000);
    EXPECT_EQ(view->GetZoom(), 400);
    // Position 17 is past the end of the list and yields 0, which must be ignored so that the zoom
    // stays as it was.
    view->SendMessage(0x542, 17, 0);
    EXPECT_EQ(view->GetZoom(), 400);
    view->SendMessage(0x542, 5, 0);
    EXPECT_EQ(view->GetZoom(), 40);
    // 1024 / 2200 gives 46 % and 768 / 1700 gives 45 %; the smaller one, taken down to a multiple
    // of ten, is 40.
    view->SendMessage(0x542, 1, 0); // the whole page: 2200 x 1700 in 1024 x 768
    EXPECT_EQ(view->GetZoom(), 40);
    // At 40 % the window spans 2560 x 1920 units. Half the room left over by the page is (2560 -
    // 2000) / 2 = 280 across and (1920 - 1500) / 2 = 210 down.
    EXPECT_EQ(view->GetMargins(), CRect(280, 210, 280, 210));
    PressKey(view->GetSafeHwnd(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->GetZoom(), 50);
    CDrawTool::SetCurrentToolId(CDrawTool::kZoomTool);
    // Plain window coordinates instead of At: the page is no longer at zoom 100 with margins of
    // 100, so that helper's offset would be wrong here. A click with the zoom tool goes one entry
    // up, from 50 to 60.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(view->GetZoom(), 60);
    // Space lends the hand tool and gives the zoom tool back.
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kHandTool);
    view->SendMessage(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kZoomTool);
    // A release without a press leaves a valid tool.
    view->SendMessage(WM_KEYUP, VK_SPACE, 0);
    // Which tool results is left open; it only has to be one from the list, since the current id
    // is used for looking the tool up.
    EXPECT_NE(CDrawTool::FindTool(CDrawTool::GetCurrentToolId()), nullptr);
}

TEST_F(EditingView, SaveAsByExtension)
{
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    // Captured by reference, so one handler gives a new answer each time the path is changed
    // before a save.
    std::string chosen;
    SetFileDialogHandler([&](const FileDialogRequest&) -> std::optional<FileDialogAnswer> {
        FileDialogAnswer a;
        a.paths = {chosen};
        return a;
    });
    const auto dir = std::filesystem::temp_directory_path() / "orvik-editing-view";
    std::filesystem::create_directories(dir);
    AddRect(CRect(100, 100, 200, 200));
    // No extension, two other picture formats and a text file: each must be refused with the box
    // and must not leave a file behind.
    for (const char* name : {"ohne", "bild.png", "bild.gif", "text.txt"}) {
        boxes.clear();
        chosen = (dir / name).string();
        view->SaveAs();
        EXPECT_EQ(boxes, std::vector<std::string>{"Fehler. Falscher Dateityp!"}) << name;
        EXPECT_FALSE(std::filesystem::exists(chosen)) << name;
    }
    boxes.clear();
    // The extension is in capitals on purpose, so the check has to ignore case.
    chosen = (dir / "Seite.JPG").string();
    view->SaveAs();
    EXPECT_TRUE(boxes.empty());
    // The file gets _1 added to the chosen name. Either case of the extension is accepted, as file
    // systems differ in whether they tell them apart.
    EXPECT_TRUE(std::filesystem::exists(dir / "Seite_1.JPG") || std::filesystem::exists(dir / "Seite_1.jpg"));
    std::filesystem::remove_all(dir);
}

} // namespace
