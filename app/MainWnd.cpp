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

IMPLEMENT_DYNAMIC(CMainWnd, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CMainWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_WM_GETMINMAXINFO()
    ON_WM_NCDESTROY()
    ON_WM_KEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_COMMAND(773, OnExit)
    ON_COMMAND(776, OnSettings)
    ON_COMMAND(777, OnMyData)
    ON_COMMAND(782, OnGrid)
    ON_COMMAND(1218, OnGrid)
    ON_CONTROL(BN_DOUBLECLICKED, 1218, OnGridSpacing)
    ON_COMMAND(783, OnRuler)
    ON_COMMAND(784, OnSendMail)
    ON_COMMAND(3006, OnSendMail)
    ON_COMMAND(788, OnResManager)
    ON_COMMAND(790, OnTitleManager)
    ON_COMMAND(792, OnHelpFile)
    ON_COMMAND(801, OnNewProject)
    ON_COMMAND(3008, OnNewProject)
    ON_COMMAND(CShapedMenuButton::kNewButtonId, OnNewProject)
    ON_COMMAND(ID_MODE_MAINMENU, OnModeTypes)
    ON_COMMAND(ID_MODE_MASTER, OnModeTemplates)
    ON_COMMAND(ID_MODE_VARIANTS, OnModeFamilies)
    ON_COMMAND(805, OnBackgroundEffects)
    ON_COMMAND(32823, RemoveBackgroundEffects)
    ON_COMMAND(CMainWnd::kCloseButton, OnCloseButton)
    ON_COMMAND(CMainWnd::kMaximizeButton, OnMaximizeButton)
    ON_COMMAND(CMainWnd::kMinimizeButton, OnMinimizeButton)
    ON_COMMAND(CMainWnd::kModeTypesButton, OnModeTypes)
    ON_COMMAND(CMainWnd::kModeTemplatesButton, OnModeTemplates)
    ON_COMMAND(CMainWnd::kModeFamiliesButton, OnModeFamilies)
    ON_COMMAND(CMainWnd::kModeDesignButton, OnModeDesignGenerator)
    ON_COMMAND(CMainWnd::kModeEditButton, OnModeEdit)
    ON_COMMAND(1050, OnOpenProject)
    ON_COMMAND(3001, OnOpenProject)
    ON_COMMAND(1060, OnToggleSide)
    ON_COMMAND(1063, OnAnalyseTemplates)
    ON_COMMAND(CMainWnd::kMasterMenuButton, OnMasterMenu)
    ON_COMMAND(1250, OnDesignPaperInfo)
    ON_COMMAND(2000, OnAbout)
    ON_COMMAND(2004, OnUndo)
    ON_COMMAND(3004, OnUndo)
    ON_COMMAND(2005, OnRedo)
    ON_COMMAND(3005, OnRedo)
    ON_COMMAND(2006, OnCut)
    ON_COMMAND(2008, OnDrawToolWnd)
    ON_COMMAND(2009, OnAlignToolWnd)
    ON_COMMAND(2010, OnCopy)
    ON_COMMAND(2011, OnPaste)
    ON_COMMAND(2012, OnDelete)
    ON_COMMAND(2015, OnPrint)
    ON_COMMAND(3007, OnPrint)
    ON_COMMAND(2016, OnPictureToolWnd)
    ON_COMMAND(2017, OnHistoryWnd)
    ON_COMMAND(2031, OnPhotoEffects)
    ON_COMMAND_RANGE(2501, 2517, OnDrawingTool)
    ON_COMMAND(3002, OnSave)
    ON_COMMAND(3003, OnSaveAs)
    ON_COMMAND(3009, OnFrontSide)
    ON_COMMAND(3010, OnBackSide)
    ON_COMMAND_RANGE(3501, 3515, OnArrange)
    ON_COMMAND(ID_PUBLISH_WEB, OnPublish)
    ON_COMMAND_RANGE(5501, 5518, OnPictureTool)
END_MESSAGE_MAP()

namespace {

const char kSettings[] = "Settings";

CString loadString(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

CXMLUIManager* uiManager() { return CXMLUIManager::GetInstance(); }

int prjTypeCount() { return g_pDataManager ? g_pDataManager->GetPrjTypeCount() : 0; }

bool extendedMode() { return g_pDataManager && g_pDataManager->IsExtendedMode(); }

int currentMode()
{
    CXMLUIManager* ui = uiManager();
    return ui ? ui->GetMode() : 0;
}

CString strAttr(IXMLElement* e, const char* name)
{
    CString v;
    XmlGetStringAttribute(e, name, v);
    return v;
}

// The children the main window makes for a "window" element with a type, by its "class". The
// windows of the later parts of the program (selection views, category window, album-object and
// effect lists) come with their classes; until then the category and list windows are plain
// skinned windows showing their skin, and the selection views are left out.
enum class ChildStyle { Frame, View };

struct ChildClass
{
    const char* name;
    ChildStyle style;
    CWnd* (*make)();
};

CWnd* makeToolbar() { return new CXMLToolbar; }
CWnd* makeFrame() { return new CXMLScrollViewFrame; }
CWnd* makeTemplatesView() { return new CTemplatesView; }
CWnd* makeCategWnd() { return new CCategWnd; }
CWnd* makeObjFrameWnd() { return new COVObjFrameWnd; }
CWnd* makeEffFrameWnd() { return new CPictureEffFrameWnd; }

const ChildClass kChildClasses[] = {
    {"toolbar", ChildStyle::Frame, makeToolbar},
    {"scrollviewframe", ChildStyle::Frame, makeFrame},
    {"selecttpl", ChildStyle::View, nullptr},
    {"selectfamily", ChildStyle::View, nullptr},
    {"selectwizard", ChildStyle::View, nullptr},
    {"templatesview", ChildStyle::View, makeTemplatesView},
    {"categwnd", ChildStyle::View, makeCategWnd},
    {"objListWnd", ChildStyle::View, makeObjFrameWnd},
    {"pictureefflistwnd", ChildStyle::View, makeEffFrameWnd},
};

CEditTplProjGroupWnd* editGroupOfMainWindow()
{
    auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
    return main ? main->GetEditTplProjGroup() : nullptr;
}

CEditPictureGroupWnd* pictureGroupOfMainWindow()
{
    auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
    return main ? dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup()) : nullptr;
}

// A scanned picture file as the current page's new background, recorded as one undo step.
bool placeScannedBackground(CXmlProject* project, const char* path)
{
    auto* background = new CBackground(path);
    background->SetTile(FALSE);
    if (!background->GetPicture() && (!background->Load() || !background->GetPicture())) {
        delete background;
        return false;
    }
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    if (!page || !g_pUndoManager) {
        delete background;
        return false;
    }
    g_pUndoManager->AddCommand(new CBackgroundImageCommand(page, new CDrawBackground(background)), false);
    return true;
}

struct RegisterMainWindow
{
    RegisterMainWindow()
    {
        CXMLUIManager::SetMainWindowFactory(CMainWnd::MakeForSkin);
        COVObjWnd::Register();
        CPictureEffWnd::Register();
        CSelWizardGroupWnd::VisibleObjects() = [](std::vector<COVObj*>& out) {
            auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
            CSelWizardGroupWnd* group = main ? main->wizardGroup() : nullptr;
            if (!group) return;
            for (CObject* m : group->GetMembers())
                if (auto* frame = dynamic_cast<COVObjFrameWnd*>(m)) frame->GetVisibleObjects(out);
        };
        CAlignToolWnd::SetEditGroupLookup(editGroupOfMainWindow);
        CEditTplProjGroupWnd::SetMainGroupLookup(editGroupOfMainWindow);
        // What the editing view places or applies from the album: the editor group's album
        // window's selected object.
        CTemplatesView::SetAlbumSelectionLookup([]() -> COVObj* {
            CEditTplProjGroupWnd* group = editGroupOfMainWindow();
            if (!group) return nullptr;
            for (CObject* m : group->GetMembers())
                if (auto* frame = dynamic_cast<COVObjFrameWnd*>(m)) return frame->GetSelectedObject();
            return nullptr;
        });
        CPictureView::SetProjectLookup([]() -> CEffProject* {
            CMainApp* app = GetMainApp();
            return app ? app->GetEffProject() : nullptr;
        });
        CEditPictureGroupWnd::SetMainGroupLookup(pictureGroupOfMainWindow);
        CXMLUIManager::RegisterView("pictureview", []() -> CWnd* { return new CPictureView; });
        CPictureView::SetZoomSync([](CPictureView*, int nZoom) {
            if (CEditPictureGroupWnd* group = pictureGroupOfMainWindow()) group->SyncZoomCombo(nZoom);
        });
        CEditTplProjGroupWnd::Shell& shell = CEditTplProjGroupWnd::GetShell();
        shell.currentProject = []() -> CXmlProject* {
            CMainApp* app = GetMainApp();
            return app ? app->GetCurrentProject() : nullptr;
        };
        shell.canUndo = [] { return g_pUndoManager && g_pUndoManager->CanUndo(); };
        shell.canRedo = [] { return g_pUndoManager && g_pUndoManager->CanRedo(); };
        shell.blankPaperFirst = [] {
            auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
            return main && main->GetBlankPaperFirst();
        };
        shell.setPageBackground = placeScannedBackground;
        shell.chooseScanner = [] {
            CString caption;
            caption.LoadString(IDS_SETUP_CAPTION);
            CSetupPropSheet sheet(caption, AfxGetMainWnd(), 0);
            return sheet.DoModal() == IDOK;
        };
        shell.showVideoTips = [] {
            if (auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd())) main->ShowVideoTips();
        };

        CWizardShell& wizard = CWizardShell::Get();
        auto main = []() { return dynamic_cast<CMainWnd*>(AfxGetMainWnd()); };
        wizard.mainWnd = [main]() -> CWnd* { return main(); };
        wizard.currentPrjType = [main]() -> CPrjType* { return main() ? main()->GetCurrentPrjType() : nullptr; };
        wizard.currentCategory = [main]() -> CCategory* { return main() ? main()->GetCurrentCategory() : nullptr; };
        wizard.currentFamily = [main]() -> CXmlTplFamily* { return main() ? main()->GetCurrentFamily() : nullptr; };
        wizard.versoSide = [main] { return main() && main()->IsVersoSide(); };
        wizard.showBothCategories = [main] {
            return main() && main()->IsShowBlankoPaper() && main()->IsShowDesignPaper();
        };
        wizard.blankPaperFirst = [main] { return main() && main()->GetBlankPaperFirst(); };
        wizard.setCurrentProject = [](CXmlProject* project) {
            if (CMainApp* app = GetMainApp())
                app->SetCurrentProject(project);
            else
                delete project;
        };
        wizard.mailProject = [](CXmlProject* project) { CSendMailPropertySheet::Run(project); };
        wizard.printProject = [](CXmlProject* project, CPrjType* type) { CPrintSetupDlg::PrintProject(project, type); };
        wizard.showNotice = CDesignGeneratorPopupWnd::ShowForWizardView;
        wizard.removeNotice = CDesignGeneratorPopupWnd::RemoveNotice;
        wizard.listAlbums = [](CXMLDibWnd* categ, CCategory* category) {
            if (auto* wnd = dynamic_cast<CCategWnd*>(categ)) wnd->FillCategoryList(category);
        };
        wizard.duplicateTemplate = [main] {
            if (CMainWnd* wnd = main()) wnd->DuplicateTemplate();
        };
        wizard.makeMasterTemplate = [main] {
            if (CMainWnd* wnd = main()) wnd->MakeMasterTemplate();
        };
        // The delete command works on the views' lists: their loads stop first.
        wizard.deleteTemplate = [main] {
            CMainWnd* wnd = main();
            if (!wnd) return;
            if (CSelectTplView* view = wnd->tplView()) view->StopLoading();
            if (CSelectFamilyView* view = wnd->familyView()) view->StopLoading();
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(2012, 0), 0);
        };
    }
} g_registerMainWindow;

} // namespace

