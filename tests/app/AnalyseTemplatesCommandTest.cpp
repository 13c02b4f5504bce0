// The main window's template analysis command opens the analysis sheet modally on its first tab,
// from the editing toolbar and, in the extended mode, from the template step.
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

struct AnalyseTemplatesCommand : ::testing::Test
{
    // The program on the default skin, in the extended mode or not, showing the mode.
    void Start(bool bExtended, int nMode)
    {
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        ProfileWriteString("Settings", nullptr, nullptr);
        const std::filesystem::path skin = ORVIK_STANDARD_SKIN;
        ProfileWriteString("Settings", "SkinDataPath", "/skins");
        ProfileWriteString("Settings", "CurrentSkin", "Standard");
        if (bExtended) ProfileWriteString("Settings", "QM", "1");
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        skins = std::make_unique<CSkinManager>();
        skins->SetProgramFolder(skin.parent_path().parent_path().c_str());
        ASSERT_TRUE(skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin());
        ui = std::make_unique<CXMLUIManager>();
        ASSERT_TRUE(ui->Init() && ui->LoadSkinDescription());
        RegisterAppWindows();
        main = dynamic_cast<CMainWnd*>(ui->CreateMainWindow());
        ASSERT_NE(main, nullptr);
        app.m_pMainWnd = main;
        main->ShowWindow(SW_SHOWNORMAL);
        ui->SetMode(nMode);
        main->SwitchMode();
        PumpFor(5);
    }
    void TearDown() override
    {
        if (main) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        ui.reset();
        skins.reset();
        data.reset();
        PumpFor(1);
    }
    // Runs the action and tells the sheet's page count and first tab once it shows; it is
    // cancelled then.
    void ExpectSheet(const std::function<void()>& action)
    {
        int pages = -1, active = -1;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            HWND h = FindWindow(nullptr, "Analyse templates");
            if (!h) return;
            timer.stop();
            if (auto* sheet = dynamic_cast<CAnalyseTemplatesPropSheet*>(CWnd::FromHandle(h))) {
                pages = sheet->GetPageCount();
                active = sheet->GetActiveIndex();
            }
            ::SendMessage(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0);
        });
        timer.start();
        action();
        PumpUntil([&] { return pages >= 0; });
        EXPECT_EQ(pages, 4);
        EXPECT_EQ(active, 0);
    }

    CMainApp app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CSkinManager> skins;
    std::unique_ptr<CXMLUIManager> ui;
    CMainWnd* main = nullptr;
};

TEST_F(AnalyseTemplatesCommand, OpensTheSheetOnItsFirstTab)
{
    Start(true, 5);
    // The editing group's toolbar carries the command's button.
    CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetToolbar(), nullptr);
    EXPECT_NE(group->GetToolbar()->GetDlgItem(1063), nullptr);
    ExpectSheet([&] { main->SendMessage(WM_COMMAND, MAKEWPARAM(1063, BN_CLICKED), 0); });
}

// The template step offers the analysis, with no template open, to the template author only.
TEST_F(AnalyseTemplatesCommand, TheTemplateStepHasItsButtonInTheExtendedMode)
{
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "normal");
        Start(extended, 2);
        CWnd* button = main->GetDlgItem(1063);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsWindowVisible() != FALSE, extended);
        if (extended) ExpectSheet([&] { Click(button->m_hWnd); });
        TearDown();
        main = nullptr;
    }
}

} // namespace
