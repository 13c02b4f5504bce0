// File-local helpers shared by the files of CTemplatesView.

#pragma once

#include "editor/TemplatesView.h"
#include "app/AlignToolWnd.h"
#include "app/MainApp.h"
#include "app/AppGlobals.h"
#include "app/MainWnd.h"
#include "core/RectFunctions.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "drawing/DrawRoundText.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Clipart.h"
#include "resources/CounterType.h"
#include "resources/OVText.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/UserData.h"
#include "editor/ClipboardArchive.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/GridSpacingDlg.h"
#include "editor/HandTool.h"
#include "editor/ViewGeometry.h"
#include "editor/RemoveFramedObjectDlg.h"
#include "editor/RemovePageItemsDlg.h"
#include "editor/RemovePictureDlg.h"
#include "editor/RemoveTableDlg.h"
#include "editor/RemoveTextDlg.h"
#include "editor/RemoveUserFieldDlg.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/user/ClientDC.h"
#include "platform/user/Clipboard.h"
#include "platform/user/CmdUI.h"
#include "platform/user/FileDialog.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/ShapeMetafile.h"
#include "project/PrjType.h"
#include "project/ProjectList.h"
#include "project/SaveProjectDlg.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "specials/counter/DrawCounter.h"
#include "specials/crossword/DrawCrosswords.h"
#include "specials/crossword/DrawCrosswordsPropertySheet.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/DrawFolderListPropertySheet.h"
#include "specials/playlist/DrawPlayList.h"
#include "specials/playlist/DrawPlayListPropertySheet.h"
#include "tables/DrawMonth.h"
#include "tables/DrawMonthPropertySheet.h"
#include "tables/DrawTable.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "tables/DrawTablePropertiesDlg.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/DrawWeekPropertySheet.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLUIManager.h"
#include "undo/AddObjectCommand.h"
#include "undo/BCFrameCommand.h"
#include "undo/CounterPropertiesEdit.h"
#include "undo/ObjectPropertiesEdit.h"
#include "undo/BackgroundImageCommand.h"
#include "undo/ChangePageCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/DeleteObjectCommand.h"
#include "undo/EffectsCommand.h"
#include "undo/FrameCommand.h"
#include "undo/StencilCommand.h"
#include "undo/FlipOutlineCommand.h"
#include "undo/GroupObjectsCommand.h"
#include "undo/OutlineDrawOnlyCommand.h"
#include "undo/SelectCommand.h"
#include "undo/TextPropertiesEdit.h"
#include "undo/UndoManager.h"
#include "undo/UngroupObjectsCommand.h"
#include "undo/UnselectCommand.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include "drawing/FFTextPropertiesDlg.h"
#include "editor/AlignGeometry.h"
#include "editor/AttributeInfoDlg.h"
#include "editor/ObjectPositionDlg.h"
#include "editor/PhotoInfoDlg.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/user/Menu.h"
#include "core/FontUtils.h"
#include "resources/Mat.h"
#include "resources/OutlineInfoDlg.h"
#include "resources/Stencil.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/CounterItem.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/IntCounter.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeAttributeCommand.h"
#include "undo/ChangeClipartCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangeSeparatorCommand.h"
#include "undo/ChangeOutlineCommand.h"
#include "undo/ChangePictureCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/ChangeZOrderCommand.h"
#include "undo/ContourThicknessCommand.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/CounterTypeCommand.h"
#include "undo/DateCounterStartValueCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/LineColorCommand.h"
#include "undo/RoundTextOrientationCommand.h"
#include "undo/SetFillCommand.h"

namespace templates_view_impl {

// Gives the files of the editing view one include list, two command ids, a few shared variables
// and some small helpers. The variables are inline, so the files that include this header work on
// one instance of each and not on copies of their own. That makes them common to all views: what
// one view stores, another reads. The using directive at the end lets those files write the names
// without the namespace. The id here goes to the main window as a WM_COMMAND from OnPhotoEffects,
// so that window has to know the same number.
constexpr UINT kCmdPhotoEffects = 2031;

// Sent by OnResetBackgroundEffects as the WPARAM of WM_COMMAND. The value is below 65536 and so
// fits the low word, which leaves the high word, the notification code, at 0 as for a menu
// command.
constexpr UINT kCmdResetBackgroundEffects = 32823;

// Program-wide state of the editing view.
inline bool g_bPublishMode = false;

// One flag for the whole program, not one per view: setting it on behalf of one view sets it for
// any other view too.
inline bool g_bHScrolled = false;

inline bool g_bVScrolled = false;

// Client coordinates of the last mouse move made while the rulers were shown. OnMouseMove stores
// the point after it has called UpdateRulerMarkers, so during that call this still holds the
// previous position. Moves made with the rulers hidden leave it as it was.
inline CPoint g_ptRulerMouse(-1000, -1000);

// The cast gives null both when there is no main window and when it is of another class, so
// callers have to test the result.
inline CMainWnd* mainWindow() { return dynamic_cast<CMainWnd*>(AfxGetMainWnd()); }

// Returns the object selected in the album. It is null until SetAlbumSelectionLookup stores a
// function, so it must be tested before the call, as placeInsertObject does.
inline COVObj* (*g_albumSelection)() = nullptr;

// The table-like classes are named, so that they count wherever their folders put them.
inline bool IsKindOfNamed(const CDrawObj* pObj, const char* lpszClass)
{
    // Looks the class up by its name at run time. A misspelt or unregistered name gives null, and
    // the answer is then false; the compiler cannot catch such a mistake.
    const CRuntimeClass* rc = CRuntimeClass::FromName(lpszClass);
    // Both pointers are tested before IsKindOf is called. Classes derived from the named one count
    // as well.
    return pObj && rc && pObj->IsKindOf(rc);
}

// The beep of a command the selection does not allow.
inline void RefuseBeep() { MessageBeep(0xFFFF); }

// Works on its own copy, so the caller's rectangle keeps its corners. CRect(50, 40, 10, 20) comes
// back as (10, 20, 50, 40). Tests such as PtInRect need this order, since they find no point
// inside a rectangle whose sides are swapped.
inline CRect Normalized(CRect r)
{
    r.NormalizeRect();
    return r;
}

} // namespace templates_view_impl

using namespace templates_view_impl;
