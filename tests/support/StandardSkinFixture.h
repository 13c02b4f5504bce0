// The tests that run the program's real main window on the default skin as built: the profile,
// the data, skin and interface managers behind the window, and the window itself.
#pragma once

#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "editor/TemplatesView.h"
#include "resources/DataManager.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class CCategory;
class CXmlPage;

// A fixture's base; its steps assert, so that a set-up calls them in ASSERT_NO_FATAL_FAILURE.
struct StandardSkinFixture : ::testing::Test
{
protected:
    // A cleared profile under the product's name naming the default skin, the data settings read,
    // the skin and its interface description loaded, and the program's window classes registered.
    void LoadStandardSkin(const char* product);
    // The same in two steps, for a test that adds to the profile before it is read.
    void NameStandardSkin(const char* product);
    void LoadNamedSkin();
    // The main window made from the skin and given to the application, shown. With editorLookups
    // the page editor finds its group in this window and the project in the application, as the
    // program tells it at start-up (other tests of a program may change that).
    void OpenMainWindow(bool editorLookups = false);
    // The main window destroyed and taken from the application, and the editor's lookups reset.
    void CloseMainWindow();
    // The managers released, the interface's first.
    void ReleaseSkin();
    // The application's current project opened in page editing (mode 5): its editing view, null
    // when there is none.
    CTemplatesView* EnterPageEditing();
    // The main window opened at 1100 x 860 on a new 1200 x 800 project of the category, in page
    // editing with the select tool: view is its editing view.
    void OpenPageEditing(CCategory& category, CTemplatesView*& view);
    // The end of a test in page editing (after the fixture's undo history is gone): the main
    // window closed, the project taken from the application, the managers released.
    void LeavePageEditing();
    // The current page of the application's project.
    CXmlPage* Page();
    // A zip file at the path holding one entry (a project type's or a project's index, say).
    static void WriteZip(const std::filesystem::path& path, const std::string& name, const std::string& content);

    CMainApp app;
    std::unique_ptr<CDataManager> data;
    std::unique_ptr<CSkinManager> skins;
    std::unique_ptr<CXMLUIManager> ui;
    CMainWnd* main = nullptr;

private:
    static inline CMainWnd* s_editorMain = nullptr;
    bool m_editorLookups = false;
};
