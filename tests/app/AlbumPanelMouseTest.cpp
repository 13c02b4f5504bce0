// The mouse on a photo of the editing group's album panel in the real main window, as the window
// system gives it while the program's loop runs: a drag onto the page places the photo, a click
// or a double click places nothing and leaves the mouse free for what comes next.
#include "AppTestSupport.h"
#include "UiTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowSystemInput.h"
#include "support/WindowTestKit.h"

#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/WindowInternal.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resmanager/OVObjContainerWnd.h"
#include "resmanager/OVObjFrameWnd.h"
#include "resmanager/OVObjWnd.h"
#include "resources/OVAlbum.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A photo album held in memory only.
struct MemoryPhotos : COVAlbum
{
    BOOL IsLoaded() override { return TRUE; }
    void LoadThumbnails(AlbumProgressFn pfn, LPARAM context) override
    {
        for (int i = 0; pfn && i < GetObjectCount(); ++i) pfn(context, "");
    }
};

struct AlbumPanelMouse : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Fotos"));
        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenPageEditing(category, view));
        for (CObject* m : main->GetEditTplProjGroup()->GetMembers())
            if (auto* f = dynamic_cast<COVObjFrameWnd*>(m)) frame = f;
        ASSERT_NE(frame, nullptr);
        auto* photo = new CPicture;
        photo->SetPictureInfo(CreateFilledPicture(400, 300, 24, RGB(10, 120, 200)));
        photo->SetTitle("Strand");
        photos.GetObjectList().AddTail(photo);
        frame->SetAlbum(&photos, nullptr, 0);
        PumpUntil([] { return MessageQueueQuiet(); });
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd)) frame->SetAlbum(nullptr, nullptr, 0);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        undo.reset();
        LeavePageEditing();
    }
    int Objects() { return int(Page()->GetObjectList().GetCount()); }

    CCategory category;
    MemoryPhotos photos;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
    COVObjFrameWnd* frame = nullptr;
};

} // namespace

// Each gesture's Qt events are posted to the main window's window as the window system gives
// them (the second press of a double click as a press and then a double click) and taken by the
// program's loop together. The page holds the placed photos afterwards; no colour dialog or other
// dialog opened, and no window keeps the mouse captured or Qt's grab.
TEST_F(AlbumPanelMouse, APhotosGesturesPlaceAsItsClickTableSays)
{
    const auto& windows = frame->GetObjContainer()->GetObjectWindows();
    ASSERT_EQ(windows.size(), 1u);
    HWND photoWnd = windows[0]->m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(photoWnd));
    ASSERT_TRUE(::IsWindowVisible(view->m_hWnd));
    QWindow* window = WidgetOf(main->m_hWnd)->windowHandle();
    ASSERT_NE(window, nullptr);
    auto screenOf = [](HWND h) {
        CRect rc;
        ::GetClientRect(h, &rc);
        CPoint c = rc.CenterPoint();
        ::ClientToScreen(h, &c);
        return QPoint(c.x, c.y);
    };
    const QPoint onPhoto = screenOf(photoWnd), onPage = screenOf(view->m_hWnd);
    using E = QEvent::Type;
    struct Event
    {
        E type;
        QPoint at;
    };
    struct
    {
        const char* gesture;
        std::vector<Event> events;
        int placed;
    } cases[] = {
        {"drag onto the page",
         {{E::MouseButtonPress, onPhoto}, {E::MouseMove, onPage}, {E::MouseButtonRelease, onPage}},
         1},
        {"click", {{E::MouseButtonPress, onPhoto}, {E::MouseButtonRelease, onPhoto}}, 0},
        {"double click",
         {{E::MouseButtonPress, onPhoto},
          {E::MouseButtonRelease, onPhoto},
          {E::MouseButtonPress, onPhoto},
          {E::MouseButtonDblClick, onPhoto},
          {E::MouseButtonRelease, onPhoto}},
         0},
    };
    // A dialog that opens is noted and given up, as soon as it runs its loop.
    int colourDialogs = 0, dialogs = 0;
    const ColorDialogHandler colours = SetColorDialogHandler([&](ColorDialogRequest&) -> std::optional<COLORREF> {
        ++colourDialogs;
        return std::nullopt;
    });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = dynamic_cast<WindowWidget*>(QApplication::activeModalWidget())) {
            ++dialogs;
            ::SendMessage(modal->hwnd(), WM_COMMAND, IDCANCEL, 0);
        }
    });
    closer.start(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        colourDialogs = dialogs = 0;
        view->Select(nullptr);
        const int before = Objects();
        // Each event is made as Qt delivers it (Qt's events of one device share their point).
        for (const Event& e : c.events)
            QMetaObject::invokeMethod(
                window,
                [window, e] {
                    const bool held = e.type != E::MouseButtonRelease;
                    QMouseEvent event(e.type, QPointF(window->mapFromGlobal(e.at)), QPointF(e.at),
                                      e.type == E::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(window, &event);
                },
                Qt::QueuedConnection);
        Marker marker;
        QCoreApplication::postEvent(&marker, new QEvent(QEvent::User));
        ASSERT_TRUE(PumpUntil([&] { return marker.seen && MessageQueueQuiet(); }));
        EXPECT_EQ(Objects() - before, c.placed);
        EXPECT_EQ(colourDialogs, 0);
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    closer.stop();
    SetColorDialogHandler(colours);
}
