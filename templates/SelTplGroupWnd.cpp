/*
 * Runs the template group: the category window chooses an album, the template view loads it, and
 * the selected family's master template can be printed or mailed. Both actions go through
 * masterProjectOfSelection, which builds a fresh project from the master file; printing gives it
 * to the application, mailing deletes it afterwards. The remembered category also drives the side
 * toolbar during idle updates. Album listing, side and category choices and output come from
 * optional CWizardShell hooks.
 */
#include "templates/SelTplGroupWnd.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/SelFamilyGroupWnd.h"
#include "templates/SelectTplView.h"
#include "templates/WizardShell.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLToolbar.h"

#include <memory>

IMPLEMENT_DYNAMIC(CSelTplGroupWnd, CSelGroupBase)

CSelectTplView* CSelTplGroupWnd::GetTplView() const
{
    auto* view = dynamic_cast<CSelectTplView*>(GetSelectionView());
    // Set again on every lookup, so the view has the control the group currently finds, or null.
    if (view) view->SetProgressCtrl(GetProgressCtrl());
    return view;
}

void CSelTplGroupWnd::RefreshView()
{
    if (CSelectTplView* view = GetTplView()) {
        // Loading is stopped before the previews are cleared, so the load does not go on filling
        // an emptied view.
        view->StopLoading();
        view->ClearPreviews();
        if (view->GetSafeHwnd()) view->Invalidate(TRUE);
    }
    CWizardShell& shell = CWizardShell::Get();
    if (CXMLDibWnd* categ = GetCategWnd(); categ && categ->GetSafeHwnd() && shell.listAlbums)
        shell.listAlbums(categ, m_pCategory);
}

void CSelTplGroupWnd::ShowAlbum(CTplAlbum* pAlbum, bool bBack)
{
    SetAlbum(pAlbum);
    // A null album, or one without a category, leaves the earlier category in place.
    if (pAlbum && pAlbum->GetCategory()) SetCategory(pAlbum->GetCategory());
    if (CSelectTplView* view = GetTplView()) {
        view->StopLoading();
        view->LoadAlbum(pAlbum, bBack);
    }
}

void CSelTplGroupWnd::findToolbars()
{
    // Once both pointers are set the member list is no longer searched.
    if (m_pToolbar && m_pSideToolbar) return;
    for (CObject* m : m_members)
        if (auto* bar = dynamic_cast<CXMLToolbar*>(m); bar && bar->GetSafeHwnd()) {
            if (bar->GetDlgCtrlID() == CSelFamilyGroupWnd::kMainToolbar) m_pToolbar = bar;
            if (bar->GetDlgCtrlID() == CSelFamilyGroupWnd::kSideToolbar) m_pSideToolbar = bar;
        }
}

void CSelTplGroupWnd::ShowGroup(bool bShow)
{
    CSelGroupBase::ShowGroup(bShow);
    findToolbars();
    // Hidden on showing as well as on hiding the group.
    if (CXMLProgressCtrl* progress = GetProgressCtrl(); progress && progress->GetSafeHwnd())
        progress->ShowWindow(SW_HIDE);
    if (!bShow) return;
    CWizardShell& shell = CWizardShell::Get();
    CWnd* main = shell.mainWnd ? shell.mainWnd() : nullptr;
    const bool extended = g_pDataManager && g_pDataManager->IsExtendedMode();
    // Control 1063 of the main window is shown only in extended mode.
    if (CWnd* analysis = main && main->GetSafeHwnd() ? main->GetDlgItem(1063) : nullptr)
        analysis->ShowWindow(extended ? SW_SHOW : SW_HIDE);
    if (CXMLDibWnd* categ = GetCategWnd(); categ && categ->GetSafeHwnd()) {
        const bool both = shell.showBothCategories && shell.showBothCategories();
        // The two category buttons appear only when the shell offers both categories; without the
        // hook they are hidden.
        for (int id : {3011, 3012})
            if (CWnd* w = categ->GetDlgItem(id)) w->ShowWindow(both ? SW_SHOW : SW_HIDE);
    }
}

void CSelTplGroupWnd::OnIdleUpdate()
{
    findToolbars();
    CWizardShell& shell = CWizardShell::Get();
    if (CXMLDibWnd* categ = GetCategWnd(); categ && categ->GetSafeHwnd()) {
        CWnd* blank = categ->GetDlgItem(3011);
        CWnd* design = categ->GetDlgItem(3012);
        if (blank && design) {
            if (shell.showBothCategories && shell.showBothCategories()) {
                // The shell's state decides the selected button on each idle pass; without the
                // blankPaperFirst hook it is the design button.
                SelectRadio(shell.blankPaperFirst && shell.blankPaperFirst() ? blank : design);
            } else {
                blank->ShowWindow(SW_HIDE);
                design->ShowWindow(SW_HIDE);
            }
        }
    }
    // With no category chosen the back button is disabled.
    CSelFamilyGroupWnd::UpdateToolbars(m_pToolbar, m_pSideToolbar, m_pCategory && m_pCategory->IsVerso());
}

// The caller owns the result and receives the project type in pType. Only a missing selection
// shows a message; a missing category, type or data manager returns null silently.
CXmlProject* CSelTplGroupWnd::masterProjectOfSelection(CPrjType*& pType)
{
    CSelectTplView* view = GetTplView();
    if (view) view->StopLoading();
    CXmlTplFamily* family = view ? view->GetSelectedFamily() : nullptr;
    if (!family) {
        AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
        return nullptr;
    }
    CWizardShell& shell = CWizardShell::Get();
    CCategory* category = family->GetAlbum() ? family->GetAlbum()->GetCategory() : nullptr;
    pType = shell.currentPrjType ? shell.currentPrjType() : nullptr;
    if (!pType && category) pType = category->GetPrjType();
    if (!category || !pType || !g_pDataManager) return nullptr;
    // The family's master path is resolved to a file for loading, while the project keeps the
    // unresolved path as its template path.
    const CString file = g_pDataManager->FindPrjTypeFile(pType, family->GetMasterPath());
    CXmlProject* project = category->CreateEmptyProject();
    project->SetCategory(category);
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    // The project gets its own copy of the user, or null when there is no current user.
    project->SetUser(user ? user->Clone() : nullptr);
    project->SetTemplatePath(family->GetMasterPath());
    bool quiet = true;
    // When no file is found the project stays as CreateEmptyProject made it and is still returned.
    if (!file.IsEmpty()) project->Load(file, FALSE, &quiet);
    project->LoadPageResources(-1);
    // Comes last, after the user is set and the pages and their resources are loaded.
    project->RefreshUserDataObjects();
    return project;
}

void CSelTplGroupWnd::PrintSelection()
{
    CWizardShell& shell = CWizardShell::Get();
    // Checked before the project is built, because this hook is what takes over its ownership.
    if (!shell.setCurrentProject) return;
    CPrjType* type = nullptr;
    CXmlProject* project = masterProjectOfSelection(type);
    if (!project) return;
    shell.setCurrentProject(project);
    if (shell.printProject) shell.printProject(project, type);
}

void CSelTplGroupWnd::MailSelection()
{
    CPrjType* type = nullptr;
    // The unique_ptr deletes the project on every way out, including a declined question.
    std::unique_ptr<CXmlProject> project(masterProjectOfSelection(type));
    if (!project) return;
    if (project->IsEmpty() && AfxMessageBox(IDS_MAIL_EMPTY_PROJECT, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CWizardShell& shell = CWizardShell::Get();
    // The hook gets a plain pointer that is valid only until this method returns.
    if (shell.mailProject) shell.mailProject(project.get());
}
