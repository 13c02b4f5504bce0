// The main window's template analysis command opens the analysis sheet modally on its first tab.
#include "AppTestSupport.h"
#include "support/WindowTestKit.h"

#include "app/AppWindows.h"
#include "editor/EditTplProjGroupWnd.h"
#include "platform/mfc/Profile.h"
#include "resources/DataManager.h"
#include "templates/analysis/AnalyseTemplatesPropSheet.h"
#include "ui/SkinManager.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(AnalyseTemplatesCommand, OpensTheSheetOnItsFirstTab)
{
    ProfileSetRoot("Ostravel", "Papyrel CD-Label");
    ProfileWriteString("Settings", nullptr, nullptr);
    const std::filesystem::path skin = ORVIK_STANDARD_SKIN;
    ProfileWriteString("Settings", "SkinDataPath", "/skins");
    ProfileWriteString("Settings", "CurrentSkin", "Standard");
    ProfileWriteString("Settings", "QM", "1");
    CMainApp app;
    auto data = std::make_unique<CDataManager>();
    data->LoadSettings();
    auto skins = std::make_unique<CSkinManager>();
    skins->SetProgramFolder(skin.parent_path().parent_path().c_str());
    ASSERT_TRUE(skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin());
    auto ui = std::make_unique<CXMLUIManager>();
    ASSERT_TRUE(ui->Init() && ui->LoadSkinDescription());
    RegisterAppWindows();
    auto* main = dynamic_cast<CMainWnd*>(ui->CreateMainWindow());
    ASSERT_NE(main, nullptr);
    app.m_pMainWnd = main;
    main->ShowWindow(SW_SHOWNORMAL);
    ui->SetMode(5);
    main->SwitchMode();
    PumpFor(5);
    // The editing group's toolbar carries the command's button.
    CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetToolbar(), nullptr);
    EXPECT_NE(group->GetToolbar()->GetDlgItem(1063), nullptr);

    int pages = -1, active = -1;
    QTimer::singleShot(0, [&] {
        HWND h = FindWindow(nullptr, "Analyse templates");
        if (auto* sheet = dynamic_cast<CAnalyseTemplatesPropSheet*>(CWnd::FromHandle(h))) {
            pages = sheet->GetPageCount();
            active = sheet->GetActiveIndex();
        }
        if (h) ::SendMessage(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0);
    });
    main->SendMessage(WM_COMMAND, MAKEWPARAM(1063, BN_CLICKED), 0);
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(active, 0);

    main->DestroyWindow();
    app.m_pMainWnd = nullptr;
    ui.reset();
    skins.reset();
    data.reset();
    PumpFor(1);
}

} // namespace
