// Month and week calendars, playlists and folder lists keep the frame a user gives them: through the page
// file, copy and paste, and undo; an archive of the older format (no frame) still pastes. Framed
// calendars and folder lists turned in the editing view look the same before and after the project
// is saved and opened again.
#include "../drawing/MatAlbumFixture.h"
#include "../drawing/DrawTestSupport.h"

#include "core/XmlHelpers.h"
#include "editor/ClipboardArchive.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/user/PropertySheet.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/ArchiveVersion.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "specials/playlist/DrawPlayList.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/DrawWeek.h"
#include "undo/FrameCommand.h"
#include "undo/UndoManager.h"
#include "support/WindowTestKit.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

struct Kind
{
    const char* name;
    std::function<CDrawTable*()> make;
};

const Kind kKinds[] = {
    {"month", [] { return new CDrawMonth(CRect(100, 100, 800, 600), 1, 1); }},
    {"week", [] { return new CDrawWeek(CRect(100, 100, 800, 300), 1, 1); }},
    {"playlist", [] { return new CDrawPlayList(CRect(100, 100, 800, 500), 1, 1); }},
    {"folder list", [] { return new CDrawFolderList(CRect(100, 100, 800, 500), 1, 1); }},
};

std::string PageText(CXmlPage& page)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("pages", root.put()));
    XmlElementRef e(page.WriteXml(doc, nullptr));
    XmlAddChild(root, e, 0);
    return XmlTextOf(doc);
}

// The page of a saved page text, with its objects' resources loaded.
std::unique_ptr<CXmlPage> Reopened(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    XmlDocumentRef doc(XmlLoadFromMemory(block, DWORD(text.size())));
    GlobalFree(block);
    auto page = std::make_unique<CXmlPage>();
    if (!doc) return page;
    XmlElementRef root(XmlGetRoot(doc));
    page->ReadXml(XmlFindChild(root, "page"));
    page->LoadResources();
    return page;
}

// Copy and paste: the objects through the clipboard's archive, their resources loaded.
CDrawTable* Pasted(CDrawObj* pObj, CDrawObjList& pasted)
{
    CDrawObjList list;
    list.AddTail(pObj);
    HGLOBAL block = ClipboardArchive::Write(list);
    if (!block) return nullptr;
    const bool read = ClipboardArchive::Read(GlobalLock(block), GlobalSize(block), pasted);
    GlobalUnlock(block);
    GlobalFree(block);
    if (!read || pasted.GetCount() != 1) return nullptr;
    pasted.GetHead()->LoadResources();
    return dynamic_cast<CDrawTable*>(pasted.GetHead());
}

// The object has a loaded frame, the album's mat of that file.
void ExpectFrame(CDrawObj* pObj, const char* name)
{
    ASSERT_NE(pObj, nullptr);
    CMat* mat = pObj->GetFrame();
    ASSERT_NE(mat, nullptr);
    CMat probe;
    probe.SetUrl(name);
    probe.SetRelativePath(TRUE);
    // The reader keeps the data manager's form of the name, which the resolver matches without case.
    EXPECT_EQ(g_pDataManager->GetObjectFilePath(mat).CompareNoCase(g_pDataManager->GetObjectFilePath(&probe)), 0);
    EXPECT_TRUE(mat->IsLoaded());
}

void FreeAll(CDrawObjList& list)
{
    while (!list.IsEmpty()) delete list.RemoveHead();
}

class FramedLists : public MatAlbumFixture
{};

} // namespace

