// The group of UI mode 6, picture editing: the picture view in its scroll-view frame, the tool
// palette owned by the main window, the zoom box and the toolbar states, and the effect that the
// category window picked with its level.
#pragma once

#include "platform/mfc/Rect.h"
#include "ui/XMLGroupWnd.h"

#include <memory>

class CDrawObj;
class CEffect;
class CEffProject;
class CHistoryDlg;
class CPictureView;
class CWnd;
class CXMLDibWnd;
class CXMLScrollView;
class CXMLScrollViewFrame;
class CXMLToolbar;

class CEditPictureGroupWnd : public CXMLGroupWnd
{
    DECLARE_DYNAMIC(CEditPictureGroupWnd)
public:
    CEditPictureGroupWnd();
    ~CEditPictureGroupWnd() override;

    void ShowGroup(bool bShow) override;
    void OnIdleUpdate() override { UpdateToolbarStates(); }

    // The view of the first scroll-view frame member (the skin's "pictureview"), or null.
    CXMLScrollView* GetPictureView() const;
    CXMLToolbar* GetToolbar() const;
    // The category window member (skin class "categwnd"), or null.
    CXMLDibWnd* GetCategWnd() const;
    // The category window's level slider (control 1091), or null.
    CWnd* GetSliderWnd() const;
    void SetSliderPos(int nPos);

    void SetCurrentEffect(CEffect* pEffect) { m_pCurrentEffect = pEffect; }
    CEffect* GetCurrentEffect() const { return m_pCurrentEffect; }
    void SetEffectLevel(int nLevel) { m_nEffectLevel = nLevel; }
    int GetEffectLevel() const { return m_nEffectLevel; }
    // Takes the copy; the one kept before is deleted.
    void SetLastEffect(CEffect* pEffect);
    CEffect* GetLastEffect() const { return m_pLastEffect.get(); }
    // Gives the current effect the level as its first parameter (clamped to the parameter's
    // range, and the clamped level kept), keeps a copy as the last effect and repaints the view.
    void ApplySelectedEffect();
    // The category window's apply: the preview becomes the current picture and a new step of
    // the last effect (steps after the selected one are dropped); nothing without a preview.
    void CommitEffect();
    // Before the application's project is replaced: the step list lets go of the old one.
    void ReleaseProject();
    // After: while the group is shown, a new step list and the selection's bounds.
    void ProjectReplaced();
    // The step list shown while the group is, or null.
    CHistoryDlg* GetStepList() const { return m_pStepList.get(); }

    CDrawObj* GetSourceObject() const { return m_pSourceObject; }
    void SetSourceObject(CDrawObj* pObj) { m_pSourceObject = pObj; }

    // The tool palette, not owned; it tells the group with null when it is destroyed.
    CWnd* GetToolPalette() const { return m_pToolPalette; }
    void SetToolPalette(CWnd* pWnd) { m_pToolPalette = pWnd; }
    void ToggleToolPalette();
    // Lets the tool palette press the current tool's button and show the picked colour.
    void UpdateToolButtons();
    using ToolButtonsUpdate = void (*)(CWnd* pPalette);
    static void SetToolButtonsUpdate(ToolButtonsUpdate fn);
    // While an effect needs a picture window: the selection's mode and rectangle kept, mode 2
    // set, and both given back.
    void SaveSelectionMode();
    void SetSelectionModeTwo();
    void RestoreSelectionMode();
    void UpdateToolbarStates();
    void SyncZoomCombo(int nZoom);

    // The main window's picture-editing group, found through the lookup the main window sets.
    using MainGroupLookup = CEditPictureGroupWnd* (*)();
    static void SetMainGroupLookup(MainGroupLookup fn);
    static CEditPictureGroupWnd* GetMainGroup();

private:
    CXMLScrollViewFrame* viewFrame() const;
    CEffProject* project() const;
    void CreateStepList();

    CWnd* m_pToolPalette = nullptr;
    CEffect* m_pCurrentEffect = nullptr;
    int m_nEffectLevel = 0;
    std::unique_ptr<CEffect> m_pLastEffect;
    CDrawObj* m_pSourceObject = nullptr;
    std::unique_ptr<CHistoryDlg> m_pStepList;
    int m_nSavedSelectionMode = 0;
    CRect m_rcSavedSelection{100, 100, 200, 200};
};