CMainWnd::CMainWnd()
{
    m_bFirstCategory = ProfileGetInt(kSettings, "First_Category", 0) != 0;
    m_bShowBlankoPaper = ProfileGetInt(kSettings, "Show_BlankoPaper", 1) != 0;
    m_bShowDesignPaper = ProfileGetInt(kSettings, "Show_DesignPaper", 1) != 0;
    if (!m_bShowBlankoPaper && !m_bShowDesignPaper) {
        m_bShowBlankoPaper = true;
        m_bFirstCategory = false;
    }
    m_bBlankPaperFirst = m_bShowBlankoPaper && !m_bFirstCategory;
    // A typed zoom without a number shows the page editor's zoom in its mode, else 100.
    CZoomComboBox::SetCurrentZoomQuery([] {
        auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
        return main ? main->GetEditZoom() : 100;
    });

    g_ProjectFilesWord = loadString(IDS_PROJECT_FILES_WORD);
    g_TemplateFilesWord = loadString(IDS_TEMPLATE_FILES_WORD);
    g_strEffectFisheye = loadString(IDS_EFFECT_FISHEYE);
    g_strEffectWaves = loadString(IDS_EFFECT_WAVES);
    g_strEffectNegative = loadString(IDS_EFFECT_NEGATIVE);
    g_strEffectOilPaint = loadString(IDS_EFFECT_OILPAINT);
    g_strEffect3DBorder = loadString(IDS_EFFECT_3DBORDER);
    g_strEffectSolarize = loadString(IDS_EFFECT_SOLARIZE);
    g_strEffectScatter = loadString(IDS_EFFECT_SCATTER);
    g_strEffectSwirl = loadString(IDS_EFFECT_SWIRL);
    g_strEffectMosaic = loadString(IDS_EFFECT_MOSAIC);
    g_strEffectColorNoise = loadString(IDS_EFFECT_COLORNOISE);
    g_strEffectContours = loadString(IDS_EFFECT_CONTOURS);
    g_strEffectRelief = loadString(IDS_EFFECT_RELIEF);
    g_strEffectCone = loadString(IDS_EFFECT_CONE);
    g_strEffectRedEye = loadString(IDS_EFFECT_REDEYE);
}

CXMLDibWnd* CMainWnd::MakeForSkin(SIZE minTrackSize)
{
    auto* w = new CMainWnd;
    w->SetMinTrackSize(minTrackSize.cx, minTrackSize.cy);
    return w;
}

CMainWnd::~CMainWnd()
{
    delete m_pNewButton;
    for (CXMLGroupWnd*& g : m_groups) {
        delete g;
        g = nullptr;
    }
}

// ---- creation and the window's own behaviour ---------------------------------------------

int CMainWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    SetWindowText(g_szAppTitle);
    // Where the tool windows stand when their mode is left: the draw-tool palette of mode 5 and
    // the step list of mode 6 open there again.
    if (CXMLUIManager* ui = uiManager())
        ui->SetToolWindowQueries(
            []() -> CWnd* {
                auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
                CEditTplProjGroupWnd* group = main ? main->GetEditTplProjGroup() : nullptr;
                return group ? group->GetDrawToolWnd() : nullptr;
            },
            []() -> CWnd* {
                auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
                auto* group = main ? dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup()) : nullptr;
                return group ? group->GetStepList() : nullptr;
            });
    if (extendedMode()) EnableButton(kModeDesignButton, false);
    if (prjTypeCount() == 1) {
        EnableButton(kModeTypesButton, false);
        m_pCurrentPrjType = g_pDataManager->GetPrjTypeList().GetHead();
        SelectButton(kModeTemplatesButton);
    } else {
        SelectButton(kModeTypesButton);
    }
    return 0;
}

LRESULT CMainWnd::OnDisplayChange(WPARAM wParam, LPARAM lParam)
{
    if (!CMainApp::CheckScreenMode(int(wParam), LOWORD(lParam), HIWORD(lParam))) {
        PostMessage(WM_CLOSE);
        return -1;
    }
    if (IsIconic()) return -1;
    SetWindowPos(nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CMainWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = m_minTrackSize.cx;
    lpMMI->ptMinTrackSize.y = m_minTrackSize.cy;
    CXMLDibWnd::OnGetMinMaxInfo(lpMMI);
}

void CMainWnd::OnNcDestroy()
{
    // The application's main window ends the message loop with it.
    CWinApp* app = AfxGetApp();
    bool main = app && app->m_pMainWnd == this;
    if (main) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    CXMLDibWnd::OnNcDestroy();
}

LRESULT CMainWnd::OnNcHitTest(CPoint point)
{
    POINT pt = point;
    ScreenToClient(&pt);
    LRESULT hit = HitTest(pt);
    // Live resizing from the corner is slow with whole skins; the corner drags an outline. Only
    // this process's value changes.
    if (CXMLUIManager* ui = uiManager(); ui && ui->GetDragFullWindows())
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, hit == HTBOTTOMRIGHT ? FALSE : TRUE, nullptr, 0);
    return hit;
}

void CMainWnd::OnSize(UINT nType, int cx, int cy)
{
    CXMLDibWnd::OnSize(nType, cx, cy);
    if (!GetDlgItem(kMaximizeButton)) return;
    if (nType == SIZE_RESTORED)
        SetToolText(kMaximizeButton, loadString(IDS_TIP_MAXIMIZE));
    else if (nType == SIZE_MAXIMIZED)
        SetToolText(kMaximizeButton, loadString(IDS_TIP_RESTORE));
}

void CMainWnd::SetToolText(int nId, const CString& strText)
{
    CWnd* child = GetDlgItem(nId);
    if (!child) return;
    for (Tool& t : m_tools)
        if (t.hwnd == child->m_hWnd) {
            t.text = strText;
            if (GetToolTip().GetSafeHwnd()) GetToolTip().UpdateTipText(strText, child);
            return;
        }
    AddTool(child, strText);
}

void CMainWnd::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    SelectFirstOrdinaryAlbum(GetAlbumList());
    CXMLDibWnd::OnTimer(nIDEvent);
}

CListCtrl* CMainWnd::GetAlbumList()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    auto* categ = group ? dynamic_cast<CCategWnd*>(group->GetCategWnd()) : nullptr;
    return categ ? categ->GetSecondList() : nullptr;
}

bool CMainWnd::IsSourceAlbumTitle(const CString& strTitle)
{
    for (const CString* t : {&g_strAlbumFromDisk, &g_strAlbumFromInternet, &g_strAlbumFromScanner,
                             &g_strAlbumFromTwainCamera, &g_strAlbumFromUsbCamera, &g_strAlbumFromWiaCamera})
        if (!t->IsEmpty() && strTitle.CompareNoCase(*t) == 0) return true;
    return false;
}

void CMainWnd::SelectFirstOrdinaryAlbum(CListCtrl* pList)
{
    if (!pList) return;
    for (int i = 0, n = pList->GetItemCount(); i < n; ++i) {
        if (IsSourceAlbumTitle(pList->GetItemText(i, 0))) continue;
        pList->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
}

// ---- children and groups -----------------------------------------------------------------

CWnd* CMainWnd::CreateCustomChild(IXMLElement* pElement)
{
    if (!pElement || XmlGetTagName(pElement).CompareNoCase("window") != 0) return nullptr;
    int id = XmlIntAttribute(pElement, "id"), left = XmlIntAttribute(pElement, "left"),
        top = XmlIntAttribute(pElement, "top");
    int width = XmlIntAttribute(pElement, "width"), height = XmlIntAttribute(pElement, "height");
    CString title = strAttr(pElement, "title"), cls = strAttr(pElement, "class");
    const ChildClass* kind = nullptr;
    for (const ChildClass& c : kChildClasses)
        if (cls.CompareNoCase(c.name) == 0) kind = &c;
    if (!kind || !kind->make) return nullptr;
    CWnd* wnd = kind->make();
    if (auto* zones = dynamic_cast<CXMLZoneSet*>(wnd)) {
        pElement->AddRef();
        zones->SetXMLNode(pElement);
        zones->SetDesignSize({width, height});
    }
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    if (kind->style == ChildStyle::View) style |= WS_CLIPSIBLINGS;
    RECT rc{left, top, left + width, top + height};
    auto* skinned = dynamic_cast<CXMLDibWnd*>(wnd);
    if (!wnd->Create(nullptr, title, style, rc, this, UINT(id))) {
        // Skinned windows and views delete themselves with their window; a skinned window whose
        // window never came to be is deleted here.
        if (skinned && CXMLDibWnd::IsAlive(skinned) && !skinned->GetSafeHwnd()) delete skinned;
        return nullptr;
    }
    if (id == kMainToolbar)
        if (auto* toolbar = dynamic_cast<CXMLToolbar*>(wnd)) AddNewButton(toolbar);
    return wnd;
}

// The main toolbar's round "Neu" button in the slot the skin leaves free at its start: a click
// makes a new document, a right click offers the steps of the start wizard.
void CMainWnd::AddNewButton(CXMLToolbar* pToolbar)
{
    auto* button = new CShapedMenuButton;
    const RECT rc{8, 4, 8 + kNewButtonSize, 4 + kNewButtonSize};
    if (!button->Create(WC_BUTTON, "New", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_CLIPSIBLINGS, rc, pToolbar,
                        CShapedMenuButton::kNewButtonId)) {
        delete button;
        return;
    }
    delete m_pNewButton;
    m_pNewButton = button;
    HRGN shape = CreateEllipticRgn(0, 0, kNewButtonSize + 1, kNewButtonSize + 1);
    HRGN hit = CreateEllipticRgn(1, 1, kNewButtonSize, kNewButtonSize);
    button->SetShape(shape, hit, TRUE);
    DeleteObject(shape);
    DeleteObject(hit);
    button->LoadBitmaps("BTN_NEW_U", "BTN_NEW_D", "BTN_NEW_F", "BTN_NEW_X");
}

void CMainWnd::CreateGroup(IXMLElement* pElement)
{
    int id = XmlIntAttribute(pElement, "id");
    if (id < 1 || id > 6) return;
    CXMLGroupWnd* group = nullptr;
    switch (id) {
    case 1: group = new CSelTypeGroupWnd; break;
    case 2: group = new CSelTplGroupWnd; break;
    case 3: group = new CSelFamilyGroupWnd; break;
    case 4: group = new CSelWizardGroupWnd; break;
    case 5: group = new CEditTplProjGroupWnd; break;
    default: group = new CEditPictureGroupWnd; break;
    }
    pElement->AddRef();
    group->SetElement(pElement);
    group->SetOwner(this);
    delete m_groups[id - 1];
    m_groups[id - 1] = group;
}

CXMLGroupWnd* CMainWnd::GetGroup(int nMode) const { return nMode >= 1 && nMode <= 6 ? m_groups[nMode - 1] : nullptr; }

void CMainWnd::SetBlankPaperFirst(bool bFirst)
{
    if (bFirst == m_bBlankPaperFirst) return;
    m_bBlankPaperFirst = bFirst;
    if (auto* group = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) group->RefreshView();
}

CEditTplProjGroupWnd* CMainWnd::GetEditTplProjGroup() const { return dynamic_cast<CEditTplProjGroupWnd*>(GetGroup(5)); }

CXMLGroupWnd* CMainWnd::GetIdleGroup(int nMode) const
{
    return nMode == 2 || nMode == 3 || nMode == 5 || nMode == 6 ? GetGroup(nMode) : nullptr;
}

// ---- modes -------------------------------------------------------------------------------

void CMainWnd::SwitchMode()
{
    auto show = [this](std::initializer_list<int> modes, bool bShow) {
        for (int m : modes)
            if (CXMLGroupWnd* g = GetGroup(m)) g->ShowGroup(bShow);
    };
    auto zoneSet = [this](int n) {
        if (n < GetStateCount()) SetState(n);
    };
    // The button of the mode shows pressed, whoever changed the mode.
    if (currentMode() >= 1 && currentMode() <= 5) SelectButton(kModeTypesButton + currentMode() - 1);
    switch (currentMode()) {
    case 1:
        show({1}, true);
        show({2, 3, 4, 5}, false);
        if (CSelectTypeView* view = typeView()) {
            view->LoadTypes();
            view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        zoneSet(0);
        break;
    case 2:
        show({1, 4, 5, 3}, false);
        show({2}, true);
        if (auto* g = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) g->RefreshView();
        zoneSet(0);
        break;
    case 3:
        show({3}, true);
        show({1, 2, 4, 5}, false);
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        ReloadFamilyView();
        zoneSet(0);
        break;
    case 4:
        show({1, 2, 3, 5}, false);
        show({4}, true);
        if (CSelWizardGroupWnd* g = wizardGroup())
            if (CSelectWizardView* view = g->GetWizardView()) {
                view->StopLoading();
                view->ClearPreviews();
                if (g->GetDesignObject()) view->Generate(g->GetDesignObject(), nullptr, {});
                view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            }
        zoneSet(1);
        break;
    case 5:
        EnableButton(kModeDesignButton, !extendedMode());
        EnableButton(kModeTemplatesButton, true);
        EnableButton(kModeFamiliesButton, true);
        EnableButton(kModeTypesButton, prjTypeCount() != 1);
        show({1, 2, 3, 4, 6}, false);
        show({5}, true);
        if (CDrawTool::GetCurrentToolId() != CDrawTool::kSelectTool)
            CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) view->UpdateScrollSizes();
        m_pSelectedResType = nullptr;
        zoneSet(1);
        CCategWnd::RefillForMode(this, 5);
        // The page fits the window as it now is, and again once the layout that follows is done
        // (a file opened at start enters the editor before the window has its final size).
        if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) {
            view->SendMessage(0x542, 0, CPictureView::kBestViewZoom);
            view->PostMessage(0x542, 0, CPictureView::kBestViewZoom);
        }
        Invalidate();
        return;
    case 6:
        show({5}, false);
        show({6}, true);
        EnableButton(kModeDesignButton, false);
        EnableButton(kModeTemplatesButton, false);
        EnableButton(kModeFamiliesButton, false);
        EnableButton(kModeTypesButton, false);
        // The picture starts fitted into the window.
        if (CPictureView* view = pictureView()) {
            view->RecalcLayout();
            view->SendMessage(WM_SETZOOM, 0, CPictureView::kBestViewZoom);
        }
        // the zone set stays
        CCategWnd::RefillForMode(this, 6);
        return;
    default: return;
    }
    CCategWnd::RefillForMode(this, currentMode());
    Invalidate();
}

