/*
 * Builds a printing environment for a test, runs the print dialog in it and takes it down again.
 * SetUpPrinting has to come first: it creates the objects RunDialog uses and the folder
 * WriteFormats writes to. RunDialog blocks in the modal loop while a timer callback performs the
 * test's action, so Click and Type belong inside that action.
 */
#include "PrintDialogFixture.h"

#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "platform/base/Registry.h"
#include "project/XmlPage.h"

#include <QLineEdit>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

void PrintDialogFixture::SetUpPrinting(const char* xdgName, const char* appName, const char* formats)
{
    RegCloseStore();
    setenv("XDG_DATA_HOME", (printkit::WorkFolder() + "/" + xdgName).c_str(), 1);
    app = std::make_unique<CWinApp>(appName);
    app->SetRegistryKey("Ostravel");
    data = std::make_unique<CDataManager>();
    data->LoadSettings();
    folder = std::string(data->GetDataFolder().GetString()) + "/Masse";
    // An ofstream creates no folders, so WriteFormats depends on this one being there.
    std::filesystem::create_directories(folder);
    WriteFormats(formats);
    manager = std::make_unique<CPrintManager>();
    manager->SetCrtPrinter("PDF");
    type = std::make_unique<CPrjType>("");
    category.SetSize(CSize(850, 540));
    category.SetId(7);
    category.SetPrjType(type.get());
    category.SetPrintFile("\\Masse\\Karten.txt");
    project = std::make_unique<CXmlProject>(nullptr, &category);
    project->GetPage(0)->SetColor(RGB(255, 0, 0));
    manager->SetProject(project.get());
    manager->SetPrjType(type.get());
    // The handler captures this, so TearDown has to put the old one back. It reads answer at each
    // message, so a test can change the reply between messages.
    oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return answer;
    });
}

void PrintDialogFixture::TearDown()
{
    SetMessageBoxHandler(oldBox);
    // The manager was given plain pointers to the project and the type; it goes first, while both
    // live until the fixture is destroyed.
    manager.reset();
    data.reset();
    app.reset();
    RegCloseStore();
}

void PrintDialogFixture::WriteFormats(const char* text)
{
    std::ofstream(folder + "/Karten.txt", std::ios::binary) << text;
}

INT_PTR PrintDialogFixture::RunDialog(CPrintSetupDlg& dlg, std::function<void()> act, bool cancelAfter)
{
    dlg.ShowSideSelection(project->GetPageCount() >= 2);
    dlg.SetProject(project.get());
    // A dialog that ends during its set-up never shows; the action must not outlive it.
    auto alive = std::make_shared<bool>(true);
    // The timer fires once DoModal runs the event loop. The flag is shared by value, so a late
    // callback can still read it after RunDialog has returned.
    QTimer::singleShot(0, [&dlg, act, alive, cancelAfter] {
        if (!*alive) return;
        if (!PumpUntil([&] { return !*alive || (dlg.GetSafeHwnd() && ::IsWindowVisible(dlg.GetSafeHwnd())); }))
            return;
        if (!*alive) return;
        act();
        if (cancelAfter && *alive && dlg.GetSafeHwnd()) ::EndDialog(dlg.GetSafeHwnd(), IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    *alive = false;
    return result;
}

void PrintDialogFixture::Click(HWND dlg, int id)
{
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(dlg, id)));
}

void PrintDialogFixture::Type(HWND dlg, int id, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(NativeOf(::GetDlgItem(dlg, id)));
    ASSERT_NE(edit, nullptr);
    ::SetFocus(::GetDlgItem(dlg, id));
    edit->selectAll();
    TypeInto(edit, QString::fromUtf8(text));
}
