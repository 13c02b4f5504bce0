// What the tests of the program's own controls share: a parent window that records the
// messages its children send, and Qt input as a user makes it.
#pragma once

#include "platform/Afx.h"
#include "platform/user/Controls.h"

#include <functional>
#include <vector>

class QWidget;

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A visible top-level window; records every message from WM_USER up, WM_COMMAND and WM_NOTIFY.
class CRecordingParent : public CWnd {
public:
    CRecordingParent(int cx = 400, int cy = 300);
    ~CRecordingParent() override;
    std::vector<Sent> sent;
    std::vector<UINT> Messages() const;
    std::function<void(NMHDR*)> onNotify;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

QWidget* NativeWidgetOf(HWND hwnd);
// A key press and release on a window's Qt widget (its own or the one it carries).
void PressQtKey(HWND hwnd, int qtKey, const char* utf8Text = "", bool ctrl = false, bool shift = false);
// Mouse input in client coordinates of a window.
void QtMouse(HWND hwnd, int type, POINT client, bool leftDown);