void CMainWnd::EnableButton(int nId, bool bEnable)
{
    if (CWnd* w = GetDlgItem(nId)) w->EnableWindow(bEnable);
}

void CMainWnd::SelectButton(int nId)
{
    if (auto* b = dynamic_cast<CXMLAniRadioButton*>(GetDlgItem(nId))) b->Select();
}

void CMainWnd::ReselectButton(int nId) { SelectButton(nId); }

void CMainWnd::SwitchToMode(int nMode)
{
    CXMLUIManager* ui = uiManager();
    if (!ui) return;
    int from = ui->GetMode();
    ui->SaveToolWindowPos(from);
    ClearEditSelection(from);
    ui->SetMode(nMode);
    SwitchMode();
}

void CMainWnd::ClearEditSelection(int nModeLeft)
{
    if (nModeLeft != 4 && nModeLeft != 5) return;
    auto* group = dynamic_cast<CEditTplProjGroupWnd*>(GetGroup(5));
    if (group && group->IsBuilt())
        if (CTemplatesView* view = group->GetTemplatesView()) view->Select(nullptr);
}

bool CMainWnd::SaveBeforeModeChange()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || !project->IsModified()) return true;
    int answer = AfxMessageBox(IDS_SAVE_BEFORE_MODE_CHANGE, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    BOOL saved;
    if (extendedMode()) {
        saved = project->Save(FALSE, TRUE);
    } else {
        CString path;
        if (!AskProjectSavePath(path)) return false;
        saved = project->SaveAs(path, TRUE, FALSE);
    }
    if (!saved) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

bool CMainWnd::AskProjectSavePath(CString& strPath)
{
    CString ext = m_pCurrentPrjType ? m_pCurrentPrjType->GetPrjExt() : CString();
    CString name = m_pCurrentPrjType ? m_pCurrentPrjType->GetName() : CString();
    CString filter;
    filter.Format("%s %s (*.%s)|*.%s||", name.GetString(), g_ProjectFilesWord.GetString(), ext.GetString(),
                  ext.GetString());
    CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter, nullptr);
    if (dlg.DoModal() != IDOK) return false;
    strPath = dlg.GetPathName();
    return true;
}

// ---- mode buttons --------------------------------------------------------------------------

CSelectTypeView* CMainWnd::typeView() const
{
    auto* g = dynamic_cast<CSelTypeGroupWnd*>(GetGroup(1));
    return g ? g->GetTypeView() : nullptr;
}

CSelectTplView* CMainWnd::tplView() const
{
    auto* g = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2));
    return g ? g->GetTplView() : nullptr;
}

CSelectFamilyView* CMainWnd::familyView() const
{
    auto* g = dynamic_cast<CSelFamilyGroupWnd*>(GetGroup(3));
    return g ? g->GetFamilyView() : nullptr;
}

CSelWizardGroupWnd* CMainWnd::wizardGroup() const { return dynamic_cast<CSelWizardGroupWnd*>(GetGroup(4)); }

void CMainWnd::OnModeTypes()
{
    switch (currentMode()) {
    case 1: return;
    case 5:
        if (!LeaveEditMode()) return;
        break;
    default: break;
    }
    SwitchToMode(1);
}

// Leaving mode 5 saves first when the user wants it; a refusal keeps the edit button pressed.
bool CMainWnd::LeaveEditMode()
{
    if (SaveBeforeModeChange()) return true;
    ReselectButton(kModeEditButton);
    return false;
}

bool CMainWnd::RefuseWithoutSelection(int nButton)
{
    AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
    ReselectButton(nButton);
    return false;
}

// Mode 2: the family of the template view's selection, made current after the view stopped
// loading; without a view, selection or family the templates button is pressed again (a
// missing selection also says so) and the answer is null.
CXmlTplFamily* CMainWnd::ChosenTemplateFamily()
{
    CSelectTplView* view = tplView();
    if (!view) {
        ReselectButton(kModeTemplatesButton);
        return nullptr;
    }
    view->StopLoading();
    CPreviewTpl* selected = view->GetSelectedPreview();
    if (!selected) {
        RefuseWithoutSelection(kModeTemplatesButton);
        return nullptr;
    }
    auto* family = dynamic_cast<CXmlTplFamily*>(selected->GetObject());
    if (!family) {
        ReselectButton(kModeTemplatesButton);
        return nullptr;
    }
    SetCurrentFamily(family);
    return family;
}

CXmlProject* CMainWnd::PrepareTemplate(CXmlTplFamily* pFamily)
{
    if (!pFamily) return nullptr;
    CString path;
    if (pFamily->IsSingleTemplate()) {
        if (pFamily->GetTemplateList().IsEmpty()) return nullptr;
        path = pFamily->GetTemplateList().GetHead();
    } else {
        path = pFamily->GetMasterPath();
    }
    CCategory* category = pFamily->GetAlbum() ? pFamily->GetAlbum()->GetCategory() : nullptr;
    CPrjType* type = m_pCurrentPrjType ? m_pCurrentPrjType : category ? category->GetPrjType() : nullptr;
    const CString file = type && g_pDataManager ? g_pDataManager->FindPrjTypeFile(type, path) : CString();
    CXmlProject* project = category ? category->CreateEmptyProject() : new CXmlProject;
    project->SetCategory(category);
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    project->SetUser(user ? user->Clone() : nullptr);
    project->SetTemplatePath(path);
    bool quiet = true;
    if (!file.IsEmpty()) project->Load(file, FALSE, &quiet);
    project->LoadPageResources(-1);
    project->RefreshUserDataObjects();
    return project;
}

bool CMainWnd::CreateNewMaster(CTplAlbum* pAlbum)
{
    CNewMasterTplDlg dlg(pAlbum, this);
    if (!pAlbum || dlg.DoModal() != IDOK) return false;
    CCategory* category = pAlbum->GetCategory();
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    const CString folder = dlg.GetRelativeFolder(), name = dlg.GetName();
    // A failed family file ends the flow; the mode changes all the same.
    if (!type || !g_pDataManager || !g_pDataManager->WriteTemplateFamilyFile(type, folder, name)) return true;
    const CString familyPath = folder + "\\" + name;
    // The album's own entry is the family that becomes current, so that nothing points at a
    // family the album does not hold.
    CXmlTplFamily* family = pAlbum->AddFamily(familyPath, FALSE);
    family->SetFolder(folder);
    family->SetName(name);
    family->SetPath(familyPath);
    SetCurrentFamily(family);
    CXmlProject* project = category->CreateProject();
    const CString templatePath = family->MakeNewTemplatePath();
    project->SetTemplatePath(templatePath);
    const CString file = templatePath.IsEmpty() ? CString()
                                                : JoinBelowFolder(g_pDataManager->GetDataFolder() + type->GetDataPath(),
                                                                  templatePath + "." + type->GetTplExt());
    if (!file.IsEmpty() && project->SaveAs(file, FALSE, TRUE)) {
        family->SetMasterPath(templatePath);
        family->AddTemplate(templatePath, TRUE);
    }
    if (type->IsBlankoCategory(category))
        type->SaveBlankoCategories();
    else if (type->IsDpCategory(category))
        type->SaveDpCategories();
    project->LoadPageResources(-1);
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    project->SetUser(user ? user->Clone() : nullptr);
    setCurrentProject(project);
    return true;
}

void CMainWnd::ReloadFamilyView()
{
    CSelectFamilyView* view = familyView();
    if (!view) return;
    view->StopLoading();
    view->ClearPreviews();
    view->LoadFamilies(m_pCurrentFamily, m_bVersoSide);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMainWnd::DuplicateTemplate()
{
    if (currentMode() != 3) return;
    CSelectFamilyView* view = familyView();
    if (view) view->StopLoading();
    CXmlProject* selected = view ? view->GetSelectedFamily() : nullptr;
    if (!selected) {
        AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
        return;
    }
    CXmlTplFamily* family = m_pCurrentFamily;
    CCategory* category = family && family->GetAlbum() ? family->GetAlbum()->GetCategory() : nullptr;
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    if (!type || !g_pDataManager) return;
    std::unique_ptr<CXmlProject> copy(selected->Clone());
    copy->LoadPageResources(-1);
    const CString templatePath = family->MakeNewTemplatePath();
    if (templatePath.IsEmpty()) return;
    copy->SetTemplatePath(templatePath);
    const CString file =
        JoinBelowFolder(g_pDataManager->GetDataFolder() + type->GetDataPath(), templatePath + "." + type->GetTplExt());
    // A failed save leaves the family and the view as they were.
    if (file.IsEmpty() || !copy->SaveAs(file, FALSE, TRUE)) return;
    family->AddTemplate(templatePath, TRUE);
    ReloadFamilyView();
}

void CMainWnd::MakeMasterTemplate()
{
    if (currentMode() != 3) return;
    CSelectFamilyView* view = familyView();
    if (view) view->StopLoading();
    CXmlProject* selected = view ? view->GetSelectedFamily() : nullptr;
    if (!selected) {
        AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
        return;
    }
    if (!m_pCurrentFamily) return;
    m_pCurrentFamily->SetMasterPath(selected->GetTemplatePath());
    m_pCurrentFamily->Save();
}

void CMainWnd::setCurrentProject(CXmlProject* pProject)
{
    if (CMainApp* app = GetMainApp())
        app->SetCurrentProject(pProject);
    else
        delete pProject;
}

void CMainWnd::OnModeTemplates()
{
    switch (currentMode()) {
    case 1: {
        CSelectTypeView* view = typeView();
        CPrjType* type = view ? view->GetSelectedType() : nullptr;
        if (!type) {
            RefuseWithoutSelection(kModeTypesButton);
            return;
        }
        SetCurrentPrjType(type);
        if (!m_bShowBlankoPaper && !m_bShowDesignPaper) return;
        break;
    }
    case 2: return;
    case 5:
        if (!LeaveEditMode()) return;
        break;
    default: break;
    }
    SwitchToMode(2);
}

void CMainWnd::OnModeFamilies()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2: {
        CSelectTplView* view = tplView();
        if (!view) break;
        view->StopLoading();
        CPreviewTpl* selected = view->GetSelectedPreview();
        if (!selected) {
            RefuseWithoutSelection(kModeTemplatesButton);
            return;
        }
        auto* family = dynamic_cast<CXmlTplFamily*>(selected->GetObject());
        if (!family) {
            // The blank thumbnail asks for a new master template; after Cancel the mode stays.
            if (!CreateNewMaster(view->GetAlbum())) {
                ReselectButton(kModeTemplatesButton);
                return;
            }
            break;
        }
        SetCurrentFamily(family);
        if (family->IsSingleTemplate()) {
            CXmlProject* project = PrepareTemplate(family);
            if (!project) return;
            if (extendedMode())
                setCurrentProject(project);
            else if (CSelWizardGroupWnd* g = wizardGroup())
                g->SetDesignObject(project);
            else
                delete project;
        }
        break;
    }
    case 3: return;
    case 5:
        if (!LeaveEditMode()) return;
        break;
    default: break;
    }
    SwitchToMode(3);
}

