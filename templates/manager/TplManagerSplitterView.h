// The right pane of the template manager: a splitter of the thumbnail list over the details view.
#pragma once

#include "platform/user/SplitterWnd.h"
#include "platform/user/View.h"

class CTplManagerListView;
class CTplManagerDetailsView;

class CTplManagerSplitterView : public CView
{
    DECLARE_DYNCREATE(CTplManagerSplitterView)
public:
    CTplManagerSplitterView() = default;
    CTplManagerListView* GetListView() const;
    CTplManagerDetailsView* GetDetailsView() const;
    CSplitterWnd& GetSplitter() { return m_splitter; }
    // Three quarters of the height, at least 100 pixels.
    static int ListHeightFor(int cy) { return cy * 3 / 4 < 100 ? 100 : cy * 3 / 4; }

protected:
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettings();
    afx_msg void OnUpdatePreviews();
    afx_msg void OnImport();
    DECLARE_MESSAGE_MAP()

    CSplitterWnd m_splitter;
};
