/*
 * Serves the family view's group: keeps its toolbars in step with the current family and prints or
 * mails the selected one. Both actions stop the view's loading, clone the selection with its
 * resources and hand the clone to PrintCopy or MailCopy, which take ownership. The static helpers
 * hold no group state, so other wizard groups use them too. The application is reached through the
 * CWizardShell hooks, which are tested before use because they may be unset.
 */
#include "templates/SelFamilyGroupWnd.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/SelectFamilyView.h"
#include "templates/WizardShell.h"
#include "ui/XMLToolbar.h"

IMPLEMENT_DYNAMIC(CSelFamilyGroupWnd, CSelGroupBase)

CSelectFamilyView* CSelFamilyGroupWnd::GetFamilyView() const
{
    auto* view = dynamic_cast<CSelectFamilyView*>(GetSelectionView());
    // Each lookup detaches the progress control, so this group's view reports no loading progress.
    if (view) view->SetProgressCtrl(nullptr);
    return view;
}

void CSelFamilyGroupWnd::findToolbars()
{
    // The search is repeated on every call until both toolbars have been found with a window;
    // after that the pointers are kept.
    if (m_pToolbar && m_pSideToolbar) return;
    for (CObject* m : m_members)
        if (auto* bar = dynamic_cast<CXMLToolbar*>(m); bar && bar->GetSafeHwnd()) {
            if (bar->GetDlgCtrlID() == kMainToolbar) m_pToolbar = bar;
            if (bar->GetDlgCtrlID() == kSideToolbar) m_pSideToolbar = bar;
        }
}

void CSelFamilyGroupWnd::ShowGroup(bool bShow)
{
    CSelGroupBase::ShowGroup(bShow);
    findToolbars();
}

// Either toolbar may be null. The side buttons are touched only when both exist.
void CSelFamilyGroupWnd::UpdateToolbars(CXMLToolbar* pMain, CXMLToolbar* pSide, bool bVersoCategory)
{
    if (pMain && g_pDataManager && g_pDataManager->IsExtendedMode())
        for (int id : {3001, 3007, 3006, 777})
            if (CWnd* w = pMain->GetDlgItem(id)) w->EnableWindow(FALSE);
    if (!pSide) return;
    CWnd* front = pSide->GetDlgItem(3009);
    CWnd* back = pSide->GetDlgItem(3010);
    if (!front || !back) return;
    back->EnableWindow(bVersoCategory);
    CWizardShell& shell = CWizardShell::Get();
    // Without the versoSide hook the front button is selected.
    const bool verso = shell.versoSide && shell.versoSide();
    SelectRadio(verso ? back : front);
}

void CSelFamilyGroupWnd::OnIdleUpdate()
{
    findToolbars();
    CWizardShell& shell = CWizardShell::Get();
    CXmlTplFamily* family = shell.currentFamily ? shell.currentFamily() : nullptr;
    // With no current family, album or category the back button ends up disabled.
    CCategory* category = family && family->GetAlbum() ? family->GetAlbum()->GetCategory() : nullptr;
    UpdateToolbars(m_pToolbar, m_pSideToolbar, category && category->IsVerso());
}

CXmlProject* CSelFamilyGroupWnd::CopyWithResources(const CXmlProject* pProject)
{
    CXmlProject* copy = pProject ? pProject->Clone() : nullptr;
    // Here -1 stands for all pages.
    if (copy) copy->LoadPageResources(-1);
    return copy;
}

void CSelFamilyGroupWnd::PrintCopy(CXmlProject* pCopy)
{
    CXmlProject* copy = pCopy;
    if (!copy) return;
    CWizardShell& shell = CWizardShell::Get();
    // The copy becomes the current project, which the application owns from here on.
    if (shell.setCurrentProject)
        shell.setCurrentProject(copy);
    else {
        // No hook means nobody takes the copy over, so it is deleted here and nothing is printed.
        delete copy;
        return;
    }
    CCategory* category = copy->GetCategory();
    CPrjType* type = shell.currentPrjType ? shell.currentPrjType() : nullptr;
    // The current project type wins; the category's own type is only the fallback.
    if (!type && category) type = category->GetPrjType();
    if (shell.printProject) shell.printProject(copy, type);
}

void CSelFamilyGroupWnd::MailCopy(CXmlProject* pCopy)
{
    CXmlProject* copy = pCopy;
    if (!copy) return;
    bool go = true;
    // A project with content is mailed without a question.
    if (copy->IsEmpty()) go = AfxMessageBox(IDS_MAIL_EMPTY_PROJECT, MB_YESNO | MB_ICONQUESTION) == IDYES;
    CWizardShell& shell = CWizardShell::Get();
    if (go && shell.mailProject) shell.mailProject(copy);
    // Deleted whether it was mailed, declined or had no hook to go to, so callers must not use the
    // pointer after this call.
    delete copy;
}

void CSelFamilyGroupWnd::PrintSelection()
{
    CSelectFamilyView* view = GetFamilyView();
    // Loading stops before the selection is read.
    if (view) view->StopLoading();
    CXmlProject* project = view ? view->GetSelectedFamily() : nullptr;
    if (!project) {
        AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
        return;
    }
    PrintCopy(CopyWithResources(project));
}

void CSelFamilyGroupWnd::MailSelection()
{
    CSelectFamilyView* view = GetFamilyView();
    if (view) view->StopLoading();
    CXmlProject* project = view ? view->GetSelectedFamily() : nullptr;
    if (!project) {
        AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
        return;
    }
    MailCopy(CopyWithResources(project));
}
