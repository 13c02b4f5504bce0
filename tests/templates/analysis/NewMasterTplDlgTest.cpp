// The new master template dialog through the folder browser's test handler: the root itself, a
// folder below it, a name the album has in other case, names that would leave the folder, a
// cancelled browser, a folder beside the root.
#include "AnalysisFixture.h"

#include "platform/shell/FolderBrowser.h"
#include "templates/analysis/NewMasterTplDlg.h"

namespace {

class NewMasterTplDlgTest : public AnalysisFixture
{
protected:
    std::vector<FolderBrowseRequest> browsed;
    std::deque<std::optional<std::string>> browseAnswers;
    FolderBrowseHandler oldBrowse;
    CTplAlbum* album = nullptr;

    void SetUp() override
    {
        AnalysisFixture::SetUp();
        fs::create_directories(TypeFolder() / "Gruss" / "Neu");
        fs::create_directories(DataFolder() / "Karten2");
        album = AddAlbum(folded, "Grüße");
        AddTemplate(album, "\\Gruss\\Karte");
        oldBrowse = SetFolderBrowseHandler([this](const FolderBrowseRequest& r) -> std::optional<std::string> {
            browsed.push_back(r);
            if (browseAnswers.empty()) return std::nullopt;
            auto a = browseAnswers.front();
            browseAnswers.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        SetFolderBrowseHandler(oldBrowse);
        AnalysisFixture::TearDown();
    }

    // Runs the dialog; act sees it shown and ends with OK or leaves it to be cancelled.
    INT_PTR Run(CNewMasterTplDlg& dlg, const std::function<void(HWND)>& act)
    {
        QTimer::singleShot(0, [&] {
            HWND h = dlg.GetSafeHwnd();
            act(h);
            if (dlg.m_nModalResult == -1) ::SendMessage(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0);
        });
        return dlg.DoModal();
    }
    void Browse(HWND dlg, std::optional<std::string> answer)
    {
        browseAnswers.push_back(std::move(answer));
        Press(dlg, IDC_NM_CHOOSE_FOLDER);
    }
    static void Name(HWND dlg, const char* name) { ::SetDlgItemText(dlg, IDC_NM_NAME, name); }
};

TEST_F(NewMasterTplDlgTest, TheRootItselfGivesAnEmptyRelativeFolder)
{
    const std::string rootFolder = TypeFolder().string();
    CNewMasterTplDlg dlg(album, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        Browse(h, rootFolder);
        EXPECT_EQ(DlgText(h, IDC_NM_FOLDER), rootFolder);
        Name(h, "Neu");
        Press(h, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetRelativeFolder(), "");
    EXPECT_EQ(dlg.GetName(), "Neu");
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed[0].root, rootFolder);
    EXPECT_EQ(browsed[0].title, "Wählen Sie ein Projekt-Logo aus.");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NewMasterTplDlgTest, RefusalsKeepTheDialogOpenUntilTheInputFits)
{
    const std::string below = (TypeFolder() / "Gruss" / "Neu").string();
    CNewMasterTplDlg dlg(album, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        Name(h, "Karte");
        Press(h, IDOK); // no folder yet
        Browse(h, (TypeFolder() / "Gruss").string());
        Name(h, "");
        Press(h, IDOK);
        Name(h, "KARTE"); // the album has "\Gruss\Karte"
        Press(h, IDOK);
        for (const char* bad : {"a\\b", "a/b", "..", "x\ty"}) {
            Name(h, bad);
            Press(h, IDOK);
        }
        // A folder beside the root that only begins like it is no folder below it.
        ::SetDlgItemText(h, IDC_NM_FOLDER, (DataFolder() / "Karten2").c_str());
        Name(h, "Karte");
        Press(h, IDOK);
        // A cancelled browser keeps the folder chosen before.
        Browse(h, below);
        Browse(h, std::nullopt);
        EXPECT_EQ(DlgText(h, IDC_NM_FOLDER), below);
        Press(h, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetRelativeFolder(), "\\Gruss\\Neu");
    EXPECT_EQ(dlg.GetName(), "Karte");
    const std::string invalid = "Der Name darf keine Schrägstriche, keine zwei aufeinanderfolgenden Punkte und keine "
                                "Steuerzeichen enthalten!";
    EXPECT_EQ(boxes, (std::vector<std::string>{"Es ist kein Ordner ausgewählt!", "Es ist kein Name eingegeben!",
                                               "Dieser Name existiert bereits!", invalid, invalid, invalid, invalid,
                                               "Es ist kein Ordner ausgewählt!"}));
}

} // namespace
