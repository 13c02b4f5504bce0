// Tool bars with tooltips: the pointer resting on a button shows the tip of its command's string,
// a box placed over a separator of the bar shows the tip of its own id, and a press takes the tip
// away.
#include "UserTestSupport.h"
#include "data/controls.h"

#include "platform/user/ComboBox.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/ToolBar.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {

// Rests the pointer at a point of a window and waits, with the tooltip's own delay, for the tip.
QString hover(HWND h, QPoint at, const QString& expected)
{
    SendMouse(h, QEvent::MouseMove, at, false);
    PumpUntil([&] { return ShownToolTip() == expected; }, 3000);
    return ShownToolTip();
}

QPoint centre(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

} // namespace

TEST(ToolBarTips, ButtonsAndABoxOnTheBarShowTheirTipsAndAPressTakesThemAway)
{
    UseControlTestResources();
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Werkzeuge", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 420, 220)));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    const UINT ids[] = {ID_CMD_OPEN, ID_SEPARATOR, ID_CMD_SAVE, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    bar.SetButtonInfo(3, IDC_KIND, TBBS_SEPARATOR, 100);
    RECT place;
    bar.GetItemRect(3, &place);
    place.bottom = place.top + 200;
    CComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, place, &bar, IDC_KIND));
    frame->RecalcLayout();
    PumpFor(10);

    RECT open, save;
    bar.GetItemRect(0, &open);
    bar.GetItemRect(2, &save);
    struct Case
    {
        HWND over;
        QPoint at;
        const char* tip;
    } cases[] = {
        {bar.m_hWnd, centre(open), "Öffnen"},
        {bar.m_hWnd, centre(save), "Speichern"},
        {box.m_hWnd, QPoint(5, 5), " Art"},
        {bar.m_hWnd, centre(open), "Öffnen"},
    };
    for (const Case& c : cases) EXPECT_EQ(hover(c.over, c.at, QString::fromUtf8(c.tip)), QString::fromUtf8(c.tip));

    SendMouse(bar.m_hWnd, QEvent::MouseButtonPress, centre(open), true);
    EXPECT_TRUE(PumpUntil([] { return ShownToolTip().isEmpty(); }));
    SendMouse(bar.m_hWnd, QEvent::MouseButtonRelease, centre(open), false);
    frame->DestroyWindow();
}
