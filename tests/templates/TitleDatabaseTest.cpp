// The title database (command 790) in the real main window: the title chosen with "Bearbeiten"
// becomes the current project, in every mode but picture editing, and nothing else changes.
#include "WizardFixture.h"
#include "support/WindowTestKit.h"

#include "drawing/DrawRect.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/WinUser.h"
#include "project/ProjectList.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "ui/XMLMenuTextButton.h"
#include "undo/UndoManager.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test first saves a project with one red rectangle into a temporary folder and enters it in
// the project list, then opens the title dialog by sending command 790 or through the start
// screen's menu. The dialog runs modally, so its answers come from timers set up before it opens.
// The outcome is read from the mode, from the pointer and path of the current project, and from
// the message boxes recorded. A title must be listed before the dialog opens, because its row is
// found by the path.
struct TitleDatabase : WizardFixture
{
    UiTempDir dir;

    // A saved project of the greeting cards' first category, listed in the title database.
    std::string ListedProject(const char* lpszName)
    {
        // TheStartScreenEditsTheChosenTitle looks up this same head category to check which one
        // became current; change both together.
        CCategory* category = Type("Grußkarten")->GetBlankoCategories().GetHead();
        // The project lives only in this method. What a test later finds as current project has
        // therefore been read back from the saved file.
        CXmlProject project(nullptr, category);
        // The only object on the page, so a freshly opened title counts 1. The start screen test
        // searches the painted view for exactly this fill colour.
        auto* rect = new CDrawRect(CRect(CPoint(100, 100), CSize(500, 300)));
        rect->SetFilled(true);
        rect->SetFillColor(RGB(200, 30, 30));
        project.GetPage(0)->AddObject(rect);
        const std::string path =
            (dir.path / (std::string(lpszName) + "." + category->GetPrjType()->GetPrjExt().GetString())).string();
        EXPECT_TRUE(project.SaveAs(path.c_str(), TRUE, FALSE)) << path;
        EXPECT_TRUE(g_pProjectList->AddProject(path.c_str(), TRUE));
        return path;
    }

    // Runs 790: all titles shown, the one of the path chosen, then the button pressed; before
    // pressing, the dialog may be looked at.
    void Run(const std::string& path, int nButton, const std::function<void(HWND)>& before = {})
    {
        bool shown = false;
        // Queued before the command is sent, since SendMessage below returns only when the dialog
        // has closed; the lambda then runs in the dialog's own loop. A failed ASSERT in it leaves
        // just the lambda, which is why shown is checked again at the end.
        QTimer::singleShot(0, [&] {
            HWND h = ::FindWindow(nullptr, "Titel Verwaltung");
            ASSERT_NE(h, nullptr);
            shown = true;
            ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_PM_SHOW_ALL, BN_CLICKED), 0);
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(h, IDC_PM_LIST)));
            // Column 0 holds the full path, which picks out one title even if others are listed.
            // Without a match nothing gets selected and the button is pressed all the same.
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == path.c_str())
                    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            if (before) before(h);
            ::SendMessage(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0);
        });
        main->SendMessage(WM_COMMAND, MAKEWPARAM(790, 0), 0);
        EXPECT_TRUE(shown);
        PumpFor(20);
    }
};

