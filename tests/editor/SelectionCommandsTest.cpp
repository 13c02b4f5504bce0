// The editing view's selection commands on a real page, view window and undo manager: alignment,
// centring, same font, aspect ratio, the position dialog, the properties dispatch and its
// patterns, the stacking order, the context menus and the changes from the album windows.
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/CmdUI.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "platform/user/ColorDialog.h"
#include "PageXmlText.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "resources/Mat.h"
#include "resources/OVText.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/Stencil.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "support/WindowTestKit.h"
#include "undo/UndoManager.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Works the page editing view as a user would, by commands, clicks, keys, menus and dialogs, on a
// real project page with an undo manager. A test puts objects on the page and selects them in a
// set order, since some commands take the first and some the last selected as their reference.
// Then it acts, compares positions, fonts, selection or stacking, counts the undo steps, and often
// undoes to see the old state return. Dialogs and popup menus keep the call that opens them
// waiting, so the helpers queue a timer before that call and act from inside it. The view reaches
// the project through lookups shared by the process, which TearDown clears.
std::string Str(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// An object may be stored mirrored, with left greater than right, so the rectangle is normalised
// before its edges are compared. For a turned object this is the box around the turned shape.
CRect Bounds(CDrawObj* obj)
{
    CRect r = obj->GetBoundingRect();
    r.NormalizeRect();
    return r;
}

// A page of 2100 x 1480 units in the current project, the editing view in a window of its own
// as the main window's group shows it, and the undo manager.
struct ViewFixture : ::testing::Test
{
    // Declared before the project, which is built with a pointer to it and so must be destroyed
    // first.
    CCategory category;
    std::unique_ptr<CXmlProject> project;
    CXmlPage* page = nullptr;
    CEditTplProjGroupWnd group;
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    std::unique_ptr<CUndoManager> undo;
    // The lookup lambda in SetUp has no capture and finds the running test's fixture through this
    // pointer.
    static inline ViewFixture* s_current = nullptr;

    void SetUp() override
    {
        // The size is set before the project is built, as its first page gets its size from the
        // category.
        category.SetSize(CSize(2100, 1480));
        project = std::make_unique<CXmlProject>(nullptr, &category);
        page = project->GetCurrentPage();
        s_current = this;
        CEditTplProjGroupWnd::SetMainGroupLookup([] { return &s_current->group; });
        // Captures this fixture, so TearDown has to clear it before the fixture is gone.
        CEditTplProjGroupWnd::GetShell().currentProject = [this] { return project.get(); };
        group.AddMember(view);
        undo = std::make_unique<CUndoManager>();
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
        // The current tool is shared by the process, so a tool left over from another test is
        // replaced here.
        CDrawTool::SetCurrentToolId(0);
    }
    void TearDown() override
    {
        // The history goes first, while the page's objects that its steps changed still exist. The
        // window follows while the lookups still answer, and the project comes last.
        undo.reset();
        view->DestroyWindow();
        CEditTplProjGroupWnd::GetShell().currentProject = nullptr;
        CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
        project.reset();
        CWnd::DeleteTempMap();
    }
    // Hands back the pointer with its own type, so an object can be created and put on the page in
    // one expression.
    template <class T> T* Add(T* obj)
    {
        page->AddObject(obj);
        return obj;
    }
    CDrawRect* Rect(const CRect& r) { return Add(new CDrawRect(r)); }
    // Two texts, a rectangle, a locked clipart and a photo, side by side: the context menus' objects.
    struct MenuObjects
    {
        CDrawText* text1;
        CDrawText* text2;
        CDrawRect* rect;
        CDrawClipart* clip;
        CDrawPicture* photo;
    };
    MenuObjects AddMenuObjects()
    {
        MenuObjects o;
        o.text1 = Add(new CDrawText(CRect(100, 100, 400, 200), "eins"));
        o.text2 = Add(new CDrawText(CRect(100, 300, 400, 400), "zwei"));
        o.rect = Rect(CRect(600, 100, 900, 400));
        o.clip = Add(new CDrawClipart(CRect(1000, 100, 1300, 400), new CClipart));
        // Locked, so that a menu test can find the check mark at "Position fixieren".
        o.clip->SetLocked(true);
        o.photo = Add(new CDrawPicture(CRect(100, 600, 400, 900), new CPicture));
        return o;
    }
    // An empty page and selection.
    void Reset()
    {
        // Selection and history refer to the objects, so both are emptied before the objects are
        // deleted.
        view->Select(nullptr);
        undo->Clear();
        page->DeleteAllObjects();
    }
    // Selects the objects in this order, with an empty history afterwards.
    void SelectOnly(std::initializer_list<CDrawObj*> objs)
    {
        view->Select(nullptr);
        // The second argument adds to the selection instead of replacing it, and the list order
        // becomes the order of selection.
        for (CDrawObj* o : objs) view->Select(o, true);
        // A change of selection can itself become an undo step, so the history is emptied after
        // selecting, not before.
        undo->Clear();
        page->SetModified(false);
    }
    int Steps() const { return int(undo->GetUndoCount()); }
    std::string LastStep() const
    {
        return undo->GetUndoList().IsEmpty() ? "" : undo->GetUndoList().GetTail()->GetName().GetString();
    }
    // Goes through the window's command handling as a menu entry does, so the test covers the
    // mapping from id to method as well.
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // Acts on the modal dialog that the next call opens.
    static void WhenDialogOpens(const char* caption, std::function<void(HWND)> act)
    {
        // The timer fires in the next message loop that runs, which is the dialog's own, so this
        // must be called before the dialog is opened. It looks just once, and act gets a null
        // handle when no window has that caption.
        QTimer::singleShot(0, [caption, act] {
            HWND h = ::FindWindow(nullptr, caption);
            act(h);
        });
    }
    static void Press(HWND dlg, int id) { ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

} // namespace

// ---- alignment and size -------------------------------------------------------------------------

TEST_F(ViewFixture, EdgeAlignmentMeetsTheTurnedBoundsOfTheLastSelectedAsOneStep)
{
    struct
    {
        UINT command;
        // Picks the edge that the command aligns, so one loop can compare the same edge of the
        // moved objects and of the reference.
        std::function<int(const CRect&)> edge;
    } cases[] = {
        {ID_ALIGN_LEFT, [](const CRect& r) { return r.left; }},
        {ID_ALIGN_RIGHT, [](const CRect& r) { return r.right; }},
        {ID_ALIGN_TOP, [](const CRect& r) { return r.top; }},
        {ID_ALIGN_BOTTOM, [](const CRect& r) { return r.bottom; }},
        {ID_ALIGNWND_LEFT, [](const CRect& r) { return r.left; }}, // the tool window's buttons
        {ID_ALIGNWND_BOTTOM, [](const CRect& r) { return r.bottom; }},
    };
    for (const auto& c : cases) {
        Reset();
        CDrawRect* a = Rect(CRect(100, 100, 300, 200));
        CDrawRect* b = Rect(CRect(500, 400, 700, 600));
        // A moved object is turned too, so its turned bounds, not its stored rectangle, must end
        // at the edge.
        b->SetAngle(300);
        CDrawRect* ref = Rect(CRect(1000, 300, 1300, 500));
        ref->SetAngle(450); // aligned by its turned bounds, not by its position
        SelectOnly({a, b, ref});
        const CRect aBefore = a->GetPosition(), bBefore = b->GetPosition(), refBefore = ref->GetPosition();
        Command(c.command);
        EXPECT_EQ(c.edge(Bounds(a)), c.edge(Bounds(ref))) << c.command;
        EXPECT_EQ(c.edge(Bounds(b)), c.edge(Bounds(ref))) << c.command;
        // The last selected object is the reference and stays where it is.
        EXPECT_EQ(ref->GetPosition(), refBefore) << c.command;
        // Two objects move, yet it is a single step, so one Undo puts both back.
        EXPECT_EQ(Steps(), 1) << c.command;
        undo->Undo(1);
        EXPECT_EQ(a->GetPosition(), aBefore) << c.command;
        EXPECT_EQ(b->GetPosition(), bBefore) << c.command;
        view->Select(nullptr);
    }
    // One object is refused.
    CDrawRect* alone = Rect(CRect(10, 10, 50, 50));
    SelectOnly({alone});
    view->AlignLeft();
    // With nothing to align to, the command neither moves the object nor leaves a step.
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Str(alone->GetPosition()), "10,10,50,50");
}

TEST_F(ViewFixture, CentringMovesUnlockedObjectsAndTheMenuRecordsOnlyMoves)
{
    struct
    {
        std::function<void(CTemplatesView&)> run;
        // The rectangle is 401 wide and the page 2100. Half the page, 1050, less half the width
        // without its fraction, 200, gives a left edge of 850. Vertically (1480 - 100) / 2 gives
        // 690.
        CRect start;
        bool locked;
        const char* expected;
        // Steps count recorded moves: a locked object stays and records nothing. The same centred
        // rectangle gives 0 steps through one method and 1 through the other.
        int steps;
    } cases[] = {
        {[](CTemplatesView& v) { v.OnCenterHorizontally(); }, CRect(100, 50, 501, 150), false, "850,50,1251,150", 1},
        {[](CTemplatesView& v) { v.OnCenterVertically(); }, CRect(100, 50, 501, 150), false, "100,690,501,790", 1},
        {[](CTemplatesView& v) { v.OnCenterBoth(); }, CRect(100, 50, 501, 150), false, "850,690,1251,790", 1},
        {[](CTemplatesView& v) { v.OnCenterBoth(); }, CRect(100, 50, 501, 150), true, "100,50,501,150", 0},
        // already centred: the menu command records nothing, the tool window's button a step
        {[](CTemplatesView& v) { v.OnCenterHorizontally(); }, CRect(850, 50, 1251, 150), false, "850,50,1251,150", 0},
        {[](CTemplatesView& v) { v.CenterOnPageHorz(); }, CRect(850, 50, 1251, 150), false, "850,50,1251,150", 1},
        {[](CTemplatesView& v) { v.CenterOnPageVert(); }, CRect(100, 50, 501, 150), false, "100,690,501,790", 1},
    };
    for (const auto& c : cases) {
        Reset();
        CDrawRect* r = Rect(c.start);
        r->SetLocked(c.locked);
        SelectOnly({r});
        c.run(*view);
        EXPECT_EQ(Str(r->GetPosition()), c.expected) << c.expected;
        EXPECT_EQ(Steps(), c.steps) << c.expected;
        view->Select(nullptr);
    }
    // Without a project nothing moves.
    CDrawRect* r = Rect(CRect(100, 50, 501, 150));
    SelectOnly({r});
    // The page size comes with the project, so without one there is no centre to move to.
    CEditTplProjGroupWnd::GetShell().currentProject = nullptr;
    view->OnCenterBoth();
    EXPECT_EQ(Str(r->GetPosition()), "100,50,501,150");
}

TEST_F(ViewFixture, KeepWidthAndHeightFollowThePictureAndSkipWhatHasNone)
{
    auto* photo = new CPicture;
    // A picture of 4 to 3, while its object below is 300 by 100.
    photo->SetPictureInfo(CreateFilledPicture(400, 300, 24, RGB(1, 2, 3)));
    CDrawPicture* withPhoto = Add(new CDrawPicture(CRect(100, 100, 400, 200), photo));
    CDrawPicture* unloaded = Add(new CDrawPicture(CRect(500, 100, 800, 200), new CPicture)); // -1 x -1
    CDrawClipart* noPicture = Add(new CDrawClipart(CRect(100, 500, 400, 600), new CClipart));
    CDrawRect* shape = Rect(CRect(500, 500, 800, 600));
    SelectOnly({withPhoto, unloaded, noPicture, shape});

    view->OnKeepWidth();
    EXPECT_EQ(Str(withPhoto->GetPosition()), "100,100,400,325"); // 300 wide: 225 high
    EXPECT_EQ(Str(unloaded->GetPosition()), "500,100,800,200");
    EXPECT_EQ(Str(noPicture->GetPosition()), "100,500,400,600");
    EXPECT_EQ(Str(shape->GetPosition()), "500,500,800,600");
    EXPECT_EQ(Steps(), 1);
    view->OnKeepWidth(); // nothing left to change
    // The first call already gave the right height, so the second finds no difference and adds no
    // step.
    EXPECT_EQ(Steps(), 1);
    // At 300 by 225 the object already has the ratio of the picture, so keeping the height changes
    // nothing either.
    view->OnKeepHeight();
    EXPECT_EQ(Str(withPhoto->GetPosition()), "100,100,400,325");
    // Takes back the one recorded change and restores 300 by 100, from which keeping the height
    // gives another result.
    undo->Undo(1);
    EXPECT_EQ(Str(withPhoto->GetPosition()), "100,100,400,200");
    // 100 * 400 / 300 is 133 without its fraction, which puts the right edge at 233.
    view->OnKeepHeight(); // 100 high: 133 wide
    EXPECT_EQ(Str(withPhoto->GetPosition()), "100,100,233,200");
}

TEST_F(ViewFixture, SameFontCopiesTheWholeFontKeepsEachTurnAndMarksThePage)
{
    auto* first = Add(new CDrawText(CRect(100, 100, 600, 300), "eins"));
    auto* field = Add(new CDrawUserData(CRect(100, 400, 600, 600), 3));
    // Selected last, and so the object whose font the others take.
    auto* last = Add(new CDrawText(CRect(700, 100, 1200, 300), "zwei"));
    // Turning the text also sets the escapement in its font, which copying the whole font would
    // overwrite if it were not kept.
    first->SetAngle(900);
    CTextInfo::SetFaceName(*last->GetLogFont(), "Liberation Serif");
    last->GetLogFont()->lfHeight = -53;
    last->GetLogFont()->lfWeight = 700;
    last->GetLogFont()->lfItalic = 1;
    SelectOnly({first, field, last});

    view->OnSameFontSize();
    for (CDrawObj* o : {(CDrawObj*)first, (CDrawObj*)field}) {
        // Text and user field each have their own GetLogFont, so the pointer is compared to pick
        // the right one.
        const LOGFONT& lf = o == first ? *first->GetLogFont() : *field->GetLogFont();
        EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
        EXPECT_EQ(lf.lfHeight, -53);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfItalic, 1);
    }
    EXPECT_EQ(first->GetLogFont()->lfEscapement, 900); // its own turn, not the reference's
    EXPECT_EQ(first->GetAngle(), 900);
    // This command writes the font straight into the objects: the page is marked as changed, but
    // Undo has nothing to take back.
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(page->IsModified());

    // Fewer than two objects: nothing changes.
    SelectOnly({first});
    CTextInfo::SetFaceName(*last->GetLogFont(), "Liberation Mono");
    view->OnSameFontSize();
    // A single selected object has no reference. The changed font of the unselected text is not
    // picked up.
    EXPECT_STREQ(first->GetLogFont()->lfFaceName, "Liberation Serif");
    EXPECT_FALSE(page->IsModified());
}

