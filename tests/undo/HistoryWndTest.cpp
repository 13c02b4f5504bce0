// The history window on the default skin, driven by the real undo manager: what it lists after
// each change of the stacks, what picking an entry undoes or redoes, and how it looks.
#include "support/WindowTestKit.h"

#include "editor/EditTplProjGroupWnd.h"
#include "undo/HistoryWnd.h"
#include "undo/UndoManager.h"

#include "platform/mfc/Profile.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// A step that only counts its runs.
struct Step : CCommand
{
    explicit Step(const char* name, bool hidden = false)
    {
        m_strName = name;
        if (hidden) ModifyFlags(0, COMMAND_FLAG_HIDDEN);
    }
    bool Execute() override
    {
        m_nState = stateDone;
        return true;
    }
    bool Undo() override
    {
        m_nState = stateUndone;
        return true;
    }
    CString GetDescription() override { return "Beschreibung von " + m_strName; }
};

CEditTplProjGroupWnd* g_group = nullptr;

using Lines = std::vector<std::string>;

// The default skin as built, the undo manager, the project-editing group the manager reaches the
// window through, and the window made from the skin's class.
struct History : ::testing::Test
{
    std::unique_ptr<CSkinManager> skins;
    std::unique_ptr<CXMLUIManager> ui;
    CUndoManager manager;
    CEditTplProjGroupWnd group;
    CHistoryWnd* wnd = nullptr;

    void SetUp() override
    {
        const fs::path skin = ORVIK_STANDARD_SKIN;
        ProfileWriteString("Settings", "SkinDataPath", "/skins");
        ProfileWriteString("Settings", "CurrentSkin", "Standard");
        skins = std::make_unique<CSkinManager>();
        skins->SetProgramFolder(skin.parent_path().parent_path().c_str());
        ASSERT_TRUE(skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin());
        ui = std::make_unique<CXMLUIManager>();
        ASSERT_TRUE(ui->Init() && ui->LoadSkinDescription());
        CXMLUIManager::RegisterCustomWindow("historywnd", []() -> CXMLDibWnd* { return new CHistoryWnd; });
        g_group = &group;
        CEditTplProjGroupWnd::SetMainGroupLookup([] { return g_group; });
    }
    void TearDown() override
    {
        if (wnd) wnd->DestroyWindow();
        EXPECT_EQ(group.GetHistoryWnd(), nullptr); // the window let go of its group
        CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
        g_group = nullptr;
    }
    void Open()
    {
        wnd = dynamic_cast<CHistoryWnd*>(ui->CreateCustomWindow("historywnd", nullptr));
        ASSERT_NE(wnd, nullptr);
        const SIZE size = wnd->GetDesignSize();
        ASSERT_TRUE(wnd->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 30, 30, size.cx,
                                  size.cy, nullptr, nullptr));
        group.SetHistoryWnd(wnd);
    }
    Step* Record(const char* name, bool hidden = false)
    {
        auto* s = new Step(name, hidden);
        manager.AddCommand(s);
        return s;
    }
    CPropertyTreeCtrl& Tree() { return wnd->GetTree(); }
    // The top-level entries: label, "~" for an undone step, "*" for the current entry, and the
    // members in brackets.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (CPropertyTreeItem* e = Tree().GetRootItem()->GetChild(); e; e = e->GetSibling()) {
            std::string r = e->GetLabel().str();
            if (r == "UndoList Head ") r = "head";
            HistoryItemData* d = CHistoryWnd::DataOf(e);
            if (d->kind == HistoryItemData::Undone) r += "~";
            if (e->GetID() == wnd->GetCurrentItemId()) {
                r += "*";
                EXPECT_EQ(Tree().GetFocusedItem(), e) << r;
                EXPECT_TRUE(e->IsSelected()) << r;
            }
            if (e->GetChild()) {
                r += "[";
                for (CPropertyTreeItem* c = e->GetChild(); c; c = c->GetSibling())
                    r += c->GetLabel().str() + (c->GetSibling() ? "," : "");
                r += "]";
            }
            rows.push_back(r);
        }
        return rows;
    }
    CPropertyTreeItem* Entry(const char* label)
    {
        for (CPropertyTreeItem* e = Tree().GetRootItem()->GetChild(); e; e = e->GetSibling())
            if (e->GetLabel() == label || (std::string(label) == "head" && !CHistoryWnd::DataOf(e)->command)) return e;
        return nullptr;
    }
    HWND List() { return Tree().GetListPane().GetSafeHwnd(); }
    void Pick(CPropertyTreeItem* e)
    {
        ASSERT_NE(e, nullptr);
        Tree().EnsureVisible(e);
        Click(List(), QPoint(60, e->GetLocation().y - Tree().GetScrollPosition() + 10));
    }
    void Group(const char* name, std::initializer_list<const char*> members)
    {
        ASSERT_TRUE(manager.BeginGroup());
        for (const char* m : members) manager.AddCommand(new Step(m));
        ASSERT_TRUE(manager.EndGroup());
        (void)name;
    }
};

