// A window subclass that keeps the window's left edge at a fixed x (in the parent's client
// coordinates) however it is moved or sized; width, height, y and z-order pass unchanged. The
// owner subclasses an existing window with it and sets the fixed left before it can move.
#pragma once

#include "platform/user/Wnd.h"

class CFixedLeftWnd : public CWnd
{
public:
    CFixedLeftWnd() = default;
    ~CFixedLeftWnd() override = default;

    int m_nFixedLeft = 0;

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