TEST_F(FramedLists, FrameSurvivesThePageFileCopyPasteAndUndo)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        CXmlPage page;
        CDrawTable* obj = k.make();
        page.AddObject(obj);
        ASSERT_TRUE(obj->LoadResources());
        const std::string unframed = PageText(page);
        EXPECT_EQ(unframed.find("<frame"), std::string::npos);

        CUndoManager undo;
        undo.AddCommand(new CFrameCommand(obj, LoadedMat("Oval.bmp")), true);
        ExpectFrame(obj, "Oval.bmp");

        // Saved and opened again: the frame comes back, loaded from the album, and is drawn.
        const std::string saved = PageText(page);
        ASSERT_NE(saved.find("<frame"), std::string::npos) << saved;
        std::unique_ptr<CXmlPage> reopened = Reopened(saved);
        ASSERT_EQ(reopened->GetObjectList().GetCount(), 1);
        CDrawObj* read = reopened->GetObjectList().GetHead();
        EXPECT_EQ(read->GetRuntimeClass(), obj->GetRuntimeClass());
        ExpectFrame(read, "Oval.bmp");
        TestSurface surface(1000, 700);
        read->Draw(CRect(0, 0, 1000, 700), &surface.dc);
        EXPECT_GT(surface.CountOf(kFrameRed), 0);

        // Copied and pasted, the copy of the reopened object too.
        CDrawObjList pasted, pastedAgain;
        ExpectFrame(Pasted(obj, pasted), "Oval.bmp");
        ExpectFrame(Pasted(read, pastedAgain), "Oval.bmp");
        FreeAll(pasted);
        FreeAll(pastedAgain);

        // Undo takes the frame away, redo gives it back; what is saved follows.
        undo.Undo(1);
        EXPECT_EQ(obj->GetFrame(), nullptr);
        EXPECT_EQ(PageText(page), unframed);
        undo.Redo(1);
        ExpectFrame(obj, "Oval.bmp");
        EXPECT_EQ(PageText(page), saved);
    }
}

// A committed turn (as a turned group commits its members) turns the frame too, and a turn back
// straightens it.
TEST_F(FramedLists, CommittedTurnTurnsTheFrame)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CDrawTable> obj(k.make());
        ASSERT_TRUE(obj->LoadResources());
        obj->SetMat(LoadedMat("Oval.bmp"));
        obj->SetTrackAngle(450);
        obj->CommitAngle();
        EXPECT_EQ(obj->GetAngle(), 450);
        EXPECT_NE(obj->GetFrame()->GetScaledFrame(), nullptr);
        obj->SetTrackAngle(0);
        obj->CommitAngle();
        EXPECT_EQ(obj->GetFrame()->GetScaledFrame(), nullptr);
    }
}

// The archive of format 4.0 has no frame: such a paste reads whole, without one.
TEST_F(FramedLists, OlderArchivesHaveNoFrame)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CDrawTable> obj(k.make());
        ASSERT_TRUE(obj->LoadResources());
        obj->SetMat(LoadedMat("Eckig.bmp"));
        auto store = [&](const char* version) {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                CArchiveVersionScope scope(ar, version);
                ar.WriteObject(obj.get());
                ar.Close();
            }
            return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
        };
        const std::vector<BYTE> older = store("4.0"), newer = store(ORVIK_FORMAT_VERSION);
        EXPECT_GT(newer.size(), older.size());
        CMemFile file(const_cast<BYTE*>(older.data()), UINT(older.size()));
        CArchive ar(&file, CArchive::load);
        CArchiveVersionScope scope(ar, "4.0");
        std::unique_ptr<CObject> read(ar.ReadObject(nullptr));
        auto* back = dynamic_cast<CDrawTable*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetFrame(), nullptr);
        EXPECT_EQ(back->GetPosition(), obj->GetPosition());
    }
}

// ---- turned in the editing view -----------------------------------------------------------------

