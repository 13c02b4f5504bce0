// The main window's project and program commands: new, open, settings, managers, help.

#include "app/MainWnd.h"
#include "app/MainWndImpl.h"

void CMainWnd::OnAbout()
{
    CAboutDlg about(this);
    about.ShowModal();
}

// Button 1201 of the design generator: the menu's "Als Master-Vorlage definieren" goes to the
// generator's view, which takes the chosen proposal into its design. The menu opens where the
// button was pressed.
void CMainWnd::OnMasterMenu()
{
    CSelWizardGroupWnd* group = wizardGroup();
    CSelectWizardView* view = group ? group->GetWizardView() : nullptr;
    CMenu menu;
    if (!menu.LoadMenu(MAKEINTRESOURCE(IDR_MASTER_TEMPLATE_MENU))) return;
    CPoint at;
    ::GetCursorPos(&at);
    CWnd* owner = view && view->GetSafeHwnd() ? static_cast<CWnd*>(view) : this;
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, owner);
    menu.DestroyMenu();
}

namespace {

// Redraws the windows of a mode group, so that their previews show the user's data anew.
void RedrawGroup(CXMLGroupWnd* pGroup)
{
    if (!pGroup) return;
    for (CObject* member : pGroup->GetMembers())
        if (auto* wnd = dynamic_cast<CWnd*>(member); wnd && wnd->GetSafeHwnd()) wnd->Invalidate();
}

} // namespace

void CMainWnd::OnMyData()
{
    CUserSettingsDlg dlg(nullptr);
    dlg.DoModal();
    // The previews, and the page being edited, show the user's data anew, whatever the dialog
    // ended with.
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    const int mode = ui ? ui->GetMode() : 0;
    if (mode == 2 || mode == 3) RedrawGroup(GetGroup(mode));
    CEditTplProjGroupWnd* group = mode == 5 ? GetEditTplProjGroup() : nullptr;
    if (group && group->IsVisible())
        if (CTemplatesView* view = group->GetTemplatesView()) view->Invalidate(TRUE);
}

void CMainWnd::OnUserDataChanged()
{
    // The wizard's finished thumbnails show the old sender's fields.
    CThumbnailCache::Shared().Clear();
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (!ui || ui->GetMode() != 2) return;
    if (CSelectTplView* view = tplView())
        view->RerenderPreviews(m_bVersoSide);
    else
        RedrawGroup(GetSelTplGroup());
}

// Settings: the settings sheet; the editing view shows the background colour and grid anew.
void CMainWnd::OnSettings()
{
    CString caption;
    caption.LoadString(IDS_SETUP_CAPTION);
    CSetupPropSheet sheet(caption, this, 0);
    sheet.DoModal();
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (group && group->IsVisible())
        if (CTemplatesView* view = group->GetTemplatesView()) view->Invalidate(TRUE);
}

