// CListView: a view whose window is a list view control.
#pragma once

#include "platform/user/ListCtrl.h"
#include "platform/user/View.h"

class CListView : public CView
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    CListCtrl& GetListCtrl() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The control's face over this view's own window.
    mutable CListCtrl m_ctrl;
};