// ---- position -----------------------------------------------------------------------------------

TEST_F(ViewFixture, PositionDialogAppliesToTheLastSelectedAndKeepsMirroring)
{
    struct
    {
        CRect start;
        // The edits show and take the normalised rectangle. The mirrored 500 to 200 shows left 200
        // and width 300; with 100 typed it covers 100 to 400 and is stored as 400 to 100 again.
        const char* left;
        const char* width;
        const char* rotation;
        int button;
        const char* expected;
        int angle, steps;
    } cases[] = {
        {CRect(500, 100, 200, 300), "100", "300", "0", IDOK, "400,100,100,300", 0, 1}, // mirrored stays so
        {CRect(200, 100, 500, 300), "200", "300", "0", IDOK, "200,100,500,300", 0, 0}, // no change: no step
        {CRect(200, 100, 500, 300), "200", "300", "450", IDOK, "200,100,500,300", 450, 1},
        {CRect(200, 100, 500, 300), "50", "100", "450", IDCANCEL, "200,100,500,300", 0, 0},
    };
    for (const auto& c : cases) {
        Reset();
        CDrawRect* other = Rect(CRect(0, 0, 50, 50));
        CDrawRect* r = Rect(c.start);
        // Of the two, the last selected is edited; the other has to keep its place.
        SelectOnly({other, r});
        // Queued before the command, because the command returns only when the dialog is closed.
        WhenDialogOpens("Position des Objekts", [&](HWND h) {
            ASSERT_NE(h, nullptr);
            ::SetDlgItemText(h, IDC_POS_LEFT, c.left);
            ::SetDlgItemText(h, IDC_POS_WIDTH, c.width);
            ::SetDlgItemText(h, IDC_POS_ROTATION, c.rotation);
            Press(h, c.button);
        });
        Command(ID_OBJECT_POSITION);
        EXPECT_EQ(Str(r->GetPosition()), c.expected) << c.expected;
        EXPECT_EQ(r->GetAngle(), c.angle) << c.expected;
        EXPECT_EQ(Str(other->GetPosition()), "0,0,50,50");
        // OK with unchanged values leaves no step, and Cancel drops what was typed.
        EXPECT_EQ(Steps(), c.steps) << c.expected;
        if (c.steps) {
            undo->Undo(1);
            EXPECT_EQ(r->GetPosition(), c.start);
            EXPECT_EQ(r->GetAngle(), 0);
        }
        view->Select(nullptr);
    }
}

// ---- object properties --------------------------------------------------------------------------

