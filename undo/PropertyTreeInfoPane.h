// The pane below the property-tree list: the focused item's label in bold and its description
// word-wrapped.
#pragma once

#include "platform/user/Static.h"

class CPropertyTreeCtrl;

class CPropertyTreeInfoPane : public CStatic
{
public:
    CPropertyTreeInfoPane() = default;
    void SetOwner(CPropertyTreeCtrl* pOwner) { m_pOwner = pOwner; }
    void RedrawNow();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void paint(HDC hdc);
    CPropertyTreeCtrl* m_pOwner = nullptr;
};
