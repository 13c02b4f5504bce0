// A DC over a window's client area outside WM_PAINT (GetDC / ReleaseDC).
#pragma once

#include "platform/gdi/DC.h"
#include "platform/user/Wnd.h"

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
    HWND m_hWnd;
};
