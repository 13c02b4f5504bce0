// The main window's edit, page and picture commands.

#include "app/MainWnd.h"
#include "app/MainWndImpl.h"

BOOL CMainWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Commands (code 0) and accelerators (1); the notifications of controls are no commands.
    if (HIWORD(wParam) <= 1) {
        if (CTemplatesView* view = EditingView()) view->EndGesture();
        if (CPictureView* view = pictureView()) view->EndGesture();
    }
    return CXMLDibWnd::OnCommand(wParam, lParam);
}

void CMainWnd::OnGrid()
{
    if (CPictureView* view = currentMode() == 6 ? pictureView() : nullptr) view->ToggleGrid();
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->OnToggleGrid();
    // The grid button shows the new state at once.
    if (CEditTplProjGroupWnd* group = currentMode() == 5 ? GetEditTplProjGroup() : nullptr)
        group->UpdateToolbarStates();
    if (auto* group = currentMode() == 6 ? dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup()) : nullptr)
        group->UpdateToolbarStates();
}

// A right click on button 1218: the grid spacing of the editing view (held by the UI manager) or
// of the picture view.
void CMainWnd::OnGridSpacing()
{
    switch (currentMode()) {
    case 5: {
        CXMLUIManager* ui = uiManager();
        if (!ui) return;
        CGridSpacingDlg dlg(ui->GetGridSpacing(), this);
        if (dlg.DoModal() != IDOK) return;
        ui->SetGridSpacing(dlg.GetSpacing());
        RepaintEditingView();
        return;
    }
    case 6:
        if (CPictureView* view = pictureView()) view->EditGridSpacing();
        return;
    default: return;
    }
}

void CMainWnd::OnRuler()
{
    if (CPictureView* view = currentMode() == 6 ? pictureView() : nullptr) view->ToggleRulers();
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->OnToggleRulers();
}

// Background effects: the current page's background picture goes into picture editing.
void CMainWnd::OnBackgroundEffects()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    if (!page) return;
    CDrawBackground* background = page->GetBackground();
    CBackground* resource = background ? background->GetBackground() : nullptr;
    CPictureInfo* picture = resource ? resource->GetPicture() : nullptr;
    if (!picture) {
        AfxMessageBox(IDS_BACKGROUND_NOT_EDITABLE, MB_OK);
        return;
    }
    OpenPictureEditor(background, picture, background->GetEffects());
}

void CMainWnd::RemoveBackgroundEffects()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    CDrawBackground* background = page ? page->GetBackground() : nullptr;
    if (!background || background->GetEffects().GetSize() == 0 || !g_pUndoManager) return;
    // The display picture becomes the resource's own picture, without effects.
    const CBackground* resource = background->GetBackground();
    CPictureInfo* plain = resource && resource->GetPicture() ? resource->GetPicture()->Clone() : nullptr;
    g_pUndoManager->AddCommand(new CEffectsCommand(background, CEffectArray(), plain), false);
    RepaintEditingView();
}

// The picture editor on a copy of an object's picture: its effects become the steps after
// "Original Foto", the last one selected, and the picture they give is shown.
void CMainWnd::OpenPictureEditor(CDrawObj* pSource, const CPictureInfo* pPicture, const CEffectArray& effects)
{
    CMainApp* app = GetMainApp();
    if (!app || !pPicture || !pPicture->IsValid()) return;
    auto* edit = new CEffProject(pPicture->Clone(), pPicture->Clone());
    CEffectPtrList list; // not owned: the project keeps copies
    for (INT_PTR i = 0; i < effects.GetSize(); ++i)
        if (effects[i]) list.AddTail(effects[i]);
    edit->AddEffects(list, TRUE);
    edit->SelectStep(int(list.GetCount()), false);
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup());
    // The step list shows the project that goes now; it must not outlive it.
    if (group) group->ReleaseProject();
    app->SetEffProject(edit);
    if (group) {
        group->SetSourceObject(pSource);
        group->ProjectReplaced();
    }
    SwitchToMode(6);
}

