// The folder-list sheet run modally: OK at once, a level change alone, the root browser
// cancelled or answered, and the format page's weight.
#include "platform/base/MessageBox.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/DrawFolderListPropertySheet.h"
#include "specials/folderlist/FolderObject.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QObject>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CDrawFolderList> MakeList()
{
    auto list = std::make_unique<CDrawFolderList>(CRect(0, 0, 600, 400), 1, 1);
    list->LoadResources();
    CFolderObject* root = list->GetRootFolder();
    root->SetType(1);
    root->SetPath("Alt");
    list->BuildTable();
    return list;
}

class FolderListSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldBoxes = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        m_oldBrowse = SetFolderBrowseHandler([this](const FolderBrowseRequest& r) {
            ++m_browsed;
            m_title = r.title;
            return m_answer;
        });
        CFolderObjectPropertyPage::RememberedRoot().Empty();
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_oldBoxes);
        SetFolderBrowseHandler(m_oldBrowse);
        CFolderObjectPropertyPage::RememberedRoot().Empty();
        QCoreApplication::processEvents();
    }
    static INT_PTR Run(CPropertySheet& sheet, const std::function<void()>& act)
    {
        QObject guard;
        QTimer::singleShot(0, &guard, [&] { act(); });
        QTimer::singleShot(60000, &guard, [&] {
            if (sheet.m_hWnd) sheet.EndDialog(IDABORT);
        });
        return sheet.DoModal();
    }
    static void Ok(CPropertySheet& sheet) { ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDOK), BM_CLICK, 0, 0); }
    static CDrawFolderList* Copy(std::unique_ptr<CDrawObj>& clone)
    {
        return static_cast<CDrawFolderList*>(clone.get());
    }

    CUndoManager m_undo;
    MessageBoxHandler m_oldBoxes;
    FolderBrowseHandler m_oldBrowse;
    std::optional<std::string> m_answer;
    std::string m_title;
    int m_browsed = 0;
};

} // namespace

TEST_F(FolderListSheet, OkAtOnceRecordsTheUnchangedTree)
{
    auto list = MakeList();
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    EXPECT_EQ(Run(sheet, [&] { Ok(sheet); }), IDOK);
    ASSERT_TRUE(m_undo.CanUndo());
    EXPECT_EQ(list->GetRootFolder()->GetPath().str(), "Alt");
}

TEST_F(FolderListSheet, LevelAloneAndCancelledBrowserKeepTheTree)
{
    auto list = MakeList();
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    Run(sheet, [&] {
        CFolderObjectPropertyPage& page = sheet.GetFolderPage();
        ASSERT_TRUE(page.m_hWnd);
        EXPECT_EQ(page.GetTypeList().GetCount(), 7);
        EXPECT_EQ(page.GetTypeList().GetCheck(0), 1);
        ::SetDlgItemText(page.m_hWnd, IDC_FL_LEVEL, "3");
        // Cancel in the browser: the tree stays; a refresh without a root scans nothing.
        page.OnSelectRoot();
        page.OnRefresh();
        EXPECT_EQ(m_browsed, 2);
        EXPECT_NE(m_title.find("Root-Verzeichnis"), std::string::npos);
        EXPECT_EQ(Copy(clone)->GetRootFolder()->GetPath().str(), "Alt");
        Ok(sheet);
    });
    EXPECT_EQ(list->GetLevel(), 3);
    EXPECT_EQ(list->GetRootFolder()->GetPath().str(), "Alt");
    m_undo.Undo(1);
    EXPECT_EQ(list->GetLevel(), 1);
    EXPECT_FALSE(m_undo.CanUndo());
}

TEST_F(FolderListSheet, ChosenRootIsScannedAndTheFormatPageAppliesWhatChanged)
{
    const fs::path root = fs::temp_directory_path() / ("flsheet_" + std::to_string(::getpid())) / "Daten";
    fs::create_directories(root / "Unterordner");
    std::ofstream(root / "datei.txt") << "x";
    m_answer = root.string();
    auto list = MakeList();
    LOGFONT lf = list->GetLogFont();
    lf.lfWeight = 600;
    list->SetLogFont(lf);
    std::unique_ptr<CDrawObj> clone(list->Clone());
    CDrawFolderListPropertySheet sheet(Copy(clone), list.get(), nullptr);
    Run(sheet, [&] {
        CFolderObjectPropertyPage& page = sheet.GetFolderPage();
        ::CheckRadioButton(page.m_hWnd, IDC_FL_ONLY_FOLDERS, IDC_FL_FOLDERS_AND_FILES, IDC_FL_FOLDERS_AND_FILES);
        page.OnSelectRoot();
        EXPECT_EQ(page.GetTree().GetItemText(page.GetTree().GetRootItem()).str(), "Daten");
        // With ORVIK_SCREENSHOT_FOLDERPAGE set to a file name the sheet is saved as a picture.
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_FOLDERPAGE")) {
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Ordner-Liste")) {
                    EXPECT_TRUE(w->grab().save(QString::fromUtf8(out), "PNG"));
                }
        }
        sheet.SetActivePage(1);
        CFolderTablePropertyPage& format = sheet.GetFormatPage();
        ASSERT_TRUE(format.m_hWnd);
        ::CheckDlgButton(format.m_hWnd, IDC_FL_SHOW_ROOT, BST_UNCHECKED);
        format.OnChange();
        Ok(sheet);
    });
    ASSERT_NE(list->GetRootFolder()->GetChildren(), nullptr);
    EXPECT_EQ(list->GetRootFolder()->GetPath().str(), "Daten");
    EXPECT_EQ(list->GetRootFolder()->GetChildCount(), 2);
    EXPECT_EQ(list->GetStyle(), 6u);
    EXPECT_EQ(list->GetLogFont().lfWeight, 600);
    int rows = 0;
    list->GetRowCount(&rows);
    EXPECT_EQ(rows, 2); // no root row
    fs::remove_all(root.parent_path());
}

TEST_F(FolderListSheet, NoTreeCancelsTheSheet)
{
    auto list = MakeList();
    CDrawFolderList empty(CRect(0, 0, 10, 10), 1, 1);
    EXPECT_EQ(CDrawFolderListPropertySheet::Open(&empty, nullptr), IDCANCEL);
    CDrawFolderListPropertySheet sheet(&empty, list.get(), nullptr);
    EXPECT_EQ(Run(sheet, [] {}), IDCANCEL);
}
