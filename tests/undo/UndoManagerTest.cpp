// The undo manager: recording, groups, undo and redo by steps and to a target, the step limit,
// hidden selection steps, the history window's codes, the "UndoSteps" setting and the mode hook.
#include "UndoTestSupport.h"

#include "drawing/DrawRect.h"
#include "platform/mfc/Profile.h"
#include "ui/XMLUIManager.h"
#include "undo/SelectCommand.h"
#include "undo/UnselectCommand.h"

#include <functional>

namespace {

// The unit is appended n times in order, so Repeat({3, 0}, 2) gives 3, 0, 3, 0. With n at zero or
// below the result is empty.
std::vector<int> Repeat(std::vector<int> unit, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// The first list is taken by value, so the tail goes onto a copy and the caller's list stays as it
// was.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both ends are included and the entries are parted by single spaces: Seq("c", 1, 3, "+") gives
// "c1+ c2+ c3+". If from is above to, the string is empty.
std::string Seq(const char* prefix, int from, int to, const char* suffix)
{
    std::string s;
    // The std::string around prefix is needed: without it the separator and the prefix would be
    // two char pointers, which cannot be added.
    for (int i = from; i <= to; ++i) s += (s.empty() ? "" : " ") + std::string(prefix) + std::to_string(i) + suffix;
    return s;
}

// One row of the table: run drives a new harness, then the three records it leaves are compared
// whole. An extra code or log entry therefore fails a row just as a missing one does.
struct Scenario
{
    const char* what;
    std::function<void(UndoHarness&)> run;
    // Codes sent to the history window, in order: 3 when the redo stack is emptied, 0 when a step
    // lands on the undo stack by a new command or a redo, 1 when a step is undone, 2 when the undo
    // stack is cleared, 4 when the oldest step is dropped. A plain new command gives 3, 0, even
    // with nothing to redo.
    std::vector<int> codes;
    // A name followed by + is a run, - an undo and ~ a deletion; an added ! marks a run or undo
    // that failed.
    std::string log;
    // Both stacks are written from the bottom up, so the last name in U is the next to undo and
    // the last in R the next to redo. Undoing b and then a gives R[b a].
    std::string state;
};

} // namespace

TEST(UndoManager, Scenarios)
{
    // Declared ahead of the table because one lambda captures it by reference and hands its
    // address to selection commands; it has to outlive the loop that runs them.
    CDrawRect rect(CRect(0, 0, 10, 10));
    const Scenario scenarios[] = {
        {"the 21st step at limit 20 drops the oldest before it is pushed",
         [](UndoHarness& h) {
             // The new command runs before room is made for it: in the log c21+ comes before c1~,
             // and the last codes are 3, 4, 0.
             for (int i = 1; i <= 21; ++i) h.manager->AddCommand(h.Cmd("c" + std::to_string(i)), false);
             EXPECT_EQ(h.manager->GetUndoCount(), 20u);
         },
         Join(Repeat({3, 0}, 20), {3, 4, 0}), Seq("c", 1, 21, "+") + " c1~", "U[" + Seq("c", 2, 21, "") + "] R[]"},
        {"a new step after an undo deletes the redo stack first",
         [](UndoHarness& h) {
             h.manager->AddCommand(h.Cmd("a"), false);
             h.manager->AddCommand(h.Cmd("b"), false);
             h.manager->Undo(1);
             // The order is run, empty the redo stack, push: c+ stands before b~ in the log, and 3
             // comes before 0.
             h.manager->AddCommand(h.Cmd("c"), false);
         },
         {3, 0, 3, 0, 1, 3, 0},
         "a+ b+ b- c+ b~",
         "U[a c] R[]"},
        {"a command failing its first run is deleted, the redo stack kept",
         [](UndoHarness& h) {
             h.manager->AddCommand(h.Cmd("a"), false);
             h.manager->AddCommand(h.Cmd("b"), false);
             h.manager->Undo(1);
             auto* c = h.Cmd("c");
             // The list holds the numbers of the runs that fail, counted from 1. It must be set
             // before AddCommand, which runs the command at once when no group is open.
             c->failExecute = {1};
             // Since the run comes first, a failure ends the call before any code is sent, and b
             // can still be redone. The command is deleted in the call, so c must not be used
             // afterwards.
             h.manager->AddCommand(c, false);
         },
         {3, 0, 3, 0, 1},
         "a+ b+ b- c+! c~",
         "U[a] R[b]"},
        {"Clear on empty stacks", [](UndoHarness& h) { h.manager->Clear(); }, {2, 3}, "", "U[] R[]"},
        {"Clear deletes the undo stack newest first, then the redo stack",
         [](UndoHarness& h) {
             for (const char* n : {"a", "b", "c"}) h.manager->AddCommand(h.Cmd(n), false);
             // This puts c on the redo stack, so that Clear has something to delete on both sides:
             // b and a under code 2, then c under code 3.
             h.manager->Undo(1);
             h.manager->Clear();
         },
         Join(Repeat({3, 0}, 3), {1, 2, 3}), "a+ b+ c+ c- b~ a~ c~", "U[] R[]"},
        {"EndGroup without a group, and with no member",
         [](UndoHarness& h) {
             EXPECT_FALSE(h.manager->EndGroup());
             EXPECT_FALSE(h.manager->CancelGroup());
             EXPECT_TRUE(h.manager->BeginGroup());
             // Groups do not nest: a second BeginGroup is refused and the first group stays open.
             EXPECT_FALSE(h.manager->BeginGroup());
             // Closing an empty group succeeds but records nothing, so no code is sent and both
             // stacks stay empty.
             EXPECT_TRUE(h.manager->EndGroup());
             EXPECT_FALSE(h.manager->IsGroupOpen());
         },
         {},
         "",
         "U[] R[]"},
        {"EndGroup with one member not yet done runs and records the member itself",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("a"), false);
             // With false, a member of an open group is just stored; its run and the codes wait
             // for EndGroup.
             EXPECT_TRUE(h.history.calls.empty());
             h.manager->EndGroup();
         },
         {3, 0},
         "a+",
         "U[a] R[]"},
        {"EndGroup with one member already done records it without a second run",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             // With true the member runs inside AddCommand, even though the group is still open.
             // The single a+ in the log shows that EndGroup does not run it again.
             h.manager->AddCommand(h.Cmd("a"), true);
             h.manager->EndGroup();
         },
         {3, 0},
         "a+",
         "U[a] R[]"},
        {"EndGroup with one member that fails deletes it",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             auto* a = h.Cmd("a");
             a->failExecute = {1};
             h.manager->AddCommand(a, false);
             // The member's first run happens here and fails, so no step is pushed and no code is
             // sent.
             h.manager->EndGroup();
         },
         {},
         "a+! a~",
         "U[] R[]"},
        {"several members: one step, execute-now members not run twice, undo last to first, redo first to last",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("a"), true);
             h.manager->AddCommand(h.Cmd("b"), false);
             h.manager->AddCommand(h.Cmd("c"), false);
             // Here b and c have their first run, while a ran when it was added. The three become
             // one step, hence one pair of codes 3, 0.
             h.manager->EndGroup();
             EXPECT_EQ(h.manager->GetUndoList().GetTail()->GetName(), "Multi-operation");
             EXPECT_EQ(h.manager->GetUndoList().GetTail()->GetDescription(), "Multi-operation");
             // The whole group counts as one step: three members are taken back, but only one code
             // 1 is sent.
             h.manager->Undo(1);
             h.manager->Redo(1);
         },
         {3, 0, 1, 0},
         "a+ b+ c+ c- b- a- a+ b+ c+",
         "U[Multi-operation] R[]"},
        {"a group failing while it is closed goes with all its members",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("a"), false);
             auto* b = h.Cmd("b");
             b->failExecute = {1};
             h.manager->AddCommand(b, false);
             h.manager->AddCommand(h.Cmd("c"), false);
             // Members run in order until one fails: a runs, b fails and c is never started. All
             // three are then deleted, last to first.
             h.manager->EndGroup();
         },
         {},
         "a+ b+! c~ b~ a~",
         "U[] R[]"},
        {"CancelGroup takes the executed members back and deletes the group",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("a"), true);
             h.manager->AddCommand(h.Cmd("b"), true);
             // Undoing is finished before deleting starts, and both go from the last member to the
             // first.
             EXPECT_TRUE(h.manager->CancelGroup());
         },
         {},
         "a+ b+ b- a- b~ a~",
         "U[] R[]"},
        {"CancelGroup takes back only the members that ran",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("a"), true);
             h.manager->AddCommand(h.Cmd("b"), false);
             h.manager->AddCommand(h.Cmd("c"), true);
             // b was added with false and has not run, so it gets no undo. It is still deleted
             // with the others, because the group owns it.
             EXPECT_TRUE(h.manager->CancelGroup());
         },
         {},
         "a+ c+ c- a- c~ b~ a~",
         "U[] R[]"},
        {"the history does not move while a group is open, and Clear drops the group",
         [](UndoHarness& h) {
             h.manager->AddCommand(h.Cmd("a"), false);
             h.manager->AddCommand(h.Cmd("b"), false);
             h.manager->Undo(1);
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("c"), true);
             // This call and the three after it must do nothing while the group is open. The undo
             // and redo stacks each hold a step, so a call that got through would show up in the
             // state.
             h.manager->Undo(1);
             h.manager->Redo(1);
             h.manager->UndoUntil(h.Named("a"));
             h.manager->RedoUntil(h.Named("b"));
             EXPECT_EQ(h.State(), "U[a] R[b]");
             // Clear deletes the open group's member first, then the two stacks, and sends its
             // usual 2 and 3.
             h.manager->Clear();
             EXPECT_FALSE(h.manager->IsGroupOpen());
             EXPECT_FALSE(h.manager->EndGroup());
         },
         {3, 0, 3, 0, 1, 2, 3},
         "a+ b+ b- c+ c~ a~ b~",
         "U[] R[]"},
        {"a recorded group whose undo fails half way resumes with the rest",
         [](UndoHarness& h) {
             h.manager->BeginGroup();
             h.manager->AddCommand(h.Cmd("a"), false);
             auto* b = h.Cmd("b");
             b->failUndo = {1};
             h.manager->AddCommand(b, false);
             h.manager->AddCommand(h.Cmd("c"), false);
             h.manager->EndGroup();
             // c is undone, then b fails. The group stays on the undo stack and no code 1 is sent,
             // as the step is not yet fully undone.
             h.manager->Undo(1);
             EXPECT_TRUE(h.manager->CanUndo());
             // The group remembers how far it got: it goes on with b and a and does not undo c a
             // second time. Only now does code 1 follow and the step move to the redo stack.
             h.manager->Undo(1);
         },
         {3, 0, 1},
         "a+ b+ c+ c- b-! b- a-",
         "U[] R[Multi-operation]"},
        {"a failing undo stops Undo where it stands",
         [](UndoHarness& h) {
             h.manager->AddCommand(h.Cmd("a"), false);
             auto* b = h.Cmd("b");
             b->failUndo = {1};
             h.manager->AddCommand(b, false);
             h.manager->AddCommand(h.Cmd("c"), false);
             // Of the three steps asked for, c is undone and moved, b fails and stays on top of
             // the undo stack, and a is not tried. That leaves a single code 1.
             h.manager->Undo(3);
         },
         Join(Repeat({3, 0}, 3), {1}), "a+ b+ c+ c- b-!", "U[a b] R[c]"},
        {"a failing redo stops Redo where it stands, and the next request starts with it",
         [](UndoHarness& h) {
             h.manager->AddCommand(h.Cmd("a"), false);
             auto* b = h.Cmd("b");
             // Run 1 is the one in AddCommand, so run 2 is the first redo, and run 3 succeeds
             // again.
             b->failExecute = {2};
             h.manager->AddCommand(b, false);
             h.manager->Undo(2);
             h.manager->Redo(2);
             EXPECT_EQ(h.State(), "U[a] R[b]");
             h.manager->Redo(1);
         },
         {3, 0, 3, 0, 1, 1, 0, 0},
         "a+ b+ b- a- a+ b+! b+",
         "U[a b] R[]"},
        {"UndoUntil the newest changes nothing, the oldest undoes the rest; RedoUntil the next redoes one",
         [](UndoHarness& h) {
             for (const char* n : {"a", "b", "c"}) h.manager->AddCommand(h.Cmd(n), false);
             h.manager->UndoUntil(h.Named("c"));
             // The target itself stays done: with a as target, c and b are undone and a is left on
             // the undo stack.
             h.manager->UndoUntil(h.Named("a"));
             // Here the target is included: b is redone and c stays behind. This is the opposite
             // of UndoUntil, which stops short of its target.
             h.manager->RedoUntil(h.Named("b"));
         },
         Join(Repeat({3, 0}, 3), {1, 1, 0}), "a+ b+ c+ c- b- b+", "U[a b] R[c]"},
        {"Undo of 3 with two steps undoes both and stops",
         [](UndoHarness& h) {
             h.manager->AddCommand(h.Cmd("a"), false);
             h.manager->AddCommand(h.Cmd("b"), false);
             h.manager->Undo(3);
             // Counts of zero and below are ignored in both directions; neither this call nor the
             // next adds a code or a log entry.
             h.manager->Undo(0);
             h.manager->Redo(-1);
         },
         {3, 0, 3, 0, 1, 1},
         "a+ b+ b- a-",
         "U[] R[b a]"},
        {"SetMaxSteps from twelve steps to 5 drops the seven oldest at once",
         [](UndoHarness& h) {
             for (int i = 1; i <= 12; ++i) h.manager->AddCommand(h.Cmd("c" + std::to_string(i)), false);
             // Drops the codes and log entries gathered so far, so that the expectations hold just
             // the effect of SetMaxSteps: 12 - 5 = 7 deletions, c1 to c7, each with code 4.
             h.Forget();
             h.manager->SetMaxSteps(5);
             EXPECT_EQ(h.manager->GetMaxSteps(), 5u);
         },
         Repeat({4}, 7), Seq("c", 1, 7, "~"), "U[" + Seq("c", 8, 12, "") + "] R[]"},
        {"hidden selection steps are undone and redone with the next visible one",
         [&rect](UndoHarness& h) {
             // The setting must be live before the first selection command is added, or that
             // command would be recorded as a visible step.
             h.manager->SetPendingIncludeSelections(FALSE);
             h.manager->ApplyPendingSettings();
             h.manager->AddCommand(h.Cmd("a"), false);
             auto* s1 = new CSelectCommand(&rect, false);
             // The tag gives the command a name for State. Selection commands write nothing to the
             // log, which is why only a and b appear there.
             h.Tag(s1, "s1");
             h.manager->AddCommand(s1, false);
             h.manager->AddCommand(h.Cmd("b"), false);
             auto* s2 = new CUnselectCommand(&rect, false);
             h.Tag(s2, "s2");
             h.manager->AddCommand(s2, false);
             EXPECT_TRUE(s1->IsHidden() && s2->IsHidden());
             // Four commands lie on the stack, but the count leaves out the two hidden ones.
             EXPECT_EQ(h.manager->GetUndoCount(), 2u);
             EXPECT_FALSE(h.view.IsSelected(&rect));
             // s2 lies above b and is undone on the way to it, which brings the selection back.
             // The undo ends with b, so s1 stays done and rect stays selected.
             h.manager->Undo(1);
             EXPECT_EQ(h.State(), "U[a s1] R[s2 b]");
             EXPECT_TRUE(h.view.IsSelected(&rect));
             // b is redone as the visible step, then the hidden s2 that followed it, so the view
             // is again as it was before the undo. Each of the two sends its own code 0.
             h.manager->Redo(1);
             EXPECT_FALSE(h.view.IsSelected(&rect));
         },
         Join(Repeat({3, 0}, 4), {1, 1, 0, 0}), "a+ b+ b- b+", "U[a s1 b s2] R[]"},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // A new harness per row keeps stacks, codes and log apart. The checks come before it goes
        // out of scope, so what its destruction records is not compared.
        UndoHarness h;
        s.run(h);
        EXPECT_EQ(h.history.Codes(), s.codes);
        EXPECT_EQ(h.Log(), s.log);
        EXPECT_EQ(h.State(), s.state);
    }
}

