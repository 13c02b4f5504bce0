/*
 * Runs the picture editing page: it shows the page's windows, previews an effect on the project's
 * picture and commits the preview as a history step. ApplySelectedEffect leaves a preview in the
 * project and a copy of the effect in m_pLastEffect; CommitEffect needs both and turns them into
 * the new picture and step. The project belongs to the picture view and is looked up anew for each
 * operation, while the step list window is built on one project and must be closed when that
 * project goes. The selection tool is shared through CEffSelectTool::Get, which the code allows to
 * be null.
 */
#include "editor/EditPictureGroupWnd.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/HistoryDlg.h"
#include "editor/PictureView.h"
#include "core/EffectPluginManager.h"
#include "drawing/EffectList.h"
#include "pictures/EffProject.h"
#include "pictures/EffSelectTool.h"
#include "pictures/EffStep.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "plugins/common/Effect.h"
#include "platform/user/WaitCursor.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLScrollView.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLSliderWnd.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"
#include "ui/ZoomComboBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CEditPictureGroupWnd, CXMLGroupWnd)

namespace {

// Both hooks are plain function pointers set from outside; while they are null, GetMainGroup
// returns null and UpdateToolButtons does nothing.
CEditPictureGroupWnd::MainGroupLookup g_mainGroupLookup = nullptr;
CEditPictureGroupWnd::ToolButtonsUpdate g_toolButtonsUpdate = nullptr;

constexpr int kZoomCombo = 1003, kLevelSlider = 1091;

} // namespace

CEditPictureGroupWnd::CEditPictureGroupWnd() = default;

CEditPictureGroupWnd::~CEditPictureGroupWnd()
{
    // The window is destroyed while its C++ object still exists; the smart pointer frees the
    // object afterwards.
    if (m_pStepList && m_pStepList->GetSafeHwnd()) m_pStepList->DestroyWindow();
}

void CEditPictureGroupWnd::SetMainGroupLookup(MainGroupLookup fn) { g_mainGroupLookup = fn; }

CEditPictureGroupWnd* CEditPictureGroupWnd::GetMainGroup() { return g_mainGroupLookup ? g_mainGroupLookup() : nullptr; }

CXMLScrollViewFrame* CEditPictureGroupWnd::viewFrame() const
{
    // The first member of the wanted type wins, here and in GetToolbar; null when the group has
    // none.
    for (CObject* m : m_members)
        if (auto* frame = dynamic_cast<CXMLScrollViewFrame*>(m)) return frame;
    return nullptr;
}

CXMLScrollView* CEditPictureGroupWnd::GetPictureView() const
{
    CXMLScrollViewFrame* frame = viewFrame();
    return frame ? frame->GetView() : nullptr;
}

CXMLToolbar* CEditPictureGroupWnd::GetToolbar() const
{
    for (CObject* m : m_members)
        if (auto* bar = dynamic_cast<CXMLToolbar*>(m)) return bar;
    return nullptr;
}

CXMLDibWnd* CEditPictureGroupWnd::GetCategWnd() const
{
    // The type alone does not identify the window, so its XML node must also carry the class
    // "categwnd", compared without regard to case.
    for (CObject* m : m_members)
        if (auto* w = dynamic_cast<CXMLDibWnd*>(m))
            if (IXMLElement* e = w->GetXMLNode()) {
                CString cls;
                XmlGetStringAttribute(e, "class", cls);
                if (cls.CompareNoCase("categwnd") == 0) return w;
            }
    return nullptr;
}

CWnd* CEditPictureGroupWnd::GetSliderWnd() const
{
    CXMLDibWnd* categ = GetCategWnd();
    // The slider is a child of the category window, not of the group, so it can be found only once
    // that window exists.
    return categ && categ->GetSafeHwnd() ? categ->GetDlgItem(kLevelSlider) : nullptr;
}

void CEditPictureGroupWnd::SetSliderPos(int nPos)
{
    // The cast also covers a missing slider, since a dynamic_cast of null gives null.
    if (auto* slider = dynamic_cast<CXMLSliderWnd*>(GetSliderWnd())) slider->SetPosSilent(nPos);
}

// Takes ownership of the effect and frees the one held before, so callers pass a clone.
void CEditPictureGroupWnd::SetLastEffect(CEffect* pEffect) { m_pLastEffect.reset(pEffect); }

CEffProject* CEditPictureGroupWnd::project() const
{
    // Null when the view is missing or is not a CPictureView; callers have to test for it.
    auto* view = dynamic_cast<CPictureView*>(GetPictureView());
    return view ? view->GetProject() : nullptr;
}

