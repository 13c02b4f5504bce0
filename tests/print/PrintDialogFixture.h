// The print dialog's tests: an application and a data folder of their own with paper formats the
// test writes, the print manager on "PDF" with a one-page red project of an 85 x 54 mm category
// that prints with those formats, and the messages shown recorded and answered.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "print/PrintManager.h"
#include "print/PrintSetupDlg.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PrintDialogFixture : public ::testing::Test
{
protected:
    // The data home is the work folder's xdgName, the paper formats file holds formats.
    void SetUpPrinting(const char* xdgName, const char* appName, const char* formats);
    void TearDown() override;
    void WriteFormats(const char* text);
    // The dialog run on the project; once it shows, act runs in it unless it has ended, and with
    // cancelAfter the dialog is cancelled then.
    INT_PTR RunDialog(CPrintSetupDlg& dlg, std::function<void()> act, bool cancelAfter = false);
    // A button's click, and a text typed over an edit's, as the user makes them.
    static void Click(HWND dlg, int id);
    static void Type(HWND dlg, int id, const char* text);

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CPrintManager> manager;
    std::unique_ptr<CPrjType> type;
    CCategory category;
    std::unique_ptr<CXmlProject> project;
    // The data folder's paper formats folder.
    std::string folder;
    std::vector<std::string> boxes;
    // What a message is answered.
    int answer = IDOK;
    MessageBoxHandler oldBox;
};
