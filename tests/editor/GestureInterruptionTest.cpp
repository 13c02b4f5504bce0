// Gestures of the editing view interrupted by what a user can do meanwhile, with real mouse and
// key events in the real main window: every interruption ends the gesture first, so that no object
// is on a page twice, no undo group stays open once the button is up, every chosen object is on
// the page shown, and undoing everything and redoing it gives the same pages. A seeded random walk
// of tools, clicks, drags, keys, commands, dialogs and page turns checks the same after every step;
// ORVIK_GESTURE_SEEDS="first:count" runs other seeds than the suite's.
#include "core/RectFunctions.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/PolyTool.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/FileDialog.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "support/StandardSkinFixture.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"
#include "PageXmlText.h"
#include "ui/XMLToolbar.h"
#include "undo/UndoManager.h"

#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Text(UINT id) { return CString(MAKEINTRESOURCE(id)).str(); }

struct Gestures : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Gesten"));
        // A card type (id 2) with a two-sided card (id 1), and a file of it that Ctrl+O opens.
        const std::string type = "<?xml version=\"1.0\"?><prjtype id=\"2\" name=\"Karte\" tpl_ext=\"ckt\" "
                                 "prj_ext=\"ckp\"/>";
        ASSERT_NO_FATAL_FAILURE(WriteZip(fs::path(dir.Path()) / "type2.zip", "index.xml", type));
        prjType = new CPrjType(dir.File("type2.zip").c_str());
        card = new CCategory;
        card->SetId(1);
        card->SetSize(CSize(1200, 800));
        card->SetVerso(TRUE);
        card->SetPrjType(prjType);
        prjType->GetBlankoCategories().GetList().AddTail(card);
        data->GetPrjTypeList().AddTail(prjType);
        openPath = dir.File("karte.ckp");
        ASSERT_NO_FATAL_FAILURE(WriteZip(openPath, "index.xml",
                                         "<?xml version=\"1.0\"?><XMLProject name=\"Karte\"><project_type id=\"2\"/>"
                                         "<category id=\"1\"/><pages><page><objects/></page><page><objects/></page>"
                                         "</pages></XMLProject>"));

        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(true));
        main->MoveWindow(0, 0, 1280, 1000);
        main->SetCurrentPrjType(prjType);
        main->SetCurrentCategory(card);
        previousBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            if (r.text == Text(IDS_DELETE_OBJECT) || r.text == Text(IDS_DELETE_OBJECTS)) return deleteAnswer();
            if ((r.type & 0xF) == MB_YESNO || (r.type & 0xF) == MB_YESNOCANCEL) return IDNO;
            return DefaultMessageBoxAnswer(r.type);
        });
        SetFileDialogHandler([this](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            if (r.save) return std::nullopt;
            FileDialogAnswer a;
            a.paths = {openPath};
            return a;
        });
        ASSERT_NO_FATAL_FAILURE(StartEditing());
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previousBoxes);
        SetFileDialogHandler(nullptr);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        undo.reset();
        main->SetCurrentPrjType(nullptr);
        main->SetCurrentCategory(nullptr);
        LeavePageEditing();
    }
    // A new two-page card in the editor at 100 %, with the select tool.
    void StartEditing()
    {
        // The history and the selection go with the card they name.
        if (view && Mode() == 5) {
            view->EndGesture();
            view->Select(nullptr);
        }
        undo->Clear();
        CXmlProject* project = card->CreateProject();
        while (project->GetPageCount() < 2) project->AddPage(project->CreatePage());
        app.SetCurrentProject(project);
        view = EnterPageEditing();
        ASSERT_NE(view, nullptr);
        view->SendMessage(0x542, 0, 100);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
    }
    int Mode() const { return ui->GetMode(); }
    CXmlPage* Shown() { return Page(); }
    HWND MainWindow() const { return main->GetSafeHwnd(); }
    // A menu entry's command to the main window.
    void Command(UINT id) { main->SendMessage(WM_COMMAND, id, 0); }
    HWND ViewWindow() const { return view->GetSafeHwnd(); }
    QPoint At(CPoint page)
    {
        CPoint p = page + view->GetPageOffset();
        view->LogicalToClient(p);
        return QPoint(p.x, p.y);
    }
    void Press(CPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        SendMouse(ViewWindow(), QEvent::MouseButtonPress, At(p), true, mods);
    }
    void MoveTo(CPoint p, bool held = true, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        SendMouse(ViewWindow(), QEvent::MouseMove, At(p), held, mods);
    }
    void Release(CPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        SendMouse(ViewWindow(), QEvent::MouseButtonRelease, At(p), false, mods);
    }
    void ClickPage(CPoint p)
    {
        Press(p);
        Release(p);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { PressKey(ViewWindow(), key, mods); }
    // A skinned button's click, and what it posts delivered.
    void ClickButton(CWnd* pButton)
    {
        ASSERT_NE(pButton, nullptr);
        Click(pButton->GetSafeHwnd());
        MSG m;
        while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessage(&m);
        }
    }
    // A button of the draw-tool window (2501 to 2517).
    void ToolButton(UINT id)
    {
        CWnd* tools = main->GetEditTplProjGroup()->GetDrawToolWnd();
        ASSERT_NE(tools, nullptr);
        ClickButton(tools->GetDlgItem(id));
    }
    // "Erste Seite" (3009) or "Zweite Seite" (3010).
    void SideButton(UINT id)
    {
        CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
        group->OnIdleUpdate(); // as the idle time enables the side buttons
        ClickButton(group->GetSideToolbar()->GetDlgItem(id));
    }
    // "Projekttyp", and back into the editor with a new card.
    void LeaveAndComeBack(bool byCommand = false)
    {
        if (byCommand)
            Command(CMainWnd::kModeTypesButton);
        else
            ClickButton(main->GetDlgItem(CMainWnd::kModeTypesButton));
        ASSERT_TRUE(PumpUntil([&] { return Mode() == 1; }));
        ASSERT_NO_FATAL_FAILURE(StartEditing());
    }
    void OpenWithCtrlO()
    {
        CXmlProject* before = app.GetCurrentProject();
        Key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(PumpUntil([&] { return app.GetCurrentProject() != before; }));
        ASSERT_EQ(Mode(), 5);
    }

    // What must hold whenever the button is up; empty when it does.
    std::string Violation()
    {
        CXmlProject* project = app.GetCurrentProject();
        if (!project) return "";
        std::set<CDrawObj*> seen;
        for (int i = 0; i < project->GetPageCount(); ++i)
            for (POSITION pos = project->GetPage(i)->GetObjectList().GetHeadPosition(); pos;)
                if (!seen.insert(project->GetPage(i)->GetObjectList().GetNext(pos)).second)
                    return "an object is on the pages twice";
        if (Mode() == 5)
            for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
                if (Page()->IndexOfObject(view->GetSelection().GetNext(pos)) < 0)
                    return "a chosen object is not on the page shown";
        if (undo->IsGroupOpen()) return "an undo group is open with the button up";
        return "";
    }
    // Every page as the file holds it, and the page shown.
    std::string AllPages()
    {
        CXmlProject* project = app.GetCurrentProject();
        std::string s = std::to_string(project->GetCurrentPageIndex()) + ":";
        for (int i = 0; i < project->GetPageCount(); ++i) s += PageXml(project->GetPage(i)) + "|";
        return s;
    }
    // Undoing everything and redoing as many steps, with Ctrl+Z and Ctrl+Y, gives the same pages.
    std::string RoundTrip()
    {
        if (Mode() != 5 || view->IsGestureInProgress()) return "";
        const std::string before = AllPages();
        int steps = 0;
        for (; steps < 100 && undo->CanUndo(); ++steps) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            if (std::string v = Violation(); !v.empty()) return "undoing: " + v;
        }
        for (int i = 0; i < steps; ++i) {
            Key(Qt::Key_Y, Qt::ControlModifier);
            if (std::string v = Violation(); !v.empty()) return "redoing: " + v;
        }
        if (AllPages() != before)
            return "undoing and redoing everything changed the pages:\n" + before + "\n" + AllPages();
        return "";
    }
    int CountOf(const CRuntimeClass* pClass)
    {
        int n = 0;
        CXmlProject* project = app.GetCurrentProject();
        for (int i = 0; i < project->GetPageCount(); ++i)
            for (POSITION pos = project->GetPage(i)->GetObjectList().GetHeadPosition(); pos;)
                if (project->GetPage(i)->GetObjectList().GetNext(pos)->IsKindOf(pClass)) ++n;
        return n;
    }

    TempDir dir{"orvik-gesten"};
    CPrjType* prjType = nullptr;
    CCategory* card = nullptr;
    std::string openPath;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
    MessageBoxHandler previousBoxes;
    std::vector<std::string> boxes;
    std::function<int()> deleteAnswer = [] { return IDYES; };
};

