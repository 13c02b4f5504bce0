// The private messages the property pages of the table-like objects send their sheet: wParam is
// the page's number, lParam 0.
#pragma once

#include "platform/user/Controls.h"

// From the page's apply handling, before the class library's own.
#define WM_PAGE_APPLIED (WM_USER + 1000)
// After each change of the working copy; the page then marks itself modified.
#define WM_PAGE_CHANGED (WM_USER + 1001)
