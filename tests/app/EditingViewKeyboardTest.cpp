// The keyboard of the editing view in the real main window, with input entered as the window
// system gives it (Qt's events on the top-level QWindow) while the program's loop runs: Delete
// typed with the click on an object is the view's, and so is Delete after a dialog of the view
// ended with OK; the zoom box keeps its text both times.
#include "AppTestSupport.h"
#include "UiTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowSystemInput.h"
#include "support/WindowTestKit.h"

#include "drawing/DrawRect.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/user/WindowInternal.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "ui/XMLToolbar.h"
#include "ui/ZoomComboBox.h"
#include "undo/AddObjectCommand.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct EditingViewKeyboard : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Tastatur"));
        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenPageEditing(category, view));
        rect = new CDrawRect(CRect(100, 100, 300, 200));
        undo->AddCommand(new CAddObjectCommand(Page(), rect), false);
        undo->Clear();
        view->Select(nullptr);
        auto* combo = dynamic_cast<CZoomComboBox*>(main->GetEditTplProjGroup()->GetToolbar()->GetDlgItem(1003));
        ASSERT_NE(combo, nullptr);
        zoom = combo->GetEdit().GetSafeHwnd() ? combo->GetEdit().GetSafeHwnd() : combo->GetSafeHwnd();
        // The user works in the main window.
        ::SetActiveWindow(main->m_hWnd);
        ASSERT_TRUE(PumpUntil([&] { return QGuiApplication::focusWindow() == windowOf(main->m_hWnd); }));
    }
    void TearDown() override
    {
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        undo.reset();
        LeavePageEditing();
    }
    // The rectangle's centre on the screen.
    QPoint OnRect()
    {
        CPoint p = CPoint(200, 150) + view->GetPageOffset();
        view->LogicalToClient(p);
        ::ClientToScreen(view->m_hWnd, &p);
        return QPoint(p.x, p.y);
    }
    std::string ZoomText()
    {
        char buf[32] = {};
        ::GetWindowText(zoom, buf, sizeof buf);
        return buf;
    }
    // The caret at the start of the zoom box's text, where Delete would take its first digit.
    void CaretInZoomBox()
    {
        ::SetFocus(zoom);
        ::SendMessage(zoom, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
        ASSERT_TRUE(QApplication::focusWidget() && NativeOf(zoom)->isAncestorOf(QApplication::focusWidget()));
    }
    void EnterAndWait(const std::vector<Input>& events)
    {
        Marker marker;
        enter(windowOf(main->m_hWnd), events, marker);
        ASSERT_TRUE(PumpUntil([&] { return marker.seen && MessageQueueQuiet(); }, 5000));
    }
    bool OnPage(CDrawObj* obj) { return Page()->GetObjectList().Find(obj) != nullptr; }

    CCategory category;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
    CDrawRect* rect = nullptr;
    HWND zoom = nullptr;
};

// With the caret in the zoom box, a click on the rectangle and Delete given by Qt in the same
// turn: the rectangle is chosen, Delete asks about it (answered Yes), and the zoom box keeps its
// text.
TEST_F(EditingViewKeyboard, DeleteTypedWithTheClickOnAnObjectAsksAboutIt)
{
    CaretInZoomBox();
    const std::string shown = ZoomText();
    MessageBoxRecorder boxes;
    EnterAndWait(click(OnRect()) + keyStroke(Qt::Key_Delete));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Objekt entfernen ?"});
    EXPECT_FALSE(OnPage(rect));
    EXPECT_EQ(ZoomText(), shown);
}

// The rectangle chosen by a click, its properties dialog opened from the view and ended with a
// click on OK: the keyboard is the view's again, so Delete asks about the rectangle and the zoom
// box (which Qt would give the keyboard) keeps its text.
TEST_F(EditingViewKeyboard, AfterTheViewsDialogEndsWithOkDeleteIsTheViews)
{
    CaretInZoomBox();
    const std::string shown = ZoomText();
    EnterAndWait(click(OnRect()));
    ASSERT_EQ(::GetFocus(), view->m_hWnd);
    ASSERT_TRUE(view->IsSelected(rect));

    // OK is clicked as soon as the dialog's loop runs.
    int dialogs = 0;
    Marker okMarker;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        HWND dlg = ::GetActiveWindow();
        if (!dlg || dlg == main->m_hWnd || dialogs > 0) return;
        HWND ok = ::GetDlgItem(dlg, IDOK);
        if (!ok || !::IsWindowVisible(ok)) return;
        ++dialogs;
        enter(windowOf(dlg), click(centreOf(ok)), okMarker);
    });
    closer.start(0);
    ::PostMessage(view->m_hWnd, WM_COMMAND, ID_OBJECT_PROPERTIES, 0);
    ASSERT_TRUE(PumpUntil([&] { return dialogs == 1 && ::GetActiveWindow() == main->m_hWnd; }, 5000));
    closer.stop();
    ASSERT_TRUE(PumpUntil([&] { return MessageQueueQuiet(); }));

    MessageBoxRecorder boxes;
    EnterAndWait(keyStroke(Qt::Key_Delete));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Objekt entfernen ?"});
    EXPECT_FALSE(OnPage(rect));
    EXPECT_EQ(ZoomText(), shown);
}

} // namespace
