// CTreeView: a view whose window is a tree view control.
#pragma once

#include "platform/user/TreeCtrl.h"
#include "platform/user/View.h"

class CTreeView : public CView
{
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();
    CTreeCtrl& GetTreeCtrl() const;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The control's face over this view's own window.
    mutable CTreeCtrl m_ctrl;
};
