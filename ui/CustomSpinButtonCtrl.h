// A spin button that tells its parent when the mouse button is released over it.
#pragma once

#include "platform/user/SpinButtonCtrl.h"

// Sent to the parent on every release of the left mouse button; wParam and lParam 0.
#define WM_SPIN_RELEASED (WM_USER + 5000)

class CCustomSpinButtonCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(CCustomSpinButtonCtrl)
public:
    CCustomSpinButtonCtrl() = default;
    ~CCustomSpinButtonCtrl() override = default;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