namespace {

CFolderObject* FolderEntry(int type, const char* path)
{
    auto* e = new CFolderObject;
    e->SetType(type);
    e->SetPath(path);
    return e;
}

// Once ready holds (asked every 20 ms, for at most five seconds), act runs.
void WhenReady(std::function<bool()> ready, std::function<void()> act, int tries = 250)
{
    QTimer::singleShot(20, [ready, act, tries] {
        if (ready())
            act();
        else if (tries > 0)
            WhenReady(ready, act, tries - 1);
        else
            ADD_FAILURE() << "what the test waited for never came";
    });
}

QMenu* ShownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

HWND ShownDialog(const char* caption)
{
    HWND h = ::FindWindow(nullptr, caption);
    return h && ::IsWindowVisible(h) ? h : nullptr;
}

// A page of 2000 x 1500 units as the current project, the editing view in a window of its own at
// zoom 100, with the frame album of the fixture behind it.
class TurnedInTheView : public MatAlbumFixture
{
protected:
    void SetUp() override
    {
        MatAlbumFixture::SetUp();
        category.SetSize(CSize(2000, 1500));
        project = std::make_unique<CXmlProject>(nullptr, &category);
        s_current = this;
        CEditTplProjGroupWnd::SetMainGroupLookup([] { return &s_current->group; });
        CEditTplProjGroupWnd::GetShell().currentProject = [] { return s_current->project.get(); };
        group.AddMember(view);
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr));
        view->SetZoom(100);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
    }
    void TearDown() override
    {
        // The history goes while the group's members still live: clearing it tells the group.
        undo.reset();
        view->DestroyWindow();
        CEditTplProjGroupWnd::GetShell().currentProject = nullptr;
        CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
        project.reset();
        s_current = nullptr;
        CWnd::DeleteTempMap();
        MatAlbumFixture::TearDown();
    }

    // A page point in window pixels.
    QPoint At(CPoint page)
    {
        CPoint p = page + view->GetPageOffset();
        view->LogicalToClient(p);
        return QPoint(p.x, p.y);
    }
    void Mouse(int type, CPoint page, bool leftDown) { SendMouse(view->m_hWnd, type, At(page), leftDown); }

    // The select tool's rotation handle, grabbed and dragged an eighth of a turn counterclockwise
    // round the centre.
    void TurnByHandle(CDrawObj* obj)
    {
        const CPoint centre = obj->GetPosition().CenterPoint();
        Mouse(QEvent::MouseButtonPress, centre, true);
        Mouse(QEvent::MouseButtonRelease, centre, false);
        ASSERT_TRUE(view->IsSelected(obj));
        const CPoint h = obj->GetHandle(9);
        const double dx = h.x - centre.x, dy = h.y - centre.y, c = std::cos(-kPi / 4), s = std::sin(-kPi / 4);
        const CPoint to(centre.x + int(std::lround(dx * c - dy * s)), centre.y + int(std::lround(dx * s + dy * c)));
        Mouse(QEvent::MouseButtonPress, h, true);
        Mouse(QEvent::MouseMove, CPoint(h.x, h.y - 1), true);
        Mouse(QEvent::MouseMove, to, true);
        Mouse(QEvent::MouseButtonRelease, to, false);
    }

    // "Position..." from the object's right-click menu, 450 typed as its rotation, OK.
    void TurnByPositionDialog(CDrawObj* obj)
    {
        WhenReady([] { return ShownMenu() != nullptr; },
                  [] {
                      QMenu* menu = ShownMenu();
                      for (QAction* a : menu->actions())
                          if (a->text() == "Position...") {
                              Click(menu, menu->actionGeometry(a).center());
                              return;
                          }
                      ADD_FAILURE() << "the menu has no Position...";
                      menu->close();
                  });
        WhenReady([] { return ShownDialog("Position des Objekts") != nullptr; },
                  [] {
                      HWND dlg = ShownDialog("Position des Objekts");
                      TypeRotation(::GetDlgItem(dlg, IDC_POS_ROTATION));
                      Click(::GetDlgItem(dlg, IDOK));
                  });
        Click(view->m_hWnd, At(obj->GetPosition().CenterPoint()), Qt::RightButton);
        PumpUntil([&] { return obj->GetAngle() == 450 && !ShownDialog("Position des Objekts"); }, 5000);
    }

    // The object's sheet opened by a double click, 450 typed as the rotation on its "Format"
    // page, OK.
    void TurnBySheet(CDrawObj* obj, const char* caption)
    {
        WhenReady([caption] { return ShownDialog(caption) != nullptr; },
                  [caption] {
                      HWND sheet = ShownDialog(caption);
                      HWND tabs = ::GetDlgItem(sheet, AFX_IDC_TAB_CONTROL);
                      ASSERT_NE(tabs, nullptr);
                      for (int i = 0; i < (int)::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0); ++i) {
                          char text[64] = {};
                          TCITEM it{TCIF_TEXT, 0, 0, text, sizeof text, 0, 0};
                          ::SendMessage(tabs, TCM_GETITEM, (WPARAM)i, (LPARAM)&it);
                          RECT r{};
                          ::SendMessage(tabs, TCM_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
                          if (std::string(text) == "Format")
                              Click(NativeOf(tabs), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                      }
                      HWND rotation = ShownControl(sheet, IDC_FP_ROTATION);
                      ASSERT_NE(rotation, nullptr);
                      TypeRotation(rotation);
                      Click(::GetDlgItem(sheet, IDOK));
                  });
        DoubleClick(InputWidgetOf(view->m_hWnd), At(obj->GetPosition().CenterPoint()));
        PumpUntil([&] { return obj->GetAngle() == 450 && !ShownDialog(caption); }, 5000);
    }

    // A click into the edit, everything in it chosen and 450 typed over it.
    static void TypeRotation(HWND edit)
    {
        Click(edit);
        // The offscreen window system gives no focus to a click in a window that is not active.
        ::SetFocus(edit);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        TypeInto(edit, "450");
        EXPECT_TRUE(PumpUntil([edit] {
            char text[16] = "";
            ::GetWindowText(edit, text, sizeof text);
            return std::string(text) == "450";
        }));
    }

    // The visible control of that id below the window, at any depth.
    static HWND ShownControl(HWND parent, int id)
    {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(h)) continue;
            if (::GetDlgCtrlID(h) == id) return h;
            if (HWND inner = ShownControl(h, id)) return inner;
        }
        return nullptr;
    }

    // The view as it shows the page, nothing selected.
    QImage Shown()
    {
        view->Select(nullptr);
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return WindowPicture(view->m_hWnd).Image().copy();
    }

    static constexpr double kPi = 3.14159265358979323846;
    static inline TurnedInTheView* s_current = nullptr;
    CCategory category;
    std::unique_ptr<CXmlProject> project;
    std::unique_ptr<CUndoManager> undo = std::make_unique<CUndoManager>();
    CEditTplProjGroupWnd group;
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
};

