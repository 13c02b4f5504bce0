#include "app/MainWnd.h"
#include "app/MainWndImpl.h"

IMPLEMENT_DYNAMIC(CMainWnd, CXMLDibWnd)

BEGIN_MESSAGE_MAP(CMainWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_WM_GETMINMAXINFO()
    ON_WM_NCDESTROY()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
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
    ON_NOTIFY_RANGE(LVN_ITEMCHANGED, 0, 0xFFFF, OnChildListNotify)
END_MESSAGE_MAP()

namespace {

const char kSettings[] = "Settings";

CEditTplProjGroupWnd* editGroupOfMainWindow()
{
    auto* main = dynamic_cast<CMainWnd*>(AfxGetMainWnd());
    return main ? main->GetEditTplProjGroup() : nullptr;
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
        // Keys pressed on the round "Neu" button go on to the editing view.
        CShapedBitmapButton::SetKeyTarget([]() -> HWND {
            CEditTplProjGroupWnd* group = editGroupOfMainWindow();
            CTemplatesView* view = group && group->IsBuilt() ? group->GetTemplatesView() : nullptr;
            return view ? view->GetSafeHwnd() : nullptr;
        });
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
    if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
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
    m_hAccel = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINWND_ACCEL));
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

void CMainWnd::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    SelectFirstOrdinaryAlbum(GetAlbumList());
    CXMLDibWnd::OnTimer(nIDEvent);
}

// ---- commands ------------------------------------------------------------------------------

void CMainWnd::OnExit() { PostMessage(WM_CLOSE); }
void CMainWnd::OnCloseButton() { PostMessage(WM_CLOSE); }
// The page fits the editing view again at the window's new size, and once more after the
// layout that follows.
void CMainWnd::OnMaximizeButton()
{
    ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
    if (currentMode() != 5) return;
    if (CTemplatesView* view = EditingView(); view && view->GetSafeHwnd()) {
        view->SendMessage(0x542, 0, CPictureView::kBestViewZoom);
        view->PostMessage(0x542, 0, CPictureView::kBestViewZoom);
    }
}
void CMainWnd::OnMinimizeButton() { ShowWindow(SW_MINIMIZE); }

// The commands below come with the project, edit, page, picture, clipboard, save, print, tool and
// settings commands of the main window.
// The view of the selection and editing modes: the key goes on to it with its flags (not its
// repeat count). The key's release follows it, so that the editing view's tools finish what the
// press began (an arrow's move is recorded when the arrow is released).
CWnd* CMainWnd::KeyView() const
{
    switch (currentMode()) {
    case 2: return tplView();
    case 3: return familyView();
    case 5: return EditingView();
    default: return nullptr;
    }
}

void CMainWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CWnd* view = KeyView(); view && view->GetSafeHwnd())
        view->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(0, nFlags));
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMainWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CWnd* view = KeyView(); view && view->GetSafeHwnd())
        view->SendMessage(WM_KEYUP, nChar, MAKELPARAM(0, nFlags));
    CXMLDibWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

// The menus' shortcuts; not while a dialog of the program holds the window disabled.
BOOL CMainWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CXMLDibWnd::PreTranslateMessage(pMsg)) return TRUE;
    if (!m_hAccel || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !IsWindowEnabled()) return FALSE;
    return ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg);
}

// A list of a window inside the main window's children made its item the chosen one (a
// double click in a skinned list comes this way): the category action runs.
void CMainWnd::OnChildListNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (nm->uNewState == (LVIS_SELECTED | LVIS_FOCUSED)) ApplyCategorySelection();
}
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
            project->SetModified(FALSE);
        }
    }
    CXMLDibWnd::OnClose();
}

