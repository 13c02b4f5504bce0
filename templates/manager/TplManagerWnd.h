// The template manager's frame: two toolbars, a status bar with text and progress, and a static
// splitter with the category tree on the left and the list over the details view on the right.
// The views never call each other; they send the private messages to this frame, which hands
// each to the view that acts.
#pragma once

#include "platform/user/FrameWnd.h"
#include "platform/user/SplitterWnd.h"
#include "platform/user/ToolBar.h"
#include "templates/manager/TplManagerSortBar.h"
#include "templates/manager/TplManagerStatusBar.h"

class CTplManagerTreeView;
class CTplManagerListView;
class CTplManagerDetailsView;
class CTplManagerSplitterView;

class CTplManagerWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CTplManagerWnd)
public:
    CTplManagerWnd() = default;

    CTplManagerTreeView* GetTreeView() const;
    CTplManagerSplitterView* GetSplitterView() const;
    CTplManagerListView* GetListView() const;
    CTplManagerDetailsView* GetDetailsView() const;
    CTplManagerStatusBar& GetStatusBar() { return m_statusBar; }
    CTplManagerSortBar& GetSortBar() { return m_sortBar; }
    CToolBar& GetMainBar() { return m_mainBar; }
    CSplitterWnd& GetSplitter() { return m_splitter; }
    // The tree's ideal width in a frame of that width: a third, halves rounded up.
    static int TreeWidthFor(int cx) { return (cx + 1) / 3; }

    // Commands reach the view with the focus first, then the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnFrameSettings();
    afx_msg LRESULT OnThumbSettings(WPARAM, LPARAM);
    afx_msg LRESULT OnFillSortModes(WPARAM, LPARAM);
    afx_msg LRESULT OnGetSortMode(WPARAM, LPARAM);
    afx_msg LRESULT OnSortAscending(WPARAM, LPARAM);
    afx_msg LRESULT OnSortDescending(WPARAM, LPARAM);
    afx_msg LRESULT OnUpdatePreviews(WPARAM, LPARAM);
    afx_msg LRESULT OnImport(WPARAM, LPARAM);
    afx_msg LRESULT OnTreeSelectChild(WPARAM, LPARAM);
    afx_msg LRESULT OnTreeUpdateChild(WPARAM, LPARAM);
    afx_msg LRESULT OnTreeRemoveChild(WPARAM, LPARAM);
    afx_msg LRESULT OnTreeResort(WPARAM, LPARAM);
    afx_msg LRESULT OnTreeSelectParent(WPARAM, LPARAM);
    afx_msg LRESULT OnThumbsShow(WPARAM, LPARAM);
    afx_msg LRESULT OnThumbsNew(WPARAM, LPARAM);
    afx_msg LRESULT OnThumbsUpdateItem(WPARAM, LPARAM);
    afx_msg LRESULT OnProgressBegin(WPARAM, LPARAM);
    afx_msg LRESULT OnProgressAdvance(WPARAM, LPARAM);
    afx_msg LRESULT OnInfoText(WPARAM, LPARAM);
    afx_msg LRESULT OnShowDetails(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // A command sent to the list view as if its button had been pressed there.
    LRESULT SendToList(UINT nID);

    CToolBar m_mainBar;
    CTplManagerSortBar m_sortBar;
    CTplManagerStatusBar m_statusBar;
    CSplitterWnd m_splitter;
};
