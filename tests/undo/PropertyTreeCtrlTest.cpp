// The property-tree control in a real window: rows, expanding, the divider, keys, the info pane
// and what the control tells its notification target, with pixels read from the backing images.
#include "support/WindowTestKit.h"

#include "undo/PropertyTreeCtrl.h"

#include "platform/gdi/DC.h"

#include <QApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One notification as the owner received it. The item pointer may refer to an item that is deleted
// by the time it is checked, so the tests compare it and do not read through it.
struct Sent
{
    int code;
    CPropertyTreeItem* item;
};

// A control of 300 x 260 in a recording window that is also its notification target; answers
// to the refusable codes are the test's.
struct Tree : ::testing::Test
{
    // Declared before the tree, so it is destroyed after it: the parent window object outlives the
    // control created in it.
    RecordingOwner owner{320, 300};
    CPropertyTreeCtrl tree;
    std::vector<Sent> sent;
    // What the owner answers to PTN_ITEMEXPANDING and PTN_COLUMNCLICK. Zero lets the control go
    // on; a test sets 1 to refuse.
    LRESULT answerExpand = 0, answerDivider = 0;

    // Creates the control and routes its notifications into sent. A test calls this before it uses
    // Add or List, because the tree has no window until then.
    void Make(UINT flags, int cx = 300, int cy = 260)
    {
        owner.onNotify = [this](NMHDR* h) -> LRESULT {
            // The cast works because the control sends an NMPROPTREE with the header at its front,
            // which is how the item comes along with the code.
            auto* nm = reinterpret_cast<NMPROPTREE*>(h);
            EXPECT_EQ(h->idFrom, 1053u);
            // Recorded before the answer is picked, so a refused request is listed in sent as
            // well.
            sent.push_back({int(h->code), nm->pItem});
            if (int(h->code) == PTN_ITEMEXPANDING) return answerExpand;
            if (int(h->code) == PTN_COLUMNCLICK) return answerDivider;
            return 0;
        };
        ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, cx, cy), &owner, flags, 1053));
        tree.SetNotify(true, &owner);
    }
    // The new item passes to the tree, which deletes it through DeleteItem or with the control;
    // tests keep the pointer just to refer to it. Without a parent the item becomes a top-level
    // row.
    CPropertyTreeItem* Add(const char* label, CPropertyTreeItem* parent = nullptr)
    {
        auto* item = new CPropertyTreeItem;
        item->SetLabel(label);
        return tree.InsertItem(item, parent);
    }
    HWND List() { return tree.GetListPane().GetSafeHwnd(); }
    // The centre of a visible row at x.
    QPoint Row(CPropertyTreeItem* item, int x = 60)
    {
        // An item's location counts from the top of the whole list, so the scroll position is
        // taken off to get a point in the pane. The second row, at y 21 and 21 high, is hit at 31
        // unscrolled and at 10 after scrolling by one row.
        return QPoint(x, item->GetLocation().y - tree.GetScrollPosition() + item->GetHeight() / 2);
    }
    std::vector<int> Codes() const
    {
        std::vector<int> c;
        for (const Sent& s : sent) c.push_back(s.code);
        return c;
    }
    int ScrollMax()
    {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE;
        ::GetScrollInfo(List(), SB_VERT, &si);
        return si.nMax;
    }
};

