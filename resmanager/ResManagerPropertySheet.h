// The resource manager as a modal sheet: the resource-type page, and in the extended mode the
// template-type and the project-type page after it.
#pragma once

#include "editor/TplTypeManagerPropertyPage.h"
#include "platform/user/PropertySheet.h"
#include "resmanager/PrjTypeManagerPropertyPage.h"
#include "resmanager/ResTypeManagerPropertyPage.h"

class CResManagerPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CResManagerPropertySheet)
public:
    explicit CResManagerPropertySheet(CWnd* pParent = nullptr);

    CResTypeManagerPropertyPage& GetResTypePage() { return m_resTypePage; }

    // Runs the sheet as the main window's command does: no Apply button, no Help button.
    static void Run(CWnd* pParent);

protected:
    CResTypeManagerPropertyPage m_resTypePage;
    CTplTypeManagerPropertyPage m_tplTypePage;
    CPrjTypeManagerPropertyPage m_prjTypePage;
};
