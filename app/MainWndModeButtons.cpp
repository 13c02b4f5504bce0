// The main window's mode buttons and what each mode starts with.

#include "app/MainWnd.h"
#include "app/MainWndImpl.h"
#include "core/PathUtils.h"

// Carries the user from one mode to another when a mode button is clicked. A handler switches on
// the mode being left, because that mode decides what must be selected, saved or copied first; it
// then hands the resulting family or project on and calls SwitchToMode last, since the new mode's
// views fill themselves from that state. When a step is refused the mode stays, and the button of
// the old mode is usually selected again. Projects made here are owned by the handler until
// setCurrentProject or SetDesignObject takes them; where there is no taker they are deleted.
void CMainWnd::EnableButton(int nId, bool bEnable)
{
    // An id without a child window is passed over, so callers need not know which buttons the skin
    // has created.
    if (CWnd* w = GetDlgItem(nId)) w->EnableWindow(bEnable);
}

// A missing child and a control of another class both end as null in the cast and change nothing.
// SwitchMode computes the id as kModeTypesButton + mode - 1, so the ids of the five mode buttons
// must stay consecutive and in mode order.
void CMainWnd::SelectButton(int nId)
{
    if (auto* b = dynamic_cast<CXMLAniRadioButton*>(GetDlgItem(nId))) b->Select();
}

// For refused clicks: the mode has not changed, so the button passed here is the one of the mode
// that stays.
void CMainWnd::ReselectButton(int nId) { SelectButton(nId); }

void CMainWnd::OnModeTypes()
{
    switch (currentMode()) {
    case 1: return;
    case 5:
        // False means the user broke off the save or the save failed; LeaveEditMode has then
        // already selected the edit button again.
        if (!LeaveEditMode()) return;
        break;
    default: break;
    }
    SwitchToMode(1);
}

// Mode 2: the family of the template view's selection, made current after the view stopped
// loading; without a view, selection or family the templates button is pressed again (a
// missing selection also says so) and the answer is null.
CXmlTplFamily* CMainWnd::ChosenTemplateFamily()
{
    CSelectTplView* view = tplView();
    if (!view) {
        ReselectButton(kModeTemplatesButton);
        return nullptr;
    }
    view->StopLoading();
    CPreviewTpl* selected = view->GetSelectedPreview();
    if (!selected) {
        RefuseWithoutSelection(kModeTemplatesButton);
        return nullptr;
    }
    // The object behind a thumbnail need not be a family: the blank one has none and ends here as
    // null.
    auto* family = dynamic_cast<CXmlTplFamily*>(selected->GetObject());
    if (!family) {
        ReselectButton(kModeTemplatesButton);
        return nullptr;
    }
    SetCurrentFamily(family);
    return family;
}

// Builds a project from the family's template and leaves it to the caller, who must hand it on or
// delete it. Null comes back just for a null family or a single template with an empty list; a
// template file that is not found still gives a project, one without loaded content.
CXmlProject* CMainWnd::PrepareTemplate(CXmlTplFamily* pFamily)
{
    if (!pFamily) return nullptr;
    CString path;
    // A single template has its path at the head of the list. A real family opens with its master,
    // which MakeMasterTemplate can change.
    if (pFamily->IsSingleTemplate()) {
        if (pFamily->GetTemplateList().IsEmpty()) return nullptr;
        path = pFamily->GetTemplateList().GetHead();
    } else {
        path = pFamily->GetMasterPath();
    }
    CCategory* category = pFamily->GetAlbum() ? pFamily->GetAlbum()->GetCategory() : nullptr;
    // The window's current type wins over the type of the family's category, which serves when no
    // type has been chosen.
    CPrjType* type = m_pCurrentPrjType ? m_pCurrentPrjType : category ? category->GetPrjType() : nullptr;
    const CString file = type && g_pDataManager ? g_pDataManager->FindPrjTypeFile(type, path) : CString();
    CXmlProject* project = category ? category->CreateEmptyProject() : new CXmlProject;
    project->SetCategory(category);
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    // The project gets its own copy of the user, not the object the data store holds.
    project->SetUser(user ? user->Clone() : nullptr);
    project->SetTemplatePath(path);
    bool quiet = true;
    if (!file.IsEmpty()) project->Load(file, FALSE, &quiet);
    project->LoadPageResources(-1);
    // Comes last because the user, the file's content and the page resources must be in place
    // before the user data objects are refreshed from them.
    project->RefreshUserDataObjects();
    return project;
}

