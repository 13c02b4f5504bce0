// "Bild einfügen" and the paths a project can keep: a chosen picture whose file name holds "\"
// is refused with a message while the dialog stays open; a plain one is taken. The
// background page, the crossword's hint pictures and the imports of the main window and the
// resource manager all take their pictures through this dialog.
#include "core/PicturePluginManager.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/InsertPictureKit.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr UINT WM_TEST_ACT = WM_APP + 7;

// The dialog run modally; act plays the user once it is up.
class ActingDlg : public CInsertPictureDlg
{
public:
    using CInsertPictureDlg::CInsertPictureDlg;
    std::function<void(ActingDlg&)> act;
    BOOL OnInitDialog() override
    {
        CInsertPictureDlg::OnInitDialog();
        PostMessage(WM_TEST_ACT);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        act(*this);
        if (::IsWindowVisible(m_hWnd)) EndDialog(IDABORT); // a step that failed leaves it open
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ActingDlg, CInsertPictureDlg)
    ON_MESSAGE(WM_TEST_ACT, OnAct)
END_MESSAGE_MAP()

struct InsertPictureStorable : ::testing::Test
{
    CPicturePluginManager plugins;
    TempDir home{"orvik-home"};
    std::string oldHome;
    std::vector<std::string> boxes;
    MessageBoxHandler oldBoxes;

    void SetUp() override
    {
        plugins.LoadPlugins();
        if (const char* h = std::getenv("HOME")) oldHome = h;
        setenv("HOME", home.Path().c_str(), 1);
        oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(oldBoxes);
        CWnd::DeleteTempMap();
        setenv("HOME", oldHome.c_str(), 1);
    }
};

} // namespace

TEST_F(InsertPictureStorable, ANameTheProjectCannotKeepIsRefusedAndTheDialogStaysOpen)
{
    const std::string inFile = home.File("Bilder/Urlaub\\Meer.bmp");
    const std::string plain = home.File("Bilder/Strand.bmp");
    WritePictureFile(inFile);
    WritePictureFile(plain);
    struct
    {
        std::vector<std::string> rows; // clicked, the later ones with Ctrl held
        const std::string* refused;
    } const cases[] = {
        {{"Urlaub\\Meer.bmp"}, &inFile},
        {{"Strand.bmp", "Urlaub\\Meer.bmp"}, &inFile}, // the second of two
        {{"Strand.bmp"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.back() + " of " + std::to_string(c.rows.size()));
        boxes.clear();
        ActingDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                      "Bilddateien (*.bmp)|*.bmp|Alle Dateien|*.*||");
        bool stayedOpen = false;
        dlg.act = [&](ActingDlg& d) {
            stayedOpen = PressOpenOnRows(d, home.File("Bilder"), 2, c.rows);
            if (stayedOpen) Click(::GetDlgItem(d.m_hWnd, IDCANCEL));
        };
        const INT_PTR answer = dlg.DoModal();
        if (c.refused) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(answer, IDCANCEL);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(*c.refused), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find("kann nicht verwendet werden"), std::string::npos) << boxes[0];
        } else {
            EXPECT_EQ(answer, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(std::string(dlg.GetPathName().GetString()), plain);
        }
    }
}