void CMainWnd::OnModeDesignGenerator()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2: {
        CXmlTplFamily* family = ChosenTemplateFamily();
        if (!family) return;
        CXmlProject* project = PrepareTemplate(family);
        CSelWizardGroupWnd* g = wizardGroup();
        if (!project || !g) {
            delete project;
            ReselectButton(kModeTemplatesButton);
            return;
        }
        g->SetDesignObject(project);
        SwitchToMode(4);
        return;
    }
    case 3: {
        CSelectFamilyView* view = familyView();
        if (!view) {
            ReselectButton(kModeFamiliesButton);
            return;
        }
        view->StopLoading();
        CXmlProject* selected = view->GetSelectedFamily();
        if (!selected) {
            RefuseWithoutSelection(kModeFamiliesButton);
            return;
        }
        CXmlProject* copy = selected->Clone();
        copy->LoadPageResources(-1);
        if (extendedMode()) {
            copy->RefreshUserDataObjects();
            setCurrentProject(copy);
            SwitchToMode(5);
            return;
        }
        if (CSelWizardGroupWnd* g = wizardGroup())
            g->SetDesignObject(copy);
        else
            delete copy;
        SwitchToMode(4);
        return;
    }
    case 4: return;
    case 5: {
        CMainApp* app = GetMainApp();
        CXmlProject* current = app ? app->GetCurrentProject() : nullptr;
        if (current)
            if (CSelWizardGroupWnd* g = wizardGroup()) g->SetDesignObject(current->Clone());
        SwitchToMode(4);
        return;
    }
    default: return;
    }
}

void CMainWnd::OnModeEdit()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2: {
        CXmlTplFamily* family = ChosenTemplateFamily();
        if (!family) return;
        CXmlProject* project = PrepareTemplate(family);
        if (!project) {
            ReselectButton(kModeTemplatesButton);
            return;
        }
        setCurrentProject(project);
        SwitchToMode(5);
        return;
    }
    case 3: {
        CSelectFamilyView* view = familyView();
        if (!view) {
            ReselectButton(kModeFamiliesButton);
            return;
        }
        view->StopLoading();
        CXmlProject* selected = view->GetSelectedFamily();
        if (!selected) {
            AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
            if (!extendedMode()) ReselectButton(kModeFamiliesButton);
            return;
        }
        CXmlProject* copy = selected->Clone();
        copy->LoadPageResources(-1);
        if (extendedMode())
            copy->RefreshUserDataObjects();
        else
            copy->SetModified(FALSE);
        setCurrentProject(copy);
        SwitchToMode(5);
        return;
    }
    case 4: {
        CSelWizardGroupWnd* g = wizardGroup();
        CSelectWizardView* view = g ? g->GetWizardView() : nullptr;
        if (!view) {
            ReselectButton(kModeDesignButton);
            return;
        }
        view->StopHighlight();
        view->StopLoading();
        if (!view->GetSelectedPreview() || !g->GetDesignObject()) {
            RefuseWithoutSelection(kModeDesignButton);
            return;
        }
        // The chosen proposal stays in the design; the editor gets a copy.
        if (CResourceAssignment* assignment = view->GetSelectedObject()) assignment->ApplyTo(g->GetDesignObject(), 0);
        CXmlProject* copy = g->GetDesignObject()->Clone();
        copy->LoadPageResources(-1);
        copy->RefreshUserDataObjects();
        copy->SetModified(FALSE);
        setCurrentProject(copy);
        SwitchToMode(5);
        return;
    }
    case 5: return;
    case 6: {
        int answer = AfxMessageBox(IDS_APPLY_EFFECTS, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) {
            ReselectButton(kModeEditButton);
            return;
        }
        if (answer == IDYES) ApplyPictureEffects();
        g_bSkipSourceAction = 1;
        SwitchToMode(5);
        return;
    }
    default: return;
    }
}

// ---- commands ------------------------------------------------------------------------------

void CMainWnd::OnExit() { PostMessage(WM_CLOSE); }
void CMainWnd::OnCloseButton() { PostMessage(WM_CLOSE); }
void CMainWnd::OnMaximizeButton() { ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE); }
void CMainWnd::OnMinimizeButton() { ShowWindow(SW_MINIMIZE); }

void CMainWnd::OnAbout()
{
    CAboutDlg about(this);
    about.ShowModal();
}

// Button 1201 of the design generator: the menu's "Als Master-Vorlage definieren" goes to the
// generator's view, which takes the chosen proposal into its design. The menu opens where the
// button was pressed.
void CMainWnd::OnMasterMenu()
{
    CSelWizardGroupWnd* group = wizardGroup();
    CSelectWizardView* view = group ? group->GetWizardView() : nullptr;
    CMenu menu;
    if (!menu.LoadMenu(MAKEINTRESOURCE(IDR_MASTER_TEMPLATE_MENU))) return;
    CPoint at;
    ::GetCursorPos(&at);
    CWnd* owner = view && view->GetSafeHwnd() ? static_cast<CWnd*>(view) : this;
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, owner);
    menu.DestroyMenu();
}

namespace {

// Redraws the windows of a mode group, so that their previews show the user's data anew.
void RedrawGroup(CXMLGroupWnd* pGroup)
{
    if (!pGroup) return;
    for (CObject* member : pGroup->GetMembers())
        if (auto* wnd = dynamic_cast<CWnd*>(member); wnd && wnd->GetSafeHwnd()) wnd->Invalidate();
}

} // namespace

void CMainWnd::OnMyData()
{
    CUserSettingsDlg dlg(nullptr);
    dlg.DoModal();
    // The previews, and the page being edited, show the user's data anew, whatever the dialog
    // ended with.
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    const int mode = ui ? ui->GetMode() : 0;
    if (mode == 2 || mode == 3) RedrawGroup(GetGroup(mode));
    CEditTplProjGroupWnd* group = mode == 5 ? GetEditTplProjGroup() : nullptr;
    if (group && group->IsVisible())
        if (CTemplatesView* view = group->GetTemplatesView()) view->Invalidate(TRUE);
}

void CMainWnd::OnUserDataChanged()
{
    // The wizard's finished thumbnails show the old sender's fields.
    CThumbnailCache::Shared().Clear();
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (!ui || ui->GetMode() != 2) return;
    if (CSelectTplView* view = tplView())
        view->RerenderPreviews(m_bVersoSide);
    else
        RedrawGroup(GetSelTplGroup());
}

// The commands below come with the project, edit, page, picture, clipboard, save, print, tool and
// settings commands of the main window.
void CMainWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags); }
// The effect slider of the picture editor: its position is the chosen effect's level, which is
// tried on the picture at once.
void CMainWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (currentMode() == 6)
        if (CEditPictureGroupWnd* group = pictureGroupOfMainWindow()) {
            // The position travels in 16 bits; levels may be negative.
            group->SetEffectLevel(int(short(nPos)));
            group->ApplySelectedEffect();
        }
    CXMLDibWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}
// Settings: the settings sheet; the editing view shows the background colour and grid anew.
void CMainWnd::OnSettings()
{
    CString caption;
    caption.LoadString(IDS_SETUP_CAPTION);
    CSetupPropSheet sheet(caption, this, 0);
    sheet.DoModal();
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (group && group->IsVisible())
        if (CTemplatesView* view = group->GetTemplatesView()) view->Invalidate(TRUE);
}
void CMainWnd::OnGrid()
{
    if (CPictureView* view = currentMode() == 6 ? pictureView() : nullptr) view->ToggleGrid();
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->OnToggleGrid();
    // The grid button shows the new state at once.
    if (CEditTplProjGroupWnd* group = currentMode() == 5 ? GetEditTplProjGroup() : nullptr)
        group->UpdateToolbarStates();
    if (auto* group = currentMode() == 6 ? dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup()) : nullptr)
        group->UpdateToolbarStates();
}

// A right click on button 1218: the grid spacing of the editing view (held by the UI manager) or
// of the picture view.
void CMainWnd::OnGridSpacing()
{
    switch (currentMode()) {
    case 5: {
        CXMLUIManager* ui = uiManager();
        if (!ui) return;
        CGridSpacingDlg dlg(ui->GetGridSpacing(), this);
        if (dlg.DoModal() != IDOK) return;
        ui->SetGridSpacing(dlg.GetSpacing());
        RepaintEditingView();
        return;
    }
    case 6:
        if (CPictureView* view = pictureView()) view->EditGridSpacing();
        return;
    default: return;
    }
}

void CMainWnd::OnRuler()
{
    if (CPictureView* view = currentMode() == 6 ? pictureView() : nullptr) view->ToggleRulers();
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->OnToggleRulers();
}

