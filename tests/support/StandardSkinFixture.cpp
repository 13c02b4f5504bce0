/*
 * Sets up the profile, the managers behind the interface and the main window in that order, and
 * takes them down from the window back. Each step leaves its result in the fixture's members for
 * the next: the loading steps fill the managers, OpenMainWindow creates its window through them,
 * and page editing needs that window as well as a project in the application. A step whose
 * assertion fails returns at once, so the members after it stay unset and the caller has to stop
 * too.
 */
#include "support/StandardSkinFixture.h"

#include "support/WindowTestKit.h"

#include "app/AppWindows.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "platform/mfc/Profile.h"
#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipMemFile.h"
#include "project/Category.h"
#include "project/XmlProject.h"

#include <filesystem>

namespace fs = std::filesystem;

void StandardSkinFixture::LoadStandardSkin(const char* product)
{
    NameStandardSkin(product);
    LoadNamedSkin();
}

void StandardSkinFixture::NameStandardSkin(const char* product)
{
    ProfileSetRoot("Ostravel", product);
    // A null key and value clear the whole section, so nothing an earlier test wrote is read here;
    // the two settings below must be written after it.
    ProfileWriteString("Settings", nullptr, nullptr);
    ProfileWriteString("Settings", "SkinDataPath", "/skins");
    ProfileWriteString("Settings", "CurrentSkin", "Standard");
}

void StandardSkinFixture::LoadNamedSkin()
{
    const fs::path skin = ORVIK_STANDARD_SKIN;
    data = std::make_unique<CDataManager>();
    data->LoadSettings();
    skins = std::make_unique<CSkinManager>();
    // A skin at /a/skins/Standard gives the program folder /a, from which the profile's "/skins"
    // and "Standard" lead back to it.
    skins->SetProgramFolder(skin.parent_path().parent_path().c_str());
    ASSERT_TRUE(skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin());
    ui = std::make_unique<CXMLUIManager>();
    ASSERT_TRUE(ui->Init() && ui->LoadSkinDescription());
    RegisterAppWindows();
}

void StandardSkinFixture::OpenMainWindow(bool editorLookups)
{
    main = dynamic_cast<CMainWnd*>(ui->CreateMainWindow());
    ASSERT_NE(main, nullptr);
    app.m_pMainWnd = main;
    if (editorLookups) {
        m_editorLookups = true;
        s_editorMain = main;
        // The lookup reads the static pointer when it is called, so clearing that pointer is
        // enough to make it answer null.
        CEditTplProjGroupWnd::SetMainGroupLookup([] { return s_editorMain ? s_editorMain->GetEditTplProjGroup() : nullptr; });
        CEditTplProjGroupWnd::GetShell().currentProject = [] { return GetMainApp()->GetCurrentProject(); };
    }
    main->ShowWindow(SW_SHOWNORMAL);
}

void StandardSkinFixture::CloseMainWindow()
{
    if (main && IsWindow(main->m_hWnd)) main->DestroyWindow();
    app.m_pMainWnd = nullptr;
    // Lookups that this fixture did not set are left as they are.
    if (m_editorLookups) {
        m_editorLookups = false;
        s_editorMain = nullptr;
        CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
        CEditTplProjGroupWnd::GetShell().currentProject = nullptr;
    }
}

void StandardSkinFixture::ReleaseSkin()
{
    ui.reset();
    skins.reset();
    data.reset();
}

CTemplatesView* StandardSkinFixture::EnterPageEditing()
{
    ui->SetMode(5);
    // SwitchMode takes no argument: the mode has to be set in the interface manager first.
    main->SwitchMode();
    PumpFor(5);
    return main->GetEditTplProjGroup() ? main->GetEditTplProjGroup()->GetTemplatesView() : nullptr;
}

void StandardSkinFixture::OpenPageEditing(CCategory& category, CTemplatesView*& view)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    main->MoveWindow(0, 0, 1100, 860);
    // Set before CreateProject, so that the new project gets this size.
    category.SetSize(CSize(1200, 800));
    app.SetCurrentProject(category.CreateProject());
    view = EnterPageEditing();
    ASSERT_NE(view, nullptr);
    CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
}

void StandardSkinFixture::LeavePageEditing()
{
    // The window goes first, while the project and the managers it was showing still exist.
    CloseMainWindow();
    app.SetCurrentProject(nullptr);
    ReleaseSkin();
    PumpFor(1);
}

CXmlPage* StandardSkinFixture::Page() { return app.GetCurrentProject()->GetCurrentPage(); }

void StandardSkinFixture::WriteZip(const std::filesystem::path& path, const std::string& name, const std::string& content)
{
    CZipArchive zip;
    ASSERT_TRUE(zip.Open(path.c_str(), CZipArchive::zipCreate));
    CZipMemFile mf;
    mf.Write(content.data(), UINT(content.size()));
    // Writing leaves the position at the end of the content; the entry is to be read from its
    // start.
    mf.SeekToBegin();
    ASSERT_TRUE(zip.AddNewFile(mf, name.c_str()));
    zip.Close();
}
