// Changes made in the page editor of the real main window on the default skin, by mouse and keys:
// what a properties dialog changes is offered for saving when the editor is left, the toolbar's
// undo and redo buttons follow the history after the tools' and the keys' steps, and the "Datei"
// menu's publish entry reaches the main window.
#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/FileDialog.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"
#include "tables/DrawMonth.h"
#include "tables/DrawTable.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLMenuTextButton.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window of this id below the window, at any depth.
HWND Descendant(HWND parent, int id)
{
    for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(w) == id) return w;
        if (HWND inner = Descendant(w, id)) return inner;
    }
    return nullptr;
}

// Runs act once on the visible window of the caption, whenever it comes up while the object
// lives; shown tells whether it came.
struct WhenShown
{
    WhenShown(const char* caption, std::function<void(HWND)> act)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, caption, act] {
            HWND h = ::FindWindow(nullptr, caption);
            if (!h || !::IsWindowVisible(h)) return;
            timer.stop();
            shown = true;
            act(h);
        });
        timer.start(20);
    }
    QTimer timer;
    bool shown = false;
};

struct EditorChanges : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Changes"));
        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(true));
        main->MoveWindow(0, 0, 1280, 1000);
        category.SetSize(CSize(1200, 800));
        previousBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDNO;
        });
        ASSERT_NO_FATAL_FAILURE(StartEditing());
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previousBoxes);
        SetFileDialogHandler(nullptr);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        undo.reset();
        LeavePageEditing();
    }
    // A new project of the category in the editor, at 100 %, with the select tool.
    void StartEditing()
    {
        app.SetCurrentProject(category.CreateProject());
        view = EnterPageEditing();
        ASSERT_NE(view, nullptr);
        view->SendMessage(0x542, 0, 100);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
    }
    // An object placed as the project came, unmodified.
    void Place(CDrawObj* pObj)
    {
        Page()->AddObject(pObj);
        app.GetCurrentProject()->SetModified(FALSE);
        view->Invalidate(TRUE);
    }
    // A page point in the view's window pixels.
    QPoint At(CPoint page)
    {
        CPoint p = page + view->GetPageOffset();
        view->LogicalToClient(p);
        return QPoint(p.x, p.y);
    }
    HWND ViewWindow() const { return view->GetSafeHwnd(); }
    void Drag(CPoint from, CPoint to)
    {
        SendMouse(ViewWindow(), QEvent::MouseButtonPress, At(from), true);
        SendMouse(ViewWindow(), QEvent::MouseMove, At(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)), true);
        SendMouse(ViewWindow(), QEvent::MouseMove, At(to), true);
        SendMouse(ViewWindow(), QEvent::MouseButtonRelease, At(to), false);
    }
    // A skinned button's click, and the command it posts delivered.
    void ClickButton(CWnd* pButton)
    {
        ASSERT_NE(pButton, nullptr);
        Click(pButton->GetSafeHwnd());
        MSG m;
        while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessage(&m);
        }
    }
    CXMLToolbar* Toolbar() const { return main->GetEditTplProjGroup()->GetToolbar(); }
    // What the user sees of a toolbar button once it is painted: drawn enabled, and taking clicks.
    bool Usable(int id) const
    {
        auto* b = dynamic_cast<CXMLBitmapButton*>(Toolbar()->GetDlgItem(id));
        if (!b) return false;
        b->UpdateWindow();
        return b->IsWindowEnabled() && b->GetState() != 3;
    }
    int Mode() const { return ui->GetMode(); }

    CCategory category;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
    MessageBoxHandler previousBoxes;
    std::vector<std::string> boxes;
};

