// The pen and brush a shape draws with, kept from one draw to the next and made anew when their
// description changes: making and freeing them cost a shape more than selecting them.
#pragma once

#include "platform/gdi/Gdi.h"

class CDrawTools
{
public:
    CDrawTools() = default;
    ~CDrawTools();
    // Copies keep nothing: each object makes its own.
    CDrawTools(const CDrawTools&) {}
    CDrawTools& operator=(const CDrawTools&) { return *this; }

    // The pen of the description; null when it cannot be made.
    HPEN Pen(const LOGPEN& lp);
    // The brush of the description; null when it cannot be made. Solid, hollow and hatched brushes
    // are kept; any other is made for the caller, who frees it (owned).
    HBRUSH Brush(const LOGBRUSH& lb, bool& owned);

    // The shape renderers' pen and brush selected into a DC for a scope: hollow without fill or
    // with a fill effect; no pen when the pen record's width is 0, else the record's pen drawn
    // penWidth wide (the width scaled for the output; 0 is one pixel). ok is false, and nothing
    // selected, when the brush cannot be made.
    class Selection
    {
    public:
        Selection(HDC hdc, CDrawTools& tools, const LOGPEN& lp, const LOGBRUSH& lb, bool filled, int effectType,
                  int penWidth);
        ~Selection();
        Selection(const Selection&) = delete;
        Selection& operator=(const Selection&) = delete;
        bool ok = false;

    private:
        HDC m_hdc;
        HGDIOBJ m_oldPen = nullptr, m_oldBrush = nullptr;
        HBRUSH m_owned = nullptr;
    };

private:
    HPEN m_pen = nullptr;
    LOGPEN m_lp{};
    HBRUSH m_brush = nullptr;
    LOGBRUSH m_lb{};
};
