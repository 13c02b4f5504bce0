// File-local helpers shared by the files of CMainWnd.

#pragma once

#include "app/MainWnd.h"
#include "app/SetupPropSheet.h"
#include "app/ShellOpen.h"
#include "app/VideoTipDlg.h"
#include "app/WiaImport.h"
#include "core/DriveKind.h"
#include "core/Log.h"
#include "core/ProgramFolder.h"
#include "core/TwainAcquire.h"
#include "core/WiaDeviceManager.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "editor/DrawTool.h"
#include "editor/GridSpacingDlg.h"
#include "pictures/EffProject.h"
#include "pictures/EffTool.h"
#include "platform/base/Drives.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/ColorDialog.h"
#include "print/PrintSetupDlg.h"
#include "resources/Clipart.h"
#include "resources/DPBackground.h"
#include "resources/OVAlbum.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/ResType.h"
#include "undo/AddObjectCommand.h"
#include "undo/EffectsCommand.h"
#include "pictures/EffSelectTool.h"
#include "plugins/common/Effect.h"
#include "app/DrawToolWnd.h"
#include "pictures/InsertPictureDlg.h"
#include "pictures/PictureEffFrameWnd.h"
#include "pictures/PictureEffWnd.h"
#include "platform/user/WaitCursor.h"
#include "ui/XMLSliderWnd.h"
#include "app/AboutDlg.h"
#include "app/AlignToolWnd.h"
#include "drawing/DrawBackground.h"
#include "editor/EditPictureGroupWnd.h"
#include "resources/Background.h"
#include "undo/BackgroundImageCommand.h"
#include "undo/UndoManager.h"
#include "app/AppGlobals.h"
#include "app/MainApp.h"
#include "core/XmlHelpers.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/HistoryDlg.h"
#include "editor/PictureView.h"
#include "editor/TemplatesView.h"
#include "mail/SendMailPropertySheet.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/user/FileDialog.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/Menu.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/UserSettingsDlg.h"
#include "project/ProjectList.h"
#include "project/SaveProjectDlg.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "project/TplAlbum.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlTplFamily.h"
#include "templates/PreviewTpl.h"
#include "templates/ResourceAssignment.h"
#include "templates/SelFamilyGroupWnd.h"
#include "templates/SelTplGroupWnd.h"
#include "templates/SelTypeGroupWnd.h"
#include "templates/SelWizardGroupWnd.h"
#include "templates/SelectFamilyView.h"
#include "templates/SelectTplView.h"
#include "templates/SelectTypeView.h"
#include "templates/SelectWizardView.h"
#include "templates/ThumbnailCache.h"
#include "templates/WizardShell.h"
#include "templates/manager/PrjMgrDlg.h"
#include "app/DesignGeneratorPopupWnd.h"
#include "res/resource.h"
#include "resmanager/ResDetailInfoDlg.h"
#include "resmanager/CategWnd.h"
#include "ui/XMLListCtrl.h"
#include "resmanager/OVObjFrameWnd.h"
#include "resmanager/OVObjWnd.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/ShapedBitmapButton.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"
#include "ui/ZoomComboBox.h"
#include "templates/analysis/AnalyseTemplatesPropSheet.h"
#include "templates/analysis/NewMasterTplDlg.h"
#include "undo/HistoryWnd.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace main_wnd_impl {

// Gives the main window's code short ways to the global managers and to the picture group, so that
// callers can ask for the mode or the project type count without testing a pointer first. Where a
// manager is absent the answer is a neutral value: 0, false or null. Nothing is cached here, so a
// mode read before SwitchToMode is out of date after it. The functions are inline because several
// source files include them, and the using directive after the namespace lets those files call
// them unqualified.
inline CString loadString(UINT id)
{
    CString s;
    // The result is not tested: an id without a string resource leaves s as it was constructed, so
    // the caller gets an empty string.
    s.LoadString(id);
    return s;
}

// Callers must reckon with null, as currentMode and SwitchToMode do.
inline CXMLUIManager* uiManager() { return CXMLUIManager::GetInstance(); }

// SwitchMode compares this count with 1 on entering mode 5: exactly one type disables the types
// button, while 0, the answer without a data manager, leaves it enabled.
inline int prjTypeCount() { return g_pDataManager ? g_pDataManager->GetPrjTypeCount() : 0; }

// Without a data manager the answer is false, and the mode handlers take the wizard's way: the
// design button pressed in mode 3 then leads to mode 4 instead of straight to the editor in mode
// 5.
inline bool extendedMode() { return g_pDataManager && g_pDataManager->IsExtendedMode(); }

inline int currentMode()
{
    CXMLUIManager* ui = uiManager();
    // 0 lies outside the modes 1 to 6, so it matches no case of the mode switches, and GetGroup(0)
    // answers null.
    return ui ? ui->GetMode() : 0;
}

// For code that has no CMainWnd pointer at hand. Both casts let a null pass through, so the answer
// is null when there is no main window, when it is of another class, or when group 6 was not
// created.
inline CEditPictureGroupWnd* pictureGroupOfMainWindow()
{
    auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
    return main ? dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup()) : nullptr;
}

} // namespace main_wnd_impl

using namespace main_wnd_impl;