TEST(UndoManager, HistoryWindowGetsTheCommandsWithCodesZeroAndOne)
{
    UndoHarness h;
    auto* a = h.Cmd("a");
    h.manager->AddCommand(a, false);
    h.manager->Undo(1);
    h.manager->Clear();
    // Codes that concern a whole stack carry a null command. The pointer a is only compared here,
    // since Clear has already deleted the command.
    const std::vector<std::pair<int, CCommand*>> expected = {{3, nullptr}, {0, a}, {1, a}, {2, nullptr}, {3, nullptr}};
    EXPECT_EQ(h.history.calls, expected);
}

TEST(UndoManager, WorksWithoutGroupWindowOrHistoryWindow)
{
    // Declared before the manager and so destroyed after it: the manager deletes its command when
    // it goes, and the command logs that deletion here.
    std::vector<std::string> log;
    CUndoManager manager;
    // The constructor registers the new manager in the global pointer.
    EXPECT_EQ(g_pUndoManager, &manager);
    manager.AddCommand(new LoggingCommand("a", log), false);
    manager.Undo(1);
    EXPECT_TRUE(manager.CanRedo());
    EXPECT_FALSE(manager.CanUndo());
}

TEST(UndoManager, DestructionClearsBothStacksWithTheirCodes)
{
    UndoHarness h;
    h.manager->AddCommand(h.Cmd("a"), false);
    h.manager->AddCommand(h.Cmd("b"), false);
    h.manager->Undo(1);
    // From here on only the records of the destruction count: a goes from the undo stack with code
    // 2, then b from the redo stack with code 3.
    h.Forget();
    delete h.manager;
    // The harness must not keep a pointer to the deleted manager.
    h.manager = nullptr;
    EXPECT_EQ(g_pUndoManager, nullptr);
    EXPECT_EQ(h.history.Codes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(h.Log(), "a~ b~");
}

TEST(UndoManager, StepLimitKeepsToOneToFifty)
{
    // Numbers outside 1 to 50 are moved to the nearer end, so -1 becomes 1 and 51 becomes 50. Text
    // without a number, such as "x", gives the default of 20, while "12" is read as 12.
    const struct
    {
        const char* stored; // null: an integer value
        int value;
        UINT expected;
    } cases[] = {{nullptr, 0, 1}, {nullptr, -1, 1}, {nullptr, 51, 50}, {"x", 0, 20},
                 {nullptr, 7, 7}, {"12", 0, 12},    {"", 0, 20},       {"-1", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : std::to_string(c.value).c_str());
        if (c.stored)
            ProfileWriteString("Settings", "UndoSteps", c.stored);
        else
            ProfileWriteInt("Settings", "UndoSteps", c.value);
        // A new manager for each case, so that no limit carries over from the one before.
        CUndoManager manager;
        EXPECT_TRUE(manager.LoadSettings());
        EXPECT_EQ(manager.GetMaxSteps(), c.expected);
    }
    // Removes the stored value, so that the next load has to fall back on the default.
    ProfileWriteString("Settings", "UndoSteps", nullptr);
    CUndoManager manager;
    manager.LoadSettings();
    EXPECT_EQ(manager.GetMaxSteps(), manager.GetDefaultMaxSteps());

    // The setter keeps to the same range as the load; 1 and 50 themselves are allowed.
    for (auto [set, kept] : {std::pair<UINT, UINT>{0, 1}, {51, 50}, {50, 50}, {1, 1}}) {
        manager.SetMaxSteps(set);
        EXPECT_EQ(manager.GetMaxSteps(), kept);
    }
    manager.SetMaxSteps(33);
    EXPECT_TRUE(manager.SaveSettings());
    // The fallback of 0 can't be mistaken for the saved 33, so this fails if SaveSettings wrote
    // nothing.
    EXPECT_EQ(ProfileGetInt("Settings", "UndoSteps", 0), 33u);
}

TEST(UndoManager, PendingIncludeSelectionsBecomesLiveOnlyWhenApplied)
{
    UndoHarness h;
    CDrawRect rect(CRect(0, 0, 10, 10));
    EXPECT_TRUE(h.manager->GetIncludeSelections());
    EXPECT_TRUE(h.manager->GetDefaultIncludeSelections());
    h.manager->SetPendingIncludeSelections(FALSE);
    EXPECT_FALSE(h.manager->GetPendingIncludeSelections());
    // The pending value is already FALSE but the live one is still TRUE, so this selection is
    // recorded as a visible step.
    h.manager->AddCommand(new CSelectCommand(&rect, false), false);
    EXPECT_FALSE(h.manager->GetUndoList().GetTail()->IsHidden());
    h.manager->ApplyPendingSettings();
    EXPECT_FALSE(h.manager->GetIncludeSelections());
    h.manager->AddCommand(new CSelectCommand(&rect, true), false);
    EXPECT_TRUE(h.manager->GetUndoList().GetTail()->IsHidden());
    // The first selection is the one step counted; the second, added after the setting went live,
    // is hidden.
    EXPECT_EQ(h.manager->GetUndoCount(), 1u);
    // A group of hidden members only is hidden; one visible member makes it a step.
    h.manager->BeginGroup();
    h.manager->AddCommand(new CUnselectCommand(&rect, true), false);
    h.manager->AddCommand(new CSelectCommand(&rect, true), false);
    h.manager->EndGroup();
    EXPECT_TRUE(h.manager->GetUndoList().GetTail()->IsHidden());
    h.manager->BeginGroup();
    h.manager->AddCommand(new CUnselectCommand(&rect, true), false);
    h.manager->AddCommand(h.Cmd("a"), false);
    h.manager->EndGroup();
    EXPECT_FALSE(h.manager->GetUndoList().GetTail()->IsHidden());
}

TEST(UndoManager, ModeHookKeepsTheHistoryThroughPictureEditingAndClearsItOtherwise)
{
    UndoHarness h;
    CXMLUIManager ui;
    // The first hook clears the history and the second applies the pending settings. Both reach
    // the manager through h, which is declared before ui and so outlives it.
    ui.SetUndoHooks([&h] { h.manager->Clear(); }, [&h] { h.manager->ApplyPendingSettings(); });
    ui.SetMode(5);
    h.manager->AddCommand(h.Cmd("a"), false);
    h.manager->AddCommand(h.Cmd("b"), false);
    h.manager->Undo(1);
    h.Forget();
    // Set after the first SetMode(5), so that a later mode change must be what makes it live.
    h.manager->SetPendingIncludeSelections(FALSE);
    // Going from 5 to 6 and back calls neither hook: the stacks are kept, no code is sent and the
    // setting stays pending.
    ui.SetMode(6);
    ui.SetMode(5);
    EXPECT_EQ(h.State(), "U[a] R[b]");
    EXPECT_TRUE(h.manager->GetIncludeSelections()); // not applied on the way back from 6
    EXPECT_TRUE(h.history.calls.empty());
    // Leaving 5 for a mode other than 6 clears both stacks, hence 2 and 3. The pending setting is
    // applied on the return to 5 below.
    ui.SetMode(2);
    EXPECT_EQ(h.State(), "U[] R[]");
    EXPECT_EQ(h.history.Codes(), (std::vector<int>{2, 3}));
    ui.SetMode(5);
    EXPECT_FALSE(h.manager->GetIncludeSelections());
}

TEST(UndoManager, AtTheLimitAHiddenOldestStepMakesNoRoomForAVisibleOne)
{
    UndoHarness h;
    CDrawRect rect(CRect(0, 0, 10, 10));
    h.manager->SetMaxSteps(2);
    h.manager->SetPendingIncludeSelections(FALSE);
    h.manager->ApplyPendingSettings();
    auto* s1 = new CSelectCommand(&rect, false);
    h.Tag(s1, "s1");
    h.manager->AddCommand(s1, false);
    h.manager->AddCommand(h.Cmd("a"), false);
    h.manager->AddCommand(h.Cmd("b"), false);
    // The stack is now s1, a, b: three commands, but two visible steps, which is exactly the
    // limit.
    h.Forget();
    // The hidden head goes first, then the oldest visible step, before c is pushed.
    h.manager->AddCommand(h.Cmd("c"), false);
    // One 4 is for s1 and one for a. Dropping s1 leaves the visible count at 2, so a has to go as
    // well before c fits.
    EXPECT_EQ(h.history.Codes(), (std::vector<int>{3, 4, 4, 0}));
    EXPECT_EQ(h.State(), "U[b c] R[]");
    EXPECT_EQ(h.manager->GetUndoCount(), 2u);
    // A hidden step pushed at the limit takes the place of the oldest command only.
    h.Forget();
    auto* s2 = new CUnselectCommand(&rect, false);
    h.Tag(s2, "s2");
    // b is dropped although s2 does not count as a step, so c is the only visible step left.
    h.manager->AddCommand(s2, false);
    EXPECT_EQ(h.history.Codes(), (std::vector<int>{3, 4, 0}));
    EXPECT_EQ(h.State(), "U[c s2] R[]");
}