TEST_F(History, OpeningListsBothStacksWithTheNewestDoneStepCurrent)
{
    const struct
    {
        const char* what;
        int steps, undone;
        Lines rows;
    } cases[] = {
        {"nothing recorded", 0, 0, {"head*"}},
        {"two steps, one undone", 2, 1, {"head", "s1*", "s2~"}},
        {"three undone in a row", 3, 3, {"head*", "s1~", "s2~", "s3~"}}, // the last undone follows the head
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager.Clear();
        for (int i = 1; i <= c.steps; ++i) Record(("s" + std::to_string(i)).c_str());
        manager.Undo(c.undone);
        Open();
        EXPECT_EQ(Rows(), c.rows);
        wnd->DestroyWindow();
        wnd = nullptr;
    }
}

TEST_F(History, TheListFollowsTheManager)
{
    Open();
    Record("A");
    Record("B");
    EXPECT_EQ(Rows(), (Lines{"head", "A", "B*"}));
    manager.Undo(1);
    EXPECT_EQ(Rows(), (Lines{"head", "A*", "B~"}));
    Record("C"); // the undone step goes, the new one is current
    EXPECT_EQ(Rows(), (Lines{"head", "A", "C*"}));
    manager.Undo(2);
    EXPECT_EQ(Rows(), (Lines{"head*", "A~", "C~"}));
    manager.Undo(1); // nothing done before the head: nothing moves
    manager.Redo(1);
    EXPECT_EQ(Rows(), (Lines{"head", "A*", "C~"}));

    // At the limit of 20 the oldest entry goes before the new one comes; the head stays first.
    manager.Clear();
    for (int i = 1; i <= 21; ++i) Record(("s" + std::to_string(i)).c_str());
    Lines expected{"head"};
    for (int i = 2; i <= 21; ++i) expected.push_back("s" + std::to_string(i) + (i == 21 ? "*" : ""));
    EXPECT_EQ(Rows(), expected);

    // Clearing leaves the head alone and current, with nothing selected or focused.
    manager.Clear();
    ASSERT_EQ(Tree().GetRootItem()->GetChild()->GetSibling(), nullptr);
    CPropertyTreeItem* head = Tree().GetRootItem()->GetChild();
    EXPECT_EQ(wnd->GetCurrentItemId(), head->GetID());
    EXPECT_EQ(Tree().GetFocusedItem(), nullptr);
    EXPECT_FALSE(head->IsSelected());
    Record("D");
    EXPECT_EQ(Rows(), (Lines{"head", "D*"}));
}