// False means no album or a cancelled dialog, and the caller then stays in mode 2. Later failures
// still return true, so true does not prove that a template file was written.
bool CMainWnd::CreateNewMaster(CTplAlbum* pAlbum)
{
    CNewMasterTplDlg dlg(pAlbum, this);
    if (!pAlbum || dlg.DoModal() != IDOK) return false;
    CCategory* category = pAlbum->GetCategory();
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    const CString folder = dlg.GetRelativeFolder(), name = dlg.GetName();
    // A failed family file ends the flow; the mode changes all the same.
    if (!type || !g_pDataManager || !g_pDataManager->WriteTemplateFamilyFile(type, folder, name)) return true;
    // The path within the album: folder "A" and name "B" give "A\B".
    const CString familyPath = folder + "\\" + name;
    // The album's own entry is the family that becomes current, so that nothing points at a
    // family the album does not hold.
    CXmlTplFamily* family = pAlbum->AddFamily(familyPath, FALSE);
    family->SetFolder(folder);
    family->SetName(name);
    family->SetPath(familyPath);
    SetCurrentFamily(family);
    CXmlProject* project = category->CreateProject();
    const CString templatePath = family->MakeNewTemplatePath();
    project->SetTemplatePath(templatePath);
    const CString file = templatePath.IsEmpty() ? CString()
                                                : JoinBelowFolder(g_pDataManager->GetDataFolder() + type->GetDataPath(),
                                                                  templatePath + "." + type->GetTplExt());
    // The family names the new template as its master and lists it after the file is written, so a
    // failed save leaves no entry for a file that does not exist.
    if (!file.IsEmpty() && project->SaveAs(file, FALSE, TRUE)) {
        family->SetMasterPath(templatePath);
        family->AddTemplate(templatePath, TRUE);
    } else if (!file.IsEmpty()) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
    }
    category->SaveHoldingList();
    project->LoadPageResources(-1);
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    project->SetUser(user ? user->Clone() : nullptr);
    // Hands the project over; without an application object setCurrentProject deletes it, so it
    // must not be used after this call.
    setCurrentProject(project);
    return true;
}

