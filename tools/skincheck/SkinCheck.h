// Checks a skin against what the program asks of it: every element, picture, menu, zone state
// and layout or zone function that the windows read, the window and dialog classes and the
// control ids the program finds by number, and that the UI manager's factories make every class
// they know from it. Each problem is one line; an empty list means the skin is complete.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/mfc/String.h"

#include <string>
#include <vector>

class CSkin;
class CWnd;
class CXMLUIManager;
class IXMLElement;

class CSkinCheck
{
public:
    // The UI manager has loaded the description of the current skin, which is the given one.
    CSkinCheck(CXMLUIManager& ui, CSkin& skin);

    // The description only: elements, pictures, menus, functions, classes and ids.
    void CheckDescription();
    // Makes the main window, its mode groups, every window class and dialog class the factories
    // know, and looks for the controls the description promises. Needs the window system.
    void CheckCreation();

    const std::vector<std::string>& GetProblems() const { return m_problems; }

private:
    void problem(const CString& where, const CString& what);
    void walk(IXMLElement* e, const CString& where);
    // The class of classes whose attribute names it, reported when it is missing, is not custom or
    // has no size; null when missing.
    XmlElementRef customClass(IXMLElement* classes, LPCTSTR attribute, LPCTSTR name, LPCTSTR kind);
    void checkUnit(IXMLElement* e, const CString& where, bool border);
    void checkPicture(const CString& entry, const CString& where);
    void checkFunction(IXMLElement* e, LPCTSTR dllKey, LPCTSTR fnKey, const CString& where, bool required);
    void checkStates(IXMLElement* e, int needed, const CString& where);
    void checkMenuButton(IXMLElement* e, const CString& where);
    void checkAniButton(IXMLElement* e, const CString& where);
    void checkMainWindow(IXMLElement* main);
    void checkGroup(IXMLElement* group, int mode);
    void checkEditingToolbars(IXMLElement* group, int mode, const CString& where);
    void checkWizardControls(IXMLElement* group, int mode, const CString& where);
    void checkToolWindow(LPCTSTR cls, const std::vector<int>& ids, const std::vector<int>& colorButtons);
    void checkCreatedIds(CWnd* wnd, IXMLElement* e, const CString& where);
    void checkOwnChildren(CWnd* wnd, const CString& cls);

    CXMLUIManager& m_ui;
    CSkin& m_skin;
    std::vector<std::string> m_problems;
};
