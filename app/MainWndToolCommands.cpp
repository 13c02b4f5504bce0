// The main window's clipboard, save, print and tool-window commands.

#include "app/MainWnd.h"
#include "app/MainWndImpl.h"

// The clipboard commands act on the page being edited: in mode 5 only, where it is shown.
void CMainWnd::OnCut()
{
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) view->OnEditCut();
}

void CMainWnd::OnDrawToolWnd()
{
    if (CEditTplProjGroupWnd* group = GetEditTplProjGroup()) group->ToggleDrawToolWnd();
}

void CMainWnd::OnAlignToolWnd()
{
    if (CEditTplProjGroupWnd* group = GetEditTplProjGroup()) group->ToggleAlignToolWnd();
}

void CMainWnd::OnCopy()
{
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) view->OnEditCopy();
}

void CMainWnd::OnPaste()
{
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) view->OnEditPaste();
}

// Print: mode 5 prints the current project; in modes 2 to 4 the mode's group builds the project
// from its selection, makes it current and prints it, after the question whether a modified
// current project it replaces is to be saved.
void CMainWnd::OnPrint()
{
    CMainApp* app = GetMainApp();
    if (!app) return;
    auto askFirst = [this](bool bSelected) { return !bSelected || SaveBeforeModeChange(); };
    switch (currentMode()) {
    case 2:
        if (auto* g = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) {
            CSelectTplView* view = g->GetTplView();
            if (view) view->StopLoading();
            if (askFirst(view && view->GetSelectedFamily())) g->PrintSelection();
        }
        return;
    case 3:
        if (auto* g = dynamic_cast<CSelFamilyGroupWnd*>(GetGroup(3))) {
            CSelectFamilyView* view = g->GetFamilyView();
            if (view) view->StopLoading();
            if (askFirst(view && view->GetSelectedFamily())) g->PrintSelection();
        }
        return;
    case 4:
        if (CSelWizardGroupWnd* g = wizardGroup()) {
            CSelectWizardView* view = g->GetWizardView();
            if (askFirst(view && view->GetSelectedPreview() && g->GetDesignObject())) g->PrintSelection();
        }
        return;
    case 5:
        if (CXmlProject* project = app->GetCurrentProject()) CPrintSetupDlg::PrintProject(project, GetCurrentPrjType());
        return;
    default: return;
    }
}

// A drawing-tool button makes its tool current; the current one again changes nothing. 2514 is
// the fill colour.
void CMainWnd::OnDrawingTool(UINT nId)
{
    if (nId == 2514) {
        auto* fill = dynamic_cast<CFillColorTool*>(CDrawTool::FindTool(CDrawTool::kFillColorTool));
        if (!fill) return;
        CColorDialog dlg(fill->GetColor(), 0, this);
        if (dlg.DoModal() != IDOK) return;
        fill->SetColor(dlg.GetColor());
        UpdateDrawToolButtons();
        return;
    }
    const int tool = CTemplatesView::ToolOfCommand(nId);
    if (!tool || CDrawTool::GetCurrentToolId() == tool) return;
    CDrawTool::SetCurrentToolId(tool); // the tools' hook refreshes the buttons
}

void CMainWnd::UpdateDrawToolButtons()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (group && group->IsBuilt())
        for (CObject* member : group->GetMembers())
            if (auto* wnd = dynamic_cast<CWnd*>(member); wnd && wnd->GetSafeHwnd()) wnd->Invalidate(FALSE);
    if (auto* palette = group ? dynamic_cast<CDrawToolWnd*>(group->GetDrawToolWnd()) : nullptr;
        palette && palette->GetSafeHwnd())
        palette->UpdateButtons();
    ++m_nDrawToolUpdates;
}

// Saving the project being edited: to its project path (in the extended mode its template file),
// through Save as while it has none.
void CMainWnd::OnSave()
{
    if (currentMode() == 6) {
        if (CPictureView* view = pictureView()) view->SavePictureAs();
        return;
    }
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || currentMode() != 5) return;
    const bool extended = extendedMode();
    if ((extended ? project->GetTemplatePath() : project->GetProjectPath()).IsEmpty()) {
        OnSaveAs();
        return;
    }
    if (!project->Save(extended ? FALSE : TRUE, TRUE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    project->SetModified(FALSE);
    project->SetModifiedTime((int64_t)time(nullptr));
}

// Save as: a project file, in the extended mode a template, or the pages as pictures or an HTML
// page, chosen by the file type.
void CMainWnd::OnSaveAs()
{
    if (currentMode() == 6) {
        if (CPictureView* view = pictureView()) view->SavePictureAs();
        return;
    }
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || currentMode() != 5) return;
    CPrjType* type = project->GetCategory() ? project->GetCategory()->GetPrjType() : nullptr;
    if (!type) type = m_pCurrentPrjType;
    const CString ext = type ? type->GetPrjExt() : CString();
    const CString filter = CTemplatesView::SaveAsFilter(type);
    CSaveProjectDlg dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, nullptr);
    const CString folder = app->GetSaveProjectPath();
    CTemplatesView::SetSaveAsFolders(dlg, type, folder);
    dlg.SetPageSize(project->GetPageSize());
    if (dlg.DoModal() != IDOK) return;
    CString path = dlg.GetPathName();
    CString chosen = dlg.GetFileName();
    int dot = chosen.ReverseFind('.');
    if (dot < 0) {
        AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
        return;
    }
    const CString e = chosen.Mid(dot + 1);
    if (CTemplatesView::SaveAsProjectOrTemplate(project, type, path, e, dlg)) return;
    for (const char* picture : {"bmp", "jpg", "png", "gif", "htm"})
        if (e.CompareNoCase(picture) == 0) {
            CTemplatesView::ExportPagesAs(project, path, dlg.GetDpi());
            return;
        }
}

// Publishing: Save as offers only the HTML export while it runs.
void CMainWnd::OnPublish()
{
    CTemplatesView* view = EditingView();
    if (!view) return;
    CMainApp* app = GetMainApp();
    if (!app || !app->GetCurrentProject()) {
        AfxMessageBox(IDS_PUBLISH_NO_PROJECT, MB_OK);
        return;
    }
    CTemplatesView::SetPublishMode(true);
    view->SaveAs();
    CTemplatesView::SetPublishMode(false);
}

void CMainWnd::OnHistoryWnd()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (!group) return;
    if (CHistoryWnd* history = group->GetHistoryWnd()) {
        history->ShowWindow(history->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        return;
    }
    // Made on the first toggle from the skin; a missing class or a failed creation stores
    // nothing, and the next toggle tries again.
    CXMLUIManager* ui = uiManager();
    CXMLDibWnd* made = ui ? ui->CreateCustomWindow("historywnd", this) : nullptr;
    auto* history = dynamic_cast<CHistoryWnd*>(made);
    if (!history) {
        delete made;
        return;
    }
    const CPoint pos = ui->GetHistoryPos();
    const SIZE size = history->GetDesignSize();
    if (!history->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, pos.x,
                           pos.y, size.cx, size.cy, m_hWnd, nullptr)) {
        if (CXMLDibWnd::IsAlive(history)) delete history;
        return;
    }
    group->SetHistoryWnd(history);
    history->ShowWindow(SW_SHOW);
}