TEST_F(History, PickingAnEntryUndoesOrRedoesUpToIt)
{
    Open();
    for (const char* n : {"A", "B", "C", "D"}) Record(n);
    const struct
    {
        const char* pick;
        Lines rows;
        UINT undoCount;
    } picks[] = {
        {"D", {"head", "A", "B", "C", "D*"}, 4}, // already current: nothing undone
        {"B", {"head", "A", "B*", "C~", "D~"}, 2},
        {"head", {"head*", "A~", "B~", "C~", "D~"}, 0}, // every step
        {"C", {"head", "A", "B", "C*", "D~"}, 3},
        {"D", {"head", "A", "B", "C", "D*"}, 4}, // the last undone entry: every undone step
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.pick);
        Pick(Entry(p.pick));
        EXPECT_EQ(Rows(), p.rows);
        EXPECT_EQ(manager.GetUndoCount(), p.undoCount);
    }
    // The keyboard walks the same way, one step per key.
    PressKey(List(), Qt::Key_Up);
    EXPECT_EQ(Rows(), (Lines{"head", "A", "B", "C*", "D~"}));
    PressKey(List(), Qt::Key_Home);
    EXPECT_EQ(manager.GetUndoCount(), 0u);
    PressKey(List(), Qt::Key_Down);
    EXPECT_EQ(Rows(), (Lines{"head", "A*", "B~", "C~", "D~"}));
}

TEST_F(History, GroupStepsShowTheirMembersAndExpandingChangesNoStep)
{
    Record("A");
    Group("G", {"m1", "m2", "m3"});
    Open();
    EXPECT_EQ(Rows(), (Lines{"head", "A", "Multi-operation*[m1,m2,m3]"}));
    CPropertyTreeItem* g = Entry("Multi-operation");
    EXPECT_FALSE(g->IsExpanded()); // collapsed at first
    EXPECT_FALSE(Tree().IsItemVisible(g->GetChild()));
    Click(List(), QPoint(8, g->GetLocation().y + 10)); // its expand box
    EXPECT_TRUE(g->IsExpanded());
    EXPECT_TRUE(Tree().IsItemVisible(g->GetChild()->GetSibling()->GetSibling()));
    EXPECT_EQ(manager.GetUndoCount(), 2u);
    EXPECT_FALSE(manager.CanRedo());

    // Picking a member changes nothing; undoing the group styles its members as undone.
    Pick(g->GetChild());
    EXPECT_EQ(manager.GetUndoCount(), 2u);
    manager.Undo(1);
    EXPECT_EQ(Rows(), (Lines{"head", "A*", "Multi-operation~[m1,m2,m3]"}));
    for (CPropertyTreeItem* m = g->GetChild(); m; m = m->GetSibling()) {
        EXPECT_TRUE(m->IsItalic());
        EXPECT_EQ(m->GetBackColor(), CHistoryWnd::kRedoBack);
        EXPECT_EQ(CHistoryWnd::DataOf(m)->kind, HistoryItemData::UndoneMember);
    }
    manager.Redo(1);
    for (CPropertyTreeItem* m = g->GetChild(); m; m = m->GetSibling()) {
        EXPECT_FALSE(m->IsItalic());
        EXPECT_EQ(CHistoryWnd::DataOf(m)->kind, HistoryItemData::DoneMember);
    }
}

TEST_F(History, HiddenCommandsLeaveTheCurrentEntryWhereItIs)
{
    Open();
    Record("A");
    Record("B");
    Record("h1", true);
    EXPECT_EQ(Rows(), (Lines{"head", "A", "B*"}));
    manager.Undo(1); // h1 and B
    EXPECT_EQ(Rows(), (Lines{"head", "A*", "B~"}));
    manager.Redo(1); // B and h1
    EXPECT_EQ(Rows(), (Lines{"head", "A", "B*"}));

    // A hidden oldest command that is dropped takes no visible entry with it.
    manager.Clear();
    Record("h0", true);
    for (int i = 1; i <= 21; ++i) Record(("s" + std::to_string(i)).c_str());
    Lines expected{"head"};
    for (int i = 2; i <= 21; ++i) expected.push_back("s" + std::to_string(i) + (i == 21 ? "*" : ""));
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(manager.GetUndoCount(), 20u);
}