CPictureView* CMainWnd::pictureView() const
{
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup());
    return group ? dynamic_cast<CPictureView*>(group->GetPictureView()) : nullptr;
}
// Send e-mail: the send-mail sheet for the project being edited; an empty project is sent only
// when the user agrees.
void CMainWnd::OnSendMail()
{
    // The template, family and design generator groups mail their own selection.
    if (currentMode() == 2) {
        if (auto* group = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) group->MailSelection();
        return;
    }
    if (currentMode() == 3) {
        if (auto* group = dynamic_cast<CSelFamilyGroupWnd*>(GetGroup(3))) group->MailSelection();
        return;
    }
    if (currentMode() == 4) {
        if (CSelWizardGroupWnd* group = wizardGroup()) group->MailSelection();
        return;
    }
    CMainApp* app = GetMainApp();
    CXmlProject* project = app && currentMode() == 5 ? app->GetCurrentProject() : nullptr;
    if (!project) return;
    bool empty = true;
    for (int i = 0; i < project->GetPageCount() && empty; ++i)
        if (CXmlPage* page = project->GetPage(i); page && !page->IsEmpty()) empty = false;
    if (empty && AfxMessageBox(IDS_MAIL_EMPTY_PROJECT, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CSendMailPropertySheet::Run(project);
}
void CMainWnd::OnResManager() { CResManagerPropertySheet::Run(nullptr); }
// Title database (790): the title chosen with "Bearbeiten" is loaded with the resources of all its
// pages and becomes the current project, after a modified current project was offered for saving.
// A title whose file no longer loads is reported and the current project stays.
void CMainWnd::OnTitleManager()
{
    CPrjMgrDlg dlg(m_pCurrentPrjType, nullptr);
    if (dlg.DoModal() != IDOK || !dlg.GetSelectedProject()) return;
    const int mode = currentMode();
    if (mode < 2 || mode > 5) return;
    const CString path = dlg.GetSelectedProject()->GetFilePath();
    if (!SaveBeforeModeChange()) return;
    auto project = std::make_unique<CXmlProject>();
    bool quiet = false;
    if (!project->Load(path, FALSE, &quiet)) {
        CString text;
        text.Format(CString(MAKEINTRESOURCE(IDS_PS_FILE_OPEN_FAILED)), path.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return;
    }
    project->LoadPageResources(-1);
    CMainApp* app = GetMainApp();
    if (!app) return;
    if (mode == 5) {
        CTemplatesView* view = EditingView();
        if (view) view->SelectNone(true);
        if (g_pUndoManager) g_pUndoManager->Clear();
        app->SetCurrentProject(project.release());
        if (view && view->GetSafeHwnd()) {
            view->SendMessage(WM_SETZOOM, 0, CPictureView::kBestViewZoom);
            view->UpdateScrollSizes();
            view->Invalidate();
        }
        return;
    }
    if (CSelectTplView* view = mode == 2 ? tplView() : nullptr) view->StopLoading();
    if (CSelectFamilyView* view = mode == 3 ? familyView() : nullptr) view->StopLoading();
    if (CSelWizardGroupWnd* group = mode == 4 ? wizardGroup() : nullptr)
        if (CSelectWizardView* view = group->GetWizardView()) view->StopLoading();
    app->SetCurrentProject(project.release());
    SelectButton(kModeEditButton);
    SwitchToMode(5);
}
// Help: the help file below the program folder with the desktop's viewer.
void CMainWnd::OnHelpFile()
{
    CMainApp* app = GetMainApp();
    const CString file = app ? app->GetHelpFile() : CString();
    if (file.IsEmpty()) {
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
        return;
    }
    const CString folder = g_pDataManager ? g_pDataManager->GetProgramFolder() : GetProgramFolder();
    const CString install = g_pDataManager ? g_pDataManager->GetInstallPath() : CString();
    const INT_PTR result = OpenProgramFile(folder + file, folder, install);
    if (result == SE_ERR_FNF || result == SE_ERR_PNF)
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
    else if (result == SE_ERR_NOASSOC)
        AfxMessageBox(IDS_NO_PDF_READER, MB_OK);
}

void CMainWnd::ShowVideoTips()
{
    CVideoTipDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainWnd::OpenWebSource()
{
    CMainApp* app = GetMainApp();
    if (OpenWebAddress(app ? app->GetWebAddress() : CString()) <= 32) AfxMessageBox(IDS_BROWSER_START_FAILED, MB_OK);
}

// Closing the window ends the program: a modified current project is offered for saving first, in
// every mode; Cancel, a cancelled save dialog or a failed save keep the program running.
void CMainWnd::OnClose()
{
    // A close that comes while thumbnails load is carried out when the load ends.
    if (CSelectViewBase::DeferClose(m_hWnd)) return;
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (project && project->IsModified()) {
        const int answer = AfxMessageBox(IDS_SAVE_BEFORE_EXIT, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) return;
        if (answer == IDYES) {
            BOOL saved;
            if (extendedMode()) {
                saved = project->Save(FALSE, TRUE);
            } else {
                CString path;
                if (!AskProjectSavePath(path)) return;
                saved = project->SaveAs(path, TRUE, FALSE);
            }
            if (!saved) {
                AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
                return;
            }
        }
    }
    CXMLDibWnd::OnClose();
}
// New: in modes 2 to 4 an empty project of the template selection's category (a modified
// current project is offered for saving first); in mode 5 the editing view's New.
void CMainWnd::OnNewProject()
{
    const int mode = currentMode();
    if (mode == 5) {
        if (CTemplatesView* view = EditingView()) view->NewProject();
        return;
    }
    if (mode < 2 || mode > 4) return;
    if (CSelectTplView* view = tplView(); view && mode == 2) view->StopLoading();
    if (CSelectFamilyView* view = familyView(); view && mode == 3) view->StopLoading();
    if (CSelWizardGroupWnd* group = mode == 4 ? wizardGroup() : nullptr)
        if (CSelectWizardView* view = group->GetWizardView()) view->StopLoading();
    auto* templates = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2));
    CCategory* category = templates ? templates->GetCategory() : nullptr;
    CMainApp* app = GetMainApp();
    if (!category || !app || !SaveBeforeModeChange()) return;
    if (!app->SetCurrentProjectWithUser(category)) return;
    SelectButton(kModeEditButton);
    SwitchToMode(5);
}
// Background effects: the current page's background picture goes into picture editing.
void CMainWnd::OnBackgroundEffects()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    if (!page) return;
    CDrawBackground* background = page->GetBackground();
    CBackground* resource = background ? background->GetBackground() : nullptr;
    CPictureInfo* picture = resource ? resource->GetPicture() : nullptr;
    if (!picture) {
        AfxMessageBox(IDS_BACKGROUND_NOT_EDITABLE, MB_OK);
        return;
    }
    OpenPictureEditor(background, picture, background->GetEffects());
}

void CMainWnd::RemoveBackgroundEffects()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    CDrawBackground* background = page ? page->GetBackground() : nullptr;
    if (!background || background->GetEffects().GetSize() == 0 || !g_pUndoManager) return;
    // The display picture becomes the resource's own picture, without effects.
    const CBackground* resource = background->GetBackground();
    CPictureInfo* plain = resource && resource->GetPicture() ? resource->GetPicture()->Clone() : nullptr;
    g_pUndoManager->AddCommand(new CEffectsCommand(background, CEffectArray(), plain), false);
    RepaintEditingView();
}

// The picture editor on a copy of an object's picture: its effects become the steps after
// "Original Foto", the last one selected, and the picture they give is shown.
void CMainWnd::OpenPictureEditor(CDrawObj* pSource, const CPictureInfo* pPicture, const CEffectArray& effects)
{
    CMainApp* app = GetMainApp();
    if (!app || !pPicture || !pPicture->IsValid()) return;
    auto* edit = new CEffProject(pPicture->Clone(), pPicture->Clone());
    CEffectPtrList list; // not owned: the project keeps copies
    for (INT_PTR i = 0; i < effects.GetSize(); ++i)
        if (effects[i]) list.AddTail(effects[i]);
    edit->AddEffects(list, TRUE);
    edit->SelectStep(int(list.GetCount()), false);
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup());
    // The step list shows the project that goes now; it must not outlive it.
    if (group) group->ReleaseProject();
    app->SetEffProject(edit);
    if (group) {
        group->SetSourceObject(pSource);
        group->ProjectReplaced();
    }
    SwitchToMode(6);
}
// One or two filter entries of a project type: its projects and, in the extended mode, its
// templates.
static CString filterEntries(const CPrjType* pType, bool bExtended)
{
    CString entry;
    if (bExtended)
        entry.Format("%s %s (*.%s)|*.%s|%s %s (*.%s)|*.%s|", pType->GetName().GetString(),
                     g_ProjectFilesWord.GetString(), pType->GetPrjExt().GetString(), pType->GetPrjExt().GetString(),
                     pType->GetName().GetString(), g_TemplateFilesWord.GetString(), pType->GetTplExt().GetString(),
                     pType->GetTplExt().GetString());
    else
        entry.Format("%s %s (*.%s)|*.%s|", pType->GetName().GetString(), g_ProjectFilesWord.GetString(),
                     pType->GetPrjExt().GetString(), pType->GetPrjExt().GetString());
    return entry;
}

CString CMainWnd::MakeOpenFilter(int nMode) const
{
    const bool extended = extendedMode();
    CString filter;
    if (nMode == 1) {
        CString all = "alle Kalvera Dateien|";
        if (g_pDataManager)
            for (POSITION pos = g_pDataManager->GetPrjTypeList().GetHeadPosition(); pos;) {
                const CPrjType* type = g_pDataManager->GetPrjTypeList().GetNext(pos);
                filter += filterEntries(type, extended);
                all += "*." + type->GetPrjExt() + ";";
                if (extended) all += "*." + type->GetTplExt() + ";";
            }
        return filter + all + "||";
    }
    return m_pCurrentPrjType ? filterEntries(m_pCurrentPrjType, extended) : CString();
}

// Open: a project file chosen in the file dialog becomes the current project, and the editor
// shows it. A modified current project is offered for saving before it is replaced.
void CMainWnd::OnOpenProject()
{
    const int mode = currentMode();
    auto showWholePage = [](CTemplatesView* view) {
        view->SendMessage(0x542, 1, 0);
        view->UpdateScrollSizes();
        view->Invalidate(TRUE);
    };
    if (mode == 5) {
        if (CTemplatesView* view = EditingView()) {
            view->Open();
            showWholePage(view);
        }
        return;
    }
    if (mode < 1 || mode > 4) return;
    if (mode > 1 && !m_pCurrentPrjType) return;
    const CString filter = MakeOpenFilter(mode);
    const CString ext = mode == 1 || !m_pCurrentPrjType ? CString() : m_pCurrentPrjType->GetPrjExt();
    CFileDialog dlg(TRUE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter, nullptr);
    if (dlg.DoModal() != IDOK) return;
    if (!SaveBeforeModeChange()) return;
    CMainApp* app = GetMainApp();
    if (!app || !app->OpenProjectFile(dlg.GetPathName())) return;
    if (mode == 1) {
        CXmlProject* project = app->GetCurrentProject();
        CCategory* category = project ? project->GetCategory() : nullptr;
        if (category) {
            m_pCurrentCategory = category;
            if (category->GetPrjType()) m_pCurrentPrjType = category->GetPrjType();
        }
    }
    SelectButton(kModeEditButton);
    SwitchToMode(5);
    // The opened project shows whole, as one opened in the editing view does.
    if (CTemplatesView* view = EditingView()) showWholePage(view);
}
// 1060: the other side of a two-sided category, the front of a one-sided one; in every mode.
void CMainWnd::OnToggleSide()
{
    if (m_pCurrentCategory) m_bVersoSide = m_pCurrentCategory->IsVerso() ? !m_bVersoSide : false;
    ApplyCategorySelection();
}

