// Small metafiles written by tests: a red rectangle over the middle half of the frame, with
// nothing painted around it, as a placeable Windows metafile and as an enhanced metafile.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace TestMetafiles {

using Bytes = std::vector<BYTE>;

inline void Put16(Bytes& b, unsigned v)
{
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}
inline void Put32(Bytes& b, DWORD v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A placeable Windows metafile of w x h pixels at 96 dpi with a red rectangle over its middle
// half (a quarter of each side in from the edges).
inline Bytes Wmf(unsigned w, unsigned h)
{
    Bytes b;
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    for (unsigned v : {0u, 0u, w, h}) Put16(b, v);
    Put16(b, 96);
    Put32(b, 0);
    WORD sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= WORD(b[i] | (b[i + 1] << 8));
    Put16(b, sum);
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x0300);
    Put32(b, 9 + 5 + 5 + 7 + 4 + 7 + 3);
    Put16(b, 1);
    Put32(b, 7);
    Put16(b, 0);
    Put32(b, 5);
    Put16(b, 0x020B);
    Put16(b, 0);
    Put16(b, 0); // SetWindowOrg
    Put32(b, 5);
    Put16(b, 0x020C);
    Put16(b, h);
    Put16(b, w); // SetWindowExt
    Put32(b, 7);
    Put16(b, 0x02FC);
    Put16(b, 0);
    Put32(b, RGB(255, 0, 0));
    Put16(b, 0); // red brush
    Put32(b, 4);
    Put16(b, 0x012D);
    Put16(b, 0); // select it
    Put32(b, 7);
    Put16(b, 0x041B); // Rectangle
    for (unsigned v : {h * 3 / 4, w * 3 / 4, h / 4, w / 4}) Put16(b, v);
    Put32(b, 3);
    Put16(b, 0);
    return b;
}

// The same picture as an enhanced metafile, 200 x 100 pixels.
inline Bytes Emf()
{
    Bytes b;
    auto rec = [&](DWORD type, std::initializer_list<DWORD> params) {
        Put32(b, type);
        Put32(b, DWORD(8 + 4 * params.size()));
        for (DWORD v : params) Put32(b, v);
    };
    const DWORD frameW = 200 * 2540 / 96 + 1, frameH = 100 * 2540 / 96 + 1;
    // Header: bounds, frame, signature, version, bytes, records, handles, reserved, description
    // (count, offset), palette entries, device size, millimetres, pixel format (3), OpenGL, micrometres.
    rec(1, {50, 25, 149, 74,   0,   0,   frameW, frameH, 0x464D4520, 0x10000, 0,      5,     2,
            0,  0,  0,   1024, 768, 271, 203,    0,      0,          0,       271000, 203000});
    rec(39, {1, 0, RGB(255, 0, 0), 0}); // CreateBrushIndirect, handle 1
    rec(37, {1});                       // SelectObject
    rec(43, {50, 25, 150, 75});         // Rectangle
    rec(14, {0, 16, 20});               // EOF
    const DWORD total = DWORD(b.size());
    std::memcpy(&b[48], &total, 4);
    return b;
}

} // namespace TestMetafiles
