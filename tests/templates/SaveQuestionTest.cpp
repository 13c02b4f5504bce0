// The question whether the current project is to be saved, on the default data set: asked when
// the editor is left and when the program ends, answered once, and saved under the project's
// own type.
#include "WizardFixture.h"
#include "support/WindowTestKit.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/FileDialog.h"
#include "platform/user/WinUser.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resmanager/CategWnd.h"
#include "drawing/DrawObj.h"
#include "ui/XMLListCtrl.h"

#include <QEvent>
#include <QTimer>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

const std::string kLeaveQuestion = std::string(CString(MAKEINTRESOURCE(IDS_SAVE_BEFORE_MODE_CHANGE)));
const std::string kExitQuestion = std::string(CString(MAKEINTRESOURCE(IDS_SAVE_BEFORE_EXIT)));

struct SaveQuestion : WizardFixture
{
    UiTempDir dir;
    std::vector<std::string> asked;
    std::vector<FileDialogRequest> dialogs;
    int answer = IDYES;
    int openAnswer = IDNO; // to the editor's Open: "Sie öffnen nun ein neues Projekt/Dokument..."

    std::string saveAs; // what the user types in the save dialog; empty: Cancel
    MessageBoxHandler oldBoxes;
    FileDialogHandler oldDialogs;

    void Answer()
    {
        oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            asked.push_back(r.text);
            if ((r.type & MB_TYPEMASK) == MB_OK) return IDOK;
            return r.text == std::string(CString(MAKEINTRESOURCE(IDS_OPEN_SAVE_FIRST))) ? openAnswer : answer;
        });
        oldDialogs = SetFileDialogHandler([this](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            dialogs.push_back(r);
            if (saveAs.empty()) return std::nullopt;
            return FileDialogAnswer{{saveAs}, 0};
        });
    }
    void TearDown() override
    {
        if (oldBoxes || oldDialogs) {
            SetMessageBoxHandler(oldBoxes);
            SetFileDialogHandler(oldDialogs);
        }
        WizardFixture::TearDown();
    }

    CTemplatesView* View() const { return main->GetEditTplProjGroup()->GetTemplatesView(); }

    // The template step on the greeting cards' first album with a family, loaded.
    void ShowGreetingCardAlbum()
    {
        main->SetCurrentPrjType(Type("Grußkarten"));
        SetMode(2);
        CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 2);
        ASSERT_NE(album, nullptr);
        main->SetSelectedTplAlbum(album);
        TplGroup()->ShowAlbum(album, false);
        ASSERT_TRUE(WaitForLoads());
    }

    // The greeting cards' first template with a family, opened with "Bearbeiten" from the
    // template step.
    void EditGreetingCard()
    {
        ASSERT_NO_FATAL_FAILURE(ShowGreetingCardAlbum());
        ASSERT_NE(TplGroup()->GetTplView()->GetSelectedFamily(), nullptr);
        Press(1012);
        ASSERT_EQ(Mode(), 5);
        ASSERT_NE(app.GetCurrentProject(), nullptr);
    }

    // A rectangle drawn with the palette's rectangle tool: a press, a drag and a release.
    void DrawRectangle()
    {
        CXmlPage* page = app.GetCurrentProject()->GetCurrentPage();
        const int before = int(page->GetObjectList().GetCount());
        main->SendMessage(WM_COMMAND, MAKEWPARAM(2502, BN_CLICKED), 0);
        HWND view = View()->m_hWnd;
        SendMouse(view, QEvent::MouseButtonPress, QPoint(120, 120), true);
        SendMouse(view, QEvent::MouseMove, QPoint(160, 150), true);
        SendMouse(view, QEvent::MouseMove, QPoint(200, 180), true);
        SendMouse(view, QEvent::MouseButtonRelease, QPoint(200, 180), false);
        PumpFor(5);
        ASSERT_EQ(int(page->GetObjectList().GetCount()), before + 1) << "the rectangle is drawn";
        main->SendMessage(WM_COMMAND, MAKEWPARAM(2501, BN_CLICKED), 0);
    }

    // "Beenden" from the file menu: true when the window went.
    bool Quit()
    {
        main->SendMessage(WM_COMMAND, MAKEWPARAM(773, 0), 0);
        HWND hwnd = main->m_hWnd;
        return PumpUntil([&] { return !::IsWindow(hwnd); }, 5000);
    }

    static std::string Ext(const CXmlProject* project)
    {
        return project->GetCategory()->GetPrjType()->GetPrjExt().GetString();
    }
};

} // namespace

