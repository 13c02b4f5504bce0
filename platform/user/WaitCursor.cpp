/*
 * Shows the wait cursor through Qt's stack of override cursors: beginning pushes one and ending
 * pops one, so calls nest and must be paired. Without an application object the calls do nothing.
 */
#include "platform/user/WaitCursor.h"

#include "platform/mfc/CmdTarget.h"

#include <QCursor>
#include <QGuiApplication>

// The wait cursor is the window system's, so CCmdTarget's share of it lives here.
void CCmdTarget::BeginWaitCursor()
{
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CCmdTarget::EndWaitCursor()
{
    // Two begins need two ends; after the first the cursor is still the wait cursor. An end on an
    // empty stack is ignored.
    if (QGuiApplication::instance() && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    if (QGuiApplication::instance() && !QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::CWaitCursor()
{
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    if (QGuiApplication::instance() && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore()
{
    // Pushes only when no override is left, so repeated calls do not pile up entries that a single
    // destructor could not pop.
    if (QGuiApplication::instance() && !QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