// Send e-mail: the send-mail sheet for the project being edited; an empty project is sent only
// when the user agrees.
void CMainWnd::OnSendMail()
{
    // The template, family and design generator groups mail their own selection.
    if (currentMode() == 2) {
        if (auto* group = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) group->MailSelection();
        return;
    }
    if (currentMode() == 3) {
        if (auto* group = dynamic_cast<CSelFamilyGroupWnd*>(GetGroup(3))) group->MailSelection();
        return;
    }
    if (currentMode() == 4) {
        if (CSelWizardGroupWnd* group = wizardGroup()) group->MailSelection();
        return;
    }
    CMainApp* app = GetMainApp();
    CXmlProject* project = app && currentMode() == 5 ? app->GetCurrentProject() : nullptr;
    if (!project) return;
    bool empty = true;
    for (int i = 0; i < project->GetPageCount() && empty; ++i)
        if (CXmlPage* page = project->GetPage(i); page && !page->IsEmpty()) empty = false;
    if (empty && AfxMessageBox(IDS_MAIL_EMPTY_PROJECT, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CSendMailPropertySheet::Run(project);
}

void CMainWnd::OnResManager() { CResManagerPropertySheet::Run(nullptr); }

namespace {

// The editing view shows the whole page of a project just opened.
void ShowWholePage(CTemplatesView* pView)
{
    pView->SendMessage(0x542, 1, 0);
    pView->UpdateScrollSizes();
    pView->Invalidate(TRUE);
}

} // namespace

// Title database (790): the title chosen with "Bearbeiten" is loaded with the resources of all its
// pages and becomes the current project, after a modified current project was offered for saving.
// A title whose file no longer loads is reported, and the current project stays without a question.
void CMainWnd::OnTitleManager()
{
    CPrjMgrDlg dlg(m_pCurrentPrjType, nullptr);
    if (dlg.DoModal() != IDOK || !dlg.GetSelectedProject()) return;
    const int mode = currentMode();
    if (mode < 1 || mode > 5) return;
    const CString path = dlg.GetSelectedProject()->GetFilePath();
    auto project = std::make_unique<CXmlProject>();
    bool quiet = false;
    if (!project->Load(path, FALSE, &quiet)) {
        CString text;
        text.Format(CString(MAKEINTRESOURCE(IDS_PS_FILE_OPEN_FAILED)), path.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return;
    }
    // Asked only once the title is there to replace the project.
    if (!SaveBeforeModeChange()) return;
    project->LoadPageResources(-1);
    CMainApp* app = GetMainApp();
    if (!app) return;
    if (mode == 5) {
        CTemplatesView* view = EditingView();
        if (view) view->SelectNone(true);
        if (g_pUndoManager) g_pUndoManager->Clear();
        app->SetCurrentProject(project.release());
        if (view && view->GetSafeHwnd()) {
            view->SendMessage(WM_SETZOOM, 0, CPictureView::kBestViewZoom);
            view->UpdateScrollSizes();
            view->Invalidate();
        }
        return;
    }
    if (mode == 1) {
        // From the start screen the title opens as a file opened there does: its project type and
        // category become the current ones.
        if (CCategory* category = project->GetCategory()) {
            m_pCurrentCategory = category;
            if (category->GetPrjType()) m_pCurrentPrjType = category->GetPrjType();
        }
        app->SetCurrentProject(project.release());
        SelectButton(kModeEditButton);
        SwitchToMode(5);
        if (CTemplatesView* view = EditingView()) ShowWholePage(view);
        return;
    }
    if (CSelectTplView* view = mode == 2 ? tplView() : nullptr) view->StopLoading();
    if (CSelectFamilyView* view = mode == 3 ? familyView() : nullptr) view->StopLoading();
    if (CSelWizardGroupWnd* group = mode == 4 ? wizardGroup() : nullptr)
        if (CSelectWizardView* view = group->GetWizardView()) view->StopLoading();
    app->SetCurrentProject(project.release());
    SelectButton(kModeEditButton);
    SwitchToMode(5);
}

// Help: the help file below the program folder with the desktop's viewer.
void CMainWnd::OnHelpFile()
{
    CMainApp* app = GetMainApp();
    const CString file = app ? app->GetHelpFile() : CString();
    if (file.IsEmpty()) {
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
        return;
    }
    const CString folder = g_pDataManager ? g_pDataManager->GetProgramFolder() : GetProgramFolder();
    const CString install = g_pDataManager ? g_pDataManager->GetInstallPath() : CString();
    const INT_PTR result = OpenProgramFile(folder + file, folder, install);
    if (result == SE_ERR_FNF || result == SE_ERR_PNF)
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
    else if (result == SE_ERR_NOASSOC)
        AfxMessageBox(IDS_NO_PDF_READER, MB_OK);
}

void CMainWnd::ShowVideoTips()
{
    CVideoTipDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainWnd::OpenWebSource()
{
    CMainApp* app = GetMainApp();
    if (OpenWebAddress(app ? app->GetWebAddress() : CString()) <= 32) AfxMessageBox(IDS_BROWSER_START_FAILED, MB_OK);
}

// New: in modes 2 to 4 an empty project of the template selection's category (a modified
// current project is offered for saving first); in mode 5 the editing view's New.
void CMainWnd::OnNewProject()
{
    const int mode = currentMode();
    if (mode == 5) {
        if (CTemplatesView* view = EditingView()) view->NewProject();
        return;
    }
    if (mode < 2 || mode > 4) return;
    if (CSelectTplView* view = tplView(); view && mode == 2) view->StopLoading();
    if (CSelectFamilyView* view = familyView(); view && mode == 3) view->StopLoading();
    if (CSelWizardGroupWnd* group = mode == 4 ? wizardGroup() : nullptr)
        if (CSelectWizardView* view = group->GetWizardView()) view->StopLoading();
    auto* templates = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2));
    CCategory* category = templates ? templates->GetCategory() : nullptr;
    CMainApp* app = GetMainApp();
    if (!category || !app || !SaveBeforeModeChange()) return;
    if (!app->SetCurrentProjectWithUser(category)) return;
    SelectButton(kModeEditButton);
    SwitchToMode(5);
}

// One or two filter entries of a project type: its projects and, in the extended mode, its
// templates.
static CString filterEntries(const CPrjType* pType, bool bExtended)
{
    CString entry;
    if (bExtended)
        entry.Format("%s %s (*.%s)|*.%s|%s %s (*.%s)|*.%s|", pType->GetName().GetString(),
                     g_ProjectFilesWord.GetString(), pType->GetPrjExt().GetString(), pType->GetPrjExt().GetString(),
                     pType->GetName().GetString(), g_TemplateFilesWord.GetString(), pType->GetTplExt().GetString(),
                     pType->GetTplExt().GetString());
    else
        entry.Format("%s %s (*.%s)|*.%s|", pType->GetName().GetString(), g_ProjectFilesWord.GetString(),
                     pType->GetPrjExt().GetString(), pType->GetPrjExt().GetString());
    return entry;
}

CString CMainWnd::MakeOpenFilter(int nMode) const
{
    const bool extended = extendedMode();
    CString filter;
    if (nMode == 1) {
        CString all = "Alle Kalvera-Dateien|";
        if (g_pDataManager)
            for (POSITION pos = g_pDataManager->GetPrjTypeList().GetHeadPosition(); pos;) {
                const CPrjType* type = g_pDataManager->GetPrjTypeList().GetNext(pos);
                filter += filterEntries(type, extended);
                all += "*." + type->GetPrjExt() + ";";
                if (extended) all += "*." + type->GetTplExt() + ";";
            }
        return filter + all + "||";
    }
    return m_pCurrentPrjType ? filterEntries(m_pCurrentPrjType, extended) : CString();
}

// Open: a project file chosen in the file dialog becomes the current project, and the editor
// shows it. A modified current project is offered for saving before it is replaced.
void CMainWnd::OnOpenProject()
{
    const int mode = currentMode();
    if (mode == 5) {
        if (CTemplatesView* view = EditingView()) {
            view->Open();
            ShowWholePage(view);
        }
        return;
    }
    if (mode < 1 || mode > 4) return;
    if (mode > 1 && !m_pCurrentPrjType) return;
    const CString filter = MakeOpenFilter(mode);
    const CString ext = mode == 1 || !m_pCurrentPrjType ? CString() : m_pCurrentPrjType->GetPrjExt();
    CFileDialog dlg(TRUE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter, nullptr);
    if (dlg.DoModal() != IDOK) return;
    if (!SaveBeforeModeChange()) return;
    CMainApp* app = GetMainApp();
    if (!app || !app->OpenProjectFile(dlg.GetPathName())) return;
    if (mode == 1) {
        CXmlProject* project = app->GetCurrentProject();
        CCategory* category = project ? project->GetCategory() : nullptr;
        if (category) {
            m_pCurrentCategory = category;
            if (category->GetPrjType()) m_pCurrentPrjType = category->GetPrjType();
        }
    }
    SelectButton(kModeEditButton);
    SwitchToMode(5);
    // The opened project shows whole, as one opened in the editing view does.
    if (CTemplatesView* view = EditingView()) ShowWholePage(view);
}

// ---- template analysis (command 1063)
void CMainWnd::OnAnalyseTemplates()
{
    CAnalyseTemplatesPropSheet sheet("Analyse templates", nullptr, 0);
    sheet.DoModal();
}

// The product data of the current page's design paper.
void CMainWnd::OnDesignPaperInfo()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    CDrawBackground* background = page ? page->GetBackground() : nullptr;
    auto* paper = background ? dynamic_cast<CDPBackground*>(background->GetBackground()) : nullptr;
    if (!paper) return;
    CResDetailInfoDlg dlg(paper, IDD_RES_DETAIL_DPB, this);
    dlg.DoModal();
}