// "Ja" and a save from the question leave a project that counts as saved: ending the program
// later asks nothing. Without an answer to the changes every mode asks again.
TEST_F(SaveQuestion, AProjectSavedFromTheQuestionIsNotOfferedAgain)
{
    ASSERT_NO_FATAL_FAILURE(EditGreetingCard());
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());
    CXmlProject* edited = app.GetCurrentProject();
    saveAs = (dir.path / ("Karte." + Ext(edited))).string();
    Answer();
    Press(1008);
    ASSERT_EQ(Mode(), 1);
    EXPECT_EQ(asked, std::vector<std::string>{kLeaveQuestion});
    ASSERT_TRUE(fs::exists(saveAs));
    EXPECT_EQ(app.GetCurrentProject(), edited);
    EXPECT_FALSE(edited->IsModified());

    asked.clear();
    EXPECT_TRUE(Quit());
    EXPECT_TRUE(asked.empty());
    CXmlProject reread;
    bool quiet = true;
    ASSERT_TRUE(reread.Load(saveAs.c_str(), TRUE, &quiet));
    EXPECT_EQ(reread.GetPage(0)->GetObjectList().GetCount(), edited->GetPage(0)->GetObjectList().GetCount());
}

TEST_F(SaveQuestion, ChangesNotAnsweredForAreAskedForInEveryMode)
{
    ASSERT_NO_FATAL_FAILURE(EditGreetingCard());
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());
    Answer();
    // The design generator works on a copy; the edited project stays current with its changes.
    Press(1011);
    ASSERT_EQ(Mode(), 4);
    EXPECT_TRUE(asked.empty());
    answer = IDCANCEL;
    EXPECT_FALSE(Quit());
    EXPECT_EQ(asked, std::vector<std::string>{kExitQuestion});
    EXPECT_TRUE(app.GetCurrentProject()->IsModified());
    // "Nein" gives them up.
    asked.clear();
    answer = IDNO;
    EXPECT_TRUE(Quit());
    EXPECT_EQ(asked, std::vector<std::string>{kExitQuestion});
}

// The project opened in the editor is a folder list while the window's type is the greeting
// cards: the quit question's dialog offers the folder list's own type, and the file gets its
// extension.
TEST_F(SaveQuestion, TheSaveDialogOffersTheProjectsOwnType)
{
    CPrjType* lists = Type("Ordnerlisten");
    ASSERT_NE(lists, nullptr);
    ASSERT_FALSE(lists->GetBlankoCategories().IsEmpty());
    const std::string listFile = (dir.path / "Unterlagen.pol").string();
    {
        CXmlProject list(nullptr, lists->GetBlankoCategories().GetHead());
        ASSERT_TRUE(list.SaveAs(listFile.c_str(), TRUE, FALSE));
    }
    ASSERT_NO_FATAL_FAILURE(EditGreetingCard());
    Answer();
    // "Datei → Öffnen" in the editor.
    saveAs = listFile;
    main->SendMessage(WM_COMMAND, MAKEWPARAM(1050, 0), 0);
    PumpFor(5);
    ASSERT_EQ(app.GetCurrentProject()->GetCategory()->GetPrjType(), lists);
    EXPECT_EQ(main->GetCurrentPrjType(), Type("Grußkarten"));
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());

    dialogs.clear();
    saveAs = (dir.path / "Unterlagen-Bild").string(); // typed without an extension
    EXPECT_TRUE(Quit());
    EXPECT_EQ(asked.back(), kExitQuestion);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    ASSERT_EQ(dialogs[0].filters.size(), 1u);
    EXPECT_EQ(dialogs[0].filters[0].rfind("Ordnerlisten Projekte (*.pol)", 0), 0u) << dialogs[0].filters[0];
    const fs::path written = dir.path / "Unterlagen-Bild.pol";
    ASSERT_TRUE(fs::exists(written));
    EXPECT_FALSE(fs::exists(dir.path / "Unterlagen-Bild.pgk"));
    CXmlProject reread;
    bool quiet = true;
    ASSERT_TRUE(reread.Load(written.c_str(), TRUE, &quiet));
    ASSERT_NE(reread.GetCategory(), nullptr);
    EXPECT_EQ(reread.GetCategory()->GetPrjType(), lists);
    EXPECT_EQ(reread.GetPage(0)->GetObjectList().GetCount(), 1);
}

