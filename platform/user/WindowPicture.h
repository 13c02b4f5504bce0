// A window's backing image as a picture: what the window shows of its client area, for tests and
// screenshots that look at a window's pixels without reaching into the window system.
#pragma once

#include "platform/gdi/Gdi.h"

// A copy of the client area as a 32-bit top-down DIB section (BI_RGB, bytes blue, green, red,
// unused), the caller's to delete with DeleteObject; null for a handle that names no window.
// Child windows are not part of it: each has its own image.
HBITMAP CopyWindowPicture(HWND hwnd);
