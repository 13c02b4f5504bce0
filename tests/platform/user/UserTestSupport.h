// Shared pieces of the window-system tests: the Qt application, a pump, a recording window class.
#pragma once

#include "platform/Afx.h"
#include "platform/user/WindowInternal.h"

#include <QElapsedTimer>

#include <functional>
#include <vector>

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages seen by windows of the class "Recorder" since the last Clear.
std::vector<LoggedMessage>& RecordedMessages();
std::vector<UINT> RecordedIds(HWND only = nullptr);
LPCSTR RecorderClass();

// Takes and dispatches messages until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    MSG m;
    while (!done()) {
        if (t.elapsed() > ms) return false;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    return true;
}

inline void PumpFor(int ms)
{
    QElapsedTimer t;
    t.start();
    PumpUntil([&] { return t.elapsed() >= ms; }, ms + 1000);
}