TEST_F(Tree, ItemsGetIdsInOrderAndChildrenShowOnlyExpandedTheRangeGrowingByTheirRows)
{
    Make(0);
    CPropertyTreeItem* a = Add("A");
    CPropertyTreeItem* b = Add("B");
    CPropertyTreeItem* kids[3] = {Add("b1", b), Add("b2", b), Add("b3", b)};
    // Ids start at 1 and follow the order of insertion, whatever the parent: A 1, B 2, b1 3, b2 4,
    // b3 5. That is why id 4 finds b2 and id 9 finds nothing.
    EXPECT_EQ(a->GetID(), 1);
    EXPECT_EQ(kids[2]->GetID(), 5);
    EXPECT_EQ(tree.FindItem(4), kids[1]);
    EXPECT_EQ(tree.FindItem(9), nullptr);
    EXPECT_TRUE(b->IsTopLevel());
    EXPECT_FALSE(kids[0]->IsTopLevel());

    const int before = ScrollMax();
    // Collapsed children add nothing to the range: two top-level rows of 21 pixels make 42.
    // Expanding B adds 3 * 21 = 63.
    EXPECT_EQ(before, 2 * 21);
    EXPECT_FALSE(tree.IsItemVisible(kids[0]));
    sent.clear();
    Click(List(), QPoint(8, Row(b).y())); // the expand box
    EXPECT_TRUE(b->IsExpanded());
    EXPECT_EQ(ScrollMax(), before + 63);
    for (CPropertyTreeItem* k : kids) EXPECT_TRUE(tree.IsItemVisible(k));
    // The rows now start at 0 (A), 21 (B), 42 (b1), 63 (b2) and 84 (b3).
    EXPECT_EQ(kids[2]->GetLocation().y, 4 * 21);
    EXPECT_EQ(Codes(), std::vector<int>{PTN_ITEMEXPANDING}); // no focus change from the box
    EXPECT_EQ(tree.GetFocusedItem(), nullptr);

    // Collapsing hides the children again and a focus among them goes, with a notification.
    tree.SetFocusedItem(kids[1]);
    // Emptied after the focus is set, so the list holds just what the collapsing click causes.
    sent.clear();
    Click(List(), QPoint(8, Row(b).y()));
    EXPECT_FALSE(b->IsExpanded());
    EXPECT_EQ(tree.GetFocusedItem(), nullptr);
    // The request to expand or collapse goes out first, then the loss of the focus with a null
    // item. The check is an ASSERT because the next line indexes the second entry.
    ASSERT_EQ(Codes(), (std::vector<int>{PTN_ITEMEXPANDING, PTN_SELCHANGE}));
    EXPECT_EQ(sent[1].item, nullptr);
}

// The wheel over the rows scrolls them a row a notch while another window has the focus; it
// takes the focus then, as the list does.
TEST_F(Tree, TheWheelOverTheRowsScrollsThem)
{
    // Twelve rows need 252 pixels and the control is 100 high, so there is room to scroll by
    // several rows.
    Make(0, 300, 100);
    for (int i = 0; i < 12; ++i) Add(("Eigenschaft " + std::to_string(i)).c_str());
    ::SetFocus(owner.hwnd());
    QWidget* w = InputWidgetOf(List());
    auto turn = [&](int notches) {
        // Qt reports 120 per notch, negative when the wheel turns towards the user, so a positive
        // count here scrolls down.
        QWheelEvent e(QPointF(60, 40), w->mapToGlobal(QPointF(60, 40)), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    turn(1);
    EXPECT_EQ(tree.GetScrollPosition(), 21);
    EXPECT_EQ(::GetFocus(), List());
    turn(1);
    // One notch further down and one back up, from 21 to 42 and back to 21.
    turn(-1);
    EXPECT_EQ(tree.GetScrollPosition(), 21);
}

TEST_F(Tree, ClicksMoveTheFocusAndSelectionAndBelowTheRowsClearThem)
{
    Make(0);
    CPropertyTreeItem* a = Add("A");
    CPropertyTreeItem* b = Add("B");
    sent.clear();
    Click(List(), Row(b));
    EXPECT_EQ(tree.GetFocusedItem(), b);
    EXPECT_TRUE(b->IsSelected());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, PTN_SELCHANGE);
    EXPECT_EQ(sent[0].item, b);

    Click(List(), Row(b)); // already focused: nothing to tell
    EXPECT_EQ(sent.size(), 1u);
    Click(List(), Row(a));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());

    sent.clear();
    // Two rows end at y 42, so y 68 lies on empty background.
    Click(List(), QPoint(60, 3 * 21 + 5)); // below the last row
    EXPECT_EQ(tree.GetFocusedItem(), nullptr);
    EXPECT_FALSE(a->IsSelected());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, PTN_SELCHANGE);
    EXPECT_EQ(sent[0].item, nullptr);
}