TEST_F(ViewFixture, PropertiesOpenTheEditorOfTheFirstSelectedObjectsClass)
{
    auto* photo = new CPicture;
    // The photo needs pixels here: the row for the photo dialog depends on a picture that can be
    // shown.
    photo->SetPictureInfo(CreateFilledPicture(40, 30, 24, RGB(1, 2, 3)));
    struct
    {
        CDrawObj* obj;
        const char* caption; // null: nothing opens
    } cases[] = {
        {new CDrawText(CRect(100, 100, 600, 300), "Text"), "Text-Eigenschaften"},
        {new CDrawRoundText(CRect(100, 100, 600, 600), "Rund"), "Round Text-Eigenschaften"},
        {new CDrawUserData(CRect(100, 100, 600, 300), 3), "Attribut Info"},
        {new CDrawPicture(CRect(100, 100, 600, 300), photo), "Foto Info"},
        {new CDrawOutline(CRect(100, 100, 600, 300), new COutline), "Outline Info"},
        {new CDrawPicture(CRect(100, 100, 600, 300), nullptr), nullptr}, // no photo: nothing opens
        {new CDrawGroup(CRect(100, 100, 600, 300)), nullptr},
    };
    for (const auto& c : cases) {
        Reset();
        // The objects of the table are made beforehand and join the page one at a time; the Reset
        // of the next round deletes them.
        Add(c.obj);
        CDrawRect* second = Rect(CRect(700, 700, 800, 800));
        SelectOnly({c.obj, second}); // the first selected object is the one edited
        std::string seen = "(none)";
        // Looks for all the captions, because a wrong dialog may open, or none. A visible one is
        // cancelled, since it would otherwise hold up the command.
        QTimer::singleShot(0, [&] {
            for (const char* caption :
                 {"Text-Eigenschaften", "Round Text-Eigenschaften", "Attribut Info", "Foto Info", "Outline Info"})
                if (HWND h = ::FindWindow(nullptr, caption); h && ::IsWindowVisible(h)) {
                    seen = caption;
                    Press(h, IDCANCEL);
                }
        });
        Command(ID_OBJECT_PROPERTIES);
        // When no dialog opens, no loop has run the timer yet. Pumping runs it now, while the
        // variables that it refers to still exist.
        PumpFor(20);
        EXPECT_EQ(seen, c.caption ? c.caption : "(none)");
        EXPECT_EQ(Steps(), 0);
        view->Select(nullptr);
    }
}

TEST_F(ViewFixture, PropertiesAreEnabledForExactlyOneObject)
{
    struct Probe : CCmdUI
    {
        // -1 shows that Enable was not called at all, as distinct from a call with FALSE.
        int enabled = -1;
        void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    };
    CDrawRect* a = Rect(CRect(0, 0, 100, 100));
    auto* g = Add(new CDrawGroup(CRect(200, 0, 300, 100)));
    const struct
    {
        // The number of selected objects decides: a group counts as one object, whatever it holds.
        std::vector<CDrawObj*> selection;
        int enabled;
    } cases[] = {{{}, 0}, {{a}, 1}, {{g}, 1}, {{a, g}, 0}};
    for (const auto& c : cases) {
        view->Select(nullptr);
        for (CDrawObj* o : c.selection) view->Select(o, true);
        Probe probe;
        probe.m_nID = ID_OBJECT_PROPERTIES;
        // The update goes through the command route that a menu uses, and the result tells that
        // the view handles the command.
        EXPECT_TRUE(view->OnCmdMsg(ID_OBJECT_PROPERTIES, (int)CN_UPDATE_COMMAND_UI, &probe, nullptr));
        EXPECT_EQ(probe.enabled, c.enabled) << c.selection.size();
    }
}

TEST_F(ViewFixture, PhotoDialogRecordsOnlyAChangedRotationAndMarksThePage)
{
    auto* photo = new CPicture;
    photo->SetPictureInfo(CreateFilledPicture(40, 30, 24, RGB(1, 2, 3)));
    CDrawPicture* obj = Add(new CDrawPicture(CRect(100, 100, 600, 300), photo));
    struct
    {
        const char* typed;
        int button;
        // OK marks the page as changed even when nothing was typed, but a step is recorded only
        // for a new angle. Cancel does neither.
        int angle, steps;
        bool modified;
    } cases[] = {{nullptr, IDOK, 0, 0, true}, {"900", IDOK, 900, 1, true}, {"900", IDCANCEL, 0, 0, false}};
    for (const auto& c : cases) {
        SelectOnly({obj});
        WhenDialogOpens("Foto Info", [&](HWND h) {
            ASSERT_NE(h, nullptr);
            if (c.typed) ::SetDlgItemText(h, IDC_PI_ROTATION, c.typed);
            Press(h, c.button);
        });
        view->OnObjectProperties();
        EXPECT_EQ(obj->GetAngle(), c.angle);
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_EQ(page->IsModified(), c.modified);
        // Puts the angle back to 0, as the rows share one object and compare with that start.
        if (c.steps) undo->Undo(1);
        EXPECT_EQ(obj->GetAngle(), 0);
    }
}

TEST_F(ViewFixture, PreviewDialogsBecomeOneStepOfWhatChangedAndCancelRestores)
{
    struct
    {
        // Each row says what is changed in the dialog; how it is closed then decides whether that
        // stays.
        bool italic, turn;
        int button;
        int steps;
        const char* name; // the step's name
    } cases[] = {
        {true, false, IDOK, 1, "Change font(user field)"},
        {true, true, IDOK, 1, nullptr}, // one step holding both changes
        {false, false, IDOK, 0, nullptr},
        {true, true, IDCANCEL, 0, nullptr},
    };
    for (const auto& c : cases) {
        Reset();
        auto* field = Add(new CDrawUserData(CRect(100, 100, 600, 300), 3));
        // A copy by value, since the dialog can change the object's own font while it is open.
        const LOGFONT before = *field->GetLogFont();
        ASSERT_EQ(before.lfItalic, 0);
        SelectOnly({field});
        WhenDialogOpens("Attribut Info", [&](HWND h) {
            ASSERT_NE(h, nullptr);
            // CheckDlgButton sets the mark without telling the dialog, so the click is sent as a
            // message after it.
            auto click = [h](int id) {
                ::CheckDlgButton(h, id, BST_CHECKED);
                ::SendMessage(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(h, id));
            };
            if (c.italic) click(IDC_FP_STYLE_ITALIC);
            if (c.turn) {
                click(IDC_FP_PREVIEW); // the turn reaches the object with the preview on
                ::SetDlgItemText(h, IDC_FP_ROTATION, "450");
            }
            Press(h, c.button);
        });
        view->OnObjectProperties();
        EXPECT_EQ(Steps(), c.steps) << c.italic << c.turn << c.button;
        if (c.name) {
            EXPECT_EQ(LastStep(), c.name);
        }
        if (c.button == IDOK && c.italic) {
            EXPECT_EQ(field->GetLogFont()->lfItalic, 1);
            EXPECT_EQ(field->GetAngle(), c.turn ? 450 : 0);
            undo->Undo(1); // one Undo takes back everything
        }
        // Reached with the old values in all rows: by Cancel, because nothing was changed, or by
        // the Undo above.
        EXPECT_EQ(field->GetLogFont()->lfItalic, before.lfItalic);
        EXPECT_EQ(field->GetAngle(), 0);
    }
}

TEST_F(ViewFixture, ShapePropertiesRecordTheDifferencesAndPolygonsNeverTurn)
{
    CDrawRect* rect = Rect(CRect(100, 100, 400, 300));
    auto* poly = Add(new CDrawPoly(CRect(500, 100, 800, 300)));
    // The rows use the same two shapes again, so a recorded change is undone at the end of its
    // round.
    struct
    {
        CDrawObj* obj;
        int rotation;
        bool noFill;
        int steps;
        bool modified;
    } cases[] = {
        {rect, 450, false, 1, true}, {rect, 0, true, 1, true},
        {rect, 0, false, 0, false},  {poly, 450, false, 0, false}, // the rotation field of a polygon counts for nothing
        {poly, 450, true, 1, true},
    };
    for (const auto& c : cases) {
        undo->Clear();
        page->SetModified(false);
        CTemplatesView::ShapeProperties props;
        props.nRotation = c.rotation;
        props.bNoFill = c.noFill;
        // The remaining values are read from the object, so that the rotation and the missing fill
        // are the only possible differences.
        props.fillColor = c.obj->GetFillColor();
        props.nBorderWidth = c.obj->GetBorderWidth();
        props.lineColor = c.obj->GetLineColor();
        const CFillEffectInfo fe = c.obj->GetFillEffect();
        props.nEffectType = fe.m_nType;
        props.effectColor1 = fe.m_crColor1;
        props.effectColor2 = fe.m_crColor2;
        view->ApplyShapeProperties(c.obj, props);
        EXPECT_EQ(Steps(), c.steps) << c.rotation << c.noFill;
        EXPECT_EQ(page->IsModified(), c.modified) << c.rotation << c.noFill;
        // The angle typed for the polygon is dropped even when its fill changes in the same call,
        // and the single step holds the fill alone.
        EXPECT_EQ(c.obj->GetAngle(), c.obj == rect ? c.rotation : 0);
        if (c.steps) undo->Undo(1);
    }
}

