/*
 * Sets up the Qt application that the tests run in and provides a window class whose procedure
 * logs each message into one process-wide list before default handling. A test creates windows of
 * RecorderClass(), clears the list, acts, and then reads it through RecordedMessages() or
 * RecordedIds().
 */
#include "UserTestSupport.h"

#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

void RegisterControlTestResources(HMODULE module);

namespace {

const auto* g_qt = ::testing::AddGlobalTestEnvironment(
    new QtTestApplication("test_platform_user", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }));

LRESULT recorderProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Logged before DefWindowProc, so messages that the default handling sends in turn stand after
    // the one that caused them.
    RecordedMessages().push_back({h, m, w, l});
    return DefWindowProc(h, m, w, l);
}

} // namespace

std::vector<LoggedMessage>& RecordedMessages()
{
    static std::vector<LoggedMessage> v;
    return v;
}

std::vector<UINT> RecordedIds(HWND only)
{
    std::vector<UINT> ids;
    for (auto& m : RecordedMessages())
        if (!only || m.hwnd == only) ids.push_back(m.message);
    return ids;
}

LPCSTR RecorderClass()
{
    static bool done = false;
    if (!done) {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = recorderProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "Recorder";
        RegisterClass(&wc);
        done = true;
    }
    return "Recorder";
}

void UseControlTestResources()
{
    static bool done = false;
    if (!done) RegisterControlTestResources(nullptr);
    done = true;
}
