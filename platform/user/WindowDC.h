// A DC over the whole window, frame included (GetWindowDC / ReleaseDC).
#pragma once

#include "platform/gdi/DC.h"
#include "platform/user/Wnd.h"

class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;
    HWND m_hWnd;
};