TEST(CrosswordSheet, StartPageFollowsTheTableOnceThePuzzleHasRealItems)
{
    const CString answer("ANTWORT"), question("frage"), other("Baum");
    struct
    {
        // The sample item counts as such only when it is the sole item and both of its texts
        // match. One other text, or a second item, makes the start page follow the table: 1 leads
        // to page 2 and 2 to page 3.
        int total, table;
        const CString* hint;
        const CString* def;
        int page;
    } cases[] = {
        {1, 2, &answer, &question, 0}, // the sample item, in any letter case
        {1, 2, &other, &question, 3},  {1, 1, &answer, &other, 2}, {2, 2, &answer, &question, 3},
        {2, 1, &answer, &question, 2}, {5, 0, &other, &other, 0},  {0, 2, nullptr, nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTemplatesView::CrosswordStartPage(c.total, c.table, c.hint, c.def), c.page)
            << c.total << " " << c.table;
}

// ---- stacking order -----------------------------------------------------------------------------

TEST_F(ViewFixture, StackingMovesTheSingleSelectedObjectAsOneStep)
{
    struct
    {
        int selected;
        UINT command;
        // Index 0 is the back and, with five objects, index 4 the front. A command that would push
        // past either end leaves the order alone and records no step.
        int index; // where the object ends
        int steps;
    } cases[] = {
        {1, ID_OBJECT_BRING_TO_FRONT, 4, 1}, {1, ID_OBJECT_SEND_TO_BACK, 0, 1},
        {2, ID_OBJECT_BACK_ONE_LEVEL, 1, 1}, {2, ID_OBJECT_FORWARD_ONE_LEVEL, 3, 1},
        {0, ID_OBJECT_BACK_ONE_LEVEL, 0, 0}, {0, ID_OBJECT_SEND_TO_BACK, 0, 0},
        {4, ID_OBJECT_BRING_TO_FRONT, 4, 0}, {4, ID_ALIGNWND_BACK_ONE, 3, 1},
        {4, ID_ALIGNWND_TO_BACK, 0, 1},
    };
    for (const auto& c : cases) {
        Reset();
        std::vector<CDrawObj*> objs;
        // The objects are added in this order, so the index in the vector is also the index in the
        // stacking order.
        for (int i = 0; i < 5; ++i) objs.push_back(Rect(CRect(i * 100, 0, i * 100 + 50, 50)));
        SelectOnly({objs[c.selected]});
        Command(c.command);
        EXPECT_EQ(page->IndexOfObject(objs[c.selected]), c.index) << c.selected << " " << c.command;
        EXPECT_EQ(Steps(), c.steps) << c.selected << " " << c.command;
        if (c.steps) {
            undo->Undo(1);
            EXPECT_EQ(page->IndexOfObject(objs[c.selected]), c.selected);
        }
        view->Select(nullptr);
    }
    // Two selected, or none: nothing moves.
    CDrawObj* a = page->GetObjectList().GetHead();
    CDrawObj* b = page->GetObjectList().GetTail();
    for (auto sel : {std::vector<CDrawObj*>{a, b}, std::vector<CDrawObj*>{}}) {
        view->Select(nullptr);
        for (CDrawObj* o : sel) view->Select(o, true);
        undo->Clear();
        view->OnBringToFront();
        // The rearmost object would have moved if one of the selected two had been taken as the
        // target.
        EXPECT_EQ(page->IndexOfObject(a), 0);
        EXPECT_EQ(Steps(), 0);
    }
    // A page with one object: every command leaves it.
    Reset();
    CDrawRect* only = Rect(CRect(0, 0, 50, 50));
    SelectOnly({only});
    for (UINT id :
         {ID_OBJECT_BRING_TO_FRONT, ID_OBJECT_SEND_TO_BACK, ID_OBJECT_FORWARD_ONE_LEVEL, ID_OBJECT_BACK_ONE_LEVEL})
        Command(id);
    EXPECT_EQ(Steps(), 0);
}

// ---- context menu -------------------------------------------------------------------------------

namespace {

// The items of the popup on show, "*" before a checked one; the popup is closed.
std::vector<std::string>* g_shown = nullptr;
QPoint g_shownAt; // the popup's top-left corner on the screen
// Call this before the click or key that opens the popup: the timer then fires in the popup's own
// loop. Set the list pointer first, as the items are added to it. Without a popup nothing is
// added.
void ReadPopupThenClose()
{
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu) return;
        // Taken while the menu is still open, as the Escape below closes it.
        g_shownAt = menu->geometry().topLeft();
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) g_shown->push_back((a->isChecked() ? "*" : "") + a->text().toStdString());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Closing the popup ends its loop, which lets the click or key press in the test return.
        QApplication::sendEvent(menu, &esc);
    });
}

// Compares the full text including the mark, so "Position fixieren" does not match a checked
// "*Position fixieren".
bool Has(const std::vector<std::string>& items, const std::string& s)
{
    for (const auto& i : items)
        if (i == s) return true;
    return false;
}

} // namespace

TEST_F(ViewFixture, ContextMenuFollowsTheSelectionAndTheObjectUnderThePointer)
{
    const auto [text1, text2, rect, clip, photo] = AddMenuObjects();
    // A screen point over the page point.
    auto at = [&](CPoint pagePoint) {
        // Page points are moved by the page offset into the view's logical units, and then on to
        // client and screen points.
        CPoint p = pagePoint + view->GetPageOffset();
        view->LogicalToClient(p);
        view->ClientToScreen(&p);
        return p;
    };
    struct
    {
        std::vector<CDrawObj*> selection;
        CPoint click;
        bool fillTool;
        // A click on an object outside the selection selects that object, and a click on the empty
        // page clears a single selection but keeps one of two objects. Those changes of selection
        // are what the step counts show.
        std::vector<std::string> expectedSelection; // by name of the object
        std::vector<std::string> has, hasNot;
        int steps;
    } cases[] = {
        {{text1, text2}, CPoint(2000, 1400), false, {"text1", "text2"}, {"Gleiche Schriftgröße", "Ausrichten"}, {}, 0},
        {{text1, rect}, CPoint(2000, 1400), false, {"text1", "rect"}, {"Ausrichten"}, {"Gleiche Schriftgröße"}, 0},
        {{text1}, CPoint(700, 200), false, {"rect"}, {"Eigenschaften...", "Position fixieren"}, {}, 1},
        {{rect}, CPoint(700, 200), false, {"rect"}, {"Eigenschaften..."}, {"Foto-Effekte"}, 0},
        {{text1}, CPoint(2000, 1400), false, {}, {"Einfügen", "Löschen"}, {"Kopieren"}, 1},
        {{}, CPoint(1100, 200), false, {"clip"}, {"*Position fixieren", "Seitenverhältnis beibehalten"}, {}, 1},
        {{}, CPoint(200, 700), false, {"photo"}, {"Foto-Effekte", "Effekte zurücksetzen"}, {}, 1},
        {{rect}, CPoint(700, 200), true, {"rect"}, {}, {"Eigenschaften..."}, 0}, // the fill colour tool
    };
    auto name = [&](CDrawObj* o) {
        return o == text1   ? "text1"
               : o == text2 ? "text2"
               : o == rect  ? "rect"
               : o == clip  ? "clip"
               : o == photo ? "photo"
                            : "?";
    };
    for (const auto& c : cases) {
        view->Select(nullptr);
        for (CDrawObj* o : c.selection) view->Select(o, true);
        undo->Clear();
        // With tool 10 a right click opens no menu, and the selected rectangle stays selected.
        CDrawTool::SetCurrentToolId(c.fillTool ? 10 : 0);
        std::vector<std::string> shown;
        g_shown = &shown;
        ReadPopupThenClose();
        CPoint p = at(c.click);
        // The click helper takes points of the window, so the screen point is turned back.
        view->ScreenToClient(&p);
        ClickAt(view->m_hWnd, QPoint(p.x, p.y), Qt::RightButton);
        // Lets the queued timer run when no menu opened, before the list it writes to goes out of
        // scope.
        PumpFor(10);
        std::vector<std::string> selected;
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
            selected.push_back(name(view->GetSelection().GetNext(pos)));
        // The vectors are compared in order, so the order of selection has to survive the click as
        // well.
        EXPECT_EQ(selected, c.expectedSelection) << c.click.x << "," << c.click.y;
        for (const auto& h : c.has) EXPECT_TRUE(Has(shown, h)) << h;
        for (const auto& h : c.hasNot) EXPECT_FALSE(Has(shown, h)) << h;
        if (c.fillTool) {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(Steps(), c.steps) << c.click.x << "," << c.click.y;
    }
    CDrawTool::SetCurrentToolId(0);
    g_shown = nullptr;
}

// The Menu key and Shift+F10 on the view with the focus: the selection stays, its menu opens (the
// page's for none, the several-objects menu for several) with its corner on the selection and
// inside the view, wherever the mouse pointer is.
TEST_F(ViewFixture, ContextMenuFromTheKeyboardIsTheSelectionsAtTheSelection)
{
    const auto [text1, text2, rect, clip, photo] = AddMenuObjects();
    // The screen rectangle of page units.
    auto onScreen = [&](CRect r) {
        r.OffsetRect(view->GetPageOffset());
        view->LogicalToClient(r);
        // Normalised so that top-left and bottom-right keep their meaning for the QRect, whatever
        // direction the view's units run in.
        r.NormalizeRect();
        view->ClientToScreen(&r);
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    };
    CRect client;
    view->GetClientRect(&client);
    view->ClientToScreen(&client);
    // A client rectangle leaves out its right and bottom edge, while a QRect made from two points
    // includes the second, hence the - 1.
    const QRect inView(QPoint(client.left, client.top), QPoint(client.right - 1, client.bottom - 1));
    struct
    {
        std::vector<CDrawObj*> selection;
        int key;
        Qt::KeyboardModifiers mods;
        std::vector<std::string> has, hasNot;
        // For several objects this is the box around them: the text from (100, 100) and the
        // rectangle up to (900, 400) give one area, and the corner may lie anywhere in it.
        CRect at; // page units the menu's corner lies in; empty: anywhere in the view
    } cases[] = {
        {{photo}, Qt::Key_Menu, Qt::NoModifier, {"Foto-Effekte"}, {"Ausrichten"}, CRect(100, 600, 400, 900)},
        {{photo}, Qt::Key_F10, Qt::ShiftModifier, {"Foto-Effekte"}, {}, CRect(100, 600, 400, 900)},
        {{clip}, Qt::Key_Menu, Qt::NoModifier, {"*Position fixieren"}, {}, CRect(1000, 100, 1300, 400)},
        {{rect}, Qt::Key_F10, Qt::ShiftModifier, {"Eigenschaften..."}, {"Foto-Effekte"}, CRect(600, 100, 900, 400)},
        {{text1, rect}, Qt::Key_Menu, Qt::NoModifier, {"Ausrichten"}, {"Gleiche Schriftgröße"},
         CRect(100, 100, 900, 400)},
        {{text1, text2}, Qt::Key_F10, Qt::ShiftModifier, {"Gleiche Schriftgröße"}, {}, CRect(100, 100, 400, 400)},
        {{}, Qt::Key_Menu, Qt::NoModifier, {"Einfügen", "Löschen"}, {"Kopieren"}, CRect()},
    };
    // The mouse pointer rests on the empty page, away from every object.
    CPoint rest = CPoint(1800, 1300) + view->GetPageOffset();
    view->LogicalToClient(rest);
    // Were the menu placed at the mouse, its corner would be near (1800, 1300) and so outside the
    // boxes of the table.
    SendMouse(view->m_hWnd, QEvent::MouseMove, QPoint(rest.x, rest.y), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.has.front());
        SelectOnly({});
        for (CDrawObj* o : c.selection) view->Select(o, true);
        undo->Clear();
        ::SetFocus(view->m_hWnd);
        std::vector<std::string> shown;
        g_shown = &shown;
        // Reset in each round, so a position left from the previous menu cannot pass for this
        // one's.
        g_shownAt = QPoint(-1, -1);
        ReadPopupThenClose();
        PressKey(view->m_hWnd, c.key, c.mods);
        // Waits for items, not for a fixed time, as the menu may open after the key press has
        // returned.
        PumpUntil([&] { return !shown.empty(); });
        g_shown = nullptr;
        for (const auto& h : c.has) EXPECT_TRUE(Has(shown, h)) << h;
        for (const auto& h : c.hasNot) EXPECT_FALSE(Has(shown, h)) << h;
        std::vector<CDrawObj*> selected;
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;)
            selected.push_back(view->GetSelection().GetNext(pos));
        EXPECT_EQ(selected, c.selection);
        // Unlike a right click on another object, the keys leave the selection alone and so record
        // nothing.
        EXPECT_EQ(Steps(), 0);
        EXPECT_TRUE(inView.contains(g_shownAt)) << g_shownAt.x() << "," << g_shownAt.y();
        if (!c.at.IsRectEmpty()) {
            EXPECT_TRUE(onScreen(c.at).contains(g_shownAt)) << g_shownAt.x() << "," << g_shownAt.y();
        }
    }
}

