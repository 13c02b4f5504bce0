// The tutorial videos dialog without a display: "video.dat" beside the program, and what a
// double click plays, refuses or leaves alone.
#include "../project/UserDataFixture.h"

#include "app/VideoTipDlg.h"
#include "core/ProgramFolder.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

struct VideoTipDlgTest : UserDataFixture
{
    // Lies in the program's folder, not in the fixture's temporary one, so TearDown has to remove
    // it.
    std::string videoDat = (GetProgramFolder() + "/video.dat").str();
    std::vector<std::string> opened;
    ShellOpenHandler oldShell;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CVideoTipDlg> dlg;

    void SetUp() override
    {
        UserDataFixture::SetUp();
        std::filesystem::create_directories(dir.Path() + "/cd/videos");
        WriteFileBytes(dir.Path() + "/cd/videos/start.avi", "AVI");
        // Written before LoadSettings, so that the data manager takes this folder as the install
        // path. A listed "\videos\start.avi" then means the file start.avi created above.
        ProfileWriteString("Settings", "InstallPath", (dir.Path() + "/cd").c_str());
        data = std::make_unique<CDataManager>();
        data->LoadSettings();
        // Records the path instead of starting a player, and returns true as for a successful
        // start. It captures the fixture, so TearDown must put the old handler back.
        oldShell = SetShellOpenHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // A test may end before the dialog or its window exists, hence both checks. The window
        // goes before its object.
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        SetShellOpenHandler(oldShell);
        std::filesystem::remove(videoDat);
        UserDataFixture::TearDown();
    }
    // Not part of SetUp, because the dialog reads video.dat while it is created: each test has to
    // write or remove the file first.
    void Open()
    {
        dlg = std::make_unique<CVideoTipDlg>();
        ASSERT_TRUE(dlg->Create(IDD_VIDEO_TIPS, nullptr));
    }
    HWND Titles() { return ::GetDlgItem(dlg->m_hWnd, IDC_VIDEO_TITLES); }
    std::vector<std::string> Lines(int id)
    {
        std::vector<std::string> out;
        HWND list = ::GetDlgItem(dlg->m_hWnd, id);
        for (int i = 0, n = (int)::SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
            char buf[512] = {};
            ::SendMessage(list, LB_GETTEXT, i, (LPARAM)buf);
            out.push_back(buf);
        }
        return out;
    }
    void DoubleClick(int line)
    {
        ::SendMessage(Titles(), LB_SETCURSEL, line, 0);
        // LB_SETCURSEL sends no notification, so the dialog is sent the one a list box gives its
        // parent on a double click. Line -1 clears the selection.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIDEO_TITLES, LBN_DBLCLK), (LPARAM)Titles());
    }
};

TEST_F(VideoTipDlgTest, WithoutVideoDat)
{
    // Removing a file that does not exist is no error for std::filesystem, so this and the removal
    // in TearDown work either way.
    std::filesystem::remove(videoDat);
    Open();
    EXPECT_EQ(messages, std::vector<std::string>{"Fehler beim Öffnen der Datei \"Tip.dat\""});
    EXPECT_TRUE(Lines(IDC_VIDEO_TITLES).empty());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg->m_hWnd, IDC_VIDEO_FILES)) &&
                 (GetWindowLong(::GetDlgItem(dlg->m_hWnd, IDC_VIDEO_FILES), GWL_STYLE) & WS_VISIBLE));
}

TEST_F(VideoTipDlgTest, ListsAndPlays)
{
    // A line is split at its first ";;": the single ";" stays in the title "Fotos; Rahmen", and
    // the second ";;" of the last line stays in its path. The line without a separator and the
    // empty one give no entry. Both kinds of line end occur, and the last line has none.
    WriteFileBytes(videoDat, "Erste Schritte;;\\videos\\start.avi\r\n"
                             "Fotos; Rahmen;;\\videos\\fehlt.avi\n"
                             "ohne Trenner\n"
                             "\n"
                             "Zwei;;\\videos\\a;;b.avi");
    Open();
    EXPECT_TRUE(messages.empty());
    // The two lists run in parallel: the title at an index and the path at the same index come
    // from one line.
    EXPECT_EQ(Lines(IDC_VIDEO_TITLES), (std::vector<std::string>{"Erste Schritte", "Fotos; Rahmen", "Zwei"}));
    EXPECT_EQ(Lines(IDC_VIDEO_FILES),
              (std::vector<std::string>{"\\videos\\start.avi", "\\videos\\fehlt.avi", "\\videos\\a;;b.avi"}));

    // Nothing chosen: nothing happens.
    DoubleClick(-1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.empty());
    DoubleClick(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/cd/videos/start.avi"), std::string::npos) << opened[0];
    DoubleClick(1);
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    // The message keeps the backslashes from video.dat, whereas the path handed to the shell above
    // has forward slashes.
    EXPECT_EQ(messages[0], "Fehler beim Öffnen der Datei " + dir.Path() + "/cd\\videos\\fehlt.avi");
    EXPECT_TRUE(dlg->IsWindowVisible() || dlg->GetSafeHwnd());
}

TEST_F(VideoTipDlgTest, OnlyFilesBelowTheInstallPathArePlayed)
{
    // A listed file that leads out of the install path, or a program, is not opened.
    WriteFileBytes(dir.Path() + "/aussen.avi", "AVI");
    WriteFileBytes(dir.Path() + "/cd/videos/tool.sh", "#!/bin/sh\n");
    // The script exists and is executable, so it is refused for being a program and not because it
    // could not be run or found.
    std::filesystem::permissions(dir.Path() + "/cd/videos/tool.sh", std::filesystem::perms::owner_all);
    // From the install path, "\..\aussen.avi" leads to the file written above. It does exist, so
    // only its place outside the folder can be the reason for refusing it.
    WriteFileBytes(videoDat, "Aussen;;\\..\\aussen.avi\nProgramm;;\\videos\\tool.sh\n");
    Open();
    DoubleClick(0);
    DoubleClick(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(messages.size(), 1u); // the one outside counts as missing; the program is refused silently
}

} // namespace
