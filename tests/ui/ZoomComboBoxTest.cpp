/*
 * Runs the zoom combo box, the edit field and the toolbar as children of a real popup window that
 * records the zoom requests and commands it receives. Each test builds its control in the
 * fixture's window, drives it by a direct call or a window message and then reads the recorded
 * pairs. Clearing the lists or pumping the queue between steps decides which messages a check
 * sees.
 */
#include "XMLScrollbarTestParts.h"

#include "platform/user/Controls.h"
#include "ui/XMLEdit.h"
#include "ui/XMLToolbar.h"
#include "ui/ZoomComboBox.h"

#include <gtest/gtest.h>

namespace {

// Records zoom requests and commands.
class CTarget : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> zoom, commands;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        // Recording happens in the window procedure, so sent and posted messages are both caught,
        // and they are still handled as usual afterwards.
        if (m == WM_SETVIEWZOOM) zoom.push_back({w, l});
        if (m == WM_COMMAND) commands.push_back({w, l});
        return CWnd::WindowProc(m, w, l);
    }
};

struct ControlFixture : ::testing::Test
{
    CTarget parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    // Destroying the parent also destroys the child windows that a test left in it.
    void TearDown() override { parent.DestroyWindow(); }
};

} // namespace

TEST_F(ControlFixture, ZoomFieldClampsTypedValuesAndShowsThem)
{
    IXMLElement* e =
        parseXml(R"(<combobox class="ZoomComboBox" id="1003" left="5" top="5" width="120" height="100"/>)");
    // The class attribute selects the derived control. If a plain combo box were made, the cast
    // would give null and the test would stop at the assertion.
    auto* combo = dynamic_cast<CZoomComboBox*>(CXMLComboBox::CreateFromXML(&parent, e));
    e->Release();
    ASSERT_NE(combo, nullptr);
    combo->SetTargetView(&parent);
    struct Case
    {
        const char* typed;
        bool sent;
        int value;
        const char* shown;
    } cases[] = {{"75", true, 75, "75 %"},
                 {"1000", true, 400, "400 %"},
                 {"-20", true, 10, "10 %"},
                 {" 150 %", true, 150, "150 %"},
                 {"abc", false, 0, "100 %"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        parent.zoom.clear();
        combo->ApplyText(c.typed);
        if (c.sent) {
            ASSERT_EQ(parent.zoom.size(), 1u);
            EXPECT_EQ(parent.zoom[0].first, WPARAM(0));
            EXPECT_EQ(parent.zoom[0].second, LPARAM(c.value));
        } else {
            EXPECT_TRUE(parent.zoom.empty());
        }
        // The shown text can be checked only if the combo box has an edit window.
        if (combo->GetEdit().GetSafeHwnd()) {
            CString shown;
            combo->GetEdit().GetWindowText(shown);
            EXPECT_STREQ(shown.GetString(), c.shown);
        }
    }
    // With a query installed, empty text brings back the current zoom, here 63.
    CZoomComboBox::SetCurrentZoomQuery([] { return 63; });
    combo->ApplyText("");
    // The query is static and would otherwise stay in force for later tests.
    CZoomComboBox::SetCurrentZoomQuery(nullptr);
    if (combo->GetEdit().GetSafeHwnd()) {
        CString shown;
        combo->GetEdit().GetWindowText(shown);
        EXPECT_STREQ(shown.GetString(), "63 %");
    }
}

TEST_F(ControlFixture, EditFieldPostsItsCommandOnLosingTheFocus)
{
    IXMLElement* e = parseXml(
        R"(<edit id="40" left="5" top="5" width="100" height="20" text="Hallo" bkcolor="255" textcolor="65280" password="true"/>)");
    CXMLEdit* edit = CXMLEdit::CreateFromXML(&parent, e);
    e->Release();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetBkColor(), COLORREF(255));
    EXPECT_EQ(edit->GetTextColor(), COLORREF(65280));
    EXPECT_TRUE(edit->GetStyle() & ES_PASSWORD);
    EXPECT_NE(edit->GetElement(), nullptr);
    // Picks out the commands whose whole wParam is 3000, as the parent may record others too. The
    // list is built anew on each call.
    auto ours = [&] {
        std::vector<std::pair<WPARAM, LPARAM>> v;
        for (auto& c : parent.commands)
            if (c.first == 3000) v.push_back(c);
        return v;
    };
    // Works off whatever creating the control left in the queue, so that the empty check below
    // concerns the focus message alone.
    PumpFor(10);
    edit->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(ours().empty()); // posted
    PumpFor(10);
    ASSERT_EQ(ours().size(), 1u);
    EXPECT_EQ(ours()[0].second, LPARAM(edit->GetSafeHwnd()));
}

TEST_F(ControlFixture, ToolbarPassesMenuCommandsOnToItsParent)
{
    auto* bar = new CXMLToolbar;
    ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &parent, 9));
    // 99 and 8001 lie just outside the passed range of 100 to 8000, whose two ends are included.
    // The handle given as lParam reaches the parent as 0.
    for (WPARAM id : {99, 100, 4711, 8000, 8001}) bar->SendMessage(WM_COMMAND, id, LPARAM(parent.GetSafeHwnd()));
    ASSERT_EQ(parent.commands.size(), 3u);
    EXPECT_EQ(parent.commands[0], (std::pair<WPARAM, LPARAM>{100, 0}));
    EXPECT_EQ(parent.commands[1].first, WPARAM(4711));
    EXPECT_EQ(parent.commands[2].first, WPARAM(8000));
}
