// The main window's print command by mode on the test skin, whose groups show nothing to select:
// modes 1 and 6 print nothing; in modes 2 to 4 the group says nothing is selected, and the
// modified current project is neither asked about nor replaced.
#include "AppTestSupport.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "resources/DataManager.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Gives the test a main window from the test skin with its message boxes caught. The Settings
// section is cleared before CDataManager loads it, so values left there earlier do not count.
struct MainWndPrint : ::testing::Test
{
    void SetUp() override
    {
        ProfileSetRoot("Ostravel", "Papyrel CD-Label");
        ProfileWriteString("Settings", nullptr, nullptr);
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        skin = std::make_unique<LoadedSkin>(MainSkinXml());
        ASSERT_TRUE(skin->loaded);
        main = skin->ui->CreateMainWindow();
        ASSERT_NE(main, nullptr);
        hwnd = main->m_hWnd;
        main->ShowWindow(SW_SHOWNORMAL);
        app.m_pMainWnd = main;
        // Each box is noted and answered at once with the default for its type, so the command can
        // return without a user.
        oldHandler = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            texts.push_back(r.text);
            return DefaultMessageBoxAnswer(r.type);
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(oldHandler);
        // Asks through the saved handle, so a window that is already gone is not destroyed again.
        // The skin is released after its window, and the data after the skin.
        if (IsWindow(hwnd)) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.SetCurrentProject(nullptr);
        skin.reset();
        data.reset();
        PumpFor(1);
    }

    TestApp app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<LoadedSkin> skin;
    CWnd* main = nullptr;
    HWND hwnd = nullptr;
    std::vector<std::string> texts;
    MessageBoxHandler oldHandler;
};

TEST_F(MainWndPrint, WithoutASelectionNothingIsAskedOrReplaced)
{
    auto* project = new TestProject(true);
    app.SetCurrentProject(project);
    const std::vector<std::string> none, told{"Es ist kein Dokument ausgewählt!"};
    for (int mode : {1, 2, 3, 4, 6})
        for (int command : {2015, 3007}) {
            // Puts both loop values into one number: mode 2 with command 2015 shows as 22015.
            SCOPED_TRACE(mode * 10000 + command);
            skin->ui->SetMode(mode);
            static_cast<CMainWnd*>(main)->SwitchMode();
            texts.clear();
            main->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
            // The texts are cleared before the command, so modes 2, 3 and 4 must give exactly one
            // message and modes 1 and 6 none. Mode 5 is not in the loop.
            EXPECT_EQ(texts, mode >= 2 && mode <= 4 ? told : none);
            EXPECT_EQ(app.GetCurrentProject(), project);
            EXPECT_TRUE(project->IsModified());
        }
}

} // namespace
