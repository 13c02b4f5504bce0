// Inside the window system: the record behind an HWND, its Qt widget and the thread state.
// Only platform/user/ and the Qt-backed controls include this.
#pragma once

#include "platform/base/RectApi.h"
#include "platform/user/WinUser.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CWnd;
class WindowWidget;

struct WindowClassRecord
{
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    std::string menuName;
    ATOM atom = 0;
};

// One window. Handles are numbers that are never reused; a destroyed window's record is gone and
// its handle finds nothing, so no dead handle is ever dereferenced.
struct WindowRecord
{
    HWND handle = nullptr;
    std::shared_ptr<WindowClassRecord> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra; // the class's window extra bytes, as pointer-sized slots
    HWND parent = nullptr;       // child windows
    HWND owner = nullptr;        // owned top-level windows
    std::vector<HWND> children;  // z-order, topmost first
    std::string text;
    HFONT font = nullptr;
    HMENU menu = nullptr;
    HINSTANCE hInstance = nullptr;

    // Geometry in the coordinates of the parent's client area (screen for top-level windows), and
    // the client rectangle within the window.
    RECT rect{0, 0, 0, 0};
    RECT client{0, 0, 0, 0};
    bool minimized = false;
    bool maximized = false;
    RECT restoreRect{0, 0, 0, 0};

    WindowWidget* widget = nullptr;
    QImage image;   // the backing image of the whole window rectangle
    QRegion update; // invalid area, window coordinates
    bool erasePending = false;
    bool ncPaintPending = false;
    bool internalPaint = false;
    bool inPaint = false;
    QRegion paintArea;        // what the current BeginPaint covers
    HRGN windowRgn = nullptr; // owned
    QRegion mask;             // the shape as the widget shows it, window coordinates

    CWnd* wnd = nullptr;  // the permanent CWnd attached to it
    bool created = false; // WM_CREATE has succeeded
    bool destroying = false;
    bool redrawOff = false;  // WM_SETREDRAW FALSE
    bool trackLeave = false; // TrackMouseEvent(TME_LEAVE) pending
    bool trackHover = false;
    DWORD hoverTime = 0;
    bool screenAwaited = false; // PaintWindowNow has waited for the screen to show it

