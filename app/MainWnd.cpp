#include "app/MainWnd.h"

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
#include "res/resource.h"
#include "resources/DataManager.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"
#include "templates/analysis/AnalyseTemplatesPropSheet.h"
#include "undo/HistoryWnd.h"

#include <ctime>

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
    ON_COMMAND(773, OnExit)
    ON_COMMAND(776, OnSettings)
    ON_COMMAND(777, OnMyData)
    ON_COMMAND(782, OnGrid)
    ON_COMMAND(783, OnRuler)
    ON_COMMAND(784, OnSendMail)
    ON_COMMAND(3006, OnSendMail)
    ON_COMMAND(788, OnResManager)
    ON_COMMAND(790, OnTitleManager)
    ON_COMMAND(792, OnHelpFile)
    ON_COMMAND(801, OnNewProject)
    ON_COMMAND(3008, OnNewProject)
    ON_COMMAND(805, OnBackgroundEffects)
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
CWnd* makePlain() { return new CXMLDibWnd; }

const ChildClass kChildClasses[] = {
    {"toolbar", ChildStyle::Frame, makeToolbar},        {"scrollviewframe", ChildStyle::Frame, makeFrame},
    {"selecttpl", ChildStyle::View, nullptr},           {"selectfamily", ChildStyle::View, nullptr},
    {"selectwizard", ChildStyle::View, nullptr},        {"templatesview", ChildStyle::View, makeTemplatesView},
    {"categwnd", ChildStyle::View, makePlain},          {"objListWnd", ChildStyle::View, makePlain},
    {"pictureefflistwnd", ChildStyle::View, makePlain},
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
        CAlignToolWnd::SetEditGroupLookup(editGroupOfMainWindow);
        CEditTplProjGroupWnd::SetMainGroupLookup(editGroupOfMainWindow);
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

CListCtrl* CMainWnd::GetAlbumList() { return nullptr; }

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
    return wnd;
}

void CMainWnd::CreateGroup(IXMLElement* pElement)
{
    int id = XmlIntAttribute(pElement, "id");
    if (id < 1 || id > 6) return;
    // The selection groups' own classes come with the start wizard (modes 1 to 4); until then
    // those modes' groups are plain groups.
    CXMLGroupWnd* group = id == 5   ? new CEditTplProjGroupWnd
                          : id == 6 ? static_cast<CXMLGroupWnd*>(new CEditPictureGroupWnd)
                                    : new CXMLGroupWnd;
    pElement->AddRef();
    group->SetElement(pElement);
    group->SetOwner(this);
    delete m_groups[id - 1];
    m_groups[id - 1] = group;
}

CXMLGroupWnd* CMainWnd::GetGroup(int nMode) const { return nMode >= 1 && nMode <= 6 ? m_groups[nMode - 1] : nullptr; }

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
        zoneSet(0);
        break;
    case 2:
        show({1, 4, 5, 3}, false);
        show({2}, true);
        zoneSet(0);
        break;
    case 3:
        show({3}, true);
        show({1, 2, 4, 5}, false);
        if (CXMLGroupWnd* g = GetGroup(3)) g->OnIdleUpdate();
        zoneSet(0);
        break;
    case 4:
        show({1, 2, 3, 5}, false);
        show({4}, true);
        zoneSet(1);
        break;
    case 5:
        EnableButton(kModeDesignButton, !extendedMode());
        EnableButton(kModeTemplatesButton, true);
        EnableButton(kModeFamiliesButton, true);
        EnableButton(kModeTypesButton, prjTypeCount() != 1);
        show({1, 2, 3, 4, 6}, false);
        show({5}, true);
        m_pSelectedResType = nullptr;
        zoneSet(1);
        break;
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
        return;
    default: return;
    }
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

void CMainWnd::OnModeTemplates()
{
    switch (currentMode()) {
    case 1:
        // The type comes from the project-type view, which comes with the start wizard.
        AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
        ReselectButton(kModeTypesButton);
        return;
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
    case 3: return;
    case 5:
        if (!LeaveEditMode()) return;
        break;
    default: break; // mode 2 without its template view goes on to the families
    }
    SwitchToMode(3);
}

void CMainWnd::OnModeDesignGenerator()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2:
        // Needs the template view's selection (start wizard); without it the mode stays.
        ReselectButton(kModeTemplatesButton);
        return;
    case 3: ReselectButton(kModeFamiliesButton); return;
    case 4: return;
    case 5: SwitchToMode(4); return;
    default: return;
    }
}