TEST_F(ViewFixture, ContextMenuMapsTheObjectKindsToTheirMenus)
{
    CDrawRect line(CRect(0, 0, 10, 10));
    CDrawRoundText round(CRect(0, 0, 10, 10));
    CDrawText text(CRect(0, 0, 10, 10));
    CDrawOutline outline(CRect(0, 0, 10, 10), nullptr);
    CDrawClipart clip(CRect(0, 0, 10, 10), nullptr);
    CDrawPicture photo(CRect(0, 0, 10, 10), nullptr);
    CDrawGroup group(CRect(0, 0, 10, 10));
    const struct
    {
        CDrawObj* obj;
        // Text, rectangle and group share one menu; photo, round text, outline and clipart each
        // have their own. The kind of object alone decides, so objects without a resource will do.
        int menu;
    } cases[] = {{&photo, 533}, {&round, 633}, {&outline, 634}, {&clip, 635},
                 {&text, 103},  {&line, 103},  {&group, 103}};
    for (const auto& c : cases) EXPECT_EQ(CTemplatesView::ContextMenuFor(c.obj), c.menu);
}

// ---- changes from the album windows -------------------------------------------------------------

TEST_F(ViewFixture, ReplacedPhotoKeepsCopiesOfFrameAndPassePartout)
{
    auto* old = new CPicture;
    // Frame and stencil hang on the picture, not on the draw object, so putting in a new picture
    // would lose them if they were not carried over.
    old->SetFrame(new CMat);
    old->SetStencil(new CStencil);
    auto* obj = Add(new CDrawPicture(CRect(100, 100, 400, 300), old));
    SelectOnly({obj});
    // A picture that cannot be read is refused, and the photo keeps its own.
    CPicture unreadable("/nirgends/kein-bild.jpg");
    EXPECT_FALSE(view->ChangeSelectedPicture(&unreadable));
    EXPECT_EQ(obj->GetPicture(), old);
    EXPECT_EQ(Steps(), 0);
    auto* next = new CPicture;
    next->SetPictureInfo(CreateFilledPicture(4, 4, 24, RGB(0, 0, 200)));
    EXPECT_TRUE(view->ChangeSelectedPicture(next));
    EXPECT_EQ(obj->GetPicture(), next);
    ASSERT_NE(next->GetFrame(), nullptr);
    ASSERT_NE(next->GetStencil(), nullptr);
    // The new picture must have objects of its own: the old one keeps its frame and stencil and
    // comes back with Undo.
    EXPECT_NE(next->GetFrame(), old->GetFrame());
    EXPECT_NE(next->GetStencil(), old->GetStencil());
    EXPECT_EQ(Steps(), 1);
    undo->Undo(1);
    EXPECT_EQ(obj->GetPicture(), old);
}

TEST_F(ViewFixture, AlbumChangesNeedASuitableFirstObject)
{
    CDrawRect* rect = Rect(CRect(100, 100, 400, 300));
    auto* text = Add(new CDrawText(CRect(100, 400, 400, 500), "alt"));
    // Nothing selected.
    view->Select(nullptr);
    undo->Clear();
    // False stands for an empty selection.
    EXPECT_FALSE(view->ApplyFrameToSelection(new CMat));
    EXPECT_FALSE(view->ApplyStencilToSelection(new CStencil));
    EXPECT_FALSE(view->ApplyCounterTypeToSelection()); // no album selection
    EXPECT_FALSE(view->ApplyUserFieldToSelection());
    // A rectangle takes neither frame nor stencil nor text, and nothing is recorded.
    SelectOnly({rect});
    // True here says that there was a selected object to look at, not that it took the change; the
    // count of steps below shows that nothing happened.
    EXPECT_TRUE(view->ApplyFrameToSelection(new CMat));
    EXPECT_TRUE(view->ApplyStencilToSelection(new CStencil));
    EXPECT_TRUE(view->ChangeSelectedClipart(new CClipart));
    EXPECT_TRUE(view->ChangeSelectedOutline(new COutline));
    EXPECT_TRUE(view->ChangeSelectedText(new COVText));
    EXPECT_FALSE(view->IsSinglePictureSelected());
    EXPECT_EQ(Steps(), 0);
    // A text takes the album text (which is freed) as one step.
    SelectOnly({text});
    auto* album = new COVText;
    album->SetText("neu");
    EXPECT_TRUE(view->ChangeSelectedText(album));
    EXPECT_EQ(text->GetText(), "neu");
    EXPECT_EQ(Steps(), 1);
    undo->Undo(1);
    EXPECT_EQ(text->GetText(), "alt");
    // A frame for the text as one step.
    EXPECT_TRUE(view->ApplyFrameToSelection(new CMat));
    EXPECT_TRUE(text->HasFrame());
    // The Undo above emptied the list of steps, so this one is the frame.
    EXPECT_EQ(Steps(), 1);
}

