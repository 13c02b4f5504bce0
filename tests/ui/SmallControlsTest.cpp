// The spin button's release report, the transparent static's text format, the history list,
// and mouse-leave tracking.
#include "support/WindowTestKit.h"
#include "UiTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "ui/CustomSpinButtonCtrl.h"
#include "ui/OwnerDrawListBox.h"
#include "ui/TrackMouseHelper.h"
#include "ui/TransparentStatic.h"

#include <gtest/gtest.h>

#include <QEvent>

#include <algorithm>
#include <set>

// The press starts on the button, the pointer is dragged outside and the release comes there, so
// the report must not depend on where the button is let go.
TEST(CustomSpinButtonCtrl, EveryReleaseIsReportedOnceToTheParent)
{
    RecordingOwner parent;
    CCustomSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, RECT{10, 10, 30, 50}, &parent, 5));
    EXPECT_STREQ(spin.GetRuntimeClass()->m_lpszClassName, "CCustomSpinButtonCtrl");
    SendMouse(spin.m_hWnd, QEvent::MouseButtonPress, QPoint(10, 5), true);
    SendMouse(spin.m_hWnd, QEvent::MouseMove, QPoint(200, 200), true); // dragged off the button
    SendMouse(spin.m_hWnd, QEvent::MouseButtonRelease, QPoint(200, 200), false);
    PumpFor(5);
    std::vector<UINT> m = parent.Messages();
    // Counted, not merely looked for, so a second report for the same release would fail too.
    EXPECT_EQ(std::count(m.begin(), m.end(), UINT(WM_SPIN_RELEASED)), 1);
    EXPECT_EQ(UINT(WM_SPIN_RELEASED), 6024u);
}

// Each row pairs a static control style with the draw flags it must give. Plain left, right and
// centred text wraps, but SS_CENTERIMAGE swaps the word break for one vertically centred line, and
// the ellipsis styles bring their own flag without a word break. The last two styles give no flags
// at all.
TEST(TransparentStatic, TextFormatFollowsTheStyle)
{
    const struct
    {
        DWORD style;
        UINT format;
    } cases[] = {
        {SS_LEFT, DT_WORDBREAK},
        {SS_RIGHT | SS_CENTERIMAGE, DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
        {SS_CENTER | SS_NOPREFIX, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK},
        {SS_ENDELLIPSIS, DT_END_ELLIPSIS},
        {SS_PATHELLIPSIS, DT_PATH_ELLIPSIS},
        {SS_WORDELLIPSIS, DT_WORD_ELLIPSIS},
        {0x4, 0},
        {0x8, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CTransparentStatic::TextFormat(c.style), c.format) << std::hex << c.style;
}

namespace {
struct FakeStep
{
    const char* name;
};
// Only valid for rows whose data points at a FakeStep: the cast undoes the one implied by storing
// such a pointer as item data.
CString stepName(const CEffStep* s) { return reinterpret_cast<const FakeStep*>(s)->name; }
} // namespace

TEST(OwnerDrawListBox, CurrentStepBoldAndHighlightedUndoneStepsGrey)
{
    // Set on the class before any row is drawn, as drawing takes the row's text from this
    // function.
    COwnerDrawListBox::SetStepNameFn(stepName);
    RecordingOwner parent;
    COwnerDrawListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, RECT{0, 0, 150, 120}, &parent, 8));
    // The list holds only pointers to these, so they have to outlive the rows.
    static FakeStep steps[5] = {{"WWWWW"}, {"WWWWW"}, {"WWWWW"}, {"WWWWW"}, {"WWWWW"}};
    for (auto& s : steps) list.SetItemDataPtr(list.AddString(""), &s);
    list.SetCurSel(2);
    MEASUREITEMSTRUCT mi{};
    list.MeasureItem(&mi);
    EXPECT_EQ(mi.itemHeight, 20u);

    // each row drawn as the list asks for it, into a bitmap of its own
    auto colours = [&](int row) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bmp = ::CreateCompatibleBitmap(screen, 150, 20);
        ::ReleaseDC(nullptr, screen);
        // The bitmap selected before is kept and put back below, because a bitmap can't be deleted
        // properly while it is selected into a device context.
        HGDIOBJ old = ::SelectObject(dc, bmp);
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_LISTBOX;
        di.itemID = UINT(row);
        di.itemAction = ODA_DRAWENTIRE;
        // DrawItem is called directly here, so the test itself sets the selected state for row 2
        // to agree with SetCurSel(2).
        di.itemState = row == 2 ? ODS_SELECTED : 0;
        di.hwndItem = list.m_hWnd;
        di.hDC = dc;
        di.rcItem = RECT{0, 0, 150, 20};
        di.itemData = ULONG_PTR(&steps[row]);
        list.DrawItem(&di);
        // Colours are compared exactly, so a row passes if at least one pixel has the unblended
        // colour.
        std::set<COLORREF> seen;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 150; ++x) seen.insert(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        return seen;
    };
    const COLORREF grey = RGB(170, 170, 170);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    // Rows before the current one count as done and keep the normal text colour.
    for (int row : {0, 1}) EXPECT_TRUE(colours(row).count(text)) << row;
    std::set<COLORREF> current = colours(2);
    EXPECT_TRUE(current.count(::GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(current.count(::GetSysColor(COLOR_HIGHLIGHTTEXT)));
    // Rows after the current one must show grey and neither normal text nor highlight, so a grey
    // row with leftovers of another style fails.
    for (int row : {3, 4}) {
        std::set<COLORREF> undone = colours(row);
        EXPECT_TRUE(undone.count(grey)) << row;
        EXPECT_FALSE(undone.count(text)) << row;
        EXPECT_FALSE(undone.count(::GetSysColor(COLOR_HIGHLIGHT))) << row;
    }
}

TEST(TrackMouseHelper, FallsBackToTheWindowSystemAndOtherwiseTracksNothing)
{
    CTrackMouseHelper& helper = CTrackMouseHelper::Instance();
    ASSERT_TRUE(helper.IsAvailable()); // there is no "user32.dll" here
    RecordingOwner wnd;
    EXPECT_TRUE(helper.TrackLeave(wnd.m_hWnd));

    // Built with a null function, the helper reports itself unavailable and TrackLeave returns
    // false even for a real window.
    CTrackMouseHelper none(nullptr);
    EXPECT_FALSE(none.IsAvailable());
    EXPECT_FALSE(none.TrackLeave(wnd.m_hWnd));
}
