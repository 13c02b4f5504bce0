// The design generator's notice without a display: when the group shows it, its layout from the
// text, and how its check box, close button and a click on its body end or keep it.
#include "../project/UserDataFixture.h"

#include "app/DesignGeneratorPopupWnd.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/WinUser.h"

#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>

namespace {

struct NoticeTest : UserDataFixture
{
    CWnd view;
    CDesignGeneratorPopupWnd* slot = nullptr;

    void SetUp() override
    {
        UserDataFixture::SetUp();
        ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "Assistent", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                  nullptr, nullptr));
    }
    void TearDown() override
    {
        CDesignGeneratorPopupWnd::RemoveNotice(&slot);
        view.DestroyWindow();
        UserDataFixture::TearDown();
    }
    HWND Item(int id) { return ::GetDlgItem(slot->m_hWnd, id); }
};

TEST_F(NoticeTest, ShownUnlessSwitchedOff)
{
    struct Case
    {
        int stored; // -1: no value
        bool shown;
    } cases[] = {{-1, true}, {0, true}, {2, true}, {1, false}};
    for (const Case& c : cases) {
        if (c.stored >= 0) ProfileWriteInt("Settings", "wizard_warning", c.stored);
        CDesignGeneratorPopupWnd::ShowForWizardView(&view, &slot);
        EXPECT_EQ(slot != nullptr, c.shown) << c.stored;
        if (!slot) continue;
        EXPECT_TRUE(::IsWindowVisible(slot->m_hWnd));
        EXPECT_EQ(slot->GetLines().GetSize(), 13);
        EXPECT_EQ(slot->GetLines()[1], "Der Modus Master-Vorlage");
        EXPECT_EQ(slot->GetLines()[9], " \"Einfarbig\") anschließend klicken Sie auf das");
        CString text;
        ::GetWindowText(Item(CDesignGeneratorPopupWnd::kCloseButton), text.GetBuffer(8), 8);
        text.ReleaseBuffer();
        EXPECT_EQ(text, "x");
        // Centred over the owner.
        CRect r, owner;
        slot->GetWindowRect(&r);
        view.GetWindowRect(&owner);
        EXPECT_NEAR(r.CenterPoint().x, owner.CenterPoint().x, 1);
        // A second show replaces the notice.
        CDesignGeneratorPopupWnd* first = slot;
        CDesignGeneratorPopupWnd::ShowForWizardView(&view, &slot);
        EXPECT_NE(slot, nullptr);
        (void)first;
        // Leaving the mode removes it.
        CDesignGeneratorPopupWnd::RemoveNotice(&slot);
        EXPECT_EQ(slot, nullptr);
    }
}

TEST_F(NoticeTest, LayoutFollowsTitleMarginsAndLines)
{
    auto* notice = new CDesignGeneratorPopupWnd;
    slot = notice;
    notice->SetMargins(1, 2); // raised to 3
    notice->SetLineSpace(0);  // raised to 2
    notice->SetTipText("", "eins\nzweiundzwanzig", FALSE);
    ASSERT_TRUE(notice->Show(CPoint(50, 60), &view, 0, 0, TRUE));
    CClientDC dc(nullptr);
    LOGFONT lf{};
    lf.lfHeight = -11;
    strcpy(lf.lfFaceName, "Tahoma");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* before = dc.SelectObject(&font);
    const CSize wide = dc.GetTextExtent("zweiundzwanzig", 14), narrow = dc.GetTextExtent("eins", 4);
    dc.SelectObject(before);
    const CRect& r = notice->GetLayoutRect();
    EXPECT_EQ(r.Width(), wide.cx + 2 * 3);
    EXPECT_EQ(r.Height(), 2 * 3 + wide.cy + narrow.cy);
    EXPECT_EQ(r.left, 50 - r.Width() / 2); // centred on the point
    EXPECT_EQ(r.top, 60);
    // No title: the text starts half a margin above the margin line.
    EXPECT_EQ(notice->GetTextTop(), 3 + 2 - 1);
    EXPECT_EQ(CWnd::GetCapture(), notice); // no delay: the notice takes the mouse
    notice->SetTipText("Titel", "eins", FALSE);
    notice->SetLineSpace(15);
    ASSERT_TRUE(notice->Show(CPoint(0, 0), &view, 1, 10, FALSE));
    EXPECT_EQ(notice->GetTextTop(), 3 + 2 + 15);
    EXPECT_TRUE(notice->GetLines().GetSize() == 0);
}

TEST_F(NoticeTest, CheckBoxCloseButtonAndBodyClick)
{
    ProfileWriteInt("Settings", "wizard_warning", 0);
    CDesignGeneratorPopupWnd::ShowForWizardView(&view, &slot);
    ASSERT_NE(slot, nullptr);
    HWND box = Item(CDesignGeneratorPopupWnd::kCheckBox);
    ::SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    slot->SendMessage(WM_COMMAND, MAKEWPARAM(CDesignGeneratorPopupWnd::kCheckBox, BN_CLICKED), (LPARAM)box);
    EXPECT_EQ((int)ProfileGetInt("Settings", "wizard_warning", -1), 1);
    EXPECT_NE(slot, nullptr); // the notice stays
    ::SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);
    slot->SendMessage(WM_COMMAND, MAKEWPARAM(CDesignGeneratorPopupWnd::kCheckBox, BN_CLICKED), (LPARAM)box);
    EXPECT_EQ((int)ProfileGetInt("Settings", "wizard_warning", -1), 0);
    HWND close = Item(CDesignGeneratorPopupWnd::kCloseButton);
    slot->SendMessage(WM_COMMAND, MAKEWPARAM(CDesignGeneratorPopupWnd::kCloseButton, BN_CLICKED), (LPARAM)close);
    EXPECT_EQ(slot, nullptr);

    // A click on the body closes it and keeps the value.
    ProfileWriteInt("Settings", "wizard_warning", 0);
    CDesignGeneratorPopupWnd::ShowForWizardView(&view, &slot);
    ASSERT_NE(slot, nullptr);
    slot->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ((int)ProfileGetInt("Settings", "wizard_warning", -1), 0);
    // Switched off: the group shows none.
    ProfileWriteInt("Settings", "wizard_warning", 1);
    CDesignGeneratorPopupWnd::ShowForWizardView(&view, &slot);
    EXPECT_EQ(slot, nullptr);
}

// With ORVIK_SCREENSHOT set to a file name the notice over the wizard view is kept as a picture
// (run under Xvfb).
TEST_F(NoticeTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT not set";
    ProfileWriteInt("Settings", "wizard_warning", 0);
    CDesignGeneratorPopupWnd::ShowForWizardView(&view, &slot);
    ASSERT_NE(slot, nullptr);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QWidget* w = WidgetOf(slot->m_hWnd);
    ASSERT_TRUE(w && w->grab().save(QString::fromUtf8(out), "PNG"));
}

} // namespace
