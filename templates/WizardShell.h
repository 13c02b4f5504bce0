// What the start wizard's views and groups ask of the main window. The main window fills these
// when it registers itself; each may be empty, and the wizard then does without.
#pragma once

#include <functional>

class CCategory;
class CDesignGeneratorPopupWnd;
class CPrjType;
class CWnd;
class CXMLDibWnd;
class CXmlProject;
class CXmlTplFamily;

struct CWizardShell
{
    std::function<CWnd*()> mainWnd;
    std::function<CPrjType*()> currentPrjType;
    std::function<CCategory*()> currentCategory;
    std::function<CXmlTplFamily*()> currentFamily;
    // The side shown (true: back), both kinds of categories shown, blank paper listed first.
    std::function<bool()> versoSide, showBothCategories, blankPaperFirst;
    // Makes the project the application's current project, which then owns it.
    std::function<void(CXmlProject*)> setCurrentProject;
    // The main window's duplicate, delete and make-master commands on the selected template.
    std::function<void()> duplicateTemplate, deleteTemplate, makeMasterTemplate;
    // The print dialog for the current project, with the choice of sides for two or more pages;
    // OK prints.
    std::function<void(CXmlProject*, CPrjType*)> printProject;
    // The send-mail sheet for a project.
    std::function<void(CXmlProject*)> mailProject;
    // The design generator's notice over the view, kept in the slot (which the notice empties
    // when it goes), and its removal.
    std::function<void(CWnd*, CDesignGeneratorPopupWnd**)> showNotice;
    std::function<void(CDesignGeneratorPopupWnd**)> removeNotice;
    // Lets a group's category window list the albums of the category.
    std::function<void(CXMLDibWnd*, CCategory*)> listAlbums;

    static CWizardShell& Get();
    // Posts a left-button press (and the release when asked) to the main window's child.
    static void PressButton(int nId, bool bWithRelease);
};
