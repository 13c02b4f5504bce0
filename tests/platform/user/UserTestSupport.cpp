#include "UserTestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_platform_user";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        CWnd::DeleteTempMap();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app;
        app = nullptr;
    }
    QApplication* app = nullptr;
};

const auto* g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

LRESULT recorderProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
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
