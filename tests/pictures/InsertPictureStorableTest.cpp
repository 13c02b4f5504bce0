// "Bild einfügen" and the paths a project can keep: a chosen picture whose file name holds "\"
// is refused with a message while the dialog stays open; a plain one is taken. The
// background page, the crossword's hint pictures and the imports of the main window and the
// resource manager all take their pictures through this dialog.
#include "core/PicturePluginManager.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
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

// A click on the row with Ctrl held, which adds it to the selection.
void CtrlClickRow(CListCtrl& list, const std::string& text)
{
    auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list.m_hWnd));
    for (int i = 0; items && i < list.GetItemCount(); ++i) {
        if (std::string(list.GetItemText(i, 0)) != text) continue;
        const QPoint at = items->visualRect(items->model()->index(i, 0)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, items->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ControlModifier);
            QApplication::sendEvent(items->viewport(), &e);
        }
        PumpFor(5);
    }
}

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
    // A small BMP in the folder below home.
    std::string Bmp(const std::string& folder, const std::string& name)
    {
        fs::create_directories(home.File(folder));
        const std::string path = home.File(folder) + "/" + name;
        ToolkitBitmap b;
        ImgCreate(&b, 40, 30, 24);
        ImgFill(&b, RGB(20, 120, 220));
        // Written under a plain name first: file calls read "\" as a separator.
        const std::string made = home.File("made.bmp");
        ImgSaveFile(made.c_str(), &b, IMG_FILE_BMP, 24, 0);
        ImgFreeBitmap(&b);
        fs::rename(made, path);
        return path;
    }
};

} // namespace

TEST_F(InsertPictureStorable, ANameTheProjectCannotKeepIsRefusedAndTheDialogStaysOpen)
{
    const std::string inFile = Bmp("Bilder", "Urlaub\\Meer.bmp");
    const std::string plain = Bmp("Bilder", "Strand.bmp");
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
            ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(d.m_hWnd) != FALSE; }));
            // As icons: a thumbnail of such a name cannot be read, and the thumbnail view drops it.
            Click(::GetDlgItem(d.m_hWnd, IDC_IP_ICONS));
            ASSERT_TRUE(d.OpenFolder(home.File("Bilder").c_str()));
            ASSERT_TRUE(PumpUntil([&] { return !d.IsBuilding() && d.GetFileList().GetItemCount() == 2; }, 10000));
            PumpFor(30);
            ASSERT_TRUE(ClickListRow(&d.GetFileList(), c.rows[0]));
            if (c.rows.size() > 1) CtrlClickRow(d.GetFileList(), c.rows[1]);
            ASSERT_TRUE(PumpUntil([&] { return int(d.GetFileList().GetSelectedCount()) == int(c.rows.size()); }));
            Click(::GetDlgItem(d.m_hWnd, IDOK));
            PumpFor(5);
            stayedOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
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
