// The DC of WM_PAINT: BeginPaint on construction, EndPaint on destruction.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/user/Wnd.h"

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
    HWND m_hWnd;
};
