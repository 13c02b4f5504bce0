/*
 * Sends message boxes and beeps to replaceable handlers, and keeps the application name that
 * AfxMessageBox puts in the caption. One mutex guards the handlers. Each is copied out under the
 * lock and called after the lock is released, so a handler may itself show a box, beep or install
 * another handler without deadlock.
 */
#include "platform/base/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
MessageBoxHandler g_handler;
MessageBeepHandler g_beep;
std::string g_appName = "Papyrel CD-Label";

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    MessageBoxHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

int DefaultMessageBoxAnswer(UINT type)
{
    // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, and
    // 0x24 & 0xF leaves 4, so the answer is IDYES. MB_DEFBUTTON2 therefore does not change it.
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    MessageBoxRequest request;
    request.owner = hWnd;
    // A std::string cannot be built from a null pointer, so null becomes empty text.
    request.text = lpText ? lpText : "";
    request.caption = lpCaption ? lpCaption : "Fehler";
    request.type = uType;
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (handler) return handler(request);
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    return DefaultMessageBoxAnswer(uType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) { return MessageBox(nullptr, lpszText, AfxGetAppName(), nType); }

MessageBeepHandler SetMessageBeepHandler(MessageBeepHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    MessageBeepHandler old = std::move(g_beep);
    g_beep = std::move(handler);
    return old;
}

void MessageBeep(UINT uType)
{
    MessageBeepHandler beep;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        beep = g_beep;
    }
    if (beep) beep(uType);
}

void AfxSetAppName(const char* name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_appName = name ? name : "";
}

const char* AfxGetAppName()
{
    // The name is set once at start-up, before any thread reads it.
    return g_appName.c_str();
}