// The text, month calendar and table dialogs, opened by a double click on their object: after
// their OK the "Projekttyp" button asks whether the project is to be saved.
TEST_F(EditorChanges, WhatADialogChangedIsOfferedForSavingBeforeLeaving)
{
    const std::string question = CString(MAKEINTRESOURCE(IDS_SAVE_BEFORE_MODE_CHANGE)).GetString();
    const CRect at(200, 150, 900, 600);
    struct Case
    {
        const char* what;
        std::function<CDrawObj*()> make;
        const char* caption;
        std::function<void(HWND)> edit; // in the dialog shown, ending with OK
        std::function<bool(CDrawObj*)> changed;
    } cases[] = {
        {"text", [&] { return new CDrawText(at, "Hallo"); }, "Text-Eigenschaften",
         [](HWND dlg) {
             HWND text = ::GetDlgItem(dlg, IDC_FP_TEXT);
             Click(text);
             PressKey(text, Qt::Key_End);
             TypeInto(text, "Welt");
             Click(::GetDlgItem(dlg, IDOK));
         },
         [](CDrawObj* o) { return std::string(static_cast<CDrawText*>(o)->GetText().GetString()) != "Hallo"; }},
        {"month calendar",
         [&] {
             auto* month = new CDrawMonth(at, 1, 1);
             month->LoadResources();
             return month;
         },
         "Month Properties",
         [](HWND sheet) {
             Click(Descendant(sheet, IDC_CAL_VERTICAL));
             Click(::GetDlgItem(sheet, IDOK));
         },
         [](CDrawObj* o) { return static_cast<CDrawMonth*>(o)->GetOrientation() == 1; }},
        {"table", [&] { return new CDrawTable(at, 2, 2); }, "Tabellen-Eigenschaften",
         [](HWND dlg) {
             // A cell's text, which leaves the table's size as it was.
             auto* grid = qobject_cast<QTableWidget*>(NativeOf(::GetDlgItem(dlg, IDC_TPD_GRID)));
             if (grid) Click(grid->viewport(), grid->visualItemRect(grid->item(1, 1)).center());
             HWND text = ::GetDlgItem(dlg, IDC_TPD_TEXT);
             Click(text);
             TypeInto(text, "neu");
             Click(::GetDlgItem(dlg, IDOK));
         },
         [](CDrawObj* o) {
             return static_cast<CDrawTable*>(o)->GetTableModel()->GetCell(0, 0)->GetText().Left(3) == "neu";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (Mode() != 5) {
            ASSERT_NO_FATAL_FAILURE(StartEditing());
        }
        CDrawObj* obj = c.make();
        Place(obj);
        ASSERT_FALSE(app.GetCurrentProject()->IsModified());
        WhenShown dialog(c.caption, c.edit);
        DoubleClick(InputWidgetOf(ViewWindow()), At(at.CenterPoint()));
        ASSERT_TRUE(PumpUntil([&] { return dialog.shown; }));
        EXPECT_TRUE(c.changed(obj));
        boxes.clear();
        ClickButton(main->GetDlgItem(1008));
        ASSERT_TRUE(PumpUntil([&] { return Mode() == 1; }));
        EXPECT_EQ(boxes, std::vector<std::string>{question});
    }
}

// Selecting an object changes nothing that is saved: leaving asks nothing. Taking a step back
// after the project was saved is a change again.
TEST_F(EditorChanges, ASelectionIsNoChangeAndAnUndoIs)
{
    const std::string question = CString(MAKEINTRESOURCE(IDS_SAVE_BEFORE_MODE_CHANGE)).GetString();
    auto* rect = new CDrawRect(CRect(200, 200, 500, 400));
    Place(rect);
    Click(InputWidgetOf(ViewWindow()), At(rect->GetPosition().CenterPoint()));
    ASSERT_TRUE(view->IsSelected(rect));
    ASSERT_TRUE(undo->CanUndo());
    boxes.clear();
    ClickButton(main->GetDlgItem(1008));
    ASSERT_TRUE(PumpUntil([&] { return Mode() == 1; }));
    EXPECT_TRUE(boxes.empty());

    ASSERT_NO_FATAL_FAILURE(StartEditing());
    rect = new CDrawRect(CRect(200, 200, 500, 400));
    Place(rect);
    Drag(CPoint(350, 300), CPoint(450, 350));
    ASSERT_NE(rect->GetPosition(), CRect(200, 200, 500, 400));
    app.GetCurrentProject()->SetModified(FALSE); // as saving leaves it
    PressKey(::GetFocus(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(rect->GetPosition(), CRect(200, 200, 500, 400));
    boxes.clear();
    ClickButton(main->GetDlgItem(1008));
    ASSERT_TRUE(PumpUntil([&] { return Mode() == 1; }));
    EXPECT_EQ(boxes, std::vector<std::string>{question});
}

// The toolbar's "Rückgängig" and "Wiederholen" follow the history at once: after a rectangle
// drawn with its tool, after the keys' undo, and after an arrow key's move that ends what could
// be redone.
TEST_F(EditorChanges, TheToolbarsUndoButtonsFollowTheToolsAndTheKeys)
{
    main->GetEditTplProjGroup()->UpdateToolbarStates();
    EXPECT_FALSE(Usable(3004));
    EXPECT_FALSE(Usable(3005));

    CWnd* palette = main->GetEditTplProjGroup()->GetDrawToolWnd();
    ASSERT_NE(palette, nullptr);
    ClickButton(palette->GetDlgItem(2502)); // "Rechteck"
    ASSERT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kRectTool);
    Drag(CPoint(100, 100), CPoint(400, 300));
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 1);
    EXPECT_TRUE(Usable(3004));
    EXPECT_FALSE(Usable(3005));

    // The new rectangle is selected; the keys go to the view, where the drag left the focus.
    CDrawObj* rect = Page()->GetObjectList().GetHead();
    ASSERT_TRUE(view->IsSelected(rect));
    ASSERT_EQ(::GetFocus(), ViewWindow());
    const CRect drawn = rect->GetPosition();
    PressKey(::GetFocus(), Qt::Key_Right);
    ASSERT_NE(rect->GetPosition(), drawn);
    PressKey(::GetFocus(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(rect->GetPosition(), drawn);
    EXPECT_TRUE(Usable(3004));
    EXPECT_TRUE(Usable(3005));
    // A new move ends what could be redone.
    PressKey(::GetFocus(), Qt::Key_Right);
    ASSERT_NE(rect->GetPosition(), drawn);
    EXPECT_TRUE(Usable(3004));
    EXPECT_FALSE(Usable(3005));
    PressKey(::GetFocus(), Qt::Key_Z, Qt::ControlModifier);
    PressKey(::GetFocus(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 0);
    EXPECT_FALSE(Usable(3004));
    EXPECT_TRUE(Usable(3005));
}

// "Publish to the Web" chosen from the skin's "Datei" button opens the save dialog with the
// HTML page as its only file type.
TEST_F(EditorChanges, PublishFromTheFileMenuOpensTheHtmlSaveDialog)
{
    std::vector<std::string> filters;
    SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        filters = r.filters;
        return std::nullopt;
    });
    auto* file = FindShown<CXMLMenuTextButton>(main, "Datei");
    ASSERT_NE(file, nullptr);
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || chosen) return;
        for (QAction* a : menu->actions())
            if (a->text().remove('&') == "Publish to the Web") {
                chosen = true;
                Click(menu, menu->actionGeometry(a).center());
            }
    });
    poll.start(20);
    Click(file->GetSafeHwnd());
    ASSERT_TRUE(PumpUntil([&] { return chosen; }));
    poll.stop();
    ASSERT_TRUE(PumpUntil([&] { return !filters.empty(); }));
    EXPECT_EQ(filters, std::vector<std::string>{"HTML-Format (*.htm) (*.[hH][tT][mM])"});
    EXPECT_FALSE(CTemplatesView::IsPublishMode());
}