// 1060: the other side of a two-sided category, the front of a one-sided one; in every mode.
void CMainWnd::OnToggleSide()
{
    if (m_pCurrentCategory) m_bVersoSide = m_pCurrentCategory->IsVerso() ? !m_bVersoSide : false;
    ApplyCategorySelection();
}

// While a picture is edited (mode 6) the page's history stays as it is: the picture editor
// still holds the object its steps came from.
void CMainWnd::OnUndo()
{
    if (currentMode() == 6) return;
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) return view->Undo();
    if (!g_pUndoManager || !g_pUndoManager->CanUndo()) return;
    g_pUndoManager->Undo(1);
    RepaintEditingView();
}

void CMainWnd::OnRedo()
{
    if (currentMode() == 6) return;
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) return view->Redo();
    if (!g_pUndoManager || !g_pUndoManager->CanRedo()) return;
    g_pUndoManager->Redo(1);
    RepaintEditingView();
}

// Delete: mode 2 the selected template family, mode 3 the selected template of the family, mode 5
// the editing view's selection. The views stop loading first; a thumbnail never outlives what it
// shows, also when rewriting the list file fails (which is told).
void CMainWnd::OnDelete()
{
    switch (currentMode()) {
    case 2: {
        CSelectTplView* view = tplView();
        if (!view) return;
        view->StopLoading();
        CPreviewTpl* selected = view->GetSelectedPreview();
        if (!selected) {
            AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
            return;
        }
        auto* family = dynamic_cast<CXmlTplFamily*>(selected->GetObject());
        if (!family || !m_pSelectedTplAlbum || !m_pSelectedTplAlbum->GetFamilyList().Find(family)) return;
        if (m_pCurrentFamily == family) m_pCurrentFamily = nullptr;
        const BOOL saved = m_pSelectedTplAlbum->RemoveFamily(family, TRUE); // the family is gone either way
        selected->SetObject(nullptr);
        view->RemovePreview(&selected);
        if (!saved) AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    case 3: {
        CSelectFamilyView* view = familyView();
        if (!view) return;
        view->StopLoading();
        CPreviewTpl* selected = view->GetSelectedPreview();
        auto* tpl = selected ? dynamic_cast<CXmlProject*>(selected->GetObject()) : nullptr;
        if (!tpl) {
            AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
            return;
        }
        if (!m_pCurrentFamily) return;
        if (!m_pCurrentFamily->RemoveTemplate(tpl->GetTemplatePath(), TRUE)) {
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
            return;
        }
        view->RemovePreview(&selected); // the thumbnail's template goes with it
        return;
    }
    case 5:
        if (CTemplatesView* view = EditingView()) view->OnEditDelete();
        return;
    default: return;
    }
}

void CMainWnd::OnPictureToolWnd()
{
    if (auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup())) group->ToggleToolPalette();
}

// Photo effects: in mode 5 the selected photo goes into picture editing; in mode 6 the edited
// picture comes back to its object (Yes) or is dropped (No), and the editor shows again.
void CMainWnd::OnPhotoEffects()
{
    switch (currentMode()) {
    case 5: {
        CTemplatesView* view = EditingView();
        if (!view || view->GetSelectedCount() != 1 || !view->IsFirstSelectedKindOf(RUNTIME_CLASS(CDrawPicture))) {
            AfxMessageBox(IDS_NO_PHOTO_SELECTED, MB_OK);
            return;
        }
        auto* picture = static_cast<CDrawPicture*>(view->GetFirstSelected());
        CPicture* resource = picture->GetPicture();
        CPictureInfo* info = resource ? resource->GetPictureInfo() : nullptr;
        // A photo whose picture is not loaded gets only a beep.
        if (!info || !info->IsValid()) {
            ::MessageBeep(0xFFFFFFFF);
            return;
        }
        OpenPictureEditor(picture, info, picture->GetEffects());
        return;
    }
    case 6: {
        const int answer = AfxMessageBox(IDS_APPLY_EFFECTS, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) return;
        if (answer == IDYES) ApplyPictureEffects();
        g_bSkipSourceAction = 1;
        SwitchToMode(5);
        return;
    }
    default: return;
    }
}

