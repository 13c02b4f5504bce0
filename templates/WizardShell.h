// What the start wizard's views and groups ask of the main window. The main window fills these
// when it registers itself; each may be empty, and the wizard then does without.
#pragma once

#include <functional>

class CCategory;
class CPrjType;
class CWnd;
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
    // The print dialog for a current project of several pages or one; empty while printing is
    // not there.
    std::function<void(CXmlProject*, CPrjType*)> printProject;
    // The send-mail sheet for a project.
    std::function<void(CXmlProject*)> mailProject;

    static CWizardShell& Get();
    // Posts a left-button press (and the release when asked) to the main window's child.
    static void PressButton(int nId, bool bWithRelease);
};