// Run by hand under Xvfb with ORVIK_SCREENSHOT naming the PNG: the save question on the screen
// after a text was changed in its dialog and "Projekttyp" was pressed.
TEST_F(EditorChanges, DISABLED_SaveQuestionScreenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    ASSERT_NE(out, nullptr);
    InstallQtMessageBoxes();
    const CRect at(150, 150, 1050, 450);
    auto* text = new CDrawText(at, "Herzlichen Glückwunsch");
    text->SetBold(true);
    Place(text);
    WhenShown dialog("Text-Eigenschaften", [](HWND dlg) {
        HWND edit = ::GetDlgItem(dlg, IDC_FP_TEXT);
        Click(edit);
        PressKey(edit, Qt::Key_End);
        TypeInto(edit, " zum Geburtstag");
        Click(::GetDlgItem(dlg, IDOK));
    });
    DoubleClick(InputWidgetOf(ViewWindow()), At(at.CenterPoint()));
    ASSERT_TRUE(PumpUntil([&] { return dialog.shown; }));
    PumpFor(300);
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || saved) return;
        QTimer::singleShot(400, [&, box] {
            saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Nein") b->click();
        });
        poll.stop();
    });
    poll.start(50);
    ClickButton(main->GetDlgItem(1008));
    ASSERT_TRUE(PumpUntil([&] { return Mode() == 1; }, 10000));
    EXPECT_TRUE(saved);
}

} // namespace