TEST_F(ViewFixture, SelectionQueries)
{
    CDrawRect* rect = Rect(CRect(0, 0, 10, 10));
    auto* poly = Add(new CDrawPoly(CRect(0, 0, 10, 10)));
    auto* group = Add(new CDrawGroup(CRect(0, 0, 10, 10)));
    auto* photo = Add(new CDrawPicture(CRect(0, 0, 10, 10), nullptr));
    struct
    {
        std::vector<CDrawObj*> sel;
        // The single picture test needs the photo to be alone, while the other two ask whether at
        // least one selected object is of that kind.
        bool picture, polygon, hasGroup;
    } cases[] = {
        {{photo}, true, false, false},      {{photo, rect}, false, false, false},
        {{rect, poly}, false, true, false}, {{group, photo}, false, false, true},
        {{}, false, false, false},
    };
    for (const auto& c : cases) {
        view->Select(nullptr);
        for (CDrawObj* o : c.sel) view->Select(o, true);
        EXPECT_EQ(view->IsSinglePictureSelected(), c.picture);
        EXPECT_EQ(view->SelectionHasPolygon(), c.polygon);
        EXPECT_EQ(view->SelectionHasGroup(), c.hasGroup);
    }
}

TEST_F(ViewFixture, CounterChangesBecomeCommandsOnTheObjectAndItsItem)
{
    // Builds counters that agree in everything but the arguments, so the differences found later
    // are those of the table.
    auto make = [](const char* text, int start, int step, int format, LONG weight) {
        auto* counter = new CDrawCounter;
        counter->SetText(text);
        auto* item = new CIntCounter;
        item->SetStartValue(start);
        item->SetStep(step);
        item->SetFormatType(format);
        counter->SetCounterItem(item);
        LOGFONT lf = counter->GetLogFont();
        lf.lfWeight = weight;
        counter->SetLogFont(lf);
        return counter;
    };
    struct
    {
        const char* text;
        int start, step, format;
        LONG weight;
        // One command for each value that differs: the text, three values of the counter item and
        // the font. The last row changes all five.
        int commands;
    } cases[] = {
        {"Nr. ", 1, 1, 0, 400, 0}, {"Nummer ", 1, 1, 0, 400, 1}, {"Nr. ", 5, 1, 0, 400, 1},
        {"Nr. ", 1, 2, 1, 400, 2}, {"Nr. ", 1, 1, 0, 700, 1},    {"Nummer ", 5, 2, 1, 700, 5},
    };
    for (const auto& c : cases) {
        CDrawCounter* obj = Add(make("Nr. ", 1, 1, 0, 400));
        // Serves as the model to compare with and is not put on the page, so the test frees it.
        std::unique_ptr<CDrawCounter> after(make(c.text, c.start, c.step, c.format, c.weight));
        undo->Clear();
        // The commands are collected in a group, so that up to five of them count as one step.
        ASSERT_TRUE(undo->BeginGroup());
        EXPECT_EQ(view->AddTextChanges(obj, after.get()), c.commands) << c.text << c.start << c.step;
        undo->EndGroup();
        auto* item = static_cast<CIntCounter*>(obj->GetCounterItem());
        EXPECT_EQ(std::string(obj->GetText().GetString()), c.text);
        EXPECT_EQ(item->GetStartValue(), c.start);
        EXPECT_EQ(item->GetStep(), c.step);
        EXPECT_EQ(item->GetFormatType(), c.format);
        EXPECT_EQ(obj->GetLogFont().lfWeight, c.weight);
        // A group that received no command leaves no step behind.
        EXPECT_EQ(Steps(), c.commands ? 1 : 0);
        Reset();
    }
}

TEST_F(ViewFixture, RightClickOnAPictureShowsItsMenu)
{
    CDrawPicture* photo = Add(new CDrawPicture(CRect(100, 100, 600, 400), new CPicture));
    CPoint p = CPoint(300, 250) + view->GetPageOffset();
    view->LogicalToClient(p);
    std::vector<std::string> shown;
    g_shown = &shown;
    ReadPopupThenClose();
    // The photo was not selected before, so this one click has to select it first and then show
    // the menu for it.
    Click(view->m_hWnd, QPoint(p.x, p.y), Qt::RightButton);
    PumpFor(20);
    g_shown = nullptr;
    EXPECT_TRUE(view->IsSelected(photo));
    EXPECT_TRUE(Has(shown, "Foto-Effekte"));
    EXPECT_TRUE(Has(shown, "Seitenverhältnis beibehalten"));
}

// ---- format commands ---------------------------------------------------------------------------

namespace {

// Plays the user on the context menu once it shows: Down to each entry of the path and Right into
// it while it is a submenu, then Return on the last entry. The items of the menu that holds the
// last entry are recorded ("*" before a checked one, "~" before a greyed one); a greyed entry on
// the way is recorded, and Escape closes every menu. An empty last entry only reads the items.
struct MenuPlay
{
    // Takes the menu texts from the top level down; {"Format", "Fett"} opens the submenu and
    // triggers the entry in it.
    explicit MenuPlay(std::vector<QString> entries) : path(std::move(entries)) {}
    std::vector<QString> path;
    std::vector<std::string> items;
    // Stays false when an entry is not in the menu at all.
    bool blocked = false; // an entry of the path was greyed
    bool done = false;
};

void PressOn(QWidget* w, int key)
{
    // sendEvent delivers the key at once to the given widget, whichever widget has the focus.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

void CloseAllPopups()
{
    // Escape closes the topmost popup, so submenus take several rounds. The limit of 10 ends the
    // loop should a popup ignore the key.
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        PressOn(QApplication::activePopupWidget(), Qt::Key_Escape);
}

// Handles one level of the menu and queues itself for the next. With expected null the first popup
// to show is taken; deeper down it waits for that very submenu, because the parent menu stays the
// active popup until then. The play object must live until done is set.
void PlayStep(MenuPlay* play, size_t level, QMenu* expected, int tries = 400)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || (expected && menu != expected)) {
        if (tries > 0) {
            // Tries again after 5 ms, so 400 tries give the menu about two seconds to show.
            QTimer::singleShot(5, [=] { PlayStep(play, level, expected, tries - 1); });
            return;
        }
        ADD_FAILURE() << "no menu showed for " << play->path[level].toStdString();
        CloseAllPopups();
        play->done = true;
        return;
    }
    const QString& want = play->path[level];
    const bool last = level + 1 == play->path.size();
    QAction* target = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // Only the menu with the last entry is recorded, with "~" and "*" put before the text as
        // needed.
        if (last)
            play->items.push_back(std::string(a->isEnabled() ? "" : "~") + (a->isChecked() ? "*" : "") +
                                  a->text().toStdString());
        // An empty entry matches no text, so the target stays null and the branch below closes the
        // menus after reading.
        if (a->text() == want) target = a;
    }
    if (!target || !target->isEnabled()) {
        // A greyed entry counts as blocked, a missing one does not.
        play->blocked = target != nullptr;
        if (target && !last) play->items.push_back("~" + want.toStdString());
        CloseAllPopups();
        play->done = true;
        return;
    }
    // Goes down by keys as a user does. The limit keeps the loop finite when the entry cannot be
    // reached.
    for (int i = 0; i < 40 && menu->activeAction() != target; ++i) PressOn(menu, Qt::Key_Down);
    if (last) {
        PressOn(menu, Qt::Key_Return);
        // Says that the key was sent, not that the command has finished, so the tests wait for its
        // effect separately.
        play->done = true;
        return;
    }
    PressOn(menu, Qt::Key_Right);
    QMenu* sub = target->menu();
    // Queued, not called directly, so that the submenu can open first; the next call checks that
    // it is the one expected.
    QTimer::singleShot(0, [=] { PlayStep(play, level + 1, sub); });
}

// Acts on the dialog of that caption once it shows, however slowly it comes up (the menu that
// opens it runs a loop of its own first).
void AnswerWhenShown(const char* caption, std::function<void(HWND)> act, int tries = 400)
{
    // Unlike WhenDialogOpens it keeps looking, about two seconds in steps of 5 ms, and it acts
    // only on a window that is visible.
    HWND dlg = ::FindWindow(nullptr, caption);
    if (dlg && ::IsWindowVisible(dlg)) {
        act(dlg);
        return;
    }
    if (tries > 0)
        QTimer::singleShot(5, [=] { AnswerWhenShown(caption, act, tries - 1); });
    else
        ADD_FAILURE() << caption << " never showed";
}

} // namespace