// How the user turns the object.
enum Way { handle, position, sheet };

int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int FramePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

} // namespace

// The frame turns with the object at once: what the view shows after the turn is what it shows
// of the project saved and opened again.
TEST_F(TurnedInTheView, FramedObjectLooksTheSameAfterSaveAndReopen)
{
    const CRect at(200, 200, 700, 500);
    const struct
    {
        const char* name;
        std::function<CDrawTable*()> make;
        Way way;
    } cases[] = {
        {"month by the rotation handle", [&] { return new CDrawMonth(at, 1, 1); }, handle},
        {"week by the rotation handle", [&] { return new CDrawWeek(at, 1, 1); }, handle},
        {"month by the position dialog", [&] { return new CDrawMonth(at, 1, 1); }, position},
        {"week by the position dialog", [&] { return new CDrawWeek(at, 1, 1); }, position},
        // A folder list has no rotation handle, and its position dialog keeps the rotation.
        {"folder list by its sheet",
         [&] {
             auto* list = new CDrawFolderList(at, 1, 1);
             EXPECT_TRUE(list->LoadResources());
             CFolderObject* root = FolderEntry(1, "Musik");
             CFolderObject* album = FolderEntry(1, "Alben");
             album->AddChild(FolderEntry(2, "Titel.mp3"));
             root->AddChild(album);
             root->AddChild(FolderEntry(1, "Hörbücher"));
             list->SetRootFolder(root);
             list->BuildTable();
             return list;
         },
         sheet},
    };
    const std::filesystem::path file = root / "gedreht.prj";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project = std::make_unique<CXmlProject>(nullptr, &category);
        undo->Clear();
        CDrawTable* obj = c.make();
        project->GetCurrentPage()->AddObject(obj);
        ASSERT_TRUE(obj->LoadResources());
        obj->SetMat(LoadedMat("Oval.bmp"));
        const QImage upright = Shown();

        if (c.way == handle)
            TurnByHandle(obj);
        else if (c.way == position)
            TurnByPositionDialog(obj);
        else
            TurnBySheet(obj, "Ordner-Liste");
        EXPECT_NEAR(obj->GetAngle(), 450, 10);
        const QImage turned = Shown();
        EXPECT_GT(FramePixels(turned), 1000);
        EXPECT_GT(Differing(upright, turned), 10000);

        ASSERT_TRUE(project->SaveAs(file.c_str(), TRUE, FALSE));
        // Opened as the program opens a project file of a type without categories of its own.
        auto reopened = std::make_unique<CXmlProject>();
        reopened->SetCategory(&category);
        ASSERT_TRUE(reopened->Load(file.c_str(), TRUE, nullptr));
        ASSERT_EQ(reopened->GetCurrentPage()->GetObjectList().GetCount(), 1);
        EXPECT_EQ(reopened->GetCurrentPage()->GetObjectList().GetHead()->GetAngle(), obj->GetAngle());
        project = std::move(reopened);
        EXPECT_EQ(Differing(turned, Shown()), 0);
    }
}
