// The group of UI mode 3: the family view, toolbars 1046 (open, print, e-mail, own data) and
// 1047 (front and back side); it prints and mails the selected template.
#pragma once

#include "templates/SelGroupBase.h"

class CSelectFamilyView;
class CXMLToolbar;
class CXmlProject;

class CSelFamilyGroupWnd : public CSelGroupBase
{
    DECLARE_DYNAMIC(CSelFamilyGroupWnd)
public:
    CSelectFamilyView* GetFamilyView() const;
    void ShowGroup(bool bShow) override;
    void OnIdleUpdate() override;
    void PrintSelection();
    void MailSelection();

    static constexpr int kMainToolbar = 1046;
    static constexpr int kSideToolbar = 1047;

    // Shared with the template group: the extended mode's disabled buttons and the side buttons,
    // the back enabled for a category printed on both sides.
    static void UpdateToolbars(CXMLToolbar* pMain, CXMLToolbar* pSide, bool bVersoCategory);
    // A copy of the project with the resources of all its pages; the caller owns it.
    static CXmlProject* CopyWithResources(const CXmlProject* pProject);
    // Prints a copy, which becomes the current project (owned by the application), or mails it
    // (asking first when it is empty) and deletes it.
    static void PrintCopy(CXmlProject* pCopy);
    static void MailCopy(CXmlProject* pCopy);

protected:
    void findToolbars();
    CXMLToolbar* m_pToolbar = nullptr;     // 1046, not owned
    CXMLToolbar* m_pSideToolbar = nullptr; // 1047, not owned
};