// A template opened from its family, untouched: a click on an object that moves it and puts it
// back, and a picture source whose dialog is cancelled, change nothing and leave the editor
// without a question; a drag that moves the object does ask.
TEST_F(SaveQuestion, AGestureThatChangesNothingMarksNothing)
{
    ASSERT_NO_FATAL_FAILURE(ShowGreetingCardAlbum());
    Press(1010);
    ASSERT_EQ(Mode(), 3);
    ASSERT_TRUE(WaitForLoads());
    Press(1012);
    ASSERT_EQ(Mode(), 5);
    CXmlProject* project = app.GetCurrentProject();
    ASSERT_FALSE(project->IsModified());
    CXmlPage* page = project->GetCurrentPage();
    ASSERT_FALSE(page->GetObjectList().IsEmpty());
    CDrawObj* obj = page->GetObjectList().GetTail();
    CRect r = obj->GetPosition();
    r.NormalizeRect();
    CPoint at = r.CenterPoint() + View()->GetPageOffset();
    View()->LogicalToClient(at);
    const CRect before = obj->GetPosition();
    auto drag = [&](QPoint to) {
        HWND view = View()->m_hWnd;
        SendMouse(view, QEvent::MouseButtonPress, QPoint(at.x, at.y), true);
        SendMouse(view, QEvent::MouseMove, QPoint(at.x + 3, at.y + 2), true);
        SendMouse(view, QEvent::MouseMove, to, true);
        SendMouse(view, QEvent::MouseButtonRelease, to, false);
        PumpFor(5);
    };
    drag(QPoint(at.x, at.y));
    EXPECT_EQ(obj->GetPosition(), before);
    EXPECT_FALSE(project->IsModified()) << "a click that moves nothing";

    Answer();
    saveAs.clear();
    // " von Festplatte" of the photos, its picture dialog cancelled.
    QTimer cancel;
    bool cancelled = false;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        HWND w = ::GetActiveWindow();
        if (w && w != main->m_hWnd && ::IsWindowVisible(w)) {
            cancelled = true;
            ::PostMessage(w, WM_COMMAND, IDCANCEL, 0);
        }
    });
    cancel.start(20);
    const INT_PTR objects = page->GetObjectList().GetCount();
    auto* categ = dynamic_cast<CCategWnd*>(main->GetEditTplProjGroup()->GetCategWnd());
    ASSERT_NE(categ, nullptr);
    ASSERT_TRUE(ClickListRow(categ->GetFirstList(), "Fotos"));
    ASSERT_TRUE(ClickListRow(categ->GetSecondList(), " von Festplatte"));
    ASSERT_TRUE(PumpUntil([&] { return cancelled && ::GetActiveWindow() == main->m_hWnd; }, 10000));
    cancel.stop();
    EXPECT_EQ(page->GetObjectList().GetCount(), objects);
    EXPECT_FALSE(project->IsModified()) << "a picture source that brings nothing";

    drag(QPoint(at.x + 30, at.y + 20));
    EXPECT_NE(obj->GetPosition(), before);
    EXPECT_TRUE(project->IsModified());
    answer = IDNO;
    Press(1008);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(asked, std::vector<std::string>{kLeaveQuestion});
}