void CMainWnd::ApplyListEffect(CEffect* pEffect)
{
    CEditPictureGroupWnd* group = pictureGroupOfMainWindow();
    if (!group || !pEffect) return;
    CWaitCursor wait;
    group->SetCurrentEffect(pEffect);
    if (pEffect->GetParamId(0) == 1) {
        CEffectParam* param = pEffect->GetParam(0);
        // A range needs both ends; the slider keeps its own otherwise.
        if (param && param->m_Values.GetCount() >= 2) {
            POSITION pos = param->m_Values.GetHeadPosition();
            const int minimum = param->m_Values.GetNext(pos), maximum = param->m_Values.GetNext(pos);
            if (auto* slider = dynamic_cast<CXMLSliderWnd*>(group->GetSliderWnd())) slider->SetRange(minimum, maximum);
        }
        group->SetSliderPos(pEffect->GetParamValue(0));
    }
    CMainApp* app = GetMainApp();
    CEffProject* project = app ? app->GetEffProject() : nullptr;
    for (CObject* m : group->GetMembers())
        if (auto* frame = dynamic_cast<CPictureEffFrameWnd*>(m))
            frame->SetEffect(pEffect, project ? project->GetPicture() : nullptr);
}

bool CMainWnd::ApplyPictureEffects()
{
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup());
    CMainApp* app = GetMainApp();
    CEffProject* project = app ? app->GetEffProject() : nullptr;
    CDrawObj* source = group ? group->GetSourceObject() : nullptr;
    if (!project || !source || !g_pUndoManager) return false;
    if (!DYNAMIC_DOWNCAST(CDrawPicture, source) && !DYNAMIC_DOWNCAST(CDrawBackground, source)) return false;
    // A step is recorded only on an object a page of the project still holds.
    bool held = false;
    if (CXmlProject* current = app->GetCurrentProject())
        for (int i = 0; i < current->GetPageCount() && !held; ++i)
            if (CXmlPage* page = current->GetPage(i))
                held = page->IndexOfObject(source) >= 0 || page->GetBackground() == source;
    if (!held) return false;
    // The effects of the steps that made the current picture, and that picture: the steps after
    // the selected one were stepped back from, so the object's effects match what it shows.
    CEffectPtrList made;
    project->GetEffects(made);
    CEffectArray effects;
    const INT_PTR shownSteps = project->GetSelectedStep() < 0 ? 0 : project->GetSelectedStep();
    for (POSITION pos = made.GetHeadPosition(); pos;) {
        CEffect* effect = made.GetNext(pos);
        if (effects.GetSize() < shownSteps)
            effects.Add(effect);
        else
            delete effect;
    }
    CPictureInfo* shown =
        project->GetPicture() && project->GetPicture()->IsValid() ? project->GetPicture()->Clone() : nullptr;
    if (!shown) {
        for (INT_PTR i = 0; i < effects.GetSize(); ++i) delete effects[i];
        return false;
    }
    // One undoable step, as the editing-mode button applies them.
    g_pUndoManager->AddCommand(new CEffectsCommand(source, effects, shown), false);
    for (INT_PTR i = 0; i < effects.GetSize(); ++i) delete effects[i]; // the command keeps copies
    RepaintEditingView();
    return true;
}

// The front side (mode 2) or the first page (mode 5).
void CMainWnd::OnFrontSide()
{
    switch (currentMode()) {
    case 2:
        if (!m_pCurrentCategory || !m_bVersoSide) return;
        m_bVersoSide = false;
        ApplyCategorySelection();
        return;
    case 3:
        if (!m_pCurrentFamily || !m_bVersoSide) return;
        m_bVersoSide = false;
        ReloadFamilyView();
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        return;
    case 5: ShowPage(0); return;
    default: return;
    }
}

