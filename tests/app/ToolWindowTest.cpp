// The tool window base passes its button commands on to its parent; the align tool window enables
// its buttons by the editing view's selection.
#include "AppTestSkin.h"
#include "support/WindowTestKit.h"

#include "app/AlignToolWnd.h"
#include "app/AppWindows.h"
#include "drawing/DrawGroup.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A tool window that handles command 150 itself.
class CKeeping150Wnd : public CToolbarBaseWnd
{
public:
    // Counts the runs of OnKeep. The tests read it beside the parent's record, to tell a command
    // kept here from one that was passed on.
    int kept = 0;

protected:
    void OnKeep() { ++kept; }
    DECLARE_MESSAGE_MAP()
};

// The base named here is where a command without an entry goes on to. Only 150 has an entry, so
// the other ids meet the range check of the base class.
BEGIN_MESSAGE_MAP(CKeeping150Wnd, CToolbarBaseWnd)
    ON_COMMAND(150, OnKeep)
END_MESSAGE_MAP()

std::vector<WPARAM> Commands(const RecordingOwner& parent)
{
    // The whole wParam is kept, not only its low word, so a notification code passed along by
    // mistake would show up as a different number. lParam must be 0, which means the parent sees a
    // plain command and no control handle. The check is an EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    std::vector<WPARAM> ids;
    for (const OwnerMessage& s : parent.got)
        if (s.message == WM_COMMAND) {
            EXPECT_EQ(s.lParam, 0) << "command " << s.wParam;
            ids.push_back(s.wParam);
        }
    return ids;
}

// The skin's window of a class, created as a tool window owned by the parent.
template <class T> T* CreateToolWindow(CXMLUIManager& ui, const char* cls, CWnd* pParent)
{
    // The cast yields null both when the skin makes no window and when it makes one of another
    // class, so callers need only one test for null.
    auto* wnd = dynamic_cast<T*>(ui.CreateCustomWindow(cls, pParent));
    if (!wnd) return nullptr;
    SIZE size = wnd->GetDesignSize();
    if (!wnd->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 10, 10, size.cx, size.cy,
                       pParent ? pParent->m_hWnd : nullptr, nullptr))
        return nullptr;
    return wnd;
}

void Click(CWnd* w)
{
    // Press and release carry the same client point, so the button sees a complete click inside
    // itself. The pump afterwards lets messages posted by the click arrive before the caller looks
    // at the parent's record.
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpFor(20);
}

} // namespace

TEST(ToolbarBaseWnd, CommandsFrom100To8000GoToTheParentUnlessTheWindowKeepsThem)
{
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    CXMLUIManager::RegisterCustomWindow("drawtoolwnd", []() -> CXMLDibWnd* { return new CKeeping150Wnd; });
    RecordingOwner parent;
    auto* tool = CreateToolWindow<CKeeping150Wnd>(*skin.ui, "drawtoolwnd", &parent);
    // The factory is registered with the class, not with this skin's manager, so it would outlast
    // the test. It is taken back as soon as the window exists.
    CXMLUIManager::RegisterCustomWindow("drawtoolwnd", nullptr);
    ASSERT_NE(tool, nullptr);

    // The ids lie on both sides of each limit: 99 and 8001 are dropped, 100 and 8000 pass. 150 is
    // inside the range but ends in kept. BN_CLICKED is 0, so the wParam that arrives equals the
    // id.
    for (WPARAM id : {99, 100, 150, 2504, 8000, 8001, 65535})
        tool->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    EXPECT_EQ(Commands(parent), (std::vector<WPARAM>{100, 2504, 8000}));
    EXPECT_EQ(tool->kept, 1);

    // The skin's buttons send their clicks through the window as the parent's own commands.
    parent.got.clear();
    Click(tool->GetDlgItem(2504));
    Click(tool->GetDlgItem(150));
    EXPECT_EQ(Commands(parent), std::vector<WPARAM>{2504});
    EXPECT_EQ(tool->kept, 2);
    tool->DestroyWindow();
}