TEST_F(TitleDatabase, TheChosenTitleIsEditedWhereTheModeReplacesTheProject)
{
    const std::string first = ListedProject("Erster Titel"), second = ListedProject("Zweiter Titel");
    // The rows run in order on one program and build on each other. The start page row ends in
    // mode 5, so the next one has to switch back to 2; the last row starts in the 5 that the
    // templates row left, without a SetMode.
    struct Case
    {
        const char* what;
        int mode;
        int button;
        bool fileGone;
        bool replaced;
        int modeAfter;
    } cases[] = {
        {"Cancel", 2, IDCANCEL, false, false, 2},
        {"start page", 1, IDOK, false, true, 5},
        {"a title whose file went", 2, IDOK, true, false, 2},
        {"templates", 2, IDOK, false, true, 5},
        {"editor", 5, IDOK, false, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (Mode() != c.mode) SetMode(c.mode);
        // Emptied for each row, so that the count checked below belongs to this row alone.
        boxes.texts.clear();
        CXmlProject* before = app.GetCurrentProject();
        // In the editor the first title is already open from the row before, so the second is
        // chosen there and the path shows that the project really changed.
        const std::string& path = c.mode == 5 ? second : first;
        const fs::path kept = path + ".kept";
        Run(path, c.button, [&](HWND) {
            // Runs with the row already selected and the dialog still open: the title is listed,
            // but its file is gone when the button is pressed.
            if (c.fileGone) fs::rename(path, kept);
        });
        if (c.fileGone) {
            // Put back before the checks, as the templates row opens the same file again.
            fs::rename(kept, path);
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], "Fehler beim Öffnen der Datei " + path + ".");
        }
        EXPECT_EQ(Mode(), c.modeAfter);
        CXmlProject* now = app.GetCurrentProject();
        if (!c.replaced) {
            EXPECT_EQ(now, before);
            continue;
        }
        ASSERT_NE(now, nullptr);
        // The old pointer is only compared, not followed, after the run. The templates row reopens
        // the path of the start page row, so there the path alone would not show a new project.
        EXPECT_NE(now, before);
        EXPECT_EQ(now->GetFilePath(), path.c_str());
        ASSERT_EQ(now->GetPage(0)->GetObjectList().GetCount(), 1);
        EXPECT_FALSE(now->IsModified());
        // Undo steps of the project replaced in the editor must not carry over to the new one;
        // having no undo manager passes too.
        if (c.mode == 5) {
            EXPECT_FALSE(g_pUndoManager && g_pUndoManager->CanUndo());
        }
    }
}

// A modified project is offered for saving before a title replaces it; No goes on.
TEST_F(TitleDatabase, AModifiedProjectIsAskedForFirst)
{
    const std::string path = ListedProject("Dritter Titel");
    SetMode(2);
    Run(path, IDOK);
    ASSERT_EQ(Mode(), 5);
    CXmlProject* edited = app.GetCurrentProject();
    ASSERT_NE(edited, nullptr);
    // Marking the page is enough for the whole project to count as modified, as the next line
    // makes sure.
    edited->GetPage(0)->SetModified(true);
    ASSERT_TRUE(edited->IsModified());
    std::vector<std::string> asked;
    // Stands in for the fixture's recorder during the second run. It refers to the local list, so
    // the previous handler goes back as soon as the run is over.
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        return IDNO;
    });
    Run(path, IDOK, [&](HWND h) {
        // Taken from the before hook, when all titles are shown and the row is selected; the
        // pumping gives the dialog time to paint.
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_TITLES")) {
            PumpFor(300);
            EXPECT_TRUE(InputWidgetOf(h)->grab().save(QString::fromUtf8(out), "PNG"));
        }
    });
    SetMessageBoxHandler(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::string(CString(MAKEINTRESOURCE(IDS_SAVE_BEFORE_MODE_CHANGE))));
    EXPECT_NE(app.GetCurrentProject(), edited);
    EXPECT_EQ(Mode(), 5);
}

// Changes given up with "Nein" when the editor is left are not offered again: "Bearbeiten" of
// a title then replaces the project without a question.
TEST_F(TitleDatabase, ChangesDeclinedOnLeavingAreNotOfferedAgain)
{
    const std::string path = ListedProject("Vierter Titel");
    SetMode(2);
    Run(path, IDOK);
    ASSERT_EQ(Mode(), 5);
    CXmlProject* edited = app.GetCurrentProject();
    ASSERT_NE(edited, nullptr);
    // A rectangle drawn with the palette's rectangle tool.
    main->SendMessage(WM_COMMAND, MAKEWPARAM(2502, BN_CLICKED), 0);
    HWND view = main->GetEditTplProjGroup()->GetTemplatesView()->m_hWnd;
    // A drag from (120, 120) to (200, 180), with the button held until the release. The page then
    // holds the saved rectangle and the new one, hence 2.
    SendMouse(view, QEvent::MouseButtonPress, QPoint(120, 120), true);
    SendMouse(view, QEvent::MouseMove, QPoint(200, 180), true);
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(200, 180), false);
    PumpFor(5);
    ASSERT_EQ(edited->GetPage(0)->GetObjectList().GetCount(), 2);
    ASSERT_TRUE(edited->IsModified());
    std::vector<std::string> asked;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        return IDNO;
    });
    // Leaves the editor for the start page. The question comes up while Press pumps its events and
    // is answered with No by the handler.
    Press(1008);
    ASSERT_EQ(Mode(), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::string(CString(MAKEINTRESOURCE(IDS_SAVE_BEFORE_MODE_CHANGE))));
    // The handler is still in place, so a second question would be recorded and raise the count
    // above 1.
    Run(path, IDOK);
    SetMessageBoxHandler(previous);
    EXPECT_EQ(asked.size(), 1u) << "asked again";
    EXPECT_EQ(Mode(), 5);
    EXPECT_NE(app.GetCurrentProject(), edited);
}

