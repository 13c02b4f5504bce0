// A static text that draws only its text, so the parent's background shows around it.
#pragma once

#include "platform/user/Static.h"

class CTransparentStatic : public CStatic
{
    DECLARE_DYNAMIC(CTransparentStatic)
public:
    CTransparentStatic() = default;
    ~CTransparentStatic() override = default;

    // The DrawText format a static of this style draws its text with.
    static UINT TextFormat(DWORD dwStyle);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
