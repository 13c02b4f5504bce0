// The template manager's bars show the tip of each button, and of the sort box, while the pointer
// rests on them.
#include "ManagerFixture.h"

#include "res/resource.h"

#include <QEvent>

namespace {

// Moves the pointer over the main bar's buttons and the sort box of an opened manager frame and
// compares the tip that appears.
class TplManagerBars : public ManagerFixture
{
};

} // namespace

TEST_F(TplManagerBars, EveryButtonAndTheSortBoxShowTheirTips)
{
    Open();
    CToolBar& main = frame->GetMainBar();
    // Waits up to 3000 ms for the expected tip, then returns what is shown, so a failure prints
    // the actual text.
    auto hover = [](HWND h, QPoint at, const QString& expected) {
        SendMouse(h, QEvent::MouseMove, at, false);
        PumpUntil([&] { return ShownToolTip() == expected; }, 3000);
        return ShownToolTip();
    };
    struct Case
    {
        UINT id;
        const char* tip;
    } cases[] = {
        {ID_TM_NEW, "Neu"},          {ID_TM_RENAME, "Umbenennen"}, {ID_TM_DELETE, "Löschen"},
        {ID_TM_IMPORT, "Import"},    {ID_TM_SAVE, "Speichern"},    {ID_TM_UPDATE_PREVIEWS, "Update previews"},
        {ID_TM_SETTINGS, "Einstellungen"},
    };
    for (const Case& c : cases) {
        RECT r;
        // GetItemRect wants a position, not a command id.
        main.GetItemRect(main.CommandToIndex(c.id), &r);
        const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(hover(main.m_hWnd, at, QString::fromUtf8(c.tip)), QString::fromUtf8(c.tip));
    }
    CComboBox& box = frame->GetSortBar().GetCombo();
    // The leading blank is part of the tip.
    EXPECT_EQ(hover(box.m_hWnd, QPoint(5, 5), " Sortier-Reihenfolge"), " Sortier-Reihenfolge");
}