TEST(ToolbarBaseWnd, WindowWithoutParentDropsTheCommand)
{
    CKeeping150Wnd* tool = new CKeeping150Wnd;
    ASSERT_TRUE(tool->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    // 2504 is inside the forwarded range, so this takes the path that asks for a parent. The 150
    // after it shows that the window still handles its own command.
    tool->SendMessage(WM_COMMAND, 2504, 0); // nothing to reach, nothing breaks
    tool->SendMessage(WM_COMMAND, 150, 0);
    EXPECT_EQ(tool->kept, 1);
    tool->DestroyWindow();
}

namespace {

// The main window's editing group with its view, found by the align tool window while the
// fixture lives.
struct AlignTool : ::testing::Test
{
    // The lookup lambda captures nothing and reaches the group through this static. A test can
    // point it at another group and the lookup follows.
    static CEditTplProjGroupWnd* s_group;
    void SetUp() override
    {
        RegisterAppWindows();
        group.AddMember(view);
        s_group = &group;
        CAlignToolWnd::SetEditGroupLookup([] { return s_group; });
    }
    void TearDown() override
    {
        // The lookup goes first, then the pointer, then the view, so no tool window can ask for a
        // view that has been deleted. The fixture deletes the view itself although it was added to
        // the group.
        CAlignToolWnd::SetEditGroupLookup(nullptr);
        s_group = nullptr;
        delete view;
    }
    // The buttons enabled, by id.
    static std::vector<int> Enabled(CWnd* tool)
    {
        // The ids are tried in rising order, so the expected lists must be sorted as well. An id
        // without a control is left out just like a disabled button.
        std::vector<int> ids;
        for (int id = 3501; id <= 3515; ++id)
            if (CWnd* b = tool->GetDlgItem(id); b && b->IsWindowEnabled()) ids.push_back(id);
        return ids;
    }
    CEditTplProjGroupWnd group;
    CTemplatesView* view = new CTemplatesView;
    CDrawObj a, b;
    CDrawGroup g;
};
CEditTplProjGroupWnd* AlignTool::s_group = nullptr;

using Ids = std::vector<int>;

TEST_F(AlignTool, ButtonsFollowTheNumberAndKindOfSelectedObjects)
{
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    RecordingOwner parent;
    auto* tool = CreateToolWindow<CAlignToolWnd>(*skin.ui, "aligntoolwnd", &parent);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Enabled(tool), Ids{}); // nothing selected when it opens

    // 3506 and 3507 are in both lists. 3510 to 3513 need a single selected object, while 3501 to
    // 3505, 3508, 3509 and 3514 need at least two. 3515 is expected only for a group selected
    // alone; a group that is merely the first of two does not enable it.
    const Ids centreAndOrder{3506, 3507, 3510, 3511, 3512, 3513};
    const Ids several{3501, 3502, 3503, 3504, 3505, 3506, 3507, 3508, 3509, 3514};
    const struct
    {
        const char* what;
        std::vector<CDrawObj*> selection;
        Ids enabled;
    } cases[] = {
        {"nothing", {}, {}},
        {"one object", {&a}, centreAndOrder},
        {"one group", {&g}, {3506, 3507, 3510, 3511, 3512, 3513, 3515}},
        {"two objects", {&a, &b}, several},
        {"a group first of two", {&g, &a}, several},
        {"three", {&a, &g, &b}, several},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty selection, otherwise the objects of the row before would
        // still count. The second argument true adds to the selection instead of replacing it.
        view->Select(nullptr);
        for (CDrawObj* o : c.selection) view->Select(o, true);
        tool->UpdateButtons();
        EXPECT_EQ(Enabled(tool), c.enabled) << c.what;
    }
    // A click on an enabled button is the main window's arrangement command.
    Click(tool->GetDlgItem(3506));
    // The record is not cleared in this test, so the single entry also shows that opening the
    // window and updating its buttons sent no command.
    EXPECT_EQ(Commands(parent), std::vector<WPARAM>{3506});
    tool->DestroyWindow();
}

TEST_F(AlignTool, WithoutEditingViewTheButtonsStayAsTheyAre)
{
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    CEditTplProjGroupWnd empty;
    // Set before the window is made, because creating it already updates the buttons: the test
    // above finds them all disabled without having called UpdateButtons.
    s_group = &empty;
    RecordingOwner parent;
    auto* tool = CreateToolWindow<CAlignToolWnd>(*skin.ui, "aligntoolwnd", &parent);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Enabled(tool).size(), 15u);
    CAlignToolWnd::SetEditGroupLookup(nullptr); // no main window
    tool->UpdateButtons();
    EXPECT_EQ(Enabled(tool).size(), 15u);
    tool->DestroyWindow();
}

TEST_F(AlignTool, DestroyedWindowLeavesTheGroup)
{
    LoadedSkin skin{AppTestSkinXml()};
    ASSERT_TRUE(skin.loaded);
    RecordingOwner parent;
    auto* tool = CreateToolWindow<CAlignToolWnd>(*skin.ui, "aligntoolwnd", &parent);
    ASSERT_NE(tool, nullptr);
    group.SetAlignToolWnd(tool);
    EXPECT_EQ(group.GetTemplatesView(), view);
    tool->DestroyWindow();
    // The group holds a plain pointer to the tool window, which would be left pointing at a
    // destroyed window if it were not cleared.
    EXPECT_EQ(group.GetAlignToolWnd(), nullptr);
}

} // namespace
