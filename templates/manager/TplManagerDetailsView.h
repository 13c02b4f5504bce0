// The lower right pane of the template manager: one info panel at a time for the object chosen
// in the list, scrolled when it is larger than the pane, and the Save command.
#pragma once

#include "platform/user/ScrollBar.h"
#include "platform/user/View.h"
#include "templates/manager/CategoryInfoPanel.h"
#include "templates/manager/NameInfoPanel.h"
#include "templates/manager/TplInfoPanel.h"
#include "templates/manager/TplPropertiesPanel.h"

class CTplManagerDetailsView : public CView
{
    DECLARE_DYNCREATE(CTplManagerDetailsView)
public:
    CTplManagerDetailsView() = default;

    // WM_TPLMGR_SHOWDETAILS: 0, or nonzero when the panel's window cannot be made.
    LRESULT ShowPanel(int nKind, LPARAM object, BOOL bKeep);
    int GetShownKind() const { return m_nKind; }
    CTplInfoPanelBase* GetShownPanel() const { return m_pShown; }
    CTplInfoPanelBase* GetPanel(int nKind);
    // The view's two scroll bars (SB_HORZ, SB_VERT), shown while the panel is larger than the
    // pane; the view's own scroll state (GetScrollRange, GetScrollPos) follows them.
    CScrollBar& GetBar(int nBar) { return nBar == SB_HORZ ? m_barHorz : m_barVert; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDraw(CDC*) override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSave();
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnUpdatePreviews();
    afx_msg void OnImport();
    DECLARE_MESSAGE_MAP()

    void LayoutScrollBars();
    void Scroll(int nBar, UINT nSBCode, UINT nPos);
    void SendToFrame(UINT msg);

    CNameInfoPanel m_namePanel;
    CTplInfoPanel m_familyPanel;
    CTplPropertiesPanel m_templatePanel;
    CCategoryInfoPanel m_categoryPanel;
    int m_nKind = 0;
    CTplInfoPanelBase* m_pShown = nullptr;
    CSize m_sizePanel{0, 0};
    CSize m_sizeTotal{0, 0};
    CScrollBar m_barHorz;
    CScrollBar m_barVert;
};
