/*
 * Runs the application object inside a Qt application, from start-up to exit code. Qt is set up
 * first, then the framework, then InitInstance decides between Run and an early ExitInstance. Both
 * ways meet in the same clean-up.
 */
#include "platform/user/AppMain.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/DriverPort.h"
#include "platform/user/Wnd.h"
#include "platform/user/WinUser.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    // The application object must exist before this function is called.
    if (!app) return -1;
    // Skins are drawn in device pixels.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    // Qt reads the scaling variable while this object is built, so it has to be set before; a
    // value already in the environment is kept.
    QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtMessageBoxes();
    // Qt's own dialogs and buttons speak the program's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Test drivers read the windows through it; nothing listens without ORVIK_DRIVER.
    std::unique_ptr<CDriverPort> driver = CDriverPort::StartFromEnvironment();
    CString line = AfxCommandLineFromArgs(argc, argv);
    if (!AfxWinInit(nullptr, nullptr, line.GetBuffer(), SW_SHOWNORMAL)) return -1;
    int code;
    if (!app->InitInstance()) {
        // When start-up fails, Run is skipped, so a window already made is destroyed here.
        if (CWnd* main = app->m_pMainWnd; main && main->GetSafeHwnd()) main->DestroyWindow();
        app->m_pMainWnd = nullptr;
        code = app->ExitInstance();
    } else {
        code = app->Run();
    }
    CWnd::DeleteTempMap();
    // No event loop runs any more, so objects waiting in deleteLater are deleted by hand while the
    // QApplication still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