void CMainWnd::ApplyCategorySelection()
{
    ++m_nCategoryActions;
    switch (currentMode()) {
    case 2: {
        // The template view shows the album for the side, the front of a one-sided category.
        auto* group = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2));
        if (!group) return;
        if (CSelectTplView* view = group->GetTplView()) view->StopLoading();
        group->ShowAlbum(m_pSelectedTplAlbum, m_pCurrentCategory && m_pCurrentCategory->IsVerso() && m_bVersoSide);
        return;
    }
    case 5: ApplySourceAlbum(); return;
    default: return;
    }
}
// ---- template analysis (command 1063)
void CMainWnd::OnAnalyseTemplates()
{
    CAnalyseTemplatesPropSheet sheet("Analyse templates", nullptr, 0);
    sheet.DoModal();
}
// The product data of the current page's design paper.
void CMainWnd::OnDesignPaperInfo()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    CDrawBackground* background = page ? page->GetBackground() : nullptr;
    auto* paper = background ? dynamic_cast<CDPBackground*>(background->GetBackground()) : nullptr;
    if (!paper) return;
    CResDetailInfoDlg dlg(paper, IDD_RES_DETAIL_DPB, this);
    dlg.DoModal();
}
// While a picture is edited (mode 6) the page's history stays as it is: the picture editor
// still holds the object its steps came from.
void CMainWnd::OnUndo()
{
    if (currentMode() == 6) return;
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) return view->Undo();
    if (!g_pUndoManager || !g_pUndoManager->CanUndo()) return;
    g_pUndoManager->Undo(1);
    RepaintEditingView();
}
void CMainWnd::OnRedo()
{
    if (currentMode() == 6) return;
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) return view->Redo();
    if (!g_pUndoManager || !g_pUndoManager->CanRedo()) return;
    g_pUndoManager->Redo(1);
    RepaintEditingView();
}
// The clipboard commands act on the page being edited: in mode 5 only, where it is shown.
void CMainWnd::OnCut()
{
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) view->OnEditCut();
}
void CMainWnd::OnDrawToolWnd()
{
    if (CEditTplProjGroupWnd* group = GetEditTplProjGroup()) group->ToggleDrawToolWnd();
}
void CMainWnd::OnAlignToolWnd()
{
    if (CEditTplProjGroupWnd* group = GetEditTplProjGroup()) group->ToggleAlignToolWnd();
}
void CMainWnd::OnCopy()
{
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) view->OnEditCopy();
}
void CMainWnd::OnPaste()
{
    if (CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr) view->OnEditPaste();
}
// Delete: mode 2 the selected template family, mode 3 the selected template of the family, mode 5
// the editing view's selection. The views stop loading first; a thumbnail never outlives what it
// shows, also when rewriting the list file fails (which is told).
void CMainWnd::OnDelete()
{
    switch (currentMode()) {
    case 2: {
        CSelectTplView* view = tplView();
        if (!view) return;
        view->StopLoading();
        CPreviewTpl* selected = view->GetSelectedPreview();
        if (!selected) {
            AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
            return;
        }
        auto* family = dynamic_cast<CXmlTplFamily*>(selected->GetObject());
        if (!family || !m_pSelectedTplAlbum || !m_pSelectedTplAlbum->GetFamilyList().Find(family)) return;
        if (m_pCurrentFamily == family) m_pCurrentFamily = nullptr;
        const BOOL saved = m_pSelectedTplAlbum->RemoveFamily(family, TRUE); // the family is gone either way
        selected->SetObject(nullptr);
        view->RemovePreview(&selected);
        if (!saved) AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    case 3: {
        CSelectFamilyView* view = familyView();
        if (!view) return;
        view->StopLoading();
        CPreviewTpl* selected = view->GetSelectedPreview();
        auto* tpl = selected ? dynamic_cast<CXmlProject*>(selected->GetObject()) : nullptr;
        if (!tpl) {
            AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
            return;
        }
        if (!m_pCurrentFamily) return;
        if (!m_pCurrentFamily->RemoveTemplate(tpl->GetTemplatePath(), TRUE)) {
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
            return;
        }
        view->RemovePreview(&selected); // the thumbnail's template goes with it
        return;
    }
    case 5:
        if (CTemplatesView* view = EditingView()) view->OnEditDelete();
        return;
    default: return;
    }
}
// Print: mode 5 prints the current project; in modes 2 to 4 the mode's group builds the project
// from its selection, makes it current and prints it, after the question whether a modified
// current project it replaces is to be saved.
void CMainWnd::OnPrint()
{
    CMainApp* app = GetMainApp();
    if (!app) return;
    auto askFirst = [this](bool bSelected) { return !bSelected || SaveBeforeModeChange(); };
    switch (currentMode()) {
    case 2:
        if (auto* g = dynamic_cast<CSelTplGroupWnd*>(GetGroup(2))) {
            CSelectTplView* view = g->GetTplView();
            if (view) view->StopLoading();
            if (askFirst(view && view->GetSelectedFamily())) g->PrintSelection();
        }
        return;
    case 3:
        if (auto* g = dynamic_cast<CSelFamilyGroupWnd*>(GetGroup(3))) {
            CSelectFamilyView* view = g->GetFamilyView();
            if (view) view->StopLoading();
            if (askFirst(view && view->GetSelectedFamily())) g->PrintSelection();
        }
        return;
    case 4:
        if (CSelWizardGroupWnd* g = wizardGroup()) {
            CSelectWizardView* view = g->GetWizardView();
            if (askFirst(view && view->GetSelectedPreview() && g->GetDesignObject())) g->PrintSelection();
        }
        return;
    case 5:
        if (CXmlProject* project = app->GetCurrentProject()) CPrintSetupDlg::PrintProject(project, GetCurrentPrjType());
        return;
    default: return;
    }
}
void CMainWnd::OnPictureToolWnd()
{
    if (auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup())) group->ToggleToolPalette();
}
// Photo effects: in mode 5 the selected photo goes into picture editing; in mode 6 the edited
// picture comes back to its object (Yes) or is dropped (No), and the editor shows again.
void CMainWnd::OnPhotoEffects()
{
    switch (currentMode()) {
    case 5: {
        CTemplatesView* view = EditingView();
        if (!view || view->GetSelectedCount() != 1 || !view->IsFirstSelectedKindOf(RUNTIME_CLASS(CDrawPicture))) {
            AfxMessageBox(IDS_NO_PHOTO_SELECTED, MB_OK);
            return;
        }
        auto* picture = static_cast<CDrawPicture*>(view->GetFirstSelected());
        CPicture* resource = picture->GetPicture();
        CPictureInfo* info = resource ? resource->GetPictureInfo() : nullptr;
        if (!info || !info->IsValid()) {
            AfxMessageBox(IDS_NO_PHOTO_SELECTED, MB_OK);
            return;
        }
        OpenPictureEditor(picture, info, picture->GetEffects());
        return;
    }
    case 6: {
        const int answer = AfxMessageBox(IDS_APPLY_EFFECTS, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) return;
        if (answer == IDYES) ApplyPictureEffects();
        g_bSkipSourceAction = 1;
        SwitchToMode(5);
        return;
    }
    default: return;
    }
}

void CMainWnd::ApplyListEffect(CEffect* pEffect)
{
    CEditPictureGroupWnd* group = pictureGroupOfMainWindow();
    if (!group || !pEffect) return;
    CWaitCursor wait;
    group->SetCurrentEffect(pEffect);
    if (pEffect->GetParamId(0) == 1) {
        CEffectParam* param = pEffect->GetParam(0);
        // A range needs both ends; the slider keeps its own otherwise.
        if (param && param->m_Values.GetCount() >= 2) {
            POSITION pos = param->m_Values.GetHeadPosition();
            const int minimum = param->m_Values.GetNext(pos), maximum = param->m_Values.GetNext(pos);
            if (auto* slider = dynamic_cast<CXMLSliderWnd*>(group->GetSliderWnd())) slider->SetRange(minimum, maximum);
        }
        group->SetSliderPos(pEffect->GetParamValue(0));
    }
    CMainApp* app = GetMainApp();
    CEffProject* project = app ? app->GetEffProject() : nullptr;
    for (CObject* m : group->GetMembers())
        if (auto* frame = dynamic_cast<CPictureEffFrameWnd*>(m))
            frame->SetEffect(pEffect, project ? project->GetPicture() : nullptr);
}

bool CMainWnd::ApplyPictureEffects()
{
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup());
    CMainApp* app = GetMainApp();
    CEffProject* project = app ? app->GetEffProject() : nullptr;
    CDrawObj* source = group ? group->GetSourceObject() : nullptr;
    if (!project || !source || !g_pUndoManager) return false;
    if (!DYNAMIC_DOWNCAST(CDrawPicture, source) && !DYNAMIC_DOWNCAST(CDrawBackground, source)) return false;
    // A step is recorded only on an object a page of the project still holds.
    bool held = false;
    if (CXmlProject* current = app->GetCurrentProject())
        for (int i = 0; i < current->GetPageCount() && !held; ++i)
            if (CXmlPage* page = current->GetPage(i))
                held = page->IndexOfObject(source) >= 0 || page->GetBackground() == source;
    if (!held) return false;
    // The effects of the steps that made the current picture, and that picture: the steps after
    // the selected one were stepped back from, so the object's effects match what it shows.
    CEffectPtrList made;
    project->GetEffects(made);
    CEffectArray effects;
    const INT_PTR shownSteps = project->GetSelectedStep() < 0 ? 0 : project->GetSelectedStep();
    for (POSITION pos = made.GetHeadPosition(); pos;) {
        CEffect* effect = made.GetNext(pos);
        if (effects.GetSize() < shownSteps)
            effects.Add(effect);
        else
            delete effect;
    }
    CPictureInfo* shown =
        project->GetPicture() && project->GetPicture()->IsValid() ? project->GetPicture()->Clone() : nullptr;
    if (!shown) {
        for (INT_PTR i = 0; i < effects.GetSize(); ++i) delete effects[i];
        return false;
    }
    // One undoable step, as the editing-mode button applies them.
    g_pUndoManager->AddCommand(new CEffectsCommand(source, effects, shown), false);
    for (INT_PTR i = 0; i < effects.GetSize(); ++i) delete effects[i]; // the command keeps copies
    RepaintEditingView();
    return true;
}
// A drawing-tool button makes its tool current; the current one again changes nothing. 2514 is
// the fill colour.
void CMainWnd::OnDrawingTool(UINT nId)
{
    if (nId == 2514) {
        auto* fill = dynamic_cast<CFillColorTool*>(CDrawTool::FindTool(CDrawTool::kFillColorTool));
        if (!fill) return;
        CColorDialog dlg(fill->GetColor(), 0, this);
        if (dlg.DoModal() != IDOK) return;
        fill->SetColor(dlg.GetColor());
        UpdateDrawToolButtons();
        return;
    }
    const int tool = CTemplatesView::ToolOfCommand(nId);
    if (!tool || CDrawTool::GetCurrentToolId() == tool) return;
    CDrawTool::SetCurrentToolId(tool); // the tools' hook refreshes the buttons
}

void CMainWnd::UpdateDrawToolButtons()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (group && group->IsBuilt())
        for (CObject* member : group->GetMembers())
            if (auto* wnd = dynamic_cast<CWnd*>(member); wnd && wnd->GetSafeHwnd()) wnd->Invalidate(FALSE);
    if (auto* palette = group ? dynamic_cast<CDrawToolWnd*>(group->GetDrawToolWnd()) : nullptr;
        palette && palette->GetSafeHwnd())
        palette->UpdateButtons();
    ++m_nDrawToolUpdates;
}
// Saving the project being edited: to its project path (in the extended mode its template file),
// through Save as while it has none.
void CMainWnd::OnSave()
{
    if (currentMode() == 6) {
        if (CPictureView* view = pictureView()) view->SavePictureAs();
        return;
    }
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || currentMode() != 5) return;
    const bool extended = extendedMode();
    if ((extended ? project->GetTemplatePath() : project->GetProjectPath()).IsEmpty()) {
        OnSaveAs();
        return;
    }
    if (!project->Save(extended ? FALSE : TRUE, TRUE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    project->SetModified(FALSE);
    project->SetModifiedTime((int64_t)time(nullptr));
}

// Save as: a project file, or the pages as pictures or an HTML page, chosen by the file type.
void CMainWnd::OnSaveAs()
{
    if (currentMode() == 6) {
        if (CPictureView* view = pictureView()) view->SavePictureAs();
        return;
    }
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || currentMode() != 5) return;
    CPrjType* type = project->GetCategory() ? project->GetCategory()->GetPrjType() : nullptr;
    if (!type) type = m_pCurrentPrjType;
    CString name = type ? type->GetName() : CString(), ext = type ? type->GetPrjExt() : CString();
    CString filter;
    filter.Format("%s %s (*.%s)|*.%s|", name.GetString(), g_ProjectFilesWord.GetString(), ext.GetString(),
                  ext.GetString());
    if (extendedMode()) {
        CString tpl = type ? type->GetTplExt() : CString(), more;
        more.Format("%s %s (*.%s)|*.%s|", name.GetString(), g_TemplateFilesWord.GetString(), tpl.GetString(),
                    tpl.GetString());
        filter += more;
    }
    filter += "BMP format (*.bmp)|*.bmp|JPEG format (*.jpg)|*.jpg|HTML format (*.htm)|*.htm||";
    CSaveProjectDlg dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, nullptr);
    CString folder = app->GetSaveProjectPath();
    dlg.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    dlg.SetPageSize(project->GetPageSize());
    if (dlg.DoModal() != IDOK) return;
    CString path = dlg.GetPathName();
    CString chosen = dlg.GetFileName();
    int dot = chosen.ReverseFind('.');
    if (dot < 0) {
        AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
        return;
    }
    CString e = chosen.Mid(dot + 1);
    if (!ext.IsEmpty() && e.CompareNoCase(ext) == 0) {
        project->SetEmbedObjects(dlg.GetOption() != 0);
        if (!project->SaveAs(path, TRUE, TRUE)) {
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
            return;
        }
        project->SetModified(FALSE);
        // Only a file that was written is listed.
        if (dlg.GetTitleDatabase() && g_pProjectList) g_pProjectList->AddProject(path, TRUE);
        return;
    }
    for (const char* picture : {"bmp", "jpg", "png", "gif", "htm"})
        if (e.CompareNoCase(picture) == 0) {
            project->ExportPages(path, dlg.GetDpi());
            return;
        }
}
// The front side (mode 2) or the first page (mode 5).
void CMainWnd::OnFrontSide()
{
    switch (currentMode()) {
    case 2:
        if (!m_pCurrentCategory || !m_bVersoSide) return;
        m_bVersoSide = false;
        ApplyCategorySelection();
        return;
    case 3:
        if (!m_pCurrentFamily || !m_bVersoSide) return;
        m_bVersoSide = false;
        ReloadFamilyView();
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        return;
    case 5: ShowPage(0); return;
    default: return;
    }
}
// The back side of a two-sided category (mode 2) or the second page (mode 5).
void CMainWnd::OnBackSide()
{
    switch (currentMode()) {
    case 2:
        if (!m_pCurrentCategory || m_bVersoSide || !m_pCurrentCategory->IsVerso()) return;
        m_bVersoSide = true;
        ApplyCategorySelection();
        return;
    case 3:
        if (!m_pCurrentFamily || m_bVersoSide) return;
        m_bVersoSide = true;
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        ReloadFamilyView();
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        return;
    case 5: ShowPage(1); return;
    default: return;
    }
}

