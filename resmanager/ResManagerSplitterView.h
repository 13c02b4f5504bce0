// The right pane of the resource manager: the thumbnail list above the details view, the list
// always three quarters of the height.
#pragma once

#include "platform/user/SplitterWnd.h"
#include "platform/user/View.h"

class CResManagerSplitterView : public CView
{
    DECLARE_DYNCREATE(CResManagerSplitterView)
public:
    CResManagerSplitterView() = default;
    CSplitterWnd& GetSplitter() { return m_splitter; }

protected:
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettings();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnInternet();
    DECLARE_MESSAGE_MAP()

    CSplitterWnd m_splitter;
};
