/*
 * Copies the client part of a window's backing image into a new DIB section, taking the image as
 * it stands without asking for a paint first.
 */
#include "platform/user/WindowPicture.h"

#include "platform/user/WindowInternal.h"

#include <cstring>

HBITMAP CopyWindowPicture(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    const int cx = w->client.right - w->client.left, cy = w->client.bottom - w->client.top;
    // An empty client area gives null too, before any bitmap is made.
    if (cx <= 0 || cy <= 0) return nullptr;
    BITMAPINFO bmi = TopDownBitmapInfo(cx, cy);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm || !bits) return bm;
    QImage client = w->image.copy(w->client.left, w->client.top, cx, cy).convertToFormat(QImage::Format_RGB32);
    // Copied row by row, so the image's own line stride does not matter; at cx = 10 each row is 40
    // bytes.
    for (int y = 0; y < cy; ++y)
        std::memcpy(static_cast<BYTE*>(bits) + size_t(y) * size_t(cx) * 4, client.constScanLine(y), size_t(cx) * 4);
    return bm;
}