void CMainWnd::OnModeEdit()
{
    switch (currentMode()) {
    case 1: ReselectButton(kModeTypesButton); return;
    case 2:
    case 3:
    case 4:
        // Needs the selection of the mode's view (start wizard); without it the mode stays.
        ReselectButton(kModeTypesButton + currentMode() - 1);
        return;
    case 5: return;
    case 6: {
        int answer = AfxMessageBox(IDS_APPLY_EFFECTS, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO) {
            ReselectButton(kModeEditButton);
            return;
        }
        // The effects reach the source object once the picture editor's group is in.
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

void CMainWnd::OnMasterMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(MAKEINTRESOURCE(IDR_MASTER_TEMPLATE_MENU))) return;
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, this);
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
    // The previews show the user's data anew, whatever the dialog ended with.
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    const int mode = ui ? ui->GetMode() : 0;
    if (mode == 2 || mode == 3) RedrawGroup(GetGroup(mode));
}

void CMainWnd::OnUserDataChanged()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (ui && ui->GetMode() == 2) RedrawGroup(GetSelTplGroup());
}

// The commands below come with the project, edit, page, picture, clipboard, save, print, tool and
// settings commands of the main window.
void CMainWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags); }
void CMainWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CXMLDibWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}
void CMainWnd::OnSettings() {}
void CMainWnd::OnGrid()
{
    if (CPictureView* view = currentMode() == 6 ? pictureView() : nullptr) view->ToggleGrid();
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->OnToggleGrid();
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
    CMainApp* app = GetMainApp();
    CXmlProject* project = app && currentMode() == 5 ? app->GetCurrentProject() : nullptr;
    if (!project) return;
    bool empty = true;
    for (int i = 0; i < project->GetPageCount() && empty; ++i)
        if (CXmlPage* page = project->GetPage(i); page && !page->IsEmpty()) empty = false;
    if (empty && AfxMessageBox(IDS_MAIL_EMPTY_PROJECT, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CSendMailPropertySheet::Run(project);
}
void CMainWnd::OnResManager() {}
void CMainWnd::OnTitleManager() {}
void CMainWnd::OnHelpFile() {}
void CMainWnd::OnNewProject() {}
void CMainWnd::OnBackgroundEffects() {}
void CMainWnd::OnOpenProject() {}
void CMainWnd::OnToggleSide() {}
// ---- template analysis (command 1063)
void CMainWnd::OnAnalyseTemplates()
{
    CAnalyseTemplatesPropSheet sheet("Analyse templates", nullptr, 0);
    sheet.DoModal();
}
void CMainWnd::OnDesignPaperInfo() {}
void CMainWnd::OnUndo()
{
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView()) view->Undo();
}
void CMainWnd::OnRedo()
{
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView()) view->Redo();
}
void CMainWnd::OnCut() {}
void CMainWnd::OnDrawToolWnd()
{
    if (CEditTplProjGroupWnd* group = GetEditTplProjGroup()) group->ToggleDrawToolWnd();
}
void CMainWnd::OnAlignToolWnd()
{
    if (CEditTplProjGroupWnd* group = GetEditTplProjGroup()) group->ToggleAlignToolWnd();
}
void CMainWnd::OnCopy() {}
void CMainWnd::OnPaste() {}
void CMainWnd::OnDelete() {}
void CMainWnd::OnPrint() {}
void CMainWnd::OnPictureToolWnd()
{
    if (auto* group = dynamic_cast<CEditPictureGroupWnd*>(GetEditPictureGroup())) group->ToggleToolPalette();
}
void CMainWnd::OnPhotoEffects() {}
void CMainWnd::OnDrawingTool(UINT nID)
{
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->SelectToolByCommand(nID);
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
    if (project->Save(extended ? FALSE : TRUE, TRUE))
        project->SetModified(FALSE);
    else
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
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
void CMainWnd::OnFrontSide() {}
void CMainWnd::OnBackSide() {}
void CMainWnd::OnArrange(UINT nID)
{
    // The arrangement buttons act on the editing view's selection.
    if (CTemplatesView* view = currentMode() == 5 ? CEditTplProjGroupWnd::GetMainTemplatesView() : nullptr)
        view->SendMessage(WM_COMMAND, nID);
}
void CMainWnd::OnPictureTool(UINT) {}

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
