// The process-wide holder of TrackMouseEvent, looked up at run time; skinned windows and
// buttons ask it for WM_MOUSELEAVE.
#pragma once

#include "platform/base/Module.h"
#include "platform/user/WinUser.h"

class CTrackMouseHelper
{
public:
    using TrackMouseEventFn = BOOL (*)(LPTRACKMOUSEEVENT);

    // Looks "TrackMouseEvent" up in "user32.dll"; where that library does not exist the window
    // system's own function is taken.
    CTrackMouseHelper();
    // As above, with the given function where the library has none (null: no tracking).
    explicit CTrackMouseHelper(TrackMouseEventFn fallback);
    virtual ~CTrackMouseHelper() = default; // the library stays loaded

    BOOL IsAvailable() const { return m_pfnTrackMouseEvent != nullptr; }
    TrackMouseEventFn GetFunction() const { return m_pfnTrackMouseEvent; }
    // Asks for WM_MOUSELEAVE for hWnd; FALSE when tracking is unavailable.
    BOOL TrackLeave(HWND hWnd) const;

    static CTrackMouseHelper& Instance();

private:
    TrackMouseEventFn m_pfnTrackMouseEvent = nullptr;
    HMODULE m_hUser32 = nullptr;
};