// Fills the view anew from the current family; used on entering mode 3 and after a duplicate was
// added. Loading stops before the previews are cleared, so that a load still running does not work
// on the emptied list.
void CMainWnd::ReloadFamilyView()
{
    CSelectFamilyView* view = familyView();
    if (!view) return;
    view->StopLoading();
    view->ClearPreviews();
    view->LoadFamilies(m_pCurrentFamily, m_bVersoSide);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Saves a copy of the selected template under a new path and enters it in the current family. The
// steps run from the template file to the family file to the category's list, and a failure in
// either of the last two takes the earlier ones back.
void CMainWnd::DuplicateTemplate()
{
    if (currentMode() != 3) return;
    CSelectFamilyView* view = familyView();
    if (view) view->StopLoading();
    CXmlProject* selected = view ? view->GetSelectedFamily() : nullptr;
    if (!selected) {
        AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
        return;
    }
    CXmlTplFamily* family = m_pCurrentFamily;
    CCategory* category = family && family->GetAlbum() ? family->GetAlbum()->GetCategory() : nullptr;
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    if (!type || !g_pDataManager) return;
    // The copy is needed just to write the file, so it is freed on every way out; the view gets
    // its new entry by reloading.
    std::unique_ptr<CXmlProject> copy(selected->Clone());
    copy->LoadPageResources(-1);
    const CString templatePath = family->MakeNewTemplatePath();
    if (templatePath.IsEmpty()) return;
    copy->SetTemplatePath(templatePath);
    const CString file =
        JoinBelowFolder(g_pDataManager->GetDataFolder() + type->GetDataPath(), templatePath + "." + type->GetTplExt());
    // A failed save leaves the family and the view as they were.
    if (file.IsEmpty()) return;
    if (!copy->SaveAs(file, FALSE, TRUE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    // A template that stood alone becomes a family of itself and its duplicate: a family file of
    // its path lists both, and its album entry names that file.
    const BOOL single = family->IsSingleTemplate();
    const CString familyFile = family->GetFamilyFile();
    // Must be read before Save below, which may create the file; the undo may delete the file just
    // when it was not there before.
    const bool hadFamilyFile = ResourceFileExists(familyFile);
    family->SetSingleTemplate(FALSE);
    family->AddTemplate(templatePath, FALSE);
    CString unwritten;
    // The category's list is written just when a single template turned into a family, since an
    // existing family keeps its entry. unwritten names what could not be written, and staying
    // empty it means success.
    if (!family->Save(FALSE)) {
        unwritten = familyFile;
    } else if (single && !category->SaveHoldingList()) {
        unwritten = g_pDataManager->GetPrjTypeSubFolder(type, type->IsBlankoCategory(category));
        if (!hadFamilyFile) ::DeleteFile(familyFile);
    }
    if (unwritten.IsEmpty()) {
        ReloadFamilyView();
        return;
    }
    // Nothing of the duplicate stays: neither in the family nor on disk.
    family->GetTemplateList().RemoveTail();
    // Example: a single template T with duplicate D had the list T, D; removing the tail leaves T,
    // and the flag is true again, as before the call.
    family->SetSingleTemplate(single);
    ::DeleteFile(file);
    CString text;
    text.Format(IDS_VARIANT_DUPLICATE_FAILED, PathForMessage(unwritten).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Makes the selected template the one that PrepareTemplate opens for this family.
void CMainWnd::MakeMasterTemplate()
{
    if (currentMode() != 3) return;
    CSelectFamilyView* view = familyView();
    if (view) view->StopLoading();
    CXmlProject* selected = view ? view->GetSelectedFamily() : nullptr;
    if (!selected) {
        AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
        return;
    }
    // A template that stands alone is its own master; it has no family file to name it in.
    if (!m_pCurrentFamily || m_pCurrentFamily->IsSingleTemplate()) return;
    // Kept for the way back: the new master is set in memory first because Save writes the family
    // as it stands, and a failed save must not leave memory and file disagreeing.
    const CString previous = m_pCurrentFamily->GetMasterPath();
    m_pCurrentFamily->SetMasterPath(selected->GetTemplatePath());
    if (m_pCurrentFamily->Save(FALSE)) return;
    m_pCurrentFamily->SetMasterPath(previous);
    CString text;
    text.Format(IDS_VARIANT_MASTER_FAILED, PathForMessage(m_pCurrentFamily->GetFamilyFile()).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CMainWnd::OnModeTemplates()
{
    switch (currentMode()) {
    case 1: {
        CSelectTypeView* view = typeView();
        CPrjType* type = view ? view->GetSelectedType() : nullptr;
        if (!type) {
            // Mode 2 shows the templates of a type, so leaving mode 1 needs a selected one.
            RefuseWithoutSelection(kModeTypesButton);
            return;
        }
        SetCurrentPrjType(type);
        if (!m_bShowBlankoPaper && !m_bShowDesignPaper) return;
        break;
    }
    case 2: return;
    case 5:
        if (!LeaveEditMode()) return;
        break;
    default: break;
    }
    SwitchToMode(2);
}

void CMainWnd::OnModeFamilies()
{
    switch (currentMode()) {
    // Families belong to a template chosen in mode 2, so there is no direct way here from mode 1.
    case 1: ReselectButton(kModeTypesButton); return;
    case 2: {
        CSelectTplView* view = tplView();
        if (!view) break;
        view->StopLoading();
        CPreviewTpl* selected = view->GetSelectedPreview();
        if (!selected) {
            RefuseWithoutSelection(kModeTemplatesButton);
            return;
        }
        auto* family = dynamic_cast<CXmlTplFamily*>(selected->GetObject());
        if (!family) {
            // The blank thumbnail asks for a new master template; after Cancel the mode stays.
            if (!CreateNewMaster(view->GetAlbum())) {
                ReselectButton(kModeTemplatesButton);
                return;
            }
            break;
        }
        SetCurrentFamily(family);
        // A single template has no variants to choose from, so its project is prepared at once: as
        // current project in extended mode, else as the wizard's design object. The window still
        // goes on to mode 3.
        if (family->IsSingleTemplate()) {
            CXmlProject* project = PrepareTemplate(family);
            if (!project) return;
            if (extendedMode())
                setCurrentProject(project);
            else if (CSelWizardGroupWnd* g = wizardGroup())
                g->SetDesignObject(project);
            else
                delete project;
        }
        break;
    }
    case 3: return;
    case 5:
        if (!LeaveEditMode()) return;
        break;
    default: break;
    }
    SwitchToMode(3);
}

// Provides the wizard with a design object and enters mode 4. The object must be set before the
// switch, because SwitchMode generates proposals from it and generates none without it.
void CMainWnd::OnModeDesignGenerator()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2: {
        CXmlTplFamily* family = ChosenTemplateFamily();
        if (!family) return;
        CXmlProject* project = PrepareTemplate(family);
        CSelWizardGroupWnd* g = wizardGroup();
        if (!project || !g) {
            // One of the two is missing. Deleting a null project does nothing; a project without a
            // wizard group has no taker and is freed here.
            delete project;
            ReselectButton(kModeTemplatesButton);
            return;
        }
        g->SetDesignObject(project);
        SwitchToMode(4);
        return;
    }
    case 3: {
        CSelectFamilyView* view = familyView();
        if (!view) {
            ReselectButton(kModeFamiliesButton);
            return;
        }
        view->StopLoading();
        CXmlProject* selected = view->GetSelectedFamily();
        if (!selected) {
            RefuseWithoutSelection(kModeFamiliesButton);
            return;
        }
        CXmlProject* copy = selected->Clone();
        copy->LoadPageResources(-1);
        // Extended mode passes over the wizard: the copy becomes the current project and the
        // editor opens in mode 5.
        if (extendedMode()) {
            copy->RefreshUserDataObjects();
            setCurrentProject(copy);
            SwitchToMode(5);
            return;
        }
        if (CSelWizardGroupWnd* g = wizardGroup())
            g->SetDesignObject(copy);
        else
            delete copy;
        SwitchToMode(4);
        return;
    }
    case 4: return;
    case 5: {
        CMainApp* app = GetMainApp();
        CXmlProject* current = app ? app->GetCurrentProject() : nullptr;
        // The wizard gets a clone and the editor's project stays current, so this way out of mode
        // 5 asks no save question, unlike those to modes 1, 2 and 3.
        if (current)
            if (CSelWizardGroupWnd* g = wizardGroup()) g->SetDesignObject(current->Clone());
        SwitchToMode(4);
        return;
    }
    default: return;
    }
}

// Gives the editor its project according to the mode being left: the template's from mode 2, a
// copy of the selection from mode 3, a copy of the design from mode 4. From mode 6 the current
// project simply stays.
void CMainWnd::OnModeEdit()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2: {
        CXmlTplFamily* family = ChosenTemplateFamily();
        if (!family) return;
        CXmlProject* project = PrepareTemplate(family);
        if (!project) {
            ReselectButton(kModeTemplatesButton);
            return;
        }
        setCurrentProject(project);
        SwitchToMode(5);
        return;
    }
    case 3: {
        CSelectFamilyView* view = familyView();
        if (!view) {
            ReselectButton(kModeFamiliesButton);
            return;
        }
        view->StopLoading();
        CXmlProject* selected = view->GetSelectedFamily();
        if (!selected) {
            AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
            if (!extendedMode()) ReselectButton(kModeFamiliesButton);
            return;
        }
        CXmlProject* copy = selected->Clone();
        copy->LoadPageResources(-1);
        // Outside extended mode the fresh copy counts as unmodified, so SaveBeforeModeChange does
        // not ask about a project the user has not touched.
        if (extendedMode())
            copy->RefreshUserDataObjects();
        else
            copy->SetModified(FALSE);
        setCurrentProject(copy);
        SwitchToMode(5);
        return;
    }
    case 4: {
        CSelWizardGroupWnd* g = wizardGroup();
        CSelectWizardView* view = g ? g->GetWizardView() : nullptr;
        if (!view) {
            ReselectButton(kModeDesignButton);
            return;
        }
        view->StopHighlight();
        view->StopLoading();
        // Both are needed: the selection shows that a proposal was chosen, and the design object
        // is what gets cloned.
        if (!view->GetSelectedPreview() || !g->GetDesignObject()) {
            RefuseWithoutSelection(kModeDesignButton);
            return;
        }
        // The chosen proposal stays in the design; the editor gets a copy.
        if (CResourceAssignment* assignment = view->GetSelectedObject()) assignment->ApplyTo(g->GetDesignObject(), 0);
        // Cloned after the assignment was applied, so the copy carries the chosen proposal.
        CXmlProject* copy = g->GetDesignObject()->Clone();
        copy->LoadPageResources(-1);
        copy->RefreshUserDataObjects();
        // Comes after loading and refreshing, so that changes made by these steps do not count as
        // the user's.
        copy->SetModified(FALSE);
        setCurrentProject(copy);
        SwitchToMode(5);
        return;
    }
    case 5: return;
    case 6: {
        int answer = AfxMessageBox(IDS_APPLY_EFFECTS, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) {
            // Cancel stays in mode 6. The edit button is the right one here, because SwitchMode
            // selects buttons for modes 1 to 5 and mode 6 has none of its own.
            ReselectButton(kModeEditButton);
            return;
        }
        // The effects are applied before the switch, while mode 6 is still current; after No they
        // are simply not applied.
        if (answer == IDYES) ApplyPictureEffects();
        g_bSkipSourceAction = 1;
        SwitchToMode(5);
        return;
    }
    default: return;
    }
}
