// What the control tests share: a recording owner window, Qt input for a control's widget, the
// test script's resources.
#pragma once

#include "UserTestSupport.h"

#include "platform/user/Controls.h"

#include <QWidget>

#include <string>
#include <vector>

// WM_COMMAND and WM_NOTIFY as an owner receives them.
struct Notification {
    UINT message;  // WM_COMMAND or WM_NOTIFY
    int id;
    UINT code;
};

// A top-level window that records its controls' notifications; onNotify may answer WM_NOTIFY.
class OwnerWindow {
public:
    OwnerWindow(int cx = 400, int cy = 300);
    ~OwnerWindow();
    HWND hwnd() const { return m_hwnd; }
    HWND create(LPCSTR cls, DWORD style, int id, int x = 10, int y = 10, int cx = 120, int cy = 24, LPCSTR text = "");
    std::vector<Notification> notifications;
    std::vector<UINT> codes(int id) const;
    std::function<LRESULT(NMHDR*)> onNotify;
    std::function<void(const DRAWITEMSTRUCT&)> onDrawItem;
    std::function<void(MEASUREITEMSTRUCT&)> onMeasureItem;

private:
    HWND m_hwnd = nullptr;
};

// The Qt widget a control carries.
QWidget* NativeOf(HWND control);
// Qt input as a user makes it.
void ClickWidget(QWidget* w, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);
void DoubleClickWidget(QWidget* w, QPoint at);
void TypeInto(QWidget* w, const QString& text);
void PressKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Registers the tests' own resources once.
void UseControlTestResources();
