// The program started on the default data set as built, headless: the application object with
// its managers, the default skin and the main window with the start wizard's groups. The data set
// is copied once per test program into a home of its own.
#pragma once

#include "UiTestSupport.h"
#include "support/WindowTestKit.h"

#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "resources/DataManager.h"
#include "templates/PreviewTpl.h"
#include "templates/SelFamilyGroupWnd.h"
#include "templates/SelTplGroupWnd.h"
#include "templates/SelTypeGroupWnd.h"
#include "templates/SelWizardGroupWnd.h"
#include "templates/SelectFamilyView.h"
#include "templates/SelectTplView.h"
#include "templates/SelectTypeView.h"
#include "templates/SelectWizardView.h"
#include "ui/XMLUIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

struct WizardApp : CMainApp
{
    void GetScreenMode(int& bits, int& width, int& height) override
    {
        bits = 32;
        width = 1280;
        height = 1024;
    }
};

class WizardFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Called before the program starts, with the profile rooted: profile values of the test.
    virtual void BeforeStart() {}
    void Start();

    // Ends the program and starts it anew on the same data folder and profile.
    void Restart();

    int Mode() const;
    void SetMode(int nMode);
    // Posts a press and release to the main window's button and lets the events run.
    void Press(int nId);
    // Lets the event loop run until no load of a wizard view runs and every stored preview has
    // come back.
    bool WaitForLoads(int ms = 20000);

    CSelTypeGroupWnd* TypeGroup() const { return dynamic_cast<CSelTypeGroupWnd*>(main->GetGroup(1)); }
    CSelTplGroupWnd* TplGroup() const { return dynamic_cast<CSelTplGroupWnd*>(main->GetGroup(2)); }
    CSelFamilyGroupWnd* FamilyGroup() const { return dynamic_cast<CSelFamilyGroupWnd*>(main->GetGroup(3)); }
    CSelWizardGroupWnd* WizardGroup() const { return dynamic_cast<CSelWizardGroupWnd*>(main->GetGroup(4)); }

    // The first project type whose name is given, and in it the first album of a category that
    // holds a family file (a family of several templates).
    CPrjType* Type(const char* lpszName) const;
    CTplAlbum* AlbumWithFamily(CPrjType* pType, int nMinTemplates, bool bVerso = false) const;

    bool extended = false;
    WizardApp app;
    CMainWnd* main = nullptr;
    MessageBoxRecorder boxes;
};

// Dispatches one message at a time, as the program's loop does, until done() holds; false after
// ms milliseconds.
bool StepUntil(const std::function<bool()>& done, int ms = 10000);

// A click at the point of the view's client area (a press and a release).
void ClickView(CWnd* pView, CPoint pt);

// Ends the print dialog ("Drucken...") with Cancel as soon as it shows, for ten seconds at most
// and while the answer is held; the answer tells whether it showed.
std::shared_ptr<bool> ClosePrintDialogWhenShown();
