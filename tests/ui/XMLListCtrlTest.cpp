/*
 * Drives the XML-built list controls through live windows and checks what they report and paint.
 * Tests build a list from an XML string with make, load it with fill, which also refreshes the
 * scroll bar, and then send scroll, key or mouse messages. The row height ties the numbers
 * together: scroll positions are in pixels, so with 20-pixel rows the top row is the position
 * divided by 20. Colours are read back in two ways, from an offscreen DC for one item and from a
 * grab of the Qt widget for the whole control.
 */
#include "XMLScrollbarTestParts.h"

#include "platform/gdi/Gdi.h"
#include "support/WindowTestKit.h"
#include "ui/XMLMultiListCtrl.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const char* kScrollbar = R"(<scrollbar id="51" left="104" top="0" width="16" height="150" orientation="true">
  <timerbmpbutton id="1001" left="0" top="0" width="16" height="16"/>
  <timerbmpbutton id="1002" left="0" top="134" width="16" height="16"/>
  <sliderbutton id="1003" left="0" top="16" width="16" height="20"/>
</scrollbar>)";

// The scroll bar is written before extra, so it comes first in the markup, and barOf relies on
// finding it as the first child. The colours are decimal COLORREFs with red in the low byte: 255
// is red, 65280 green and 16711680 blue.
std::string listXml(const char* tag, const char* extra = "")
{
    return std::string("<") + tag + R"( id="50" left="0" top="0" width="120" height="150" rowheight="20" )" +
           R"(clrtextnormal="255" clrtexthighlight="65280" clrbkhighlight="16711680">)" + kScrollbar + extra + "</" +
           tag + ">";
}

struct ListFixture : ::testing::Test
{
    // Declared ahead of parent, so it is constructed before the parent and destroyed after it.
    CXMLUIManager ui;
    RecordingOwner parent{300, 300};

    void SetUp() override {}

    // Null comes back if the XML does not parse, so callers assert on the result first. The
    // reference from parseXml is released here whatever CreateFromXML returns.
    template <class T> T* make(const std::string& xml)
    {
        IXMLElement* e = parseXml(xml.c_str());
        if (!e) return nullptr;
        T* list = T::CreateFromXML(&parent, e);
        e->Release();
        return list;
    }
    // Looks at the first child only; null means no children or a first child of another type.
    static CXMLScrollbar* barOf(CXMLListCtrl* l)
    {
        return l->GetChildren().empty() ? nullptr : DYNAMIC_DOWNCAST(CXMLScrollbar, l->GetChildren()[0]);
    }
    // Replaces the rows instead of adding to them, so a test can call it again with another count.
    static void fill(CXMLListCtrl* l, int n)
    {
        l->DeleteAllItems();
        for (int i = 0; i < n; ++i) l->InsertItem(i, CString("Eintrag ") + char('A' + i));
        l->UpdateScrollBar();
    }
};

} // namespace

