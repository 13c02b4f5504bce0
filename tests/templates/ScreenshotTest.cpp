// Mode 2 on the default data set with a thumbnail selected and its tooltip shown through the
// view's tooltip control, as the mouse rests on it. With ORVIK_WIZARD_SCREENSHOT naming a PNG
// file (under Xvfb), the screen is saved there.
#include "WizardFixture.h"

#include "platform/user/WinUser.h"
#include "resmanager/CategWnd.h"
#include "ui/ShapedBitmapButton.h"
#include "ui/XMLListCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

namespace {

struct Screenshot : WizardFixture
{};

TEST_F(Screenshot, ModeTwoWithAThumbnailSelectedAndItsTooltip)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    Press(1008);
    SetMode(2);
    // The album of designs with the most entries.
    CTplAlbum* album = nullptr;
    for (BOOL blanko : {TRUE, FALSE})
        for (POSITION c = main->GetCurrentPrjType()->GetCategories(blanko).GetHeadPosition(); c;) {
            CCategory* category = main->GetCurrentPrjType()->GetCategories(blanko).GetNext(c);
            for (POSITION a = category->GetAlbumList().GetHeadPosition(); a;) {
                CTplAlbum* candidate = category->GetAlbumList().GetNext(a);
                if (!album || (album->GetName() == "Leer" && candidate->GetName() != "Leer") ||
                    (candidate->GetName() != "Leer" && candidate->GetFamilyCount() > album->GetFamilyCount()))
                    album = candidate;
            }
        }
    ASSERT_NE(album, nullptr);
    main->SetCurrentCategory(album->GetCategory());
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* view = TplGroup()->GetTplView();
    ASSERT_GE(view->GetPreviews().size(), 1u);
    CPreviewTpl* second = view->GetPreviews().back();
    const CRect r = second->GetRect();
    const CPoint at(r.left + r.Width() / 2, r.top + r.Height() / 2);
    ClickView(view, at);
    ASSERT_EQ(view->GetSelectedPreview(), second);
    view->UpdateWindow();

    // The mouse rests on the thumbnail: the relayed move starts the tooltip's delay.
    CPoint screen = at;
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    MSG move{view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y), GetTickCount(), {screen.x, screen.y}, 0};
    view->PreTranslateMessage(&move);
    ASSERT_TRUE(PumpUntil([] { return !ShownToolTip().isEmpty(); }, 3000));
    const QString tip = ShownToolTip();
    EXPECT_TRUE(tip.contains("Name: ")) << tip.toStdString();
    EXPECT_TRUE(
        tip.contains(QString::fromUtf8(static_cast<CXmlTplFamily*>(second->GetObject())->GetName().GetString())));
    PumpFor(300);
    if (const char* path = std::getenv("ORVIK_WIZARD_SCREENSHOT")) {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(shot.save(path));
    }
}

// Mode 4 on a family of the default data set, as its notice shows over the view. With
// ORVIK_NOTICE_SCREENSHOT naming a PNG file (under Xvfb), the screen is saved there.
TEST_F(Screenshot, ModeFourWithItsNotice)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    Press(1008);
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    ASSERT_NE(album, nullptr);
    main->SetCurrentCategory(album->GetCategory());
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    Press(1010);
    ASSERT_TRUE(WaitForLoads());
    Press(1011);
    ASSERT_EQ(Mode(), 4);
    ASSERT_TRUE(WaitForLoads());
    ASSERT_NE(WizardGroup()->GetNoticePopup(), nullptr);
    PumpFor(300);
    if (const char* path = std::getenv("ORVIK_NOTICE_SCREENSHOT")) {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(shot.save(path));
    }
}

// The back sides of a two-sided card's templates after the back-side button. With
// ORVIK_BACKSIDE_SCREENSHOT naming a PNG file (under Xvfb), the screen is saved there.
TEST_F(Screenshot, TheBackSidesOfATwoSidedCardsTemplates)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    Press(1008);
    SetMode(2);
    // The two-sided category's album of designs with the most entries.
    CTplAlbum* album = nullptr;
    CCategory* category = main->GetCurrentCategory();
    ASSERT_NE(category, nullptr);
    ASSERT_TRUE(category->IsVerso());
    for (POSITION a = category->GetAlbumList().GetHeadPosition(); a;) {
        CTplAlbum* candidate = category->GetAlbumList().GetNext(a);
        if (candidate->GetName() != "Leer" && (!album || candidate->GetFamilyCount() > album->GetFamilyCount()))
            album = candidate;
    }
    ASSERT_NE(album, nullptr);
    ASSERT_TRUE(WaitForLoads());
    // The album chosen in the category window's list, as the user clicks it.
    auto* categ = dynamic_cast<CCategWnd*>(TplGroup()->GetCategWnd());
    ASSERT_NE(categ, nullptr);
    CXMLListCtrl* albums = categ->GetSecondList();
    int row = -1;
    for (int i = 0; i < albums->GetItemCount(); ++i)
        if (albums->GetItemData(i) == DWORD_PTR(album)) row = i;
    ASSERT_GE(row, 0);
    albums->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_TRUE(WaitForLoads());
    ASSERT_EQ(main->GetSelectedTplAlbum(), album);
    main->SendMessage(WM_COMMAND, MAKEWPARAM(3010, 0), 0);
    ASSERT_TRUE(WaitForLoads());
    EXPECT_TRUE(TplGroup()->GetTplView()->IsBackShown());
    TplGroup()->OnIdleUpdate();
    PumpFor(300);
    if (const char* path = std::getenv("ORVIK_BACKSIDE_SCREENSHOT")) {
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(shot.save(path));
    }
}

// The editing toolbar's round "Neu" button with its right-click menu open. With
// ORVIK_NEWMENU_SCREENSHOT naming a PNG file (under Xvfb), the screen is saved there.
TEST_F(Screenshot, TheNewButtonsMenuOpen)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    Press(1008);
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
    ASSERT_NE(album, nullptr);
    main->SetCurrentCategory(album->GetCategory());
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    Press(1012);
    ASSERT_EQ(Mode(), 5);
    PumpFor(300);
    CWnd* button = nullptr;
    for (CWnd* w = main->GetWindow(GW_CHILD); w && !button; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetDlgCtrlID() == CMainWnd::kMainToolbar) button = w->GetDlgItem(CShapedMenuButton::kNewButtonId);
    ASSERT_NE(button, nullptr);
    bool open = false;
    QTimer::singleShot(300, [&] {
        open = QApplication::activePopupWidget() != nullptr;
        if (const char* path = std::getenv("ORVIK_NEWMENU_SCREENSHOT")) {
            QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            EXPECT_TRUE(shot.save(path));
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(popup, &escape);
        }
    });
    button->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 24));
    button->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 24));
    EXPECT_TRUE(open);
    EXPECT_EQ(Mode(), 5);
}

} // namespace
