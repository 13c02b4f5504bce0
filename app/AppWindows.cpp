/*
 * Hands the UI manager one creation function per skin name, so that it can make these windows
 * without knowing their classes; each function returns a new heap object as a base-class pointer.
 */
#include "app/AppWindows.h"

#include "app/AboutDlg.h"
#include "app/AlignToolWnd.h"
#include "app/DrawToolPictureWnd.h"
#include "app/DrawToolWnd.h"
#include "app/SplashThread.h"
#include "app/SplashWnd.h"
#include "editor/TemplatesView.h"
#include "ui/XMLUIManager.h"
#include "undo/HistoryWnd.h"

void RegisterAppWindows()
{
    CXMLUIManager::RegisterCustomWindow("splashwnd", []() -> CXMLDibWnd* { return new CSplashWnd; });
    CXMLUIManager::SetSplashThreadFactory([]() -> CSplashThreadBase* { return new CSplashThread; });
    CXMLUIManager::RegisterCustomWindow("aligntoolwnd", []() -> CXMLDibWnd* { return new CAlignToolWnd; });
    CXMLUIManager::RegisterCustomWindow("historywnd", []() -> CXMLDibWnd* { return new CHistoryWnd; });
    CXMLUIManager::RegisterCustomWindow("drawtoolwnd", []() -> CXMLDibWnd* { return new CDrawToolWnd; });
    CXMLUIManager::RegisterCustomWindow("drawtoolpicturewnd", []() -> CXMLDibWnd* { return new CDrawToolPictureWnd; });
    CXMLUIManager::RegisterView("templatesview", []() -> CWnd* { return new CTemplatesView; });
    // CAboutDlg::ShowModal asks for its dialog by this same name and gives -1 when it gets none,
    // so change both together.
    CXMLUIManager::RegisterCustomDialog("DLG_ABOUT", [](CWnd* pParent) -> CWnd* { return new CAboutDlg(pParent); });
}
