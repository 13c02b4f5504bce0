// The edit part of the zoom field: Enter applies the typed value; zooms show as "100 %".
#pragma once

#include "platform/user/Wnd.h"

class CZoomEdit : public CWnd
{
public:
    void SetZoom(int nPercent);

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
