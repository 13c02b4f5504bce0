// The resource manager of the extended mode opened from the main window on the default data set:
// its template page filled by the template manager, whose status bar tells what the list shows.
// With ORVIK_SCREENSHOT_TPLMANAGER set to a file name the screen is saved (under Xvfb).
#include "WizardFixture.h"

#include "editor/TplTypeManagerPropertyPage.h"
#include "platform/user/ClientDC.h"
#include "platform/user/TabCtrl.h"
#include "platform/user/TreeCtrl.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resmanager/ResManagerWnd.h"
#include "resmanager/ResTypeManagerPropertyPage.h"
#include "templates/manager/TplManagerStatusBar.h"
#include "templates/manager/TplManagerTreeView.h"
#include "templates/manager/TplManagerWnd.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace {

struct ManagerTab : WizardFixture
{
    ManagerTab() { extended = true; }
};

} // namespace

// "Vorlagen Verwaltung" chosen on its tab: the template manager stands where the resource-type
// manager stands on its page, and a click on a project type in its tree has the status bar's
// first pane, at its left, show the count of the list whole.
TEST_F(ManagerTab, TheTemplateManagerFillsItsTabAndShowsItsStatusText)
{
    ASSERT_TRUE(g_pDataManager && g_pDataManager->IsExtendedMode());
    ASSERT_FALSE(g_pDataManager->GetPrjTypeList().IsEmpty());
    bool acted = false;
    QObject guard;
    auto* timer = new QTimer(&guard);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* sheet =
            dynamic_cast<CResManagerPropertySheet*>(CWnd::FromHandle(FindWindow(nullptr, "Ressourcen Verwaltung")));
        if (!sheet || !sheet->IsWindowVisible()) return;
        timer->stop();
        acted = true;
        struct Close
        {
            HWND sheet;
            ~Close() { ::SendMessage(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(sheet, IDCANCEL)); }
        } close{sheet->m_hWnd};
        ASSERT_EQ(sheet->GetPageCount(), 3);
        CTabCtrl* tabs = sheet->GetTabControl();
        ASSERT_NE(tabs, nullptr);
        RECT tab{};
        ASSERT_TRUE(tabs->SendMessage(TCM_GETITEMRECT, 1, (LPARAM)&tab));
        ClickAt(tabs->m_hWnd, QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
        ASSERT_TRUE(PumpUntil([&] { return sheet->GetActiveIndex() == 1; }));
        auto* page = dynamic_cast<CTplTypeManagerPropertyPage*>(sheet->GetPage(1));
        auto* types = dynamic_cast<CResTypeManagerPropertyPage*>(sheet->GetPage(0));
        ASSERT_TRUE(page && types);
        auto* manager = dynamic_cast<CTplManagerWnd*>(page->GetManagerWnd());
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(types->GetManagerWnd(), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return manager->IsWindowVisible() != FALSE; }));
        auto inParent = [](CWnd* w, CWnd* parent) {
            CRect r;
            w->GetWindowRect(&r);
            parent->ScreenToClient(&r);
            return r;
        };
        CRect pageRect, typesRect;
        page->GetClientRect(&pageRect);
        types->GetClientRect(&typesRect);
        EXPECT_EQ(pageRect, typesRect);
        EXPECT_EQ(inParent(manager, page), inParent(types->GetManagerWnd(), types));

        CTreeCtrl& tree = manager->GetTreeView()->GetTreeCtrl();
        HTREEITEM first = tree.GetRootItem();
        ASSERT_NE(first, nullptr);
        CRect item;
        ASSERT_TRUE(tree.GetItemRect(first, &item, TRUE));
        ClickAt(tree.m_hWnd, QPoint(item.CenterPoint().x, item.CenterPoint().y));
        CTplManagerStatusBar& bar = manager->GetStatusBar();
        CStatic* text = bar.GetTextCtrl();
        ASSERT_NE(text, nullptr);
        CString shown;
        ASSERT_TRUE(PumpUntil([&] {
            text->GetWindowText(shown);
            return !shown.IsEmpty();
        }));
        EXPECT_NE(shown.Find("Objekt(e) ausgewählt / "), -1) << shown.GetString();
        EXPECT_TRUE(text->IsWindowVisible());
        const CRect placed = inParent(text, &bar);
        CRect inside;
        bar.GetClientRect(&inside);
        CClientDC dc(text);
        CFont* old = dc.SelectObject(text->GetFont());
        const CSize extent = dc.GetTextExtent(shown);
        dc.SelectObject(old);
        EXPECT_LT(placed.left, 8);
        EXPECT_GE(placed.Width(), extent.cx) << shown.GetString();
        EXPECT_GE(placed.Height(), extent.cy - 2);
        EXPECT_LE(placed.bottom, inside.bottom);
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_TPLMANAGER")) {
            PumpFor(300);
            QScreen* screen = QGuiApplication::primaryScreen();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(out), "PNG"));
        }
    });
    timer->start(20);
    main->SendMessage(WM_COMMAND, 788, 0);
    EXPECT_TRUE(acted);
}