// A text, a round text, a user field and a group holding a text and a nested group of two texts,
// all selected: "Fett" from the right-click menu makes every one of them bold on the page, in its
// XML and in the view, as one step; the menu then shows the check mark, and one Undo gives back
// the page as it was.
TEST_F(ViewFixture, BoldFromTheRightClickMenuReachesEveryTextOfTheSelectionAsOneStep)
{
    CUserDataStore store;
    // The tables of user fields are built before a user's field is filled and before a draw object
    // refers to one.
    store.BuildFieldTables();
    auto* user = new CUser(TRUE);
    // Gives field 0 a text, so the user field has something to paint and its pixels can change
    // with the font.
    user->SetFieldValue(0, "Mustermann");
    project->SetUser(user);
    auto* text = Add(new CDrawText(CRect(100, 100, 800, 250), "Eins"));
    auto* round = Add(new CDrawRoundText(CRect(1000, 100, 1500, 600), "Rundherum geschrieben"));
    auto* field = Add(new CDrawUserData(CRect(100, 350, 800, 500), 0)); // the surname
    auto* two = new CDrawText(CRect(100, 700, 800, 850), "Zwei");
    auto* three = new CDrawText(CRect(100, 950, 800, 1100), "Drei");
    auto* four = new CDrawText(CRect(1000, 950, 1700, 1100), "Vier");
    CDrawObjList nestedMembers;
    nestedMembers.AddTail(three);
    nestedMembers.AddTail(four);
    CDrawObjList members;
    members.AddTail(two);
    // A group inside the group, so the command has to go down two levels to reach the last two
    // texts.
    members.AddTail(new CDrawGroup(nestedMembers));
    auto* group = Add(new CDrawGroup(members));
    // The six objects that carry a font; the groups themselves have none.
    const std::vector<CDrawObj*> texts{text, round, field, two, three, four};
    auto boldCount = [&] {
        int n = 0;
        // Round texts are texts, but user fields are a class of their own with its own IsBold,
        // hence the two casts.
        for (CDrawObj* o : texts)
            n += (dynamic_cast<CDrawText*>(o) ? static_cast<CDrawText*>(o)->IsBold()
                                              : static_cast<CDrawUserData*>(o)->IsBold());
        return n;
    };
    // Counts the weight in the page's XML, which shows that the change would be saved and not only
    // painted.
    auto weights = [&](const char* weight) {
        const std::string xml = PageXml(page), w = std::string("lfWeight=\"") + weight + "\"";
        int n = 0;
        for (size_t at = xml.find(w); at != std::string::npos; at = xml.find(w, at + 1)) ++n;
        return n;
    };
    for (CDrawObj* o : texts)
        if (auto* t = dynamic_cast<CDrawText*>(o))
            t->SetBold(false);
        else
            static_cast<CDrawUserData*>(o)->SetBold(false);
    // The select tool handles the Ctrl+Z that is pressed near the end.
    CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool); // its keys undo
    SelectOnly({text, round, field, group});
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const QImage before = WindowPicture(view->m_hWnd).Image().copy();
    const std::string xmlBefore = PageXml(page);
    // Six times 400 and no more, so the groups add no weight of their own to the count.
    ASSERT_EQ(weights("400"), 6);
    // The view pixels of an object's box.
    auto area = [&](CDrawObj* o) {
        // The same path as for a click: page offset, then client units. The result cuts the object
        // out of the window's image.
        CRect r = o->GetPosition();
        r.OffsetRect(view->GetPageOffset());
        view->LogicalToClient(r);
        return QRect(r.left, r.top, r.Width(), r.Height());
    };
    // The centre of the first text in the group, (450, 775) on the page. The group is part of the
    // selection, so the right click keeps all four objects selected.
    CPoint onGroup = two->GetPosition().CenterPoint() + view->GetPageOffset();
    view->LogicalToClient(onGroup);
    auto rightClick = [&](MenuPlay& play) {
        // The menu player is queued before the click, because the click may not return until the
        // menu is closed.
        QTimer::singleShot(0, [&play] { PlayStep(&play, 0, nullptr); });
        Click(view->m_hWnd, QPoint(onGroup.x, onGroup.y), Qt::RightButton);
        PumpUntil([&] { return play.done; });
    };

    MenuPlay bold({"Format", "Fett"});
    rightClick(bold);
    EXPECT_FALSE(bold.blocked);
    // The command runs after the menu is closed, so its effect is waited for.
    ASSERT_TRUE(PumpUntil([&] { return boldCount() == 6; }));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(weights("700"), 6);
    EXPECT_EQ(weights("400"), 0);
    EXPECT_TRUE(page->IsModified());
    // Each object is painted again without asking for the whole view.
    view->UpdateWindow();
    const QImage after = WindowPicture(view->m_hWnd).Image().copy();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_NE(after.copy(area(texts[i])), before.copy(area(texts[i]))) << i;
    // The selection is unchanged: the four objects, all of them bold now.
    EXPECT_EQ(view->GetSelectedCount(), 4);

    MenuPlay look({"Format", ""});
    rightClick(look);
    EXPECT_TRUE(Has(look.items, "*Fett"));
    EXPECT_TRUE(Has(look.items, "Kursiv"));
    EXPECT_TRUE(Has(look.items, "Unterstrichen"));
    EXPECT_TRUE(Has(look.items, "Ausrichtung"));

    // Undo by key, the way a user would do it. Afterwards the XML and the whole image, selection
    // marks included, must equal the first ones.
    PressKey(view->m_hWnd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(boldCount(), 0);
    EXPECT_EQ(PageXml(page), xmlBefore);
    view->UpdateWindow();
    EXPECT_EQ(WindowPicture(view->m_hWnd).Image(), before);
    // Takes the user out of the project before the local field store is destroyed.
    project->SetUser(nullptr);
}

// The "Format" submenu is offered only when every selected object is text-like; its check marks
// follow the styles that all of them share.
TEST_F(ViewFixture, FormatSubmenuFollowsTheSelection)
{
    auto* text = Add(new CDrawText(CRect(100, 100, 600, 200), "Text"));
    auto* round = Add(new CDrawRoundText(CRect(700, 100, 1100, 500), "Rund"));
    auto* field = Add(new CDrawUserData(CRect(100, 300, 600, 400), 0));
    CDrawRect* rect = Rect(CRect(100, 600, 400, 800));
    CDrawObjList textMembers;
    textMembers.AddTail(new CDrawText(CRect(1200, 100, 1600, 200), "a"));
    textMembers.AddTail(new CDrawUserData(CRect(1200, 300, 1600, 400), 1));
    auto* texts = Add(new CDrawGroup(textMembers));
    CDrawObjList mixedMembers;
    mixedMembers.AddTail(new CDrawText(CRect(1200, 600, 1600, 700), "b"));
    mixedMembers.AddTail(new CDrawRect(CRect(1200, 800, 1600, 900)));
    auto* mixed = Add(new CDrawGroup(mixedMembers));
    // New round texts and fields are bold; these are not.
    text->SetBold(true);
    round->SetBold(false);
    field->SetBold(false);
    // Italic but not bold, so a mark at the wrong style would be noticed.
    field->SetItalic(true);
    // The list still points to the members that the group was built from, so changing them here
    // changes the group.
    static_cast<CDrawText*>(textMembers.GetHead())->SetBold(true);
    static_cast<CDrawUserData*>(textMembers.GetTail())->SetBold(true);
    struct
    {
        std::vector<CDrawObj*> selection;
        bool offered;
        // The mark needs the style in every text: the bold text alone shows it, together with the
        // round text it does not. For a group its members count.
        bool boldChecked;
    } cases[] = {
        {{text}, true, true},        {{round}, true, false},
        {{field}, true, false},      {{texts}, true, true},
        {{text, texts}, true, true}, {{text, round}, true, false},
        {{rect}, false, false},      {{text, rect}, false, false},
        {{mixed}, false, false},     {{texts, field, rect}, false, false},
    };
    for (const auto& c : cases) {
        SelectOnly(std::initializer_list<CDrawObj*>{});
        for (CDrawObj* o : c.selection) view->Select(o, true);
        // The centre of a selected object keeps the selection. For the text group that is (1400,
        // 250), in the gap between its two members, which still belongs to the group.
        CPoint at = c.selection.front()->GetPosition().CenterPoint() + view->GetPageOffset();
        view->LogicalToClient(at);
        MenuPlay play({"Format", ""});
        QTimer::singleShot(0, [&play] { PlayStep(&play, 0, nullptr); });
        Click(view->m_hWnd, QPoint(at.x, at.y), Qt::RightButton);
        ASSERT_TRUE(PumpUntil([&] { return play.done; }));
        // The rows have no names, so the messages give the index of the row.
        const std::string name = std::to_string(&c - cases);
        // For an unsuitable selection "Format" is still in the menu but greyed, which is what
        // blocked records.
        EXPECT_EQ(!play.blocked, c.offered) << name;
        if (c.offered) {
            EXPECT_TRUE(Has(play.items, c.boldChecked ? "*Fett" : "Fett")) << name;
        }
        EXPECT_EQ(view->GetSelectedCount(), int(c.selection.size())) << name;
    }
}

