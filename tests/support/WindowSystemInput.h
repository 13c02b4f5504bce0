// Input entered as the window system gives it: Qt's events sent to a top-level QWindow from the
// program's own loop, a batch of them in one turn, with a marker posted after them.
#pragma once

#include "platform/user/WindowInternal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <functional>
#include <vector>

// Posted after a batch of input: once it is delivered, Qt has given all of it.
struct Marker : QObject
{
    bool seen = false;
    std::function<void()> then;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        seen = true;
        if (then) then();
        return true;
    }
};

// One event as the window system gives it to a top-level window.
struct Input
{
    QEvent::Type type;
    int key = 0; // keys
    QString text;
    QPoint at; // the mouse, in screen coordinates
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

inline Input key(QEvent::Type type, int k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return Input{type, k, text, QPoint(), mods};
}

inline std::vector<Input> keyStroke(int k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return {key(QEvent::KeyPress, k, text, mods), key(QEvent::KeyRelease, k, text, mods)};
}

inline std::vector<Input> click(QPoint at)
{
    return {Input{QEvent::MouseButtonPress, 0, {}, at}, Input{QEvent::MouseButtonRelease, 0, {}, at}};
}

inline std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Posts the events to the window together, so that Qt gives all of them in one turn of the
// loop; the marker is posted after them.
inline void enter(QWindow* window, const std::vector<Input>& events, Marker& marker)
{
    for (const Input& e : events)
        QMetaObject::invokeMethod(
            window,
            [window, e] {
                if (e.type == QEvent::KeyPress || e.type == QEvent::KeyRelease) {
                    QKeyEvent k(e.type, e.key, e.mods, e.text);
                    QCoreApplication::sendEvent(window, &k);
                    return;
                }
                const bool held = e.type == QEvent::MouseButtonPress;
                QMouseEvent m(e.type, QPointF(window->mapFromGlobal(e.at)), QPointF(e.at), Qt::LeftButton,
                              held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &m);
            },
            Qt::QueuedConnection);
    marker.seen = false;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User));
}

inline QWindow* windowOf(HWND top)
{
    WindowWidget* w = WidgetOf(top);
    return w ? w->windowHandle() : nullptr;
}

// The middle of a window's client area, in screen coordinates.
inline QPoint centreOf(HWND h)
{
    RECT rc;
    ::GetClientRect(h, &rc);
    POINT c{rc.right / 2, rc.bottom / 2};
    ::ClientToScreen(h, &c);
    return QPoint(c.x, c.y);
}