TEST_F(History, WindowFramesItsListOnTheSkinInTheListColours)
{
    Record("A");
    Record("B");
    manager.Undo(1);
    Open();
    CRect client, list;
    wnd->GetClientRect(&client);
    Tree().GetWindowRect(&list);
    wnd->ScreenToClient(&list);
    EXPECT_EQ(list, CRect(10, 11, client.right - 10, client.bottom - 11));
    wnd->SetWindowPos(nullptr, 0, 0, 240, 400, SWP_NOMOVE | SWP_NOZORDER);
    Tree().GetWindowRect(&list);
    wnd->ScreenToClient(&list);
    EXPECT_EQ(list, CRect(10, 11, 230, 389));

    MINMAXINFO mmi{};
    wnd->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, 0);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 250);
    CPoint frame(5, 5);
    wnd->ClientToScreen(&frame);
    EXPECT_EQ(wnd->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(frame.x, frame.y)), HTCAPTION); // dragged by its frame

    EXPECT_TRUE(Entry("head")->IsBold());
    EXPECT_EQ(Entry("head")->GetTextColor(), RGB(255, 255, 255));
    EXPECT_TRUE(Entry("B")->IsItalic());
    EXPECT_FALSE(Entry("A")->IsItalic());
    Tree().RedrawNow();
    WindowPicture rows(List());
    const int row = 21;
    EXPECT_EQ(rows.Pixel(8, 100), CHistoryWnd::kUndoBack);                   // margin strip
    EXPECT_EQ(rows.Pixel(180, 0 * row + 3), CHistoryWnd::kUndoBack);         // the head entry
    EXPECT_EQ(rows.Pixel(180, 1 * row + 3), ::GetSysColor(COLOR_HIGHLIGHT)); // A, current
    EXPECT_EQ(rows.Pixel(180, 2 * row + 3), CHistoryWnd::kRedoBack);         // B, undone
    EXPECT_EQ(rows.Pixel(180, 4 * row), CHistoryWnd::kUndoBack);             // the list's background
    int white = 0, light = 0;
    for (int y = 1; y < row - 1; ++y)
        for (int x = 20; x < 150; ++x) {
            white += rows.Pixel(x, y) == RGB(255, 255, 255);
            light += rows.Pixel(x, 2 * row + y) == CHistoryWnd::kRedoText;
        }
    EXPECT_GT(white, 10); // the head's label in white
    EXPECT_GT(light, 10); // the undone label in the redo text colour

    // The info pane shows the current step's label and description in the list's colour.
    WindowPicture info(Tree().GetInfoPane().GetSafeHwnd());
    EXPECT_EQ(info.Pixel(info.Width() - 10, info.Height() - 10), CHistoryWnd::kUndoBack);
    EXPECT_EQ(Tree().GetFocusedItem()->GetDescription(), "Beschreibung von A");
}

// A picture of the window for looking at, when ORVIK_SHOT_DIR names a folder: taken from the
// screen under Xvfb after edits, with a group expanded and two steps undone.
TEST_F(History, ScreenshotAfterEdits)
{
    const char* out = std::getenv("ORVIK_SHOT_DIR");
    if (!out) GTEST_SKIP() << "ORVIK_SHOT_DIR not set";
    Open();
    Record("add object (text)");
    Record("Select object (text)");
    Group("G", {"add object (image)", "Select object (image)", "Unselect object (text)"});
    Record("add object (clipart)");
    Record("Select object (clipart)");
    manager.Undo(2);
    Entry("Multi-operation")->Expand(true);
    Tree().GetListPane().UpdateScrollRange();
    wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(800);
    Tree().RedrawNow();
    PumpFor(300);
    CRect rc;
    wnd->GetWindowRect(&rc);
    QImage shot;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0, rc.left, rc.top, rc.Width(), rc.Height()).toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(out) / "historywnd.png").string()), "PNG"));
}

} // namespace