void CEditPictureGroupWnd::ApplySelectedEffect()
{
    if (!m_pCurrentEffect) return;
    // The level is passed through a local and stored back, so whatever SetParamValue leaves in it
    // is what the page keeps.
    int level = m_nEffectLevel;
    m_pCurrentEffect->SetParamValue(0, level);
    m_nEffectLevel = level;
    CEffProject* p = project();
    // The selection tool's region, in its mode; the plug-in gets it upright and inside the
    // picture (a dragged handle may leave the selection inverted or partly outside).
    const int oldKind = m_pCurrentEffect->GetRegionKind();
    bool nothingSelected = false;
    if (CEffSelectTool* select = CEffSelectTool::Get()) {
        CRect region;
        select->GetSelectionRect(region);
        // Normalising must come first, because intersecting an inverted rectangle gives an empty
        // one. In a 100 by 100 picture a selection dragged from (120, 80) to (40, 20) becomes (40,
        // 20)-(120, 80) and is then cut to (40, 20)-(100, 80).
        region.NormalizeRect();
        if (p) {
            const CSize size = p->GetSize();
            const CRect picture(0, 0, size.cx, size.cy);
            region.IntersectRect(&region, &picture);
        }
        m_pCurrentEffect->SetRegion(&region, select->GetMode());
        // A region wholly outside the picture changes nothing (an empty one would mean all).
        nothingSelected = (select->GetMode() == 1 || select->GetMode() == 2) && region.IsRectEmpty();
    }
    // The current picture through the effect plug-ins (the manager lives with the program); the
    // user waits for it, as for every effect.
    if (p && p->GetPicture()) {
        CWaitCursor wait;
        // Even when nothing is selected a preview is set, a plain copy of the picture, so that it
        // replaces any earlier preview and CommitEffect still finds one.
        if (nothingSelected)
            p->SetPreview(p->GetPicture()->Clone());
        else
            p->ApplyPreview(*m_pCurrentEffect);
    }
    // Cloned before the next line clears the region: the copy kept for CommitEffect is taken from
    // the effect as it was applied, while the selected effect gets its former region kind back.
    SetLastEffect(m_pCurrentEffect->Clone());
    m_pCurrentEffect->SetRegion(nullptr, oldKind);
    if (CXMLScrollView* view = GetPictureView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
}

void CEditPictureGroupWnd::CommitEffect()
{
    CEffProject* p = project();
    if (!p || !p->GetPreview() || !m_pLastEffect) return;
    // The new step drops those after the selected one; the effects up to it stay within the limit.
    const int effects = p->GetStepList().IsEmpty() ? 1 : std::max(p->GetSelectedStep(), 0) + 1;
    // Step 0 holds the unchanged picture and no effect, so the index of the selected step equals
    // the number of effects up to it. With step 2 selected the count is 2 + 1 = 3. The test comes
    // before any change, so a refusal leaves the project as it was.
    if (!CEffectList::Fits(effects)) {
        CEffectList::ReportLimit();
        return;
    }
    // The unchanged picture is the first step.
    if (p->GetStepList().IsEmpty() && p->GetPicture()) p->AddStep(new CEffStep(nullptr, p->GetPicture()->Clone()));
    // The order matters: the first step above had to copy the old picture before it is replaced
    // here, and the new step below copies the picture just set. Picture, preview and step each get
    // a clone of their own.
    p->SetPicture(p->GetPreview()->Clone());
    p->AddStep(new CEffStep(m_pLastEffect->Clone(), p->GetPicture()->Clone()));
    if (m_pStepList) m_pStepList->FillList();
    if (CXMLScrollView* view = GetPictureView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
}

void CEditPictureGroupWnd::ReleaseProject()
{
    // The list was built with a pointer to the project, so it has to go before the project does.
    if (m_pStepList && m_pStepList->GetSafeHwnd()) m_pStepList->DestroyWindow();
    m_pStepList.reset();
}

void CEditPictureGroupWnd::ProjectReplaced()
{
    ReleaseProject();
    // A hidden group needs no list now; ShowGroup makes one for the new project when the page is
    // shown.
    if (!IsVisible()) return;
    CreateStepList();
    if (CEffSelectTool* select = CEffSelectTool::Get()) {
        // The selection's bounds follow the new picture's size; without a project they become an
        // empty rectangle.
        const CSize size = project() ? project()->GetSize() : CSize(0, 0);
        select->SetWholeRect(CRect(0, 0, size.cx, size.cy));
    }
    if (CXMLScrollView* view = GetPictureView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
}

void CEditPictureGroupWnd::CreateStepList()
{
    CEffProject* p = project();
    if (!p || !m_pOwner) return;
    auto list = std::make_unique<CHistoryDlg>(p);
    // The list reaches m_pStepList only after its window was made. On failure the local pointer
    // frees it and the member is left alone, so a later ShowGroup can try again.
    if (!list->Create(IDD_EFFECT_HISTORY, m_pOwner)) return;
    list->SetView(GetPictureView());
    if (CXMLUIManager* ui = CXMLUIManager::GetInstance()) {
        const CRect rc = ui->GetPictureHistoryRect();
        list->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
    }
    list->ShowWindow(SW_SHOW);
    m_pStepList = std::move(list);
}

void CEditPictureGroupWnd::ShowGroup(bool bShow)
{
    const bool wasBuilt = IsBuilt();
    CXMLGroupWnd::ShowGroup(bShow);
    // True only for the call in which the base class built the controls, so the zoom list is
    // filled and the slider connected once, not on each showing.
    if (!wasBuilt && IsBuilt()) {
        if (CXMLToolbar* bar = GetToolbar())
            CEditTplProjGroupWnd::FillZoomCombo(dynamic_cast<CZoomComboBox*>(bar->GetDlgItem(kZoomCombo)), 22,
                                                GetPictureView());
        if (auto* slider = dynamic_cast<CXMLSliderWnd*>(GetSliderWnd())) slider->SetNotifyWindow(m_pOwner);
    }
    if (!bShow) {
        // The palette is only hidden and its window reused, whereas the step list is destroyed and
        // made anew on the next showing.
        if (m_pToolPalette && m_pToolPalette->GetSafeHwnd()) m_pToolPalette->ShowWindow(SW_HIDE);
        if (m_pStepList && m_pStepList->GetSafeHwnd()) m_pStepList->DestroyWindow();
        m_pStepList.reset();
        if (CEffSelectTool* select = CEffSelectTool::Get()) select->SetActive(false);
    } else {
        if (!m_pStepList) CreateStepList();
        ToggleToolPalette();
        if (CEffSelectTool* select = CEffSelectTool::Get()) {
            const CSize size = project() ? project()->GetSize() : CSize(0, 0);
            select->SetWholeRect(CRect(0, 0, size.cx, size.cy));
            select->SetActive(true);
        }
    }
    UpdateToolbarStates();
}

void CEditPictureGroupWnd::ToggleToolPalette()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    // A non-null result replaces the stored palette; null means the present pointer stays valid
    // for the page.
    if (CXMLDibWnd* made = CEditTplProjGroupWnd::ToggleToolWindow(m_pToolPalette, "drawtoolpicturewnd",
                                                                  ui ? ui->GetDrawToolPos() : CPoint(), m_pOwner))
        m_pToolPalette = made;
    UpdateToolbarStates();
}

void CEditPictureGroupWnd::SetToolButtonsUpdate(ToolButtonsUpdate fn) { g_toolButtonsUpdate = fn; }

void CEditPictureGroupWnd::UpdateToolButtons()
{
    if (g_toolButtonsUpdate && m_pToolPalette && m_pToolPalette->GetSafeHwnd()) g_toolButtonsUpdate(m_pToolPalette);
}

void CEditPictureGroupWnd::SaveSelectionMode()
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) {
        // There is one saved state, so a second save replaces the first. Call this before
        // SetSelectionModeTwo, or RestoreSelectionMode brings back an older mode.
        m_nSavedSelectionMode = select->GetMode();
        m_rcSavedSelection = select->GetSelection();
    }
}