TEST_F(ListFixture, CreatesWithRowHeightColoursAndItsOwnScrollBar)
{
    CXMLListCtrl* l = make<CXMLListCtrl>(listXml("list"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetRowHeight(), 20);
    EXPECT_EQ(l->GetTextColor(), COLORREF(255));
    EXPECT_EQ(l->GetHighlightBkColor(), COLORREF(16711680));
    ASSERT_NE(barOf(l), nullptr);
    EXPECT_FALSE(l->GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    fill(l, 3);
    RECT r0;
    ASSERT_TRUE(l->GetItemRect(1, &r0, LVIR_BOUNDS));
    EXPECT_EQ(r0.bottom - r0.top, 20); // the rows take the skin's height
    // Only the skinned bar is shown: the list's own bars stay off however many rows it holds.
    fill(l, 40);
    QWidget* native = NativeOf(l->m_hWnd);
    ASSERT_NE(native, nullptr);
    // The Qt widget behind the window may be the scroll area itself or hold it as a child, so both
    // are tried.
    auto* area = qobject_cast<QAbstractScrollArea*>(native);
    if (!area) area = native->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ListFixture, ScrollRangeFollowsTheRowsAndHidesWhenAllFit)
{
    CXMLListCtrl* l = make<CXMLListCtrl>(listXml("list"));
    ASSERT_NE(l, nullptr);
    CXMLScrollbar* bar = barOf(l);
    ASSERT_NE(bar, nullptr);
    fill(l, 10);
    int lo = -1, hi = -1;
    bar->GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    // Ten rows of 20 pixels make 200; less the list height of 150, 50 pixels are left to scroll.
    EXPECT_EQ(hi, 10 * 20 - 150);
    EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
    // Seven rows need 140 of the 150 pixels, so there is nothing to scroll.
    fill(l, 7);
    EXPECT_FALSE(bar->GetStyle() & WS_VISIBLE);
}

TEST_F(ListFixture, StepsScrollOneRowAndThumbTrackScrollsToThePosition)
{
    CXMLListCtrl* l = make<CXMLListCtrl>(listXml("list"));
    ASSERT_NE(l, nullptr);
    CXMLScrollbar* bar = barOf(l);
    fill(l, 20);
    // A step back at the top leaves the list where it is.
    l->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(l->GetTopRow(), 0);
    EXPECT_EQ(bar->GetPos(), 0);
    // The step button of the scroll bar moves the list one row on.
    bar->SendMessage(WM_COMMAND, 1002, 0);
    EXPECT_EQ(l->GetTopRow(), 1);
    EXPECT_EQ(bar->GetPos(), 20);
    // The high word carries the position in pixels: 100 / 20 puts row 5 on top. It lies within the
    // range of 20 * 20 - 150 = 250.
    l->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), LPARAM(bar->GetSafeHwnd()));
    EXPECT_EQ(l->GetTopRow(), 5);
    // SB_TOP acts as one step back, not as a jump to the start: row 5 becomes row 4, at position 4
    // * 20 = 80.
    l->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(l->GetTopRow(), 4);
    EXPECT_EQ(bar->GetPos(), 80);
}

TEST_F(ListFixture, SideArrowKeysAreSwallowed)
{
    CXMLListCtrl* l = make<CXMLListCtrl>(listXml("list"));
    ASSERT_NE(l, nullptr);
    fill(l, 3);
    // Arrow keys act on the focused row, so row 1 gets the focus as well as the selection.
    l->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    l->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    l->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(l->GetNextItem(-1, LVNI_SELECTED), 1);
}

namespace {

// Neither state uses the blue highlight of the list element, so a blue row would show that its
// state was ignored.
const char* kStates = R"(<states>
  <s clrtextnormal="0" clrtexthighlight="0" clrbkhighlight="65280" italic="false"/>
  <s clrtextnormal="0" clrtexthighlight="0" clrbkhighlight="255" italic="true"/>
</states>)";

// The highlight colour a selected row is drawn with, read back from an offscreen DC.
COLORREF drawnHighlight(CXMLMultiListCtrl* l, int item)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 200, 200);
    HGDIOBJ old = SelectObject(dc, bmp);
    // itemState stays zero, so the caller has to select the row in the list beforehand.
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTVIEW;
    d.itemID = UINT(item);
    d.hDC = dc;
    d.hwndItem = l->GetSafeHwnd();
    l->GetItemRect(item, &d.rcItem, LVIR_BOUNDS);
    l->DrawItem(&d);
    COLORREF c = GetPixel(dc, d.rcItem.left + 1, d.rcItem.top + 1);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return c;
}

} // namespace

TEST_F(ListFixture, MultiListDrawsEachItemInItsStateAndOutOfRangeInTheFirst)
{
    CXMLMultiListCtrl* l = make<CXMLMultiListCtrl>(listXml("multilist", kStates));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->GetStateCount(), 2);
    EXPECT_TRUE(l->GetState(1).bItalic);
    fill(l, 4);
    struct Case
    {
        // With two states, 0 and 1 are the valid indexes; 2 is the first past the end and falls
        // back to state 0, as do -3 and 1000000.
        int state;
        COLORREF expected;
    } cases[] = {
        {0, RGB(0, 255, 0)}, {1, RGB(255, 0, 0)}, {2, RGB(0, 255, 0)}, {-3, RGB(0, 255, 0)}, {1000000, RGB(0, 255, 0)}};
    for (const Case& c : cases) {
        l->SetItemRecord(0, c.state, 7);
        l->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(drawnHighlight(l, 0), c.expected) << "state " << c.state;
    }
    EXPECT_EQ(l->GetItemValue(0), 7);
    EXPECT_EQ(l->GetItemStateIndex(1), -1); // no record
    EXPECT_EQ(l->GetItemValue(1), 0);
    l->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(drawnHighlight(l, 1), RGB(0, 255, 0));
    l->DeleteAllItemsAndRecords();
    EXPECT_EQ(l->GetItemCount(), 0);
}