TEST_F(Tree, KeysWalkTheVisibleRows)
{
    Make(0);
    CPropertyTreeItem* a = Add("A");
    CPropertyTreeItem* b = Add("B");
    CPropertyTreeItem* b1 = Add("b1", b);
    CPropertyTreeItem* c = Add("C");
    // The entries form one walk: each starts from the focus and expansion the previous one left.
    // For example, the second Left collapses B, so the Tab after it skips the hidden b1 and lands
    // on C. The expanded field is the state of B after the key.
    struct Step
    {
        int key;
        CPropertyTreeItem* focus;
        bool sends;
        bool expanded;
    } steps[] = {
        {Qt::Key_Down, a, true, false}, // none focused: the first
        {Qt::Key_Up, a, false, false},  // the first row stays, nothing is sent
        {Qt::Key_End, c, true, false},   {Qt::Key_Home, a, true, false},
        {Qt::Key_Down, b, true, false},  {Qt::Key_Right, b, false, true}, // expands
        {Qt::Key_Right, b1, true, true},                                  // already expanded: as Down
        {Qt::Key_Left, b, true, true},                                    // no children: as Up
        {Qt::Key_Left, b, false, false},                                  // collapses
        {Qt::Key_Tab, c, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        // Counts selection changes alone, before and after the key, because expanding and
        // collapsing by key may add other codes to the list.
        const size_t n = std::count_if(sent.begin(), sent.end(), [](const Sent& x) { return x.code == PTN_SELCHANGE; });
        PressKey(List(), s.key);
        const size_t m = std::count_if(sent.begin(), sent.end(), [](const Sent& x) { return x.code == PTN_SELCHANGE; });
        EXPECT_EQ(tree.GetFocusedItem(), s.focus);
        EXPECT_TRUE(s.focus->IsSelected());
        EXPECT_EQ(m - n, s.sends ? 1u : 0u);
        EXPECT_EQ(b->IsExpanded(), s.expanded);
    }
}

TEST_F(Tree, AnsweringTheExpandNotificationKeepsItemsAsTheyAre)
{
    Make(0);
    CPropertyTreeItem* b = Add("B");
    Add("b1", b);
    // The expand box, the double click and the Right key are each refused by the same answer, so B
    // has to stay collapsed after all three.
    answerExpand = 1;
    Click(List(), QPoint(8, Row(b).y()));
    EXPECT_FALSE(b->IsExpanded());
    DoubleClick(InputWidgetOf(List()), Row(b));
    EXPECT_FALSE(b->IsExpanded());
    EXPECT_EQ(tree.GetFocusedItem(), b); // the double click still focuses the row
    PressKey(List(), Qt::Key_Right);
    EXPECT_FALSE(b->IsExpanded());
    answerExpand = 0;
    DoubleClick(InputWidgetOf(List()), Row(b));
    EXPECT_TRUE(b->IsExpanded());
}

TEST_F(Tree, TheDividerIsDraggedWithinItsBoundsUnlessRefused)
{
    Make(0);
    CPropertyTreeItem* b = Add("B");
    CPropertyTreeItem* b1 = Add("b1", b);
    // The divider can be grabbed on child rows only, so B is expanded and b1 brought into view
    // before its row is probed.
    b->Expand(true);
    tree.EnsureVisible(b1);
    tree.GetListPane().RedrawNow();
    const QPoint on = Row(b1, 150);
    EXPECT_EQ(tree.HitTest(CPoint(on.x(), on.y())), HTPT_COLUMN);
    // The divider stands at 150 here; six pixels to the right is already past its grip and counts
    // as the value.
    EXPECT_EQ(tree.HitTest(CPoint(on.x() + 6, on.y())), HTPT_VALUE);
    EXPECT_EQ(tree.HitTest(CPoint(150, Row(b).y())), HTPT_LABEL); // no divider on top-level rows
    EXPECT_EQ(tree.HitTest(CPoint(8, Row(b).y())), HTPT_EXPAND);
    EXPECT_EQ(tree.HitTest(CPoint(60, 200)), HTPT_NOWHERE);

    const struct
    {
        // Where the mouse is released and where the divider ends up. Within the bounds the two
        // agree (120); 10 is held at 41, and 290 at 300 - 16 - 25 = 259.
        int drop, column;
    } drops[] = {{10, 41}, {120, 120}, {290, 300 - 16 - 25}};
    for (const auto& d : drops) {
        // Grabbed at the current column, because the previous case has moved the divider and a
        // press at the old place would miss it.
        SendMouse(List(), QEvent::MouseButtonPress, QPoint(tree.GetColumn(), on.y()), true);
        ASSERT_TRUE(tree.GetListPane().IsDragging());
        SendMouse(List(), QEvent::MouseMove, QPoint(d.drop, on.y()), true);
        SendMouse(List(), QEvent::MouseButtonRelease, QPoint(d.drop, on.y()), false);
        EXPECT_FALSE(tree.GetListPane().IsDragging());
        EXPECT_EQ(tree.GetColumn(), d.column) << d.drop;
    }
    answerDivider = 1;
    SendMouse(List(), QEvent::MouseButtonPress, QPoint(tree.GetColumn(), on.y()), true);
    // The refusal comes at the press, so no drag starts at all. The release below only completes
    // the click.
    EXPECT_FALSE(tree.GetListPane().IsDragging());
    SendMouse(List(), QEvent::MouseButtonRelease, QPoint(tree.GetColumn(), on.y()), false);
}

TEST_F(Tree, DeletingTellsTheTargetFreesDataAndForgetsTheFocus)
{
    Make(0);
    CPropertyTreeItem* b = Add("B");
    CPropertyTreeItem* b1 = Add("b1", b);
    // The test never frees these blocks: the control takes them over with the item and releases
    // them when the item is deleted.
    b1->SetItemData(reinterpret_cast<DWORD_PTR>(std::malloc(16)));
    b->SetItemData(reinterpret_cast<DWORD_PTR>(std::malloc(16)));
    tree.SetFocusedItem(b1);
    sent.clear();
    tree.DeleteItem(b, true); // LeakSanitizer sees the data go
    EXPECT_EQ(tree.GetFocusedItem(), nullptr);
    // The parent is announced before its child. The focus goes silently here, without the
    // PTN_SELCHANGE that collapsing sends.
    ASSERT_EQ(Codes(), (std::vector<int>{PTN_DELETEITEM, PTN_DELETEITEM}));
    EXPECT_EQ(sent[0].item, b);
    EXPECT_EQ(tree.GetRootItem()->GetChild(), nullptr);
    Add("C")->SetItemData(reinterpret_cast<DWORD_PTR>(std::malloc(8))); // freed with the control
}

TEST_F(Tree, WithoutFlagOneTheListTakesTheWholeControl)
{
    const struct
    {
        // The lowest bit decides: 25 is 16 + 8 + 1 and behaves like 1. The info pane takes 70
        // pixels, which leaves 260 - 70 = 190 for the list.
        UINT flags;
        bool info;
        int listHeight;
    } cases[] = {{0, false, 260}, {1, true, 190}, {25, true, 190}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // A control of its own for each case, destroyed at the end of the pass, instead of the
        // fixture's tree.
        CPropertyTreeCtrl t;
        ASSERT_TRUE(t.Create(WS_VISIBLE, CRect(0, 0, 300, 260), &owner, c.flags, 7));
        CRect rc;
        t.GetListPane().GetWindowRect(&rc);
        EXPECT_EQ(rc.Height(), c.listHeight);
        EXPECT_EQ(t.GetInfoPane().IsWindowVisible() != FALSE, c.info);
    }
}

TEST(PropertyTreeText, LongLabelsEndInDotsAfterTheLongestFittingPrefix)
{
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // Not used by name again; it is alive throughout the test so that the static GetNormalFont has
    // its font.
    CPropertyTreeCtrl keepsFonts;
    ::SelectObject(dc.GetSafeHdc(), CPropertyTreeCtrl::GetNormalFont());
    auto width = [&](const std::string& s) {
        SIZE sz{};
        ::GetTextExtentPoint32(dc.GetSafeHdc(), s.c_str(), int(s.size()), &sz);
        return int(sz.cx);
    };
    const std::string label = "Change Z-order(text)";
    // A label needs one pixel more than its text width to be drawn whole.
    EXPECT_EQ(CPropertyTreeItem::FitText(dc.GetSafeHdc(), label, width(label) + 1), label);
    const int w = width(label) / 2;
    const std::string cut = CPropertyTreeItem::FitText(dc.GetSafeHdc(), label, w);
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    const std::string prefix = cut.substr(0, cut.size() - 3);
    EXPECT_EQ(label.compare(0, prefix.size(), prefix), 0);
    // Together the two checks pin down the longest prefix: this one fits with the spare pixel and
    // the dots, and with one more character it would not.
    EXPECT_LE(width(prefix) + 1 + width("..."), w);
    EXPECT_GT(width(label.substr(0, prefix.size() + 1)) + 1 + width("..."), w);
    EXPECT_EQ(CPropertyTreeItem::FitText(dc.GetSafeHdc(), label, 2), "C..."); // one character stays
}

TEST_F(Tree, ColoursAndFontsAtProbePixels)
{
    Make(PTS_SHOWINFO | PTS_COLORMARGIN | PTS_COLORITEMS, 300, 200);
    tree.SetBackColor(RGB(120, 144, 166));
    // Made of blanks, so that the row can be focused and selected below and still show its own
    // back colour.
    CPropertyTreeItem* a = Add("   ");
    a->SetBackColor(RGB(10, 200, 10));
    CPropertyTreeItem* b = Add("MMMMMMMM");
    b->SetBackColor(RGB(200, 10, 10));
    b->SetTextColor(RGB(0, 0, 0));
    CPropertyTreeItem* c = Add("MMMMMMMM");
    c->SetBackColor(RGB(200, 10, 10));
    c->SetTextColor(RGB(0, 0, 0));
    c->SetBold(true);
    tree.SetFocusedItem(a);
    a->Select(true);
    tree.RedrawNow();
    WindowPicture list(List());
    EXPECT_EQ(list.Pixel(8, 100), RGB(120, 144, 166));                      // margin strip in the control's colour
    EXPECT_EQ(list.Pixel(16, 100), ::GetSysColor(COLOR_BTNSHADOW));         // the line beside it
    EXPECT_EQ(list.Pixel(100, 10), RGB(10, 200, 10));                       // a blank label is not highlighted
    EXPECT_EQ(list.Pixel(200, 21 + 3), RGB(200, 10, 10));                   // row on its back colour
    EXPECT_EQ(list.Pixel(100, 2 * 21 - 1), ::GetSysColor(COLOR_BTNSHADOW)); // row line
    // Counts the dark pixels of a row, those with all three channels below 100. The red row colour
    // has 200 in one channel and does not count. Starting at x 17 and stopping after 20 lines
    // leaves out the margin line and the row line.
    auto ink = [&](int row) {
        int n = 0;
        for (int y = row * 21; y < row * 21 + 20; ++y)
            for (int x = 17; x < 150; ++x) {
                const COLORREF p = list.Pixel(x, y);
                n += GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100;
            }
        return n;
    };
    EXPECT_GT(ink(1), 20);
    // In whole numbers: if the normal label has 100 dark pixels, the bold one needs more than 110.
    EXPECT_GT(ink(2), ink(1) * 11 / 10); // bold draws heavier

    // Selecting a labelled row paints it in the highlight colours.
    b->Select(true);
    tree.RedrawNow();
    // A WindowPicture keeps the pixels of the moment it was taken, so the changed row needs a new
    // one.
    WindowPicture selected(List());
    EXPECT_EQ(selected.Pixel(200, 21 + 3), ::GetSysColor(COLOR_HIGHLIGHT));

    // The info pane: the control's colour behind the focused item's label and description.
    b->SetDescription("Beschreibung");
    tree.SetFocusedItem(b);
    WindowPicture info(tree.GetInfoPane().GetSafeHwnd());
    EXPECT_EQ(info.Height(), 70);
    EXPECT_EQ(info.Pixel(250, 60), RGB(120, 144, 166));
    int text = 0;
    // The pane's background has green 144, so a value below 60 can only come from the text.
    for (int y = 4; y < 66; ++y)
        for (int x = 4; x < 200; ++x) text += GetGValue(info.Pixel(x, y)) < 60;
    EXPECT_GT(text, 20);
}

TEST_F(Tree, TheDividerDragInvertsACheckeredBand)
{
    Make(0, 300, 200);
    CPropertyTreeItem* b = Add("B");
    CPropertyTreeItem* b1 = Add("", b);
    b->Expand(true);
    tree.RedrawNow();
    const QPoint on = Row(b1, 150);
    WindowPicture before(List());
    SendMouse(List(), QEvent::MouseButtonPress, on, true);
    SendMouse(List(), QEvent::MouseMove, QPoint(100, on.y()), true);
    WindowPicture during(List());
    // The two rows end at y 42.
    const int y = 150; // below the rows: plain background
    int changed = 0;
    for (int x = 98; x < 102; ++x) changed += during.Pixel(x, y) != before.Pixel(x, y);
    // The band covers x 98 to 101 around the mouse at 100. On one line the checker pattern inverts
    // two of these four pixels, and on the next line the other two, so x 98 differs between y and
    // y + 1.
    EXPECT_EQ(changed, 2); // every other pixel of the band
    EXPECT_NE(during.Pixel(98, y), during.Pixel(98, y + 1));
    EXPECT_EQ(during.Pixel(97, y), before.Pixel(97, y));
    // Ends the drag, so that the control is not destroyed in the middle of it.
    SendMouse(List(), QEvent::MouseButtonRelease, QPoint(100, on.y()), false);
}

} // namespace
