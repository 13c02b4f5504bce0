// A push button that shows nothing but one colour inside a two-pixel 3-D frame.
#pragma once

#include "platform/user/Button.h"

class CColorSwatchButton : public CButton
{
public:
    CColorSwatchButton() = default;
    ~CColorSwatchButton() override = default;

    // Stored only; the owner invalidates.
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    COLORREF m_color = 0;
};
