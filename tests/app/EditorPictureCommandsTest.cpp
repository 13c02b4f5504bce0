// The editor's picture commands in the real main window on the default skin: a picture imported
// while a photo is selected replaces that photo's picture, and the command that takes the page
// background's effects away.
#include "AppTestSupport.h"
#include "support/WindowTestKit.h"
#include "tests/drawing/DrawTestSupport.h"

#include "app/AppWindows.h"
#include "core/PicturePluginManager.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawPicture.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/mfc/Profile.h"
#include "plugins/common/Effect.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "resources/Background.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/ResType.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The file dialog answers with the test's file.
struct ImportMainWnd : CMainWnd
{
    bool ChooseImportFile(CResType*, const CString&, CString& strPath) override
    {
        if (file.empty()) return false;
        strPath = file.c_str();
        return true;
    }
    std::string file;
};

CXMLDibWnd* makeImportMainWnd(SIZE minTrack)
{
    auto* w = new ImportMainWnd;
    w->SetMinTrackSize(minTrack.cx, minTrack.cy);
    return w;
}

void SaveFilled(const fs::path& path, int w, int h, COLORREF c)
{
    CPictureInfo* p = CreateFilledPicture(w, h, 24, c);
    ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
    delete p;
}

struct EditorPictureCommands : ::testing::Test
{
    void SetUp() override
    {
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        ProfileWriteString("Settings", nullptr, nullptr);
        const fs::path skin = ORVIK_STANDARD_SKIN;
        ProfileWriteString("Settings", "SkinDataPath", "/skins");
        ProfileWriteString("Settings", "CurrentSkin", "Standard");
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        plugins.LoadPlugins();
        skins = std::make_unique<CSkinManager>();
        skins->SetProgramFolder(skin.parent_path().parent_path().c_str());
        ASSERT_TRUE(skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin());
        ui = std::make_unique<CXMLUIManager>();
        ASSERT_TRUE(ui->Init() && ui->LoadSkinDescription());
        RegisterAppWindows();
        CXMLUIManager::SetMainWindowFactory(makeImportMainWnd);
        main = dynamic_cast<ImportMainWnd*>(ui->CreateMainWindow());
        CXMLUIManager::SetMainWindowFactory(CMainWnd::MakeForSkin);
        ASSERT_NE(main, nullptr);
        app.m_pMainWnd = main;
        main->ShowWindow(SW_SHOWNORMAL);
        category.SetSize(CSize(2100, 2970));
        project = new TestProject;
        project->SetCategory(&category);
        project->SetCurrentPageIndex(0);
        app.SetCurrentProject(project);
        ui->SetMode(5);
        main->SwitchMode();
        PumpFor(5);
        CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
        ASSERT_TRUE(group && group->IsBuilt());
        view = group->GetTemplatesView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        undo.Clear();
        if (main && IsWindow(main->m_hWnd)) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.SetCurrentProject(nullptr);
        ui.reset();
        skins.reset();
        data.reset();
        PumpFor(1);
    }
    CXmlPage* Page() const { return project->GetPage(0); }
    std::vector<uint32_t> DrawnPage() const
    {
        TestSurface s(210, 297);
        Page()->Draw(CRect(0, 0, 210, 297), &s.dc, false);
        return s.Pixels();
    }

    UiTempDir dir;
    CMainApp app;
    CUndoManager undo;
    CPicturePluginManager plugins;
    CCategory category;
    TestProject* project = nullptr;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CSkinManager> skins;
    std::unique_ptr<CXMLUIManager> ui;
    ImportMainWnd* main = nullptr;
    CTemplatesView* view = nullptr;
};

} // namespace