// Face, size and colour through their choosers and the alignments, each on a text and a group of a
// text and a user field as one step; a cancelled chooser changes nothing.
TEST_F(ViewFixture, FormatChoosersAndAlignmentsChangeEveryTextAsOneStep)
{
    auto* text = Add(new CDrawText(CRect(100, 100, 700, 250), "Text"));
    auto* inner = new CDrawText(CRect(100, 400, 700, 550), "innen");
    auto* innerField = new CDrawUserData(CRect(100, 600, 700, 750), 0);
    CDrawObjList members;
    members.AddTail(inner);
    members.AddTail(innerField);
    auto* group = Add(new CDrawGroup(members));
    struct Leaf
    {
        LOGFONT font;
        int h, v;
        COLORREF color;
    };
    // Reads the objects anew at each call; index 2 is the user field inside the group.
    auto leaves = [&] {
        return std::vector<Leaf>{
            {*text->GetLogFont(), text->GetHAlign(), text->GetVAlign(), text->GetFillColor()},
            {*inner->GetLogFont(), inner->GetHAlign(), inner->GetVAlign(), inner->GetFillColor()},
            {*innerField->GetLogFont(), innerField->GetHAlign(), innerField->GetVAlign(), innerField->GetFillColor()}};
    };
    // Stands in for the colour dialog and answers at once, so the row for the colour names no
    // caption.
    SetColorDialogHandler([](ColorDialogRequest&) -> std::optional<COLORREF> { return RGB(200, 20, 40); });
    struct
    {
        std::vector<QString> path;
        const char* dialog;               // the chooser's caption, or none
        std::function<void(HWND)> answer; // what the user does in it
        // What must hold for every text afterwards; null marks a cancelled chooser. The size row
        // expects -127: 36 points are half an inch, 12.7 mm, or 127 units of 0.1 mm, and the minus
        // sign makes it a character height.
        std::function<bool(const Leaf&)> changed;
    } cases[] = {
        {{"Format", "Schriftgröße..."},
         "Schriftgröße",
         [](HWND dlg) {
             ::SetWindowText(::GetDlgItem(dlg, IDC_FP_SIZE), "36");
             Press(dlg, IDOK);
         },
         [](const Leaf& l) { return l.font.lfHeight == -127 && l.font.lfWidth == 0; }},
        {{"Format", "Schriftart..."},
         "Schriftart",
         [](HWND dlg) {
             HWND box = ::GetDlgItem(dlg, IDC_FP_FACE);
             // Searching from -1 begins at the first entry, and the whole name has to match.
             const LRESULT at = ::SendMessage(box, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM) "DejaVu Serif");
             ::SendMessage(box, CB_SETCURSEL, WPARAM(at), 0);
             Press(dlg, IDOK);
         },
         [](const Leaf& l) { return std::string(l.font.lfFaceName) == "DejaVu Serif"; }},
        {{"Format", "Textfarbe..."}, nullptr, nullptr, [](const Leaf& l) { return l.color == RGB(200, 20, 40); }},
        {{"Format", "Ausrichtung", "Rechts"}, nullptr, nullptr, [](const Leaf& l) { return l.h == 2; }},
        {{"Format", "Ausrichtung", "Unten"}, nullptr, nullptr, [](const Leaf& l) { return l.v == 8; }},
        {{"Format", "Kursiv"}, nullptr, nullptr, [](const Leaf& l) { return l.font.lfItalic == 1; }},
        {{"Format", "Unterstrichen"}, nullptr, nullptr, [](const Leaf& l) { return l.font.lfUnderline == 1; }},
        // cancelled choosers
        {{"Format", "Schriftgröße..."}, "Schriftgröße", [](HWND dlg) { Press(dlg, IDCANCEL); }, nullptr},
        {{"Format", "Schriftart..."}, "Schriftart", [](HWND dlg) { Press(dlg, IDCANCEL); }, nullptr},
    };
    // A point on the text, which is selected in every row, so the click keeps both objects
    // selected.
    CPoint at = text->GetPosition().CenterPoint() + view->GetPageOffset();
    view->LogicalToClient(at);
    for (const auto& c : cases) {
        const std::string name = c.path.back().toStdString();
        SelectOnly({text, group});
        const std::vector<Leaf> was = leaves();
        bool answered = false;
        if (c.dialog)
            AnswerWhenShown(c.dialog, [&](HWND dlg) {
                c.answer(dlg);
                answered = true;
            });
        MenuPlay play(c.path);
        QTimer::singleShot(0, [&play] { PlayStep(&play, 0, nullptr); });
        Click(view->m_hWnd, QPoint(at.x, at.y), Qt::RightButton);
        // For a chooser both ends are waited for: done is set when the entry is pressed, and the
        // dialog comes up after that.
        ASSERT_TRUE(PumpUntil([&] { return play.done && (!c.dialog || answered); })) << name;
        // Waits for the user field, the last leaf. The result is not used, because the checks
        // below report a change that did not come.
        PumpUntil([&] { return !c.changed || c.changed(leaves()[2]); });
        const std::vector<Leaf> now = leaves();
        for (size_t i = 0; i < now.size(); ++i) {
            if (c.changed)
                EXPECT_TRUE(c.changed(now[i])) << name << " " << i;
            else
                EXPECT_EQ(std::memcmp(&now[i].font, &was[i].font, sizeof(LOGFONT)), 0) << name << " " << i;
        }
        // Two selected objects with three texts are changed, but they make up a single step.
        EXPECT_EQ(Steps(), c.changed ? 1 : 0) << name;
        // A cancelled chooser has left nothing to undo, and an Undo here would find an empty
        // history.
        if (!c.changed) continue;
        undo->Undo(1);
        const std::vector<Leaf> back = leaves();
        for (size_t i = 0; i < back.size(); ++i) {
            // Compares the whole structure, including the bytes behind the end of the face name,
            // so Undo has to bring back an exact copy.
            EXPECT_EQ(std::memcmp(&back[i].font, &was[i].font, sizeof(LOGFONT)), 0) << name << " " << i;
            EXPECT_EQ(back[i].h, was[i].h) << name;
            EXPECT_EQ(back[i].v, was[i].v) << name;
            EXPECT_EQ(back[i].color, was[i].color) << name;
        }
    }
    // The handler is shared by the process, so the fixed colour is taken out again for later
    // tests.
    SetColorDialogHandler(nullptr);
}

// A typed size beyond what the text dialog takes is refused with the range while the chooser stays
// open; a size in range then goes to the text. Nothing changes while the size is refused.
TEST_F(ViewFixture, FormatSizeHoldsTheTypedSizeToTheRange)
{
    auto* text = Add(new CDrawText(CRect(100, 100, 700, 250), "Text"));
    SelectOnly({text});
    const LOGFONT was = *text->GetLogFont();
    std::vector<std::string> told;
    auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        told.push_back(r.text);
        return IDOK;
    });
    std::vector<LONG> heightsWhileOpen;
    bool answered = false;
    // Started before the command, which waits inside the chooser while the values are typed.
    AnswerWhenShown("Schriftgröße", [&](HWND dlg) {
        HWND size = ::GetDlgItem(dlg, IDC_FP_SIZE);
        // Three refused values come before the accepted one. 608737000 points would be 2147488861
        // units of 0.1 mm, more than a 32-bit number can hold, so the check has to come before the
        // conversion.
        for (const char* typed : {"5000", "0", "608737000", "48"}) {
            // Selects the old text, so that typing replaces it and is not added to it.
            PressKey(size, Qt::Key_A, Qt::ControlModifier);
            TypeInto(size, typed);
            Click(::GetDlgItem(dlg, IDOK));
            // The entry is made only while the chooser is still open. After 48 it is closed, which
            // is why three heights are expected for four values.
            if (::IsWindow(dlg) && ::IsWindowVisible(dlg)) heightsWhileOpen.push_back(text->GetLogFont()->lfHeight);
        }
        answered = true;
    });
    Command(ID_FORMAT_SIZE);
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    SetMessageBoxHandler(previous);
    const std::string range = "Bitte geben Sie eine ganze Zahl zwischen 1 und 999 ein.";
    EXPECT_EQ(told, (std::vector<std::string>{range, range, range}));
    EXPECT_EQ(heightsWhileOpen, (std::vector<LONG>{was.lfHeight, was.lfHeight, was.lfHeight}));
    // 48 / 72 inch is 16.93 mm, which is 169 units of 0.1 mm without the fraction.
    EXPECT_EQ(text->GetLogFont()->lfHeight, -169); // 48 points
    EXPECT_EQ(Steps(), 1);
}

TEST_F(ViewFixture, PositionOfAGroupIsRefusedWhenAMemberWouldBecomeTooSmall)
{
    struct
    {
        const char* width;
        const char* expected;
        int steps;
    } cases[] = {{"30", "0,0,300,100", 0}, {"600", "0,0,600,100", 1}};
    for (const auto& c : cases) {
        Reset();
        CDrawObjList members;
        // The two members fill 0 to 100 and 200 to 300, so the group is 300 wide and a new width
        // scales both.
        members.AddTail(new CDrawRect(CRect(0, 0, 100, 100)));
        members.AddTail(new CDrawRect(CRect(200, 0, 300, 100)));
        auto* group = Add(new CDrawGroup(members));
        ASSERT_EQ(Str(group->GetPosition()), "0,0,300,100");
        SelectOnly({group});
        WhenDialogOpens("Position des Objekts", [&](HWND h) {
            ASSERT_NE(h, nullptr);
            ::SetDlgItemText(h, IDC_POS_WIDTH, c.width);
            // OK is pressed in both rows. At a width of 30 a member would shrink from 100 to 10
            // and the whole change is dropped; at 600 it grows to 200.
            Press(h, IDOK);
        });
        view->OnObjectPosition();
        EXPECT_EQ(Str(group->GetPosition()), c.expected) << c.width;
        EXPECT_EQ(Steps(), c.steps) << c.width;
    }
}