// Makes the page current, unless it is already: through the editing view, as one undoable page
// change that clears the selection.
void CMainWnd::ShowPage(int nPage)
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    if (!project || nPage >= project->GetPageCount() || project->GetCurrentPageIndex() == nPage) return;
    CTemplatesView* view = EditingView();
    if (!view) return;
    if (nPage == 0)
        view->ShowFrontPage();
    else
        view->ShowBackPage();
}

void CMainWnd::RepaintEditingView()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (group && group->IsBuilt())
        if (CTemplatesView* view = group->GetTemplatesView(); view && view->GetSafeHwnd()) view->Invalidate(TRUE);
}
// The arrangement buttons act on the editing view's selection wherever the view exists; after the
// stacking and grouping ones the align-tool window follows the selection.
void CMainWnd::OnArrange(UINT nID)
{
    if (CTemplatesView* view = EditingView()) switch (nID) {
        case 3501: view->MakeSameHeight(); break;
        case 3502: view->MakeSameWidth(); break;
        case 3503: view->MakeSameSize(); break;
        case 3504: view->AlignLeft(); break;
        case 3505: view->AlignRight(); break;
        case 3506: view->CenterOnPageHorz(); break;
        case 3507: view->CenterOnPageVert(); break;
        case 3508: view->AlignTop(); break;
        case 3509: view->AlignBottom(); break;
        case 3510: view->OnSendToBack(); break;
        case 3511: view->OnBackOneLevel(); break;
        case 3512: view->OnForwardOneLevel(); break;
        case 3513: view->OnBringToFront(); break;
        case 3514: view->GroupSelection(); break;
        case 3515: view->UngroupSelection(); break;
        default: break;
        }
    if (nID >= 3510 && nID <= 3515) UpdateAlignToolButtons();
}

void CMainWnd::UpdateAlignToolButtons()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (auto* tools = group ? dynamic_cast<CAlignToolWnd*>(group->GetAlignToolWnd()) : nullptr;
        tools && tools->GetSafeHwnd())
        tools->UpdateButtons();
}

// Publishing: Save as offers only the HTML export while it runs.
void CMainWnd::OnPublish()
{
    CTemplatesView* view = EditingView();
    if (!view) return;
    CMainApp* app = GetMainApp();
    if (!app || !app->GetCurrentProject()) {
        AfxMessageBox(IDS_PUBLISH_NO_PROJECT, MB_OK);
        return;
    }
    CTemplatesView::SetPublishMode(true);
    view->SaveAs();
    CTemplatesView::SetPublishMode(false);
}
int CMainWnd::PictureToolOfButton(UINT nId)
{
    static const struct
    {
        UINT button;
        int tool;
    } kTools[] = {{5511, 1}, {5501, 3}, {5502, 3}, {5503, 3}, {5512, 4},
                  {5514, 5}, {5513, 6}, {5516, 7}, {5517, 8}, {5518, 9}};
    for (const auto& t : kTools)
        if (t.button == nId) return t.tool;
    return 0;
}

// A picture-editor button makes its tool current; the three selection buttons first set the
// selection's mode (0 the whole picture, 1 a rectangle, 2 an ellipse) and repaint the picture
// view, even when the selection tool was current. 5515 is the picture colour.
void CMainWnd::OnPictureTool(UINT nId)
{
    if (nId == 5515) {
        CColorDialog dlg(CEffTool::GetPickedColor(), 0, this);
        if (dlg.DoModal() != IDOK) return;
        CEffTool::SetPickedColor(dlg.GetColor());
        if (auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup())) group->UpdateToolButtons();
        return;
    }
    const int tool = PictureToolOfButton(nId);
    if (!tool) return;
    if (tool == CEffTool::kSelectTool)
        if (CEffSelectTool* select = CEffSelectTool::Get()) select->SetMode(int(nId - 5501));
    CEffTool::SelectTool(tool);
    if (tool == CEffTool::kSelectTool)
        if (CPictureView* view = pictureView()) view->Invalidate(TRUE);
}

void CMainWnd::OnHistoryWnd()
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    if (!group) return;
    if (CHistoryWnd* history = group->GetHistoryWnd()) {
        history->ShowWindow(history->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        return;
    }
    // Made on the first toggle from the skin; a missing class or a failed creation stores
    // nothing, and the next toggle tries again.
    CXMLUIManager* ui = uiManager();
    CXMLDibWnd* made = ui ? ui->CreateCustomWindow("historywnd", this) : nullptr;
    auto* history = dynamic_cast<CHistoryWnd*>(made);
    if (!history) {
        delete made;
        return;
    }
    const CPoint pos = ui->GetHistoryPos();
    const SIZE size = history->GetDesignSize();
    if (!history->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, pos.x,
                           pos.y, size.cx, size.cy, m_hWnd, nullptr)) {
        if (CXMLDibWnd::IsAlive(history)) delete history;
        return;
    }
    group->SetHistoryWnd(history);
    history->ShowWindow(SW_SHOW);
}

// ---- the category action's picture sources --------------------------------------------------

