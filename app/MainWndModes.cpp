// The main window's modes: switching between them and what a switch asks first.

#include "app/MainWnd.h"
#include "app/MainWndImpl.h"

// ---- modes -------------------------------------------------------------------------------

void CMainWnd::SwitchMode()
{
    auto show = [this](std::initializer_list<int> modes, bool bShow) {
        for (int m : modes)
            if (CXMLGroupWnd* g = GetGroup(m)) g->ShowGroup(bShow);
    };
    auto zoneSet = [this](int n) {
        if (n < GetStateCount()) SetState(n);
    };
    // The button of the mode shows pressed, whoever changed the mode.
    if (currentMode() >= 1 && currentMode() <= 5) SelectButton(kModeTypesButton + currentMode() - 1);
    switch (currentMode()) {
    case 1:
        show({1}, true);
        show({2, 3, 4, 5}, false);
        if (CSelectTypeView* view = typeView()) {
            view->LoadTypes();
            view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        zoneSet(0);
        break;
    case 2:
        show({1, 4, 5, 3}, false);
        show({2}, true);
        if (auto* g = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) g->RefreshView();
        zoneSet(0);
        break;
    case 3:
        show({3}, true);
        show({1, 2, 4, 5}, false);
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        ReloadFamilyView();
        zoneSet(0);
        break;
    case 4:
        show({1, 2, 3, 5}, false);
        show({4}, true);
        if (CSelWizardGroupWnd* g = wizardGroup())
            if (CSelectWizardView* view = g->GetWizardView()) {
                view->StopLoading();
                view->ClearPreviews();
                if (g->GetDesignObject()) view->Generate(g->GetDesignObject(), nullptr, {});
                view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            }
        zoneSet(1);
        break;
    case 5:
        EnableButton(kModeDesignButton, !extendedMode());
        EnableButton(kModeTemplatesButton, true);
        EnableButton(kModeFamiliesButton, true);
        EnableButton(kModeTypesButton, prjTypeCount() != 1);
        show({1, 2, 3, 4, 6}, false);
        show({5}, true);
        if (CDrawTool::GetCurrentToolId() != CDrawTool::kSelectTool)
            CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) view->UpdateScrollSizes();
        m_pSelectedResType = nullptr;
        zoneSet(1);
        CCategWnd::RefillForMode(this, 5);
        // The page fits the window as it now is, and again once the layout that follows is done
        // (a file opened at start enters the editor before the window has its final size).
        if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) {
            view->SendMessage(0x542, 0, CPictureView::kBestViewZoom);
            view->PostMessage(0x542, 0, CPictureView::kBestViewZoom);
        }
        Invalidate();
        return;
    case 6:
        show({5}, false);
        show({6}, true);
        EnableButton(kModeDesignButton, false);
        EnableButton(kModeTemplatesButton, false);
        EnableButton(kModeFamiliesButton, false);
        EnableButton(kModeTypesButton, false);
        // The picture starts fitted into the window.
        if (CPictureView* view = pictureView()) {
            view->RecalcLayout();
            view->SendMessage(WM_SETZOOM, 0, CPictureView::kBestViewZoom);
        }
        // the zone set stays
        CCategWnd::RefillForMode(this, 6);
        return;
    default: return;
    }
    CCategWnd::RefillForMode(this, currentMode());
    Invalidate();
}

void CMainWnd::SwitchToMode(int nMode)
{
    CXMLUIManager* ui = uiManager();
    if (!ui) return;
    int from = ui->GetMode();
    ui->SaveToolWindowPos(from);
    ClearEditSelection(from);
    ui->SetMode(nMode);
    SwitchMode();
}

void CMainWnd::ClearEditSelection(int nModeLeft)
{
    if (nModeLeft != 4 && nModeLeft != 5) return;
    auto* group = dynamic_cast<CEditTplProjGroupWnd*>(GetGroup(5));
    if (group && group->IsBuilt())
        if (CTemplatesView* view = group->GetTemplatesView()) {
            view->EndGesture();
            view->Select(nullptr);
        }
}

bool CMainWnd::SaveBeforeModeChange()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || !project->IsModified()) return true;
    int answer = AfxMessageBox(IDS_SAVE_BEFORE_MODE_CHANGE, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) {
        // The changes are given up; the project that replaces this one takes them away.
        project->SetModified(FALSE);
        return true;
    }
    if (answer != IDYES) return false;
    BOOL saved;
    if (extendedMode()) {
        saved = project->Save(FALSE, TRUE);
    } else {
        CString path;
        if (!AskProjectSavePath(path)) return false;
        saved = project->SaveAs(path, TRUE, FALSE);
    }
    if (!saved) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return false;
    }
    project->SetModified(FALSE);
    return true;
}

// The save dialog of the current project: its own project type's filter and extension, the
// window's current type only for a project without one.
bool CMainWnd::AskProjectSavePath(CString& strPath)
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CCategory* category = project ? project->GetCategory() : nullptr;
    const CPrjType* type = category && category->GetPrjType() ? category->GetPrjType() : m_pCurrentPrjType;
    CString ext = type ? type->GetPrjExt() : CString();
    CString name = type ? type->GetName() : CString();
    CString filter;
    filter.Format("%s %s (*.%s)|*.%s||", name.GetString(), g_ProjectFilesWord.GetString(), ext.GetString(),
                  ext.GetString());
    CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter, nullptr);
    if (dlg.DoModal() != IDOK) return false;
    strPath = dlg.GetPathName();
    return true;
}

// Leaving mode 5 saves first when the user wants it; a refusal keeps the edit button pressed.
bool CMainWnd::LeaveEditMode()
{
    if (SaveBeforeModeChange()) return true;
    ReselectButton(kModeEditButton);
    return false;
}

bool CMainWnd::RefuseWithoutSelection(int nButton)
{
    AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
    ReselectButton(nButton);
    return false;
}

void CMainWnd::setCurrentProject(CXmlProject* pProject)
{
    if (CMainApp* app = GetMainApp())
        app->SetCurrentProject(pProject);
    else
        delete pProject;
}