// Two rectangles drawn with the rectangle tool, one copied, a third drawn and taken back: the
// history holds steps both ways and the clipboard an object.
void Prepare(Gestures& t)
{
    t.ToolButton(2502);
    t.Press(CPoint(100, 100));
    t.MoveTo(CPoint(300, 200));
    t.Release(CPoint(300, 200));
    t.Key(Qt::Key_C, Qt::ControlModifier);
    t.ToolButton(2502);
    t.Press(CPoint(500, 300));
    t.MoveTo(CPoint(700, 450));
    t.Release(CPoint(700, 450));
    t.ToolButton(2502);
    t.Press(CPoint(100, 500));
    t.MoveTo(CPoint(250, 650));
    t.Release(CPoint(250, 650));
    t.Key(Qt::Key_Z, Qt::ControlModifier);
    t.ToolButton(2501);
}

} // namespace

// Each gesture against each interruption. After the interruption the button comes up and, for the
// polygon, the page is clicked once more with whatever tool is current: nothing may continue what
// the interruption ended or freed.
TEST_F(Gestures, EveryInterruptionEndsTheGestureFirst)
{
    struct Gesture
    {
        const char* name;
        std::function<void(Gestures&)> begin;
        bool held; // the button is down when the interruption comes
    } gestures[] = {
        {"select press", [](Gestures& t) { t.Press(CPoint(600, 350)); }, true},
        {"select drag",
         [](Gestures& t) {
             t.Press(CPoint(600, 350));
             t.MoveTo(CPoint(640, 380));
         },
         true},
        {"rectangle drag",
         [](Gestures& t) {
             t.ToolButton(2502);
             t.Press(CPoint(700, 500));
             t.MoveTo(CPoint(800, 600));
         },
         true},
        {"polygon's first vertex",
         [](Gestures& t) {
             t.ToolButton(2505);
             t.ClickPage(CPoint(650, 100));
         },
         false},
        {"polygon's second vertex",
         [](Gestures& t) {
             t.ToolButton(2505);
             t.ClickPage(CPoint(650, 100));
             t.ClickPage(CPoint(800, 150));
         },
         false},
    };
    // While the button is held the view has the mouse: a click meant for a button reaches the
    // view, so the buttons' commands come as their menu entries send them.
    struct Interruption
    {
        const char* name;
        std::function<void(Gestures&, bool held)> act;
    } interruptions[] = {
        {"Delete answered Ja", [](Gestures& t, bool) { t.Key(Qt::Key_Delete); }},
        {"Cut", [](Gestures& t, bool) { t.Key(Qt::Key_X, Qt::ControlModifier); }},
        {"Paste", [](Gestures& t, bool) { t.Key(Qt::Key_V, Qt::ControlModifier); }},
        {"Ctrl+Z", [](Gestures& t, bool) { t.Key(Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Y", [](Gestures& t, bool) { t.Key(Qt::Key_Y, Qt::ControlModifier); }},
        {"Escape", [](Gestures& t, bool) { t.Key(Qt::Key_Escape); }},
        {"Space", [](Gestures& t, bool) { t.Key(Qt::Key_Space, Qt::NoModifier); }},
        {"another tool", [](Gestures& t, bool held) { held ? t.Command(2503) : t.ToolButton(2503); }},
        {"page turn", [](Gestures& t, bool held) { held ? t.Command(3010) : t.SideButton(3010); }},
        {"Projekttyp", [](Gestures& t, bool held) { t.LeaveAndComeBack(held); }},
        {"Ctrl+O", [](Gestures& t, bool) { t.OpenWithCtrlO(); }},
    };
    for (const Gesture& g : gestures)
        for (const Interruption& i : interruptions) {
            SCOPED_TRACE(std::string(g.name) + " / " + i.name);
            ASSERT_NO_FATAL_FAILURE(StartEditing());
            ASSERT_NO_FATAL_FAILURE(Prepare(*this));
            ASSERT_EQ(CountOf(RUNTIME_CLASS(CDrawRect)), 2);
            ASSERT_TRUE(undo->CanRedo());
            g.begin(*this);
            ASSERT_NO_FATAL_FAILURE(i.act(*this, g.held));
            ASSERT_EQ(Mode(), 5);
            if (g.held) {
                MoveTo(CPoint(700, 420));
                Release(CPoint(700, 420));
            } else {
                ClickPage(CPoint(820, 620));
            }
            EXPECT_FALSE(view->IsGestureInProgress() && g.held);
            EXPECT_EQ(Violation(), "");
            EXPECT_EQ(RoundTrip(), "");
            // Once more from the start of the history, and back.
            EXPECT_EQ(RoundTrip(), "");
        }
}

// Delete answered "Ja" right after the polygon's first vertex removes the polygon at once; one
// step back brings it again, and the next click starts a polygon of its own.
TEST_F(Gestures, APolygonDeletedAfterItsFirstVertexGoesAndComesBackInOneStep)
{
    ToolButton(2505);
    ClickPage(CPoint(400, 300));
    ASSERT_EQ(CountOf(RUNTIME_CLASS(CDrawPoly)), 1);
    auto* poly = static_cast<CDrawPoly*>(Page()->GetObjectList().GetHead());
    boxes.clear();
    Key(Qt::Key_Delete);
    EXPECT_EQ(boxes, std::vector<std::string>{Text(IDS_DELETE_OBJECT)});
    EXPECT_EQ(CountOf(RUNTIME_CLASS(CDrawPoly)), 0);
    EXPECT_EQ(view->GetSelectedCount(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(CountOf(RUNTIME_CLASS(CDrawPoly)), 1);
    EXPECT_EQ(Page()->GetObjectList().GetHead(), poly);
    EXPECT_EQ(poly->GetPointCount(), 1);
    // The deleted polygon was finished before it went: the tool's next click begins a new one,
    // the old one keeps its vertex.
    ToolButton(2505);
    ClickPage(CPoint(600, 300));
    EXPECT_EQ(CountOf(RUNTIME_CLASS(CDrawPoly)), 2);
    EXPECT_EQ(poly->GetPointCount(), 1);
    EXPECT_EQ(Violation(), "");
    EXPECT_EQ(RoundTrip(), "");
}

// A frame, a frame with Shift added to it and a step back: turning the page leaves nothing of the
// first page chosen, and the history run both ways keeps it so.
TEST_F(Gestures, FramesAStepBackAndThePageTurnLeaveNothingChosenOfTheOtherPage)
{
    ASSERT_NO_FATAL_FAILURE(Prepare(*this));
    auto frame = [&](CPoint from, CPoint to, Qt::KeyboardModifiers mods) {
        Press(from, mods);
        MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), true, mods);
        MoveTo(to, true, mods);
        Release(to, mods);
    };
    frame(CPoint(50, 50), CPoint(350, 250), Qt::NoModifier);
    ASSERT_EQ(view->GetSelectedCount(), 1);
    frame(CPoint(450, 250), CPoint(750, 500), Qt::ShiftModifier);
    ASSERT_EQ(view->GetSelectedCount(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelectedCount(), 1);
    SideButton(3010);
    ASSERT_EQ(app.GetCurrentProject()->GetCurrentPageIndex(), 1);
    EXPECT_EQ(view->GetSelectedCount(), 0);
    EXPECT_EQ(Violation(), "");
    EXPECT_EQ(RoundTrip(), "");
}

// The polygon's first click is a change of the project at once: leaving with "Projekttyp" asks
// whether to save it.
TEST_F(Gestures, APolygonsFirstClickIsAChangeToSave)
{
    app.GetCurrentProject()->SetModified(FALSE);
    ToolButton(2505);
    ClickPage(CPoint(400, 300));
    boxes.clear();
    ClickButton(main->GetDlgItem(CMainWnd::kModeTypesButton));
    ASSERT_TRUE(PumpUntil([&] { return Mode() == 1; }));
    EXPECT_EQ(boxes, std::vector<std::string>{Text(IDS_SAVE_BEFORE_MODE_CHANGE)});
}

// A vertex of a two-vertex polygon dragged by its handle comes back where it was when the drag is
// undone, and goes where it was dragged when it is redone.
TEST_F(Gestures, AVertexDraggedByItsHandleComesBackWhereItWas)
{
    ToolButton(2505);
    ClickPage(CPoint(300, 150));
    ClickPage(CPoint(700, 350));
    Key(Qt::Key_Escape);
    ASSERT_EQ(CountOf(RUNTIME_CLASS(CDrawPoly)), 1);
    auto* poly = static_cast<CDrawPoly*>(Page()->GetObjectList().GetHead());
    ASSERT_EQ(view->GetFirstSelected(), poly);
    auto vertices = [&] { return std::vector<CPoint>(poly->GetPoints(), poly->GetPoints() + poly->GetPointCount()); };
    const std::vector<CPoint> drawn{CPoint(300, 150), CPoint(701, 350)};
    ASSERT_EQ(vertices(), drawn);
    Press(CPoint(300, 150));
    MoveTo(CPoint(280, 200));
    MoveTo(CPoint(250, 300));
    Release(CPoint(250, 300));
    const std::vector<CPoint> dragged{CPoint(250, 300), CPoint(701, 350)};
    ASSERT_EQ(vertices(), dragged);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(vertices(), drawn);
    EXPECT_EQ(poly->GetPosition(), CRect(300, 150, 701, 350));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(vertices(), dragged);
    EXPECT_EQ(RoundTrip(), "");
    EXPECT_EQ(vertices(), dragged);
}

namespace {

// One seeded walk of the editing view; the first violation with the steps that led to it, or
// empty.
std::string Walk(Gestures& t, unsigned seed, int steps)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // The delete questions are answered by the seed while the walk runs.
    struct Answers
    {
        Gestures& t;
        ~Answers()
        {
            t.deleteAnswer = [] { return IDYES; };
        }
    } answers{t};
    t.deleteAnswer = [&] { return pick(2) ? IDYES : IDNO; };
    // Every other dialog that comes up (an object's properties, the page colour) is answered
    // with OK or Cancel as the seed says.
    SetColorDialogHandler([&](ColorDialogRequest&) -> std::optional<COLORREF> {
        if (pick(2)) return std::nullopt;
        return RGB(pick(256), pick(256), pick(256));
    });
    QTimer dialogs;
    const HWND mainWindow = t.MainWindow();
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        HWND active = ::GetActiveWindow();
        if (!active || active == mainWindow || !::IsWindowVisible(active)) return;
        ::SendMessage(active, WM_COMMAND, MAKEWPARAM(pick(2) ? IDOK : IDCANCEL, BN_CLICKED), 0);
    });
    dialogs.start(20);
    struct ColorAnswers
    {
        ~ColorAnswers() { SetColorDialogHandler(nullptr); }
    } colorAnswers;
    std::string trace;
    // A page point: often on an object or one of its handles, else anywhere the view shows.
    auto point = [&] {
        CDrawObjList& objects = t.Shown()->GetObjectList();
        if (!objects.IsEmpty() && pick(2)) {
            POSITION pos = objects.FindIndex(pick(int(objects.GetCount())));
            CDrawObj* o = objects.GetAt(pos);
            const int handles = o->GetHandleCount();
            if (handles > 0 && pick(2)) return o->GetHandle(1 + pick(handles));
            return NormalizedRect(o->GetPosition()).CenterPoint();
        }
        return CPoint(pick(900) - 50, pick(700) - 50);
    };
    const UINT tools[] = {2501, 2501, 2502, 2503, 2505, 2508};
    const struct
    {
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier},    {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}};
    const UINT commands[] = {3004, 3005, 2006, 2010, 2011, 2012, 3514, 3515, 3510, 3513};
    // While the button is held, the buttons' commands come as their menu entries send them.
    auto interrupt = [&](bool held) {
        switch (pick(4)) {
        case 0: {
            const auto& k = keys[pick(int(std::size(keys)))];
            trace += " key " + std::to_string(k.key);
            t.Key(k.key, k.mods);
            break;
        }
        case 1: {
            const UINT id = commands[pick(int(std::size(commands)))];
            trace += " command " + std::to_string(id);
            t.Command(id);
            break;
        }
        case 2: {
            const UINT id = pick(2) ? 3009 : 3010;
            trace += " side " + std::to_string(id);
            held ? t.Command(id) : t.SideButton(id);
            break;
        }
        default: {
            const UINT id = tools[pick(int(std::size(tools)))];
            trace += " tool " + std::to_string(id);
            held ? t.Command(id) : t.ToolButton(id);
            break;
        }
        }
    };
    for (int step = 0; step < steps; ++step) {
        trace += "\n" + std::to_string(step) + ":";
        const int what = pick(100);
        if (what < 15) {
            const UINT id = tools[pick(int(std::size(tools)))];
            trace += " tool " + std::to_string(id);
            t.ToolButton(id);
        } else if (what < 35) {
            const CPoint p = point();
            const Qt::KeyboardModifiers mods = pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            trace += " click " + std::to_string(p.x) + "," + std::to_string(p.y) + (mods ? " shift" : "");
            t.Press(p, mods);
            t.Release(p, mods);
        } else if (what < 62) {
            CPoint p = point();
            const Qt::KeyboardModifiers mods = pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            trace += " drag " + std::to_string(p.x) + "," + std::to_string(p.y) + (mods ? " shift" : "");
            t.Press(p, mods);
            const int moves = 1 + pick(3);
            for (int m = 0; m < moves; ++m) {
                p += CPoint(pick(301) - 150, pick(201) - 100);
                trace += " to " + std::to_string(p.x) + "," + std::to_string(p.y);
                t.MoveTo(p, true, mods);
                if (pick(5) == 0) interrupt(true);
            }
            t.Release(p, mods);
        } else if (what < 82) {
            interrupt(false);
        } else if (what < 88) {
            const UINT id = commands[pick(int(std::size(commands)))];
            trace += " command " + std::to_string(id);
            t.Command(id);
        } else if (what < 95) {
            const UINT id = pick(2) ? 3009 : 3010;
            trace += " side " + std::to_string(id);
            t.SideButton(id);
        } else if (what < 98) {
            const CPoint p = point();
            trace += " double click " + std::to_string(p.x) + "," + std::to_string(p.y);
            DoubleClick(InputWidgetOf(t.ViewWindow()), t.At(p));
        } else if (what < 99) {
            trace += " Ctrl+O";
            t.OpenWithCtrlO();
        } else {
            trace += " Projekttyp";
            t.LeaveAndComeBack();
        }
        if (::testing::Test::HasFatalFailure()) return "a step failed" + trace;
        if (std::string v = t.Violation(); !v.empty()) return v + trace;
        if (std::string v = t.RoundTrip(); !v.empty()) return v + trace;
    }
    return "";
}

} // namespace

TEST_F(Gestures, ASeededWalkKeepsEveryPageWhole)
{
    unsigned first = 1, count = 5;
    int steps = 300;
    const char* env = std::getenv("ORVIK_GESTURE_SEEDS");
    if (env) std::sscanf(env, "%u:%u:%d", &first, &count, &steps);
    int passed = 0;
    for (unsigned seed = first; seed < first + count; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_NO_FATAL_FAILURE(StartEditing());
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        const std::string failure = Walk(*this, seed, steps);
        EXPECT_EQ(failure, "") << "seed " << seed;
        if (failure.empty()) ++passed;
        if (env) std::fprintf(stderr, "seed %u: %s\n", seed, failure.empty() ? "passed" : "failed");
        if (Mode() == 5) view->EndGesture();
    }
    if (env) std::fprintf(stderr, "seeded walks passed: %d of %u\n", passed, count);
}