namespace {

enum class Source { Web, File, Twain, Usb, Wia };

// The source titles each resource type tests, in order.
std::vector<Source> SourcesOfType(int nType)
{
    switch (nType) {
    case 0:
    case 6: return {Source::Web, Source::File, Source::Twain, Source::Usb, Source::Wia};
    case 3:
    case 8: return {Source::Web, Source::File};
    case 1:
    case 2:
    case 7:
    case 11:
    case 12: return {Source::Web};
    default: return {};
    }
}

bool TitleOfSource(Source source, const CString& strTitle)
{
    auto is = [&](const CString& t) { return !t.IsEmpty() && strTitle.CompareNoCase(t) == 0; };
    switch (source) {
    case Source::Web: return is(g_strAlbumFromInternet);
    case Source::File: return is(g_strAlbumFromDisk);
    case Source::Twain: return is(g_strAlbumFromScanner) || is(g_strAlbumFromTwainCamera);
    case Source::Usb: return is(g_strAlbumFromUsbCamera);
    case Source::Wia: return is(g_strAlbumFromWiaCamera);
    }
    return false;
}

const char kPictureFilter[] = "Bilddateien (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png| BMP Dateien "
                              "(*.bmp)|*.bmp|GIF Dateien (*.gif)|*.gif|JPEG Dateien (*.jpg)|*.jpg|PNG Dateien "
                              "(*.png)|*.png||";
const char kClipartFilter[] = "Bilddateien (*.bmp,*.gif,*.jpg,*.png,*.wmf)|*.bmp;*.gif;*.jpg;*.png;*.wmf|Windows "
                              "metafile (*.wmf)|*.wmf|PNG Datei(*.png)|*.png|GIF Datei(*.gif)|*.gif|BMP "
                              "Datei(*.bmp)|*.bmp|JPG Datei(*.jpg)|*.jpg||";
const char kOutlineFilter[] = "Windows bitmap (*.bmp)|*.bmp||";

int RandomOffset() { return rand() % 20 + 100; }

CXmlPage* CurrentPage()
{
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    return project ? project->GetCurrentPage() : nullptr;
}

// A file brought in from elsewhere is kept in the user's data folder of its type and the object
// names that copy, so that the saved project names a file its reader accepts. False, told, when
// it cannot be copied there.
bool StoreImportedFile(CResType* pType, COVObj* pObj, const CString& strPath)
{
    CString stored;
    if (g_pDataManager && g_pDataManager->ImportIntoUserData(pType, strPath, stored)) {
        pObj->SetUrl(stored);
        pObj->SetRelativePath(FALSE);
        return true;
    }
    CString text;
    text.Format(IDS_WIA_SAVE_FAILED, ToNativeSeparators((stored.IsEmpty() ? strPath : stored).GetString()).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return false;
}

} // namespace

CSize CMainWnd::ImportedPictureSize(CSize picture, CSize page)
{
    if (picture.cx <= 0 || picture.cy <= 0 || page.cx <= 0 || page.cy <= 0) return CSize(0, 0);
    const double sx = page.cx / (double)picture.cx / 2.0, sy = page.cy / (double)picture.cy / 2.0;
    const double scale = sx < sy ? sx : sy;
    return CSize((int)(picture.cx * scale), (int)(picture.cy * scale));
}

void CMainWnd::StartAlbumTimer() { SetTimer(kAlbumTimer, 100, nullptr); }

CTemplatesView* CMainWnd::EditingView() const
{
    CEditTplProjGroupWnd* group = GetEditTplProjGroup();
    return group && group->IsBuilt() ? group->GetTemplatesView() : nullptr;
}

int CMainWnd::GetEditZoom() const
{
    CTemplatesView* view = currentMode() == 5 ? EditingView() : nullptr;
    return view ? view->GetZoom() : 100;
}

void CMainWnd::ApplySourceAlbum()
{
    const bool skip = g_bSkipSourceAction != 0;
    const int type = m_pSelectedResType ? (int)m_pSelectedResType->GetTypeId() : -1;
    // Photos chosen while the sources are to be skipped show nothing at all.
    if (type == 0 && skip) {
        g_bSkipSourceAction = 0;
        return;
    }
    if (m_pCurrentAlbum && type != 0 && type != 9 && SourcesOfType(type).size() + (type == 11 ? 1 : 0) > 0)
        m_pCurrentAlbum->LoadThumbnails(nullptr, 0);
    const CString title = m_pCurrentAlbum ? m_pCurrentAlbum->GetTitle() : CString();
    for (Source source : SourcesOfType(type)) {
        if (!TitleOfSource(source, title)) continue;
        bool whole = true;
        if (source == Source::File)
            whole = ImportFromFile(m_pSelectedResType);
        else if (!skip)
            switch (source) {
            case Source::Web: OpenWebSource(); break;
            case Source::Twain: whole = ImportFromTwain(m_pSelectedResType); break;
            case Source::Usb: whole = ImportFromDrive(m_pSelectedResType); break;
            case Source::Wia: whole = ImportFromWia(m_pSelectedResType); break;
            default: break;
            }
        // A placing that failed ends everything here, the flag kept.
        if (!whole) return;
        break;
    }
    g_bSkipSourceAction = 0;
}

bool CMainWnd::InsertImportedPicture(CPicture* pPicture, bool bChecks)
{
    CTemplatesView* view = EditingView();
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    if (!page) {
        // Without a page there is nothing to place on.
        delete pPicture;
        StartAlbumTimer();
        return true;
    }
    // A selected photo takes the new picture, keeping its frame and passe-partout.
    if (bChecks && view && view->IsFirstSelectedKindOf(RUNTIME_CLASS(CDrawPicture))) {
        view->ChangeSelectedPicture(pPicture);
        return true;
    }
    const CSize size = ImportedPictureSize(CSize(pPicture->GetWidth(), pPicture->GetHeight()), project->GetPageSize());
    if (size.cx <= 0 || size.cy <= 0) {
        delete pPicture;
        return false;
    }
    CRect rect(RandomOffset(), RandomOffset(), 0, 0);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    auto* obj = new CDrawPicture(rect, pPicture);
    if (!obj->RefreshDisplayDib(false) && bChecks) {
        delete obj;
        return false;
    }
    if (g_pUndoManager)
        g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
    else
        page->AddObject(obj);
    if (view && view->GetSafeHwnd()) view->InvalidateObject(obj);
    return true;
}

bool CMainWnd::ChooseImportFile(CResType* pType, const CString& strFolder, CString& strPath)
{
    const int type = pType ? (int)pType->GetTypeId() : -1;
    const char* filter = type == 3 ? kClipartFilter : type == 8 ? kOutlineFilter : kPictureFilter;
    const char* ext = type == 3 ? "wmf" : type == 8 ? "bmp" : nullptr;
    ReleaseCapture();
    if (filter == kPictureFilter) {
        // Photos and backgrounds are chosen among thumbnails.
        CInsertPictureDlg pictures(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
        if (!strFolder.IsEmpty()) pictures.SetFolder(strFolder);
        if (pictures.DoModal() != IDOK) return false;
        strPath = pictures.GetPathName();
        return !strPath.IsEmpty();
    }
    CFileDialog dlg(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (!strFolder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK) return false;
    strPath = dlg.GetPathName();
    return true;
}

bool CMainWnd::PlaceBackgroundFile(CResType* pType, const CString& strPath, bool bAskTile)
{
    auto* background = new CBackground(strPath);
    background->SetTile(FALSE);
    CXmlPage* page = CurrentPage();
    if (!background->IsLoaded() || !page) {
        delete background;
        return false;
    }
    if (!StoreImportedFile(pType, background, strPath)) {
        delete background;
        return true;
    }
    auto* draw = new CDrawBackground(background);
    if (g_pUndoManager) g_pUndoManager->AddCommand(new CBackgroundImageCommand(page, draw), false);
    RepaintEditingView();
    if (bAskTile) {
        background->SetTile(AfxMessageBox(IDS_ASK_TILE_BACKGROUND, MB_YESNO | MB_ICONQUESTION) == IDYES);
        RepaintEditingView();
    }
    return true;
}

bool CMainWnd::ImportFromFile(CResType* pType)
{
    CString path;
    if (!ChooseImportFile(pType, CString(), path)) {
        StartAlbumTimer();
        return true;
    }
    // A file that is no picture is told; the page stays as it was, and the album list goes back to
    // an ordinary album, as after a cancelled choice, so that the source can be chosen again.
    auto unreadable = [&] {
        CString text;
        text.Format(IDS_PICTURE_UNREADABLE, ToNativeSeparators(path.GetString()).c_str());
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        StartAlbumTimer();
        return false;
    };
    switch (pType ? (int)pType->GetTypeId() : -1) {
    case 0: {
        auto* picture = new CPicture(path);
        if (picture->GetWidth() < 1 || picture->GetHeight() < 1) {
            delete picture;
            return unreadable();
        }
        if (!InsertImportedPicture(picture, true)) return false;
        break;
    }
    case 3: {
        auto* clipart = new CClipart(path);
        CXmlPage* page = CurrentPage();
        if (!clipart->Load() || !page) {
            delete clipart;
            if (page) return unreadable();
            break;
        }
        if (!StoreImportedFile(pType, clipart, path)) {
            delete clipart;
            break;
        }
        CRect rect;
        rect.left = RandomOffset();
        rect.top = RandomOffset();
        rect.right = rand() % 20 + 300;
        rect.bottom = rand() % 20 + 300;
        auto* obj = new CDrawClipart(rect, clipart);
        if (g_pUndoManager) g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
        if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) view->InvalidateObject(obj);
        break;
    }
    case 6:
        if (!PlaceBackgroundFile(pType, path, true)) return CurrentPage() ? unreadable() : false;
        break;
    case 8:
        if (!ImportOutline(pType, path)) return false;
        break;
    default: break;
    }
    StartAlbumTimer();
    return true;
}

bool CMainWnd::ImportOutline(CResType* pType, const CString& strPath)
{
    ImageFileInfo info;
    if (ImgGetFileInfo(ResolvePath(strPath.str()).c_str(), &info) == IMG_SUCCESS && info.bitsPerPixel != 1) {
        AfxMessageBox(IDS_OUTLINE_NOT_1BIT, MB_OK);
        return false;
    }
    auto* outline = new COutline(strPath);
    CXmlPage* page = CurrentPage();
    const CPictureInfo* picture = outline->LoadPicture() ? outline->GetPicture() : nullptr;
    if (!picture || !page || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) {
        delete outline;
        return false;
    }
    if (!StoreImportedFile(pType, outline, strPath)) {
        delete outline;
        return true;
    }
    CRect rect(RandomOffset(), RandomOffset(), 0, 0);
    rect.right = rect.left + picture->GetWidth();
    rect.bottom = rect.top + picture->GetHeight();
    auto* obj = new CDrawOutline(rect, outline);
    obj->LoadResources();
    // Recorded like every other new object, so it can be undone.
    if (g_pUndoManager)
        g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
    else
        page->AddObject(obj);
    RepaintEditingView();
    return true;
}

bool CMainWnd::ImportFromTwain(CResType* pType)
{
    CTwainAcquire* twain = g_pTwainAcquire;
    if (!twain || !twain->IsSessionReady()) {
        AfxMessageBox(IDS_NO_TWAIN_DRIVER, MB_OK);
        StartAlbumTimer();
        return true;
    }
    if (!twain->EnumerateSources()) {
        StartAlbumTimer();
        return true;
    }
    if (twain->GetSourceName().IsEmpty()) {
        CSetupPropSheet sheet(loadString(IDS_SETUP_CAPTION), this, 0);
        // Cancelled, or still no source chosen: nothing to acquire from.
        if (sheet.DoModal() != IDOK || twain->GetSourceName().IsEmpty()) {
            StartAlbumTimer();
            return true;
        }
    }
    twain->SelectStoredSource();
    CPictureInfo* picture = twain->Acquire(3);
    if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        const CString path = g_pDataManager ? g_pDataManager->MakeNewImagePath(pType, "bmp") : CString();
        // A file that cannot be written is reported by the writer; nothing is placed then.
        if (path.IsEmpty() || !picture->SaveBmpFile(path)) {
            delete picture;
            StartAlbumTimer();
            return true;
        }
        CString text;
        text.Format(loadString(IDS_SCAN_SAVED_AS), path.GetString());
        AfxMessageBox(text, MB_OK);
        if (pType->GetTypeId() == ResTypeId::Photo) {
            auto* photo = new CPicture;
            photo->SetPictureInfo(picture);
            photo->SetUrl(path);
            InsertImportedPicture(photo, false);
        } else {
            delete picture;
            if (!PlaceBackgroundFile(pType, path, false)) return false;
        }
    } else {
        delete picture;
    }
    StartAlbumTimer();
    return true;
}

bool CMainWnd::ImportFromDrive(CResType* pType)
{
    std::vector<char> roots(1025, '\0');
    DWORD length = GetLogicalDriveStrings(1024, roots.data());
    if (length > 1024) {
        // More mount points than the usual buffer holds: all of them are walked.
        roots.assign(length + 1, '\0');
        length = GetLogicalDriveStrings(length, roots.data());
    }
    if (length == 0) {
        StartAlbumTimer();
        return true;
    }
    int number = 0;
    for (const char* root = roots.data(); *root; root += strlen(root) + 1) {
        ++number;
        if (GetDriveType(root) != DRIVE_REMOVABLE || GetDriveKind(root, number) != DRIVE_KIND_REMOVABLE) continue;
        CString path;
        if (ChooseImportFile(pType, root, path)) {
            if (pType->GetTypeId() == ResTypeId::Photo) {
                if (!InsertImportedPicture(new CPicture(path), true)) return false;
            } else if (!PlaceBackgroundFile(pType, path, true)) {
                return false;
            }
        }
        StartAlbumTimer();
        return true;
    }
    AfxMessageBox(IDS_NO_USB_DRIVE, MB_OK);
    StartAlbumTimer();
    return true;
}

bool CMainWnd::ImportFromWia(CResType* pType)
{
    IWiaDevMgr* manager = g_pWiaDeviceManager ? g_pWiaDeviceManager->GetDevMgr() : nullptr;
    const bool photo = pType && pType->GetTypeId() == ResTypeId::Photo;
    LONG count = 0;
    IStream** streams = nullptr;
    GUID format = GUID_NULL;
    const HRESULT result = manager ? WiaGetImage(m_hWnd, StiDeviceTypeDefault, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0,
                                                 manager, nullptr, nullptr, nullptr, &format, &count, &streams)
                                   : E_FAIL;
    // What was received is given back on every way out.
    struct Received
    {
        LONG& count;
        IStream**& streams;
        ~Received() { WiaFreeStreams(count, streams); }
    } received{count, streams};
    if (FAILED(result)) {
        if (photo) WriteLog("WIA: Error: WiaGetImage failed\n");
        AfxMessageBox(IDS_WIA_READ_FAILED, MB_OK | MB_ICONSTOP);
    }
    if (photo) WriteLog("WIA: stream count = %d\n", (int)count);
    CString last;
    bool unreadable = false;
    for (LONG i = 0; i < count; ++i) {
        if (photo) WriteLog("WIA: Read the streams\n");
        const std::vector<BYTE> bytes = WiaStreamBytes(streams[i]);
        const CString ext = WiaFileExtension(format, bytes.data(), bytes.size());
        // A short picture, or bytes of no known picture format, write no file.
        if (bytes.size() < 8 || ext.IsEmpty()) {
            unreadable = true;
            continue;
        }
        if (photo) WriteLog("WIA: extension for file = %s\n", ext.GetString());
        const CString path = g_pDataManager ? g_pDataManager->MakeNewImagePath(pType, ext) : CString();
        if (photo) WriteLog("WIA:  filename for saving:%s\n", path.GetString());
        const int err =
            path.IsEmpty() ? ENOENT : ReplaceFileContents(ResolvePath(path.str()).c_str(), bytes.data(), bytes.size());
        if (err != 0) {
            CString text;
            text.Format(IDS_WIA_SAVE_FAILED, path.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
            StartAlbumTimer();
            return true;
        }
        last = path;
        if (photo) {
            WriteLog("WIA:  File saved to HDD\n");
            CString text;
            text.Format(loadString(IDS_SCAN_SAVED_AS), path.GetString());
            AfxMessageBox(text, MB_OK);
        }
    }
    if (unreadable && last.IsEmpty()) AfxMessageBox(IDS_WIA_READ_FAILED, MB_OK | MB_ICONSTOP);
    if (!last.IsEmpty()) {
        if (photo) {
            if (!InsertImportedPicture(new CPicture(last), true)) return false;
        } else {
            CString text;
            text.Format(loadString(IDS_SCAN_SAVED_AS), last.GetString());
            AfxMessageBox(text, MB_OK);
            if (!PlaceBackgroundFile(pType, last, false)) return false;
        }
    }
    StartAlbumTimer();
    return true;
}
