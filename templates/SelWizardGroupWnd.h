// The group of UI mode 4, the design generator: its view, progress control, category window and
// album frame; it owns the design being varied and holds the element chosen to vary.
#pragma once

#include "templates/SelGroupBase.h"

#include <functional>
#include <vector>

class CDesignGeneratorPopupWnd;
class CDrawObj;
class COVObj;
class CSelectWizardView;
class CXmlProject;

class CSelWizardGroupWnd : public CSelGroupBase
{
    DECLARE_DYNAMIC(CSelWizardGroupWnd)
public:
    CSelWizardGroupWnd() = default;
    ~CSelWizardGroupWnd() override;

    // The view, given the group's progress control and operations.
    CSelectWizardView* GetWizardView() const;
    CXmlProject* GetDesignObject() const { return m_pDesign; }
    // Takes over the design; generation and highlight stop first and the old design goes.
    void SetDesignObject(CXmlProject* pDesign);
    CObject* GetTarget() const { return m_pTarget; }
    void SetTarget(CObject* pTarget);
    // The proposals for the album objects shown in the album frame.
    void GenerateFromResources();
    // Marks the element in the category window's list; false while it is not listed there.
    bool SelectTarget(CDrawObj* pObject);
    // The selected proposal kept in the design, which is then shown alone (31318 without one).
    void MakeMaster();
    void PrintSelection();
    void MailSelection();

    void ShowGroup(bool bShow) override;
    // Whether showing the group asked for the design-generator notice ("wizard_warning" not 1).
    bool IsNoticeWanted() const { return m_bNoticeWanted; }
    // The notice shown over the view while the group is shown, or null.
    CDesignGeneratorPopupWnd* GetNoticePopup() const { return m_pNotice; }

    // The album objects shown on the album frame's page, appended to the list; the album frame
    // fills it once it is there.
    static std::function<void(std::vector<COVObj*>&)>& VisibleObjects();

private:
    // The category window's list of the design's elements.
    enum { kElementList = 1053 };
    void removeNotice();
    // A copy of the design with the selected proposal applied, or null (31291 told).
    CXmlProject* selectionCopy();

    CXmlProject* m_pDesign = nullptr;
    CObject* m_pTarget = nullptr; // not owned
    bool m_bNoticeWanted = false;
    CDesignGeneratorPopupWnd* m_pNotice = nullptr; // owned; emptied by the notice as it goes
};