TEST_F(EditorPictureCommands, AnImportedPictureReplacesTheSelectedPhotosPicture)
{
    SaveFilled(dir.path / "alt.bmp", 40, 30, RGB(200, 0, 0));
    SaveFilled(dir.path / "neu.bmp", 20, 60, RGB(0, 0, 200));
    auto* old = new CPicture((dir.path / "alt.bmp").string().c_str());
    auto* frame = new CMat;
    frame->SetUrl("\\oval.bmp");
    old->SetFrame(frame);
    auto* photo = new CDrawPicture(CRect(100, 100, 500, 400), old);
    Page()->AddObject(photo);
    view->Select(photo);
    CResType photos(ResTypeId::Photo, "Fotos", 0);

    main->file = (dir.path / "neu.bmp").string();
    EXPECT_TRUE(main->ImportFromFile(&photos));
    // The selected photo shows the new picture where it was, with a copy of its frame; nothing
    // was added, and one step takes it back.
    ASSERT_EQ(Page()->GetObjects().GetCount(), 1);
    EXPECT_EQ(Page()->GetObjects().GetHead(), photo);
    ASSERT_NE(photo->GetPicture(), nullptr);
    EXPECT_EQ(photo->GetPicture()->GetWidth(), 20);
    EXPECT_EQ(photo->GetPicture()->GetHeight(), 60);
    ASSERT_TRUE(photo->GetPicture()->HasFrame());
    EXPECT_EQ(photo->GetPicture()->GetFrame()->GetUrl(), "\\oval.bmp");
    EXPECT_NE(photo->GetPicture()->GetFrame(), frame);
    EXPECT_EQ(photo->GetPosition(), CRect(100, 100, 500, 400));
    ASSERT_NE(photo->GetDisplayDib(), nullptr);
    EXPECT_EQ(photo->GetDisplayDib()->GetPixel(CPoint(1, 1)), RGB(0, 0, 200));
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo(1);
    EXPECT_EQ(photo->GetPicture()->GetWidth(), 40);

    // Without a selected photo the picture comes in as a new object.
    view->SelectNone(true);
    EXPECT_TRUE(main->ImportFromFile(&photos));
    ASSERT_EQ(Page()->GetObjects().GetCount(), 2);
    auto* added = dynamic_cast<CDrawPicture*>(Page()->GetObjects().GetTail());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPicture()->GetWidth(), 20);
    EXPECT_EQ(photo->GetPicture()->GetWidth(), 40);
}

TEST_F(EditorPictureCommands, RemovingTheBackgroundsEffectsShowsItsOwnPictureAgain)
{
    SaveFilled(dir.path / "grund.bmp", 8, 8, RGB(0, 160, 0));
    auto* resource = new CBackground((dir.path / "grund.bmp").string().c_str());
    ASSERT_TRUE(resource->IsLoaded());
    resource->SetTile(FALSE);
    auto* background = new CDrawBackground(resource);
    Page()->SetBackground(background);
    const std::vector<uint32_t> plain = DrawnPage();
    // As leaving the picture editor with "Ja" leaves it: two effects and the picture they made.
    CEffect first("Helligkeit"), second("Farbverschiebung");
    CArray<CEffect*, CEffect*> effects;
    effects.Add(&first);
    effects.Add(&second);
    background->SetEffects(effects);
    background->SetDisplayDib(CreateFilledPicture(8, 8, 24, RGB(250, 250, 0)));
    const std::vector<uint32_t> effected = DrawnPage();
    ASSERT_NE(effected, plain);

    // The editing view's menu for the empty page area offers the command; the view passes it on
    // to the main window, which removes the effects as one undo step.
    CPoint at = CPoint(1000, 1500) + view->GetPageOffset();
    view->LogicalToClient(at);
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->text() == "Hintergrund-Effekte entfernen") {
                offered = true;
                menu->setActiveAction(a);
            }
        QKeyEvent key(QEvent::KeyPress, offered ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    });
    ClickAt(view->m_hWnd, QPoint(at.x, at.y), Qt::RightButton);
    PumpFor(10);
    ASSERT_TRUE(offered);
    EXPECT_EQ(ui->GetMode(), 5); // not the picture editor
    EXPECT_TRUE(background->GetEffects().IsEmpty());
    EXPECT_EQ(DrawnPage(), plain);
    undo.Undo(1);
    EXPECT_EQ(background->GetEffects().GetSize(), 2);
    EXPECT_EQ(DrawnPage(), effected);
    // The command reaches the main window directly too.
    main->SendMessage(WM_COMMAND, 32823, 0);
    EXPECT_TRUE(background->GetEffects().IsEmpty());
    EXPECT_EQ(DrawnPage(), plain);
    undo.Clear();

    // Without effects there is nothing to remove and no step.
    background->ClearEffects();
    background->SetDisplayDib(nullptr);
    main->SendMessage(WM_COMMAND, 32823, 0);
    EXPECT_EQ(undo.GetUndoCount(), 0u);
}