// The rows as the window system paints them: each row draws itself at the rectangle the list
// gives for it, so a selected lower row shows its highlight where it stands.
TEST_F(ListFixture, EveryRowIsPaintedInItsOwnPlace)
{
    CXMLListCtrl* l = make<CXMLListCtrl>(listXml("list"));
    ASSERT_NE(l, nullptr);
    // Without this style a list control hides its selection while it lacks the focus.
    l->ModifyStyle(0, LVS_SHOWSELALWAYS);
    fill(l, 4);
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        // Deselects the other rows too, so the row of the previous round does not stay
        // highlighted.
        for (int i = 0; i < l->GetItemCount(); ++i) l->SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        l->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(20);
        RECT bounds;
        ASSERT_TRUE(l->GetItemRect(row, &bounds, LVIR_BOUNDS));
        QWidget* native = NativeOf(l->m_hWnd);
        ASSERT_NE(native, nullptr);
        // The control's own widget as it shows, in client coordinates of the list.
        const QImage shown = native->grab().toImage();
        // Qt orders the bytes as alpha, red, green, blue. With alpha masked off, the blue
        // highlight reads 0x0000FF here, though as a COLORREF it is 0xFF0000.
        auto pixel = [&](int x, int y) { return shown.pixelColor(x, y).rgb() & 0xFFFFFF; };
        EXPECT_EQ(pixel(bounds.left + 1, bounds.top + 1), 0x0000FFu); // the highlight colour
        // With row 0 selected, y = 41 falls in row 2 (40 to 59); with row 2 selected, y = 1 falls
        // in row 0.
        const int other = row == 0 ? 41 : 1;
        EXPECT_NE(pixel(bounds.left + 1, other), 0x0000FFu); // an unselected row
    }
}

TEST(XMLListCtrlCreation, SkinnedWindowMakesListsForTheirTags)
{
    CXMLUIManager ui;
    // One tag is in capitals and the other is not; both have to be recognised.
    const char* xml =
        R"(<wnd width="200" height="200"><LIST id="60" left="0" top="0" width="50" height="50" rowheight="18"/>
<multilist id="61" left="60" top="0" width="50" height="50" rowheight="18"/></wnd>)";
    IXMLElement* e = parseXml(xml);
    ASSERT_NE(e, nullptr);
    auto* w = new CXMLDibWnd;
    w->SetXMLNode(e);
    w->SetDesignSize({200, 200});
    ASSERT_TRUE(w->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_EQ(w->GetChildren().size(), 2u);
    EXPECT_TRUE(w->GetChildren()[0]->IsKindOf(RUNTIME_CLASS(CXMLListCtrl)));
    EXPECT_TRUE(w->GetChildren()[1]->IsKindOf(RUNTIME_CLASS(CXMLMultiListCtrl)));
    w->DestroyWindow();
}

TEST_F(ListFixture, RowsShowTheirWholeTextAsTheMouseRestsOnThem)
{
    CXMLListCtrl* l = make<CXMLListCtrl>(listXml("list"));
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->IsToolTipsEnabled());
    l->InsertColumn(0, "Column1", LVCFMT_LEFT, 100);
    std::string longText;
    // Nineteen characters ten times make 190, of which the tip is expected to show the first 79.
    for (int i = 0; i < 10; ++i) longText += "Ein langer Eintrag ";
    l->InsertItem(0, longText.c_str());
    l->InsertItem(1, "Zweiter Eintrag");
    struct
    {
        // Successive cases lie on different rows (y 30 and 25 in row 1, y 10 in row 0), so a tip
        // left over from the case before cannot match.
        POINT at;
        std::string tip;
    } cases[] = {{{10, 30}, "Zweiter Eintrag"}, {{10, 10}, longText.substr(0, 79)}, {{12, 25}, "Zweiter Eintrag"}};
    for (const auto& c : cases) {
        POINT screen = c.at;
        l->ClientToScreen(&screen);
        // The system cursor goes to the same spot as the synthetic event, so both sources of the
        // mouse position agree.
        SetCursorPos(screen.x, screen.y);
        SendMouse(l->m_hWnd, QEvent::MouseMove, QPoint(c.at.x, c.at.y), false);
        QString expected = QString::fromStdString(c.tip);
        EXPECT_TRUE(PumpUntil([&] { return ShownToolTip() == expected; }, 3000))
            << c.tip << " / " << ShownToolTip().toStdString();
    }
}
