// Start-up to the shown, maximised main window, beside a bare Qt program that shows one frameless
// maximised window. Run under a display (bench/startup.sh uses Xvfb); prints the milliseconds from
// the program's entry to the first frame on the screen.
//   bench_startup orvik   the program's start-up on the installed data set (the profile as it is)
//   bench_startup bare    the bare Qt program
//   bench_startup projects FOLDER COUNT DATABASE
//                         writes COUNT two-page project files into FOLDER and a title database
//                         listing them (COUNT 0: an empty one) at DATABASE
#include "app/MainApp.h"
#include "drawing/DrawText.h"
#include "project/ProjectList.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "platform/user/AppMain.h"
#include "platform/user/WinUser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const auto g_start = std::chrono::steady_clock::now();

double msSinceStart()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start).count();
}

// Lets the window system work until a visible top-level window is on the screen.
void waitForFirstFrame()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && w->isExposed()) return;
    }
}

struct BenchApp : CMainApp
{
    BOOL InitInstance() override
    {
        BOOL ok = CMainApp::InitInstance();
        waitForFirstFrame();
        double ms = msSinceStart();
        std::printf("orvik %s %.1f ms\n", ok ? "main window" : "start-up failed", ms);
        PostQuitMessage(0);
        return ok;
    }
};

int bare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.showMaximized();
    waitForFirstFrame();
    std::printf("bare %.1f ms\n", msSinceStart());
    return 0;
}

int projects(const char* folder, int count, const char* database)
{
    std::remove(database);
    CProjectList titles{CString(database)};
    for (int i = 0; i < count; ++i) {
        CXmlProject p;
        for (int side = 0; side < 2; ++side) {
            CXmlPage* page = p.CreatePage();
            p.AddPage(page);
            auto* t = new CDrawText;
            t->SetPosition(CRect(100, 100, 1200, 400));
            CString text;
            text.Format("Projekt %d, Seite %d", i + 1, side + 1);
            t->SetText(text);
            page->AddObject(t);
        }
        CString path;
        path.Format("%s/projekt%03d.prj", folder, i + 1);
        if (!p.SaveAs(path, FALSE, FALSE) || !titles.AddProject(path, FALSE)) return 1;
    }
    return titles.Save() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0) return bare(1, argv);
    if (argc == 5 && std::strcmp(argv[1], "projects") == 0) return projects(argv[2], std::atoi(argv[3]), argv[4]);
    static BenchApp app;
    return AfxWinMain(1, argv);
}