// From the start screen, by clicks: "Datei", "Titel-Verwaltung...", the title, "Bearbeiten". The
// project opens in the editor as a file opened there does, with its type and category current.
TEST_F(TitleDatabase, TheStartScreenEditsTheChosenTitle)
{
    const std::string path = ListedProject("Vom Start");
    ASSERT_EQ(Mode(), 1);
    auto* file = FindShown<CXMLMenuTextButton>(main, "Datei");
    ASSERT_NE(file, nullptr);
    bool chosen = false, edited = false;
    // The menu and then the dialog run modally; each is answered when it shows.
    QTimer poll;
    // Works in two stages over several ticks: until chosen is set it looks for the open menu,
    // afterwards for the dialog. Ticks that find neither do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = chosen ? nullptr : qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (a->text() == "Titel-Verwaltung...") {
                    // Set before the click, so that later ticks pass over the menu and go on to
                    // the dialog.
                    chosen = true;
                    Click(menu, menu->actionGeometry(a).center());
                }
            return;
        }
        HWND h = ::FindWindow(nullptr, "Titel Verwaltung");
        // Real clicks need a dialog on screen, not just an existing window. Once edited is set,
        // later ticks leave the dialog alone even if it is still closing.
        if (!h || !::IsWindowVisible(h) || edited) return;
        edited = true;
        Click(::GetDlgItem(h, IDC_PM_SHOW_ALL));
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(h, IDC_PM_LIST)));
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == path.c_str()) {
                CRect r;
                list->GetItemRect(row, &r, LVIR_BOUNDS);
                // Ten pixels in from the row's left edge, at half its height: a row with left 0,
                // top 20 and bottom 36 is clicked at (10, 28).
                ClickAt(list->m_hWnd, QPoint(r.left + 10, r.CenterPoint().y));
            }
        Click(::GetDlgItem(h, IDOK));
    });
    // Must run before the click on "Datei", as the menu and the dialog are answered only by its
    // ticks.
    poll.start(20);
    Click(file->m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return Mode() == 5; }, 5000));
    poll.stop();
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(edited);

    CXmlProject* now = app.GetCurrentProject();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetFilePath(), path.c_str());
    CCategory* category = Type("Grußkarten")->GetBlankoCategories().GetHead();
    EXPECT_EQ(main->GetCurrentPrjType(), category->GetPrjType());
    EXPECT_EQ(main->GetCurrentCategory(), category);
    // The editor shows the title's page with its red rectangle.
    CTemplatesView* view = main->GetEditTplProjGroup()->GetTemplatesView();
    ASSERT_TRUE(view && view->IsWindowVisible());
    view->UpdateWindow();
    PumpFor(20);
    const WindowPicture shown(view->m_hWnd);
    bool red = false;
    // Every second pixel in both directions is enough, since any filled area of at least 2 by 2
    // pixels contains a sampled point. The search ends at the first exact match.
    for (int y = 0; y < shown.Height() && !red; y += 2)
        for (int x = 0; x < shown.Width() && !red; x += 2) red = shown.Pixel(x, y) == RGB(200, 30, 30);
    EXPECT_TRUE(red);
}

} // namespace
