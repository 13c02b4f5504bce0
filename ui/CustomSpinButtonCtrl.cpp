#include "ui/CustomSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CCustomSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CCustomSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_CREATE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

int CCustomSpinButtonCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CSpinButtonCtrl::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CCustomSpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_SPIN_RELEASED, 0, 0);
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}
