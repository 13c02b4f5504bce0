// The background of a table-like object: a solid colour (type 0) or a picture.
#pragma once

#include "platform/base/Win32Types.h"

class CTableBackground
{
public:
    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

private:
    int m_nType = 0;
    COLORREF m_color = 0xFFFFFF;
};