    bool isChild() const { return (style & WS_CHILD) != 0; }
    // Top-level windows with a caption get the desktop's frame; all others draw their own.
    bool hasDesktopFrame() const { return !isChild() && (style & WS_CAPTION) == WS_CAPTION; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

// The Qt face of a window: shows the backing image and turns Qt's events into messages.
class WindowWidget : public QWidget
{
public:
    WindowWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
    HWND hwnd() const { return m_hwnd; }
    void forget() { m_hwnd = nullptr; }

    // A Qt-backed control puts its Qt widget here: it fills the client area, its input passes
    // through the window procedure first (see PassToNative), and it draws itself.
    void setNativeChild(QWidget* w);
    QWidget* nativeChild() const { return m_native; }
    // A window that draws only through its Qt widget and lets the mouse through, like a group
    // box's frame: the siblings below it show and take the clicks.
    void setSeeThrough(bool on);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    HWND m_hwnd;
    QWidget* m_native = nullptr;
    bool m_seeThrough = false;
};

// ---- lookups ---------------------------------------------------------------------------------
WindowRecord* FindWindowRecord(HWND hwnd);
WindowWidget* WidgetOf(HWND hwnd);
HWND HwndOfWidget(const QWidget* w); // the window a widget (or one of its Qt children) belongs to
std::vector<HWND> AllWindowHandles(); // every window, in creation order

// Calls the window's procedure; the window may be gone when it returns.
LRESULT CallWindowProcOf(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Offset of the client area within the window, and the client origin in screen coordinates.
POINT ClientOffset(const WindowRecord& w);
POINT ClientOriginOnScreen(HWND hwnd);
POINT WindowOriginOnScreen(HWND hwnd);

// The class registered under a name or an atom; null when there is none.
std::shared_ptr<WindowClassRecord> FindWindowClass(LPCSTR className);
// The width of the frame the default window procedure puts round a window of these styles.
int NonClientInset(DWORD style, DWORD exStyle, bool desktopFrame);
// Sets the widget's geometry from the record.
void SyncWidgetGeometry(WindowRecord& w);

// ---- painting internals ------------------------------------------------------------------------
void ResizeBackingImage(WindowRecord& w, int oldWidth, int oldHeight);
void InvalidateWindowArea(WindowRecord& w, const QRegion& windowArea, bool erase);
void InvalidateChildrenArea(WindowRecord& w, const QRegion& clientArea, bool erase);
bool NeedsPaint(const WindowRecord& w);
// Pushes a changed area of the backing image to the screen.
void ShowChangedArea(WindowRecord& w, const QRegion& windowArea);
void DropWindowDCs(HWND hwnd);
// Asks for a paint check of the window on the next turn of the queue.
void MarkNeedsPaint(HWND hwnd);

// ---- queue internals ----------------------------------------------------------------------------
// Delivers a message made from a Qt event: straight through the thread's pre-translation and the
// window procedure, or into the queue when a GetMessage/PeekMessage loop of the program waits.
void DeliverInputMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD charsKey = 0);
// Mouse input from Qt that waits for the program's loop: the entry holds the window under the
// pointer and the event, and takes its window and message only when the loop reaches it, as the
// capture then stands (a press before it may have captured the mouse). False when the loop does
// not wait and the input goes through at once.
constexpr UINT kQueuedMouseInput = 0x03FF;
bool QueueMouseInput(const MSG& raw);
// The window and message for a queued entry, with WM_NCHITTEST, WM_SETCURSOR and
// WM_MOUSEACTIVATE sent on the way; false when no message comes of it.
bool DecideQueuedMouse(MSG* m);
// Keyboard input from Qt that waits for the program's loop, in one queue with the mouse input:
// the entry names the Qt event kept for it (lPrivate), and takes its window when the loop takes
// it, the focus as it then stands (a click before it may have moved the focus). False when the
// loop does not wait and the key goes through at once.
constexpr UINT kQueuedKeyInput = 0x03FE;
// A key of a Qt control (onlyBehindOthers) waits only behind other messages or input.
bool QueueKeyInput(HWND hwnd, DWORD id, bool onlyBehindOthers);
// The key message for a queued entry, to the window that has the focus now; false when none
// comes of it.
bool DecideQueuedKey(MSG* m);
// A key message taken from the queue for a window whose Qt control had the key: the window
// procedure and the key's characters run, then the control gets the Qt event when they let it
// pass. False when the message is not such a key.
bool DispatchKeyOfControl(const MSG* m, LRESULT* result);
// Runs the characters TranslateMessage made for a key of the window, right after the key.
void DispatchCharsOf(HWND hwnd);
// Typed text that TranslateMessage turns into WM_CHAR for a key-down message; with keep, a key
// without text gets a key too (it names the Qt event kept for the key).
DWORD StoreTypedText(const std::string& utf8, bool sys, bool keep = false);
// Nothing queued but timer ticks, no quit pending and no window waiting for its paint; when not,
// and why is given, what holds it up.
bool MessageQueueQuiet(std::string* why = nullptr);
// Lets Qt deliver what it has now, with the program's loop marked as waiting: posted messages
// and input stay queued for the program's loop.
void ProcessQtEventsNow();
void RemoveMessagesOf(HWND hwnd);
// Typed keys or their characters wait in the queue for the program's loop.
bool KeyInputWaiting();
void KillTimersOf(HWND hwnd);
DWORD CurrentMessageTime();
// While a window procedure runs from a Qt event, a program loop waiting below is not waiting.
struct NotWaitingScope
{
    NotWaitingScope();
    ~NotWaitingScope();
    bool saved;
};

// ---- input internals ---------------------------------------------------------------------------
void ForgetInputState(HWND hwnd); // capture, focus, tracking, caret of a window going away
// The window inside a top-level window that had the focus last, while it can take it again; null
// when there is none.
HWND LastFocusWithin(HWND root);
// What an activated top-level window does with the keyboard when the focus is not inside it: it
// goes back to the window inside that had it last, else to the window itself.
void FocusOnActivation(HWND root);
// The program activates a top-level window: the keyboard goes to it now, and the display's late
// notices of windows activated before it leave the keyboard there.
void AskActivation(HWND root);
// The reason (a Qt::FocusReason) the focus moves for while it lives: the dialog manager's moves by
// Tab, arrows and mnemonics are keyboard moves, which show the controls' focus cues.
struct FocusReasonScope
{
    explicit FocusReasonScope(int reason);
    ~FocusReasonScope();
    int saved;
};
int CurrentFocusReason();
void UpdateKeyState(int vk, bool down);
WPARAM MouseKeyFlags();
int VirtualKeyFromQt(int qtKey, quint32 nativeVirtualKey);

// DefWindowProc of a window with a Qt-backed control passes the Qt event being translated on to
// that control; true when the current message was passed.
bool PassToNative(HWND hwnd, UINT msg);
// The key message that asks for a context menu from the keyboard (the menu key, Shift+F10), and
// the point WM_CONTEXTMENU then carries.
bool IsContextMenuKey(UINT msg, WPARAM vk);
constexpr LPARAM kContextMenuFromKeys = (LPARAM)(DWORD)0xFFFFFFFF;
// True while a Qt input event of the window's control is being translated (the message came from
// the control itself, not from a SendMessage of the program's).
bool InNativePass(HWND hwnd);

// ---- the class library's side ----------------------------------------------------------------
// Called for every new window before its first message: attaches the CWnd being created, if any.
void AfxHookWindowCreate(HWND hwnd);
// The tooltips of windows that turned the class library's on (ToolTipFilter.cpp): called for
// every message a window pre-translates.
void FilterToolTipMessage(MSG* pMsg, CWnd* pWnd);
// The thread's pre-translation of a message taken from the queue or made from input; TRUE eats it.
void SetPreTranslateHook(BOOL (*hook)(MSG* pMsg));
BOOL RunPreTranslate(MSG* pMsg);
// A CWnd whose object ends with its window: cleared when the window is gone.
void DetachAfterNcDestroy(WindowRecord& w);
// A menu handle going away takes its temporary CMenu with it.
void ForgetMenuObjects(HMENU h);

// ---- icons -------------------------------------------------------------------------------------
// A top-level window shows its class's icon (LoadIcon handles; others show none).
void ApplyClassIcon(WindowRecord& w);
// What a window shows as its icon (tests).
class QIcon;
QIcon WindowIconOf(HWND hwnd);
// The file dialogs' row icons and type names, taken from the file's name alone: a dialog never
// reads a file to draw its row, so a folder of files that never end (/proc, devices) cannot hang it.
class QAbstractFileIconProvider;
QAbstractFileIconProvider* NameOnlyFileIcons();
