// What every window test shares: a pump, an owner window that records what its children send,
// input by window handle as a user makes it, and a window's backing image as a picture.
#pragma once

#include "platform/Afx.h"
#include "platform/user/Controls.h"
#include "platform/user/ListCtrl.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPainter;
class QWidget;

// Takes and dispatches messages (and Qt's events) until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, int ms = 2000);
void PumpFor(int ms);

// A message from a child as its owner received it; id and code are read from it (WM_COMMAND:
// the control id and notification code; WM_NOTIFY: idFrom and code; scroll messages: the
// control's id and the scroll code; others: 0).
struct OwnerMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int id;
    UINT code;
};

// A visible top-level window that records WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL and every
// message from WM_USER up. What it records goes on to the class library as usual (reflection to
// the control objects); onNotify then gives WM_NOTIFY's result, and onDrawItem and onMeasureItem,
// when set, handle owner drawing in its place.
class RecordingOwner : public CWnd
{
public:
    explicit RecordingOwner(int cx = 400, int cy = 300);
    ~RecordingOwner() override;
    HWND hwnd() const { return m_hWnd; }
    // A child control of a window class, visible.
    HWND create(LPCSTR cls, DWORD style, int id, int x = 10, int y = 10, int cx = 120, int cy = 24, LPCSTR text = "");

    std::vector<OwnerMessage> got;
    std::vector<UINT> Messages() const;
    std::vector<UINT> codes(int id) const;
    std::function<LRESULT(NMHDR*)> onNotify;
    std::function<void(const DRAWITEMSTRUCT&)> onDrawItem;
    std::function<void(MEASUREITEMSTRUCT&)> onMeasureItem;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The Qt widget that takes a window's input: the one a control carries, else the window's own.
QWidget* InputWidgetOf(HWND hwnd);
// The Qt widget a control carries; null for a window without one.
QWidget* NativeOf(HWND control);

// Input as a user makes it, at client coordinates; the centre when no point is given.
void Click(HWND hwnd, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);
void Click(QWidget* w, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget* w, QPoint at);
// A click, or a double click, on the first row of a list control whose first column shows the
// text, once the row is there (scrolled into view first); false when it does not come.
bool ClickListRow(CListCtrl* list, const std::string& text, bool twice = false);
// A click at a client point of a window, given to the innermost Qt widget there (a list's or a
// tree's viewport, say), as Qt gives a user's.
void ClickAt(HWND hwnd, QPoint client, Qt::MouseButton button = Qt::LeftButton);
// A click that enters through the top-level window under the point, as the window system gives it:
// Qt picks the widget under the point and moves the keyboard focus as for a real click (the plain
// Click sends to the widget itself and leaves the focus where it is). at is in w's coordinates.
void ClickThroughWindow(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// The texts of the entries of the popup menu shown, separators left out; empty when none is shown.
std::vector<std::string> ShownMenuEntries();
// A mouse event of the type (QEvent::MouseMove, MouseButtonPress, ...) with the left button held
// or not.
void SendMouse(HWND hwnd, int type, QPoint at, bool leftDown, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A key press and release; the text defaults to what the key types (Return, Escape, Tab).
void PressKey(HWND hwnd, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());
void PressKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());
void TypeInto(HWND hwnd, const QString& text);
void TypeInto(QWidget* w, const QString& text);

// A window's client area as the window system holds it (child windows are not part of it).
class WindowPicture
{
public:
    explicit WindowPicture(HWND hwnd);
    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // CLR_INVALID outside the picture.
    COLORREF Pixel(int x, int y) const;
    const QImage& Image() const { return m_image; }
    bool SavePng(const std::string& path) const { return m_image.save(QString::fromStdString(path), "PNG"); }

private:
    QImage m_image;
};

// The visible window of the kind below the window (at any depth) whose text is given.
template <class T> T* FindShown(CWnd* pParent, const char* lpszText)
{
    for (CWnd* w = pParent->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
        if (!w->IsWindowVisible()) continue;
        CString text;
        w->GetWindowText(text);
        if (auto* found = dynamic_cast<T*>(w); found && text == lpszText) return found;
        if (T* inner = FindShown<T>(w, lpszText)) return inner;
    }
    return nullptr;
}

// The text of the tooltip on show, empty when none shows.
QString ShownToolTip();

// The colour at a client point of a window.
COLORREF WindowPixel(HWND hwnd, int x, int y);

// A visible window and its visible children as the window system holds them, painted with the
// window's client area at the point.
void PaintWindowTree(QPainter& p, CWnd* w, QPoint at);
