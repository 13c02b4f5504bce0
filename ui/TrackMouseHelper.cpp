#include "ui/TrackMouseHelper.h"

namespace {
CTrackMouseHelper g_trackMouseHelper;
}

CTrackMouseHelper::CTrackMouseHelper() : CTrackMouseHelper(&::TrackMouseEvent) {}

CTrackMouseHelper::CTrackMouseHelper(TrackMouseEventFn fallback)
{
    m_hUser32 = ::LoadLibrary("user32.dll");
    if (m_hUser32)
        m_pfnTrackMouseEvent = reinterpret_cast<TrackMouseEventFn>(::GetProcAddress(m_hUser32, "TrackMouseEvent"));
    else
        m_pfnTrackMouseEvent = fallback;
}

BOOL CTrackMouseHelper::TrackLeave(HWND hWnd) const
{
    if (!m_pfnTrackMouseEvent) return FALSE;
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof(TRACKMOUSEEVENT);
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = hWnd;
    t.dwHoverTime = HOVER_DEFAULT;
    return m_pfnTrackMouseEvent(&t);
}

CTrackMouseHelper& CTrackMouseHelper::Instance() { return g_trackMouseHelper; }
