// The screen as the program sees it: its size and colour depth reach the GDI layer's screen DC,
// and a change of either is told to every top-level window with WM_DISPLAYCHANGE.
#include "platform/gdi/GdiSurface.h"
#include "platform/user/WinUser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

struct Mode
{
    int bits = 0, width = 0, height = 0;
    bool operator==(const Mode&) const = default;
};

Mode g_mode;

Mode currentMode()
{
    QScreen* s =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!s) return {};
    return {s->depth(), s->geometry().width(), s->geometry().height()};
}

BOOL CALLBACK tellWindow(HWND hwnd, LPARAM lParam)
{
    const Mode& m = *(const Mode*)lParam;
    SendMessage(hwnd, WM_DISPLAYCHANGE, WPARAM(m.bits), MAKELPARAM(WORD(m.width), WORD(m.height)));
    return TRUE;
}

void syncMode(bool tell)
{
    Mode m = currentMode();
    if (m.width <= 0 || m == g_mode) return;
    g_mode = m;
    GdiSetScreenSize(m.width, m.height);
    GdiSetScreenDepth(m.bits);
    if (tell) EnumWindows(&tellWindow, (LPARAM)&m);
}

void watchScreen(QScreen* s)
{
    if (!s) return;
    QObject::connect(s, &QScreen::geometryChanged, s, [] { syncMode(true); });
}

// Runs when the application object of Qt is made.
void startWatching()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    syncMode(false);
    watchScreen(QGuiApplication::primaryScreen());
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [](QScreen* s) {
        watchScreen(s);
        syncMode(true);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatching)
