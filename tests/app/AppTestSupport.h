// The application shell's tests: a main-window skin, an application object whose screen the test
// sets, and a program folder of its own with that skin in it.
#pragma once

#include "UiTestSupport.h"
#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

// A main window of 820 x 620 (minimum 640 x 480) with the fixed buttons, the five mode buttons in
// one radio group, one group per mode (group m holds window 100 + m), a group 7, and two zone
// sets that tell themselves apart at the bottom-right corner (set 0: HTBOTTOMRIGHT, set 1:
// HTBOTTOM), and the history window's class. Groups listed in skipGroups are left out.
std::string MainSkinXml(const std::vector<int>& skipGroups = {});

// A project whose saving the test decides.
struct TestProject : CXmlProject
{
    // One page, marked modified when asked: a project is modified through its pages.
    explicit TestProject(bool modified = false, bool saves = false) : saves(saves)
    {
        CXmlPage* page = CreatePage();
        AddPage(page);
        page->SetModified(modified);
    }
    ~TestProject() override
    {
        if (onDelete) onDelete();
    }
    BOOL Save(BOOL, BOOL) override
    {
        ++saveCalls;
        return saves;
    }
    bool saves;
    int saveCalls = 0;
    std::function<void()> onDelete;
};

// A project type read from an archive the test writes into its folder; its install type is set
// in the profile under its own key.
CPrjType* MakeTestPrjType(const fs::path& folder, int id, const char* tplExt, int installType = 0);

// The application object with a screen and project types of the test's choice.
struct TestApp : CMainApp
{
    void GetScreenMode(int& bits, int& width, int& height) override
    {
        if (onScreenMode) onScreenMode();
        if (screenBits) {
            bits = screenBits;
            width = screenWidth;
            height = screenHeight;
        } else {
            CMainApp::GetScreenMode(bits, width, height);
        }
    }
    void LoadProjectTypes() override;
    struct Type
    {
        int id;
        const char* tplExt;
        int installType = 0;
    };
    std::vector<Type> types;
    UiTempDir typeArchives;
    int screenBits = 0, screenWidth = 0, screenHeight = 0;
    // Run by start-up as it reads the project types and as it checks the screen.
    std::function<void()> onProjectTypes, onScreenMode;
};

// A program folder with skins/Test.zip holding the given index.xml, the resampling library, and
// a clean profile naming the skin. The profile is rooted as the program roots it.
struct ProgramFolder
{
    explicit ProgramFolder(const std::string& indexXml);
    UiTempDir dir;
    fs::path path() const { return dir.path; }
};

// Answers the next modal dialog that has a button of this id once it is up and waits for its
// answer: `before` runs, then the button is pressed. It answers only while it lives, so it never
// reaches a later test, and a dialog that never came to be answered fails the test.
class DialogAnswer
{
public:
    explicit DialogAnswer(int id, std::function<void()> before = {});
    ~DialogAnswer();
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

private:
    void AnswerIfUp();
    int m_id;
    std::function<void()> m_before;
    std::unique_ptr<QTimer> m_timer;
    bool m_answered = false;
};