void CEditPictureGroupWnd::SetSelectionModeTwo()
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) select->SetMode(2);
    if (CXMLScrollView* view = GetPictureView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
    UpdateToolButtons();
}

void CEditPictureGroupWnd::RestoreSelectionMode()
{
    if (CEffSelectTool* select = CEffSelectTool::Get()) {
        select->SetMode(m_nSavedSelectionMode);
        // The rectangle is put back after the mode, and only for a mode other than 0.
        if (m_nSavedSelectionMode != 0) select->SetSelectionRect(m_rcSavedSelection);
    }
    if (CXMLScrollView* view = GetPictureView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
    UpdateToolButtons();
}

void CEditPictureGroupWnd::UpdateToolbarStates()
{
    CXMLToolbar* bar = GetToolbar();
    if (!bar || !bar->GetSafeHwnd()) return;
    // The palette button shows as pressed only while the window exists and is visible, so a
    // palette that was hidden or closed releases it.
    const bool palette = m_pToolPalette && m_pToolPalette->GetSafeHwnd() && m_pToolPalette->IsWindowVisible();
    CEditTplProjGroupWnd::SetButtonPressed(bar->GetDlgItem(2016), palette);
    if (auto* view = dynamic_cast<CPictureView*>(GetPictureView())) {
        CEditTplProjGroupWnd::SetButtonPressed(bar->GetDlgItem(782), view->IsGridShown());
        CEditTplProjGroupWnd::SetButtonPressed(bar->GetDlgItem(783), view->AreRulersShown());
    }
    // The page's history is not the picture's: it waits until the page editor is back.
    for (int id : {3004, 3005})
        if (CWnd* w = bar->GetDlgItem(id); w && w->IsWindowEnabled()) {
            // Reached only for a button that is still enabled, so repeated updates do not repaint
            // it each time.
            w->EnableWindow(FALSE);
            w->Invalidate(FALSE);
        }
}

void CEditPictureGroupWnd::SyncZoomCombo(int nZoom)
{
    if (CXMLToolbar* bar = GetToolbar())
        if (auto* combo = dynamic_cast<CZoomComboBox*>(bar->GetDlgItem(kZoomCombo))) combo->SetZoom(nZoom);
}
