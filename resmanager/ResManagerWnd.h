// The resource manager: a frame window inside the resource-type page with the album tree on the
// left and, on the right, the thumbnail list above the details view. The panes send their
// private messages to this frame, which passes each on to the pane that acts.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/user/ComboBox.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/SplitterWnd.h"
#include "platform/user/ToolBar.h"
#include "resmanager/ResManagerSortBar.h"
#include "resmanager/ResManagerStatusBar.h"

class CAlbumsView;
class CCmdUI;
class CObjectsView;
class CResManagerDetailsView;
class CResType;

class CResManagerWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CResManagerWnd)
public:
    CResManagerWnd() = default;

    POSITION AddResType(CResType* pType);
    POSITION FindResType(CResType* pType) const;
    void RemoveResTypeAt(POSITION pos) { m_resTypes.RemoveAt(pos); }
    void RemoveResType(CResType* pType);
    // Ends label editing; when nothing was edited the info panel applies its edits and hides.
    // True when nothing was being edited.
    bool CancelEditing();

    CAlbumsView* GetAlbumsView() const;
    CObjectsView* GetObjectsView() const;
    CResManagerDetailsView* GetDetailsView() const;
    CResManagerStatusBar& GetStatusBar() { return m_statusBar; }
    CComboBox& GetSortCombo() { return m_sortBar.GetCombo(); }
    CToolBar& GetMainBar() { return m_toolBar; }
    CResManagerSortBar& GetSortBar() { return m_sortBar; }
    CSplitterWnd& GetSplitter() { return m_splitter; }
    // The width of the tree pane for a frame of the width.
    static int TreeWidth(int cx) { return int(cx / 3.0 + 0.5); }

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSave();
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg void OnNew();
    afx_msg void OnUpdateNew(CCmdUI* pCmdUI);
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

    // The frame's answer to one of the panes' messages.
    LRESULT route(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT toList(UINT nCommand);

    CToolBar m_toolBar;
    CResManagerSortBar m_sortBar;
    CResManagerStatusBar m_statusBar;
    CTypedPtrList<CObList, CResType*> m_resTypes{10};
    CSplitterWnd m_splitter;
};
