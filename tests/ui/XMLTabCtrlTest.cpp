/*
 * Clicks on an inactive tab with simulated mouse input and checks that the selection moves and
 * that the owner gets the changing notification before the changed one.
 */
#include "support/WindowTestKit.h"

#include "ui/XMLTabCtrl.h"

#include <gtest/gtest.h>

TEST(XMLTabCtrl, PassesTheUsersTabChangeOnToItsOwner)
{
    RecordingOwner parent;
    auto* tabs = new CXMLTabCtrl;
    ASSERT_TRUE(tabs->Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, RECT{0, 0, 300, 30}, &parent, 80));
    tabs->InsertItem(0, "Allgemein");
    tabs->InsertItem(1, std::string(120, 'x').c_str());
    std::vector<UINT> codes;
    parent.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->idFrom == 80) codes.push_back(h->code);
        // Zero lets the change go ahead; a nonzero answer to TCN_SELCHANGING would stop it, and
        // the second code would not come.
        return 0;
    };
    RECT r;
    ASSERT_TRUE(tabs->GetItemRect(1, &r));
    // The long tab runs past the strip's end: the user clicks on its start.
    const QPoint on(r.left + 10, (r.top + r.bottom) / 2);
    SendMouse(tabs->GetSafeHwnd(), 2 /* press */, on, true);
    SendMouse(tabs->GetSafeHwnd(), 3 /* release */, on, false);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], UINT(TCN_SELCHANGING));
    EXPECT_EQ(codes[1], UINT(TCN_SELCHANGE));
    tabs->DestroyWindow();
    delete tabs;
}