// The back side of a two-sided category (mode 2) or the second page (mode 5).
void CMainWnd::OnBackSide()
{
    switch (currentMode()) {
    case 2:
        if (!m_pCurrentCategory || m_bVersoSide || !m_pCurrentCategory->IsVerso()) return;
        m_bVersoSide = true;
        ApplyCategorySelection();
        return;
    case 3:
        if (!m_pCurrentFamily || m_bVersoSide) return;
        m_bVersoSide = true;
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        ReloadFamilyView();
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        return;
    case 5: ShowPage(1); return;
    default: return;
    }
}

// Makes the page current, unless it is already: through the editing view, as one undoable page
// change that clears the selection.
void CMainWnd::ShowPage(int nPage)
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || nPage >= project->GetPageCount() || project->GetCurrentPageIndex() == nPage) return;
    CTemplatesView* view = EditingView();
    if (!view) return;
    if (nPage == 0)
        view->ShowFrontPage();
    else
        view->ShowBackPage();
}

void CMainWnd::RepaintEditingView()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (group && group->IsBuilt())
        if (CTemplatesView* view = group->GetTemplatesView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
}

// The arrangement buttons act on the editing view's selection wherever the view exists; after the
// stacking and grouping ones the align-tool window follows the selection.
void CMainWnd::OnArrange(UINT nID)
{
    if (CTemplatesView* view = EditingView()) switch (nID) {
        case 3501: view->MakeSameHeight(); break;
        case 3502: view->MakeSameWidth(); break;
        case 3503: view->MakeSameSize(); break;
        case 3504: view->AlignLeft(); break;
        case 3505: view->AlignRight(); break;
        case 3506: view->CenterOnPageHorz(); break;
        case 3507: view->CenterOnPageVert(); break;
        case 3508: view->AlignTop(); break;
        case 3509: view->AlignBottom(); break;
        case 3510: view->OnSendToBack(); break;
        case 3511: view->OnBackOneLevel(); break;
        case 3512: view->OnForwardOneLevel(); break;
        case 3513: view->OnBringToFront(); break;
        case 3514: view->GroupSelection(); break;
        case 3515: view->UngroupSelection(); break;
        default: break;
        }
    if (nID >= 3510 && nID <= 3515) UpdateAlignToolButtons();
}

void CMainWnd::UpdateAlignToolButtons()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (auto* tools = group ? dynamic_cast<CAlignToolWnd*>(group->GetAlignToolWnd()) : nullptr;
        tools && tools->GetSafeHwnd())
        tools->UpdateButtons();
}

int CMainWnd::PictureToolOfButton(UINT nId)
{
    static const struct
    {
        UINT button;
        int tool;
    } kTools[] = {{5511, 1}, {5501, 3}, {5502, 3}, {5503, 3}, {5512, 4},
                  {5514, 5}, {5513, 6}, {5516, 7}, {5517, 8}, {5518, 9}};
    for (const auto& t : kTools)
        if (t.button == nId) return t.tool;
    return 0;
}

// A picture-editor button makes its tool current; the three selection buttons first set the
// selection's mode (0 the whole picture, 1 a rectangle, 2 an ellipse) and repaint the picture
// view, even when the selection tool was current. 5515 is the picture colour.
void CMainWnd::OnPictureTool(UINT nId)
{
    if (nId == 5515) {
        CColorDialog dlg(CEffTool::GetPickedColor(), 0, this);
        if (dlg.DoModal() != IDOK) return;
        CEffTool::SetPickedColor(dlg.GetColor());
        if (auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup())) group->UpdateToolButtons();
        return;
    }
    const int tool = PictureToolOfButton(nId);
    if (!tool) return;
    if (tool == CEffTool::kSelectTool)
        if (CEffSelectTool* select = CEffSelectTool::Get()) select->SetMode(int(nId - 5501));
    CEffTool::SelectTool(tool);
    if (tool == CEffTool::kSelectTool)
        if (CPictureView* view = pictureView()) view->Invalidate(TRUE);
}
