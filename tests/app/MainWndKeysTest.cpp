// Keys in the real main window on the default skin, pressed as the user presses them: the keys the
// main window hears and those pressed on the round "Neu" button reach the editing view, the
// menus' shortcuts save, and the maximise button fits the page again.
#include "AppTestSupport.h"
#include "UiTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"

#include "drawing/DrawPicture.h"
#include "drawing/DrawRect.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "resmanager/CategWnd.h"
#include "ui/XMLListCtrl.h"
#include "platform/user/FileDialog.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/Picture.h"
#include "ui/ShapedBitmapButton.h"
#include "ui/XMLToolbar.h"
#include "undo/AddObjectCommand.h"
#include "undo/UndoManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWidget>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct MainWndKeys : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Tasten"));
        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenPageEditing(category, view));
        // A rectangle on the page, selected.
        rect = new CDrawRect(CRect(100, 100, 300, 200));
        undo->AddCommand(new CAddObjectCommand(Page(), rect), false);
        view->Select(rect, FALSE);
        undo->Clear();
    }
    void TearDown() override
    {
        SetFileDialogHandler(nullptr);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        undo.reset();
        LeavePageEditing();
    }
    bool OnPage(CDrawObj* obj) { return Page()->GetObjectList().Find(obj) != nullptr; }
    CWnd* NewButton()
    {
        CXMLToolbar* bar = main->GetEditTplProjGroup()->GetToolbar();
        return bar ? bar->GetDlgItem(CShapedMenuButton::kNewButtonId) : nullptr;
    }

    CCategory category;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
    CDrawRect* rect = nullptr;
};

// With the keyboard at the main window, an arrow moves the selection in the editing view (one
// undo step once the key is released) and Delete deletes it.
TEST_F(MainWndKeys, KeysAtTheMainWindowActOnTheEditingView)
{
    MessageBoxRecorder boxes; // the delete question answered with its first button, Yes
    ::SetFocus(main->m_hWnd);
    PressKey(main->m_hWnd, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(rect->GetPosition(), CRect(105, 100, 305, 200));
    EXPECT_TRUE(undo->CanUndo());
    PressKey(main->m_hWnd, Qt::Key_Delete);
    EXPECT_FALSE(OnPage(rect));
}

// After a click on "Neu" (its question answered with Cancel) the keys pressed on the button are
// the view's: the arrows move the selection, the space bar holds the hand tool and does not
// press "Neu" again, Delete deletes.
TEST_F(MainWndKeys, KeysOnTheNewButtonGoToTheEditingView)
{
    CWnd* button = NewButton();
    ASSERT_NE(button, nullptr);
    // A project type is chosen, so that "Neu" asks before it replaces the project.
    CPrjType type("");
    main->SetCurrentPrjType(&type);
    std::vector<std::string> questions;
    struct Answer
    {
        MessageBoxHandler previous;
        ~Answer() { SetMessageBoxHandler(previous); }
    } answer{SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        questions.push_back(r.text);
        return r.text.rfind("Sie erstellen", 0) == 0 ? IDCANCEL : IDYES;
    })};
    CXmlProject* project = app.GetCurrentProject();
    Click(button->m_hWnd);
    PumpUntil([&] { return !questions.empty(); });
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("Sie erstellen nun ein neues, leeres Dokument.", 0), 0u);
    EXPECT_EQ(app.GetCurrentProject(), project);
    ASSERT_EQ(::GetFocus(), button->m_hWnd);

    PressKey(button->m_hWnd, Qt::Key_Down);
    EXPECT_EQ(rect->GetPosition(), CRect(100, 101, 300, 201));
    EXPECT_TRUE(undo->CanUndo());

    QWidget* w = InputWidgetOf(button->m_hWnd);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w, &space);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kHandTool);
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w, &spaceUp);
    PumpFor(20);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kSelectTool);
    EXPECT_EQ(questions.size(), 1u) << "the space bar pressed Neu again";
    EXPECT_EQ(app.GetCurrentProject(), project);

    PressKey(button->m_hWnd, Qt::Key_Delete);
    PumpFor(5);
    EXPECT_FALSE(OnPage(rect));
    main->SetCurrentPrjType(nullptr);
}

// Ctrl+S, named in the file menu: a project never saved asks for a name; one with a file is
// written there at once.
TEST_F(MainWndKeys, CtrlSSavesOrAsksForAName)
{
    std::vector<FileDialogRequest> asked;
    SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        asked.push_back(r);
        return std::nullopt;
    });
    view->SetFocus();
    PressKey(view->m_hWnd, Qt::Key_S, Qt::ControlModifier);
    PumpFor(5);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);

    UiTempDir dir;
    const fs::path file = dir.path / "karte.lbp";
    app.GetCurrentProject()->SetProjectPath(file.c_str());
    PressKey(view->m_hWnd, Qt::Key_S, Qt::ControlModifier);
    PumpFor(5);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(app.GetCurrentProject()->IsModified());
}

// Maximise and restore fit the page into the editing view at the window's new size.
TEST_F(MainWndKeys, MaximiseFitsThePageAgain)
{
    view->SendMessage(0x542, 0, 100);
    ASSERT_EQ(view->GetZoom(), 100);
    CWnd* maximise = main->GetDlgItem(CMainWnd::kMaximizeButton);
    ASSERT_NE(maximise, nullptr);
    Click(maximise->m_hWnd);
    PumpUntil([&] { return main->IsZoomed() && view->GetZoom() != 100; });
    EXPECT_TRUE(main->IsZoomed());
    EXPECT_NE(view->GetZoom(), 100);
    view->SendMessage(0x542, 0, 100);
    Click(maximise->m_hWnd);
    PumpUntil([&] { return !main->IsZoomed() && view->GetZoom() != 100; });
    EXPECT_FALSE(main->IsZoomed());
    EXPECT_NE(view->GetZoom(), 100);
}

// A double click in the category window's list runs the category action once more, through the
// main window's list relay.
TEST_F(MainWndKeys, DoubleClickInTheCategoryListRunsTheCategoryActionAgain)
{
    auto* categ = dynamic_cast<CCategWnd*>(main->GetEditTplProjGroup()->GetCategWnd());
    ASSERT_NE(categ, nullptr);
    CXMLListCtrl* list = categ->GetFirstList();
    ASSERT_NE(list, nullptr);
    if (list->GetItemCount() == 0) list->InsertItem(0, "Fotos");
    auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list->m_hWnd));
    ASSERT_NE(items, nullptr);
    const QPoint row = items->visualRect(items->model()->index(0, 0)).center();
    Click(items->viewport(), row);
    PumpFor(5);
    const int before = main->GetCategoryActionCount();
    DoubleClick(items->viewport(), row);
    PumpFor(5);
    EXPECT_EQ(main->GetCategoryActionCount(), before + 1);
}

// "Foto-Effekte" on a photo whose picture is not loaded only beeps: no message, no picture mode.
TEST_F(MainWndKeys, PhotoWithoutPictureOnlyBeeps)
{
    auto* photo = new CDrawPicture(CRect(400, 100, 600, 300), new CPicture);
    undo->AddCommand(new CAddObjectCommand(Page(), photo), false);
    view->Select(photo, FALSE);
    MessageBoxRecorder boxes;
    main->SendMessage(WM_COMMAND, 2031, 0);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(ui->GetMode(), 5);
}

} // namespace
