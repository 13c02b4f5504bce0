/*
 * Runs the program from start to exit: it creates the managers, opens a file named on the command
 * line and takes everything down again. InitInstance builds the objects in dependency order, and a
 * step that returns FALSE ends the start with the objects made so far still held in members. The
 * application owns the current, effect and stored master projects; their setters delete the object
 * they replace. ExitInstance releases window, projects, resampler and managers in that order, and
 * the destructor repeats the deletions for whatever is left. Both rely on pointers being null once
 * their object is gone.
 */
#include "app/MainApp.h"

#include "app/EventsDlg.h"

#include "app/AppGlobals.h"
#include "app/AppWindows.h"
#include "app/FirstStart.h"
#include "core/Log.h"
#include "app/MainWnd.h"
#include "core/DibDraw.h"
#include "core/EffectPluginManager.h"
#include "core/PathUtils.h"
#include "core/PicturePluginManager.h"
#include "core/ProgramFolder.h"
#include "core/ScratchFileManager.h"
#include "core/TwainAcquire.h"
#include "core/WiaDeviceManager.h"
#include "core/XmlHelpers.h"
#include "mail/MailSender.h"
#include "pictures/EffProject.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Module.h"
#include "platform/base/PathResolver.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/user/Resource.h"
#include "platform/user/WinUser.h"
#include "print/PageMapping.h"
#include "print/PrintManager.h"
#include "print/PrinterPaperDlg.h"
#include "project/UserDataStore.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/ProjectList.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "tables/holidays/HolidayManager.h"
#include "app/SetupPropSheet.h"
#include "ui/InsertCDDlg.h"
#include "ui/SkinManager.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"

namespace {

const char kSettings[] = "Settings";

// Set by the constructor and cleared by the destructor, so GetMainApp gives null outside the
// object's lifetime.
CMainApp* g_pMainApp = nullptr;

CString loadString(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// A value the user named as a full path.
bool isAbsolutePath(const CString& path)
{
    // The length test comes before path[1], so a one-character name is not read past its end.
    // "D:\Alben", "/home/x" and "\Alben" count as absolute; "Alben" does not.
    return !path.IsEmpty() && (path[0] == '/' || path[0] == '\\' || (path.GetLength() > 1 && path[1] == ':'));
}

// Takes the pointer by reference so that the owner's member itself becomes null. A second call
// then deletes null, which does nothing; this lets ExitInstance and the destructor share the same
// clean-up. While the object's destructor runs, the member still holds the old address.
template <class T> void deleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

// The format must hold exactly one %s, which receives the name of the current skin. Without a skin
// manager the name is empty.
void tellSkinFault(LPCTSTR lpszFormat)
{
    CString name = CSkinManager::GetInstance() ? CSkinManager::GetInstance()->GetCurrentSkinName() : CString();
    CString msg;
    msg.Format(lpszFormat, name.GetString());
    AfxMessageBox(msg, MB_OK | MB_ICONSTOP);
}

} // namespace

CMainApp* GetMainApp() { return g_pMainApp; }

// Returns the text after the last dot, without the dot: "a.b.zip" gives "zip". No dot, or a dot at
// the end, gives an empty string.
CString GetFileExtension(const CString& strFileName)
{
    int dot = strFileName.ReverseFind('.');
    return dot < 0 ? CString() : strFileName.Mid(dot + 1);
}

CMainApp::CMainApp() : CWinApp(g_szAppTitle) { g_pMainApp = this; }

// After a normal ExitInstance these members are already null and the deletions do nothing. The
// projects still go before the managers, because their destructors may reach them.
CMainApp::~CMainApp()
{
    deleteAndClear(m_pCurrentProject);
    deleteAndClear(m_pEffProject);
    deleteAndClear(m_pProjectList);
    DeleteManagers();
    deleteAndClear(m_pEffectPluginManager);
    deleteAndClear(m_pTwainAcquire);
    deleteAndClear(m_pStoredMaster);
    // Another application object may have registered itself since; its entry is left alone.
    if (g_pMainApp == this) g_pMainApp = nullptr;
}

// Null before the main window is made, after ExitInstance has cleared m_pMainWnd, and when the
// window is of another class. Callers have to test the result.
CMainWnd* CMainApp::GetMainWindow() const { return dynamic_cast<CMainWnd*>(m_pMainWnd); }

// The leading :: picks the free function; without it the name would resolve to the non-static
// member below.
CString CMainApp::GetModulePath() { return ::GetProgramFolder(); }

CString CMainApp::GetProgramFolder() const
{
    return m_strProgramFolder.IsEmpty() ? GetModulePath() : m_strProgramFolder;
}

// ---- owned objects ---------------------------------------------------------------------------

void CMainApp::SetCurrentProject(CXmlProject* pProject)
{
    // Setting the project that is already held must do nothing, or the delete below would free the
    // object about to be kept. Otherwise ownership passes to the application, and callers must not
    // delete the project afterwards.
    if (pProject == m_pCurrentProject) return;
    delete m_pCurrentProject;
    m_pCurrentProject = pProject;
}

// The user's data is put into the new project before it becomes current. With no category, or when
// no project can be created, the result is false and the current project stays.
bool CMainApp::SetCurrentProjectWithUser(CCategory* pCategory)
{
    CXmlProject* project = pCategory ? pCategory->CreateProject() : nullptr;
    if (!project) return false;
    if (g_pUserDataStore && g_pUserDataStore->GetCurrentUser())
        project->SetUserCopy(g_pUserDataStore->GetCurrentUser());
    SetCurrentProject(project);
    return true;
}

void CMainApp::SetEffProject(CEffProject* pProject)
{
    if (pProject == m_pEffProject) return;
    delete m_pEffProject;
    m_pEffProject = pProject;
}

void CMainApp::SetStoredMaster(CXmlProject* pProject)
{
    if (pProject == m_pStoredMaster) return;
    delete m_pStoredMaster;
    m_pStoredMaster = pProject;
}

// The file is loaded into a separate object, so a failed load leaves the current project
// untouched. The failed project reports its own error and must therefore be deleted only after
// that.
bool CMainApp::OpenProjectFile(LPCTSTR lpszPath)
{
    auto* project = new CXmlProject;
    bool noQuestion = false;
    if (!project->Load(lpszPath, TRUE, &noQuestion)) {
        project->TellLoadFailure();
        delete project;
        return false;
    }
    SetCurrentProject(project);
    return true;
}

// ---- settings --------------------------------------------------------------------------------

void CMainApp::SetInitUserData(bool bInit)
{
    // The flag is written through to the profile at once. If the user data store sets it through
    // its hook during start-up, the later ReadInitUserData reads the same value back instead of
    // losing it.
    m_bInitUserData = bInit;
    WriteProfileInt(kSettings, "InitUserData", bInit ? 1 : 0);
}

bool CMainApp::ReadInitUserData()
{
    m_bInitUserData = GetProfileInt(kSettings, "InitUserData", 0) != 0;
    return true;
}

void CMainApp::ReadPreviewSettings()
{
    m_nPreviewWidth = int(GetProfileInt(kSettings, "preview_width", 250));
    m_nPreviewHeight = int(GetProfileInt(kSettings, "preview_height", 250));
    // The box is static in CCategory, so it applies to the categories as a whole; 250 by 250 is
    // used when the profile has no values.
    CCategory::SetPreviewBox(CSize(m_nPreviewWidth, m_nPreviewHeight));
    m_strHelpFile = GetProfileString(kSettings, "HelpFile", "");
}

void CMainApp::ReadWebAddress() { m_strWebAddress = GetProfileString(kSettings, "Web", ""); }

// Converts the section name just as WriteProfileIntEscaped does, so a value written by one is
// found by the other. Reading such a value with plain GetProfileInt needs the converted name.
UINT CMainApp::GetProfileIntEscaped(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return GetProfileInt(BackslashesToSlashes(lpszSection), lpszEntry, nDefault);
}

BOOL CMainApp::WriteProfileIntEscaped(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return WriteProfileInt(BackslashesToSlashes(lpszSection), lpszEntry, nValue);
}

HICON CMainApp::LoadAppIcon(LPCTSTR lpszName)
{
    return ::LoadIcon(AfxFindResourceHandle(lpszName, RT_GROUP_ICON), lpszName);
}

// ---- checks ----------------------------------------------------------------------------------

bool CMainApp::CheckScreenMode(int nBitsPerPixel, int nWidth, int nHeight)
{
    // The limits themselves differ: 800 by 600 passes, but 8 bits per pixel is refused and more
    // than 8 is needed.
    if (nHeight < 600 || nWidth < 800 || nBitsPerPixel <= 8) {
        MessageBox(nullptr, loadString(IDS_SCREEN_MODE), AfxGetAppName(), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

void CMainApp::GetScreenMode(int& nBitsPerPixel, int& nWidth, int& nHeight)
{
    nWidth = GetSystemMetrics(SM_CXSCREEN);
    nHeight = GetSystemMetrics(SM_CYSCREEN);
    HDC dc = ::GetDC(nullptr);
    nBitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
    ::ReleaseDC(nullptr, dc);
}

bool CMainApp::CheckInstallCD()
{
    // An empty install path, or no data manager yet, means there is no medium to ask for.
    CString install = m_pDataManager ? m_pDataManager->GetInstallPath() : CString();
    if (install.IsEmpty()) return true;
    CString label = install + "\\label.tst";
    for (;;) {
        // Checked again after each OK in the dialog, so the loop ends only when the label file is
        // there or the user cancels. A folder of that name does not count.
        if (PathFileExists(label) && !PathIsDirectory(label)) return true;
        CInsertCDDlg dlg;
        if (dlg.DoModal() != IDOK) return false;
    }
}

bool CMainApp::SetupSaveFolder()
{
    m_strSaveProjectPath = GetProfileString(kSettings, "SaveProjectPath", "");
    // A relative value is taken from the program folder: "Alben" becomes the program folder plus
    // "/Alben". An empty value stays empty.
    if (!m_strSaveProjectPath.IsEmpty() && !isAbsolutePath(m_strSaveProjectPath))
        m_strSaveProjectPath = GetProgramFolder() + "/" + m_strSaveProjectPath;
    // Needs the data manager's settings and project types, so InitInstance calls this after
    // loading both. False means the user cancelled the request for the medium, and the start ends.
    if (m_pDataManager && (m_pDataManager->HasPrjTypeOnInstallMedium() || m_pDataManager->HasResTypeOnInstallMedium()))
        return CheckInstallCD();
    return true;
}

void CMainApp::LoadResampler()
{
    m_hResample = LoadLibrary(GetProgramFolder() + "/libquorvane.so");
    if (!m_hResample) {
        // A missing library is reported but does not stop the start; m_hResample stays null and
        // ExitInstance skips its release.
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_OK);
        return;
    }
    SetResampleModule(m_hResample);
    SetResampleProc(nullptr);
    SetResampleProc(GetResampleProc());
}

// ---- start-up ----------------------------------------------------------------------------------

void CMainApp::LoadProjectTypes() { m_pDataManager->LoadProjectTypes(); }

BOOL CMainApp::InitInstance()
{
    if (!XmlCheckLibraries()) return FALSE;
    // Profile access depends on this key, so it precedes the first start, which reads and writes
    // the profile.
    SetRegistryKey(g_szPublisher);
    // The installation's profile values and the user's copy of the data set, before anything
    // reads them.
    CFirstStart firstStart(GetProgramFolder());
    // A failed data set copy is only logged; the program goes on with what the user's folder
    // holds.
    if (!firstStart.Run()) WriteLog("first start: %s", firstStart.GetError().c_str());

    m_pScratchFileManager = new CScratchFileManager;
    m_pScratchFileManager->Init();
    m_pWiaDeviceManager = new CWiaDeviceManager;
    m_pWiaDeviceManager->Init();
    m_pUserDataStore = new CUserDataStore;
    // The hooks are in place before Init and Load. They look up the project and window when
    // called, not now, so later changes are seen.
    m_pUserDataStore->SetShellHooks({[this] { return GetCurrentProject(); }, [this] { SetInitUserData(true); },
                                     [this] {
                                         // The main window is created much later than this store,
                                         // so a change before then is passed over.
                                         if (CMainWnd* wnd = GetMainWindow()) wnd->OnUserDataChanged();
                                     },
                                     [](CWnd* pParent) {
                                         CEventsDlg dlg(pParent);
                                         // The dialog ends with IDOK only after the occasions file
                                         // was written, so true means stored changes.
                                         return dlg.DoModal() == IDOK;
                                     }});
    m_pUserDataStore->Init();
    m_pUserDataStore->Load();
    m_pPicturePluginManager = new CPicturePluginManager;
    g_pPicturePluginManager = m_pPicturePluginManager;
    m_pDataManager = new CDataManager;

    m_pSkinManager = new CSkinManager;
    if (!m_strProgramFolder.IsEmpty()) m_pSkinManager->SetProgramFolder(m_strProgramFolder);
    if (!m_pSkinManager->StartUp()) return FALSE;

    m_pUIManager = new CXMLUIManager;
    m_pUIManager->Init();
    m_pUndoManager = new CUndoManager;
    m_pUndoManager->LoadSettings();
    // The null tests matter at shut-down: DeleteManagers removes the undo manager before the UI
    // manager that holds these hooks.
    m_pUIManager->SetUndoHooks(
        [this] {
            if (m_pUndoManager) m_pUndoManager->Clear();
        },
        [this] {
            if (m_pUndoManager) m_pUndoManager->ApplyPendingSettings();
        });
    RegisterAppWindows();
    ReadPreviewSettings();
    if (!m_pUIManager->LoadSkinDescription()) {
        tellSkinFault("Die Programmoberfläche \"%s\" ist beschädigt und kann nicht gelesen werden.\n"
                      "Bitte installieren Sie das Programm neu.");
        return FALSE;
    }
    m_pUIManager->StartSplash();
    // The splash takes its messages and stays painted after each of the long steps below.
    auto splashStep = [this] { m_pUIManager->PaintSplash(); };

    m_pPicturePluginManager->LoadPlugins();
    splashStep();
    m_pDataManager->LoadSettings();
    LoadProjectTypes();
    splashStep();
    // The print manager lives for the run; it keeps the page mapping, the remembered paper choices
    // and the printing preferences and stores them again when it goes.
    if (!g_pPrintManager) {
        // CPageMapping receives only the address, so the chooser is static and outlives this
        // block.
        static CPrinterPaperDlgChooser paperChooser;
        CPageMapping::SetChooser(&paperChooser);
        auto* printManager = new CPrintManager;
        printManager->GetPageMapping()->Initialize();
        printManager->LoadSettings();
    }
    // The holiday regions of holiday.dat, read before any calendar or region list needs them.
    CHolidayManager::CreateInstance();
    CSetupPropSheet::InstallAsHolidaysManager();
    splashStep();
    if (!SetupSaveFolder()) return FALSE;
    m_pMailSender = new CMailSender;
    m_pMailSender->LoadSettings();
    LoadResampler();
    ReadInitUserData();
    ReadWebAddress();
    splashStep();

    m_pEffectPluginManager = new CEffectPluginManager;
    g_pEffectPluginManager = m_pEffectPluginManager;
    m_pEffectPluginManager->LoadSettings();
    m_pEffectPluginManager->LoadPlugins();
    splashStep();

    // The title database: only its list is read here; the listed projects load on first use.
    m_pProjectList = new CProjectList;
    splashStep();

    int bits = 0, width = 0, height = 0;
    GetScreenMode(bits, width, height);
    if (!CheckScreenMode(bits, width, height)) return FALSE;

    m_pMainWnd = m_pUIManager->CreateMainWindow();
    CMainWnd* main = GetMainWindow();
    if (!main) {
        tellSkinFault("Die Programmoberfläche \"%s\" enthält kein Hauptfenster.\n"
                      "Bitte installieren Sie das Programm neu.");
        return FALSE;
    }
    // Exactly one project type starts in mode 2; none or several start in mode 1.
    m_pUIManager->SetMode(m_pDataManager->GetPrjTypeCount() == 1 ? 2 : 1);
    main->SwitchMode();
    splashStep();

    if (HICON icon = LoadAppIcon("ICON_APP")) SetClassLongPtr(main->m_hWnd, GCLP_HICON, (LONG_PTR)icon);
    main->ShowWindow(SW_SHOWNORMAL);
    main->UpdateWindow();

    CCommandLineInfo cmd;
    ParseCommandLine(cmd);
    // A refused file ends the whole start, after its message was shown.
    if (!cmd.m_strFileName.IsEmpty() && !OpenCommandLineFile(cmd.m_strFileName)) return FALSE;
    splashStep();

    main->ShowWindow(SW_MAXIMIZE);
    main->UpdateWindow();
    m_pUIManager->CloseSplash();

    m_pTwainAcquire = new CTwainAcquire;
    m_pTwainAcquire->LoadSettings();
    // The scanner link is given the main window's handle, so it can be set up only once that
    // window exists.
    m_pTwainAcquire->Init(main->m_hWnd);
    return TRUE;
}

bool CMainApp::OpenCommandLineFile(const CString& strFile)
{
    CMainWnd* main = GetMainWindow();
    // Shows the message and returns false, so that each failing branch can leave with a single
    // return.
    auto refuse = [&] {
        CString msg =
            loadString(IDS_OPEN_FILE_FAILED) + "\n" + CString(ToNativeSeparators(strFile.GetString()).c_str());
        AfxMessageBox(msg, MB_OK | MB_ICONSTOP);
        return false;
    };
    CString ext = GetFileExtension(strFile);
    ext.MakeLower();
    if (ext.IsEmpty()) return refuse();
    CPrjType* type = nullptr;
    CPrjTypeList& types = m_pDataManager->GetPrjTypeList();
    // The first type whose template extension matches wins, ignoring case. Templates are tried
    // before project extensions, so an extension used for both opens as a template.
    for (POSITION pos = types.GetHeadPosition(); pos && !type;) {
        CPrjType* t = types.GetNext(pos);
        if (t->GetTplExt().CompareNoCase(ext) == 0) type = t;
    }
    // A saved project, as the desktop hands it over, goes by the type's project extension.
    const bool savedProject = !type;
    for (POSITION pos = types.GetHeadPosition(); pos && !type;) {
        CPrjType* t = types.GetNext(pos);
        if (t->GetPrjExt().CompareNoCase(ext) == 0) type = t;
    }
    if (type) {
        if (type->GetId() < 0 || type->GetId() > 12) return refuse();
        auto* project = new CXmlProject;
        main->SetCurrentPrjType(type);
        bool noQuestion = false;
        if (!project->Load(strFile, TRUE, &noQuestion)) {
            delete project;
            return refuse();
        }
        if (CCategory* category = project->GetCategory()) category->SetPrjType(type);
        SetCurrentProject(project);
        // The project remains valid here because the application has taken ownership of it, not a
        // copy. Only a file opened as a template is recorded as the template path.
        if (!savedProject) project->SetTemplatePath(strFile);
    }
    m_pUIManager->SetMode(5);
    main->SwitchMode();
    return true;
}

// ---- idle and shut-down ----------------------------------------------------------------------

BOOL CMainApp::OnIdle(LONG lCount)
{
    // Updates only the group that belongs to the current mode; idle time without a window or UI
    // manager falls through to the base class, whose result decides whether more idle calls
    // follow.
    if (CMainWnd* main = GetMainWindow(); main && main->GetSafeHwnd() && m_pUIManager)
        if (CXMLGroupWnd* group = main->GetIdleGroup(m_pUIManager->GetMode())) group->OnIdleUpdate();
    return CWinApp::OnIdle(lCount);
}

// Called from both ExitInstance and the destructor, so it must stay harmless when run twice.
void CMainApp::DeleteManagers()
{
    // The undo manager goes first; its commands may hold objects and scratch records.
    deleteAndClear(m_pUndoManager);
    deleteAndClear(m_pPicturePluginManager);
    deleteAndClear(m_pMailSender);
    delete g_pPrintManager; // clears g_pPrintManager
    deleteAndClear(m_pDataManager);
    deleteAndClear(m_pUIManager);
    deleteAndClear(m_pSkinManager);
    deleteAndClear(m_pScratchFileManager);
    deleteAndClear(m_pWiaDeviceManager);
    deleteAndClear(m_pUserDataStore);
}

int CMainApp::ExitInstance()
{
    // The main window's children use the skin; it goes before the managers do.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) m_pMainWnd->DestroyWindow();
    // From here GetMainWindow returns null, so the user data hook no longer touches the destroyed
    // window.
    m_pMainWnd = nullptr;
    // Held projects may reach the managers while they are destroyed.
    deleteAndClear(m_pCurrentProject);
    deleteAndClear(m_pEffProject);
    deleteAndClear(m_pStoredMaster);
    // So may the title database's projects: it goes with them, before the managers.
    deleteAndClear(m_pProjectList);
    if (m_hResample) {
        // The procedure and module are withdrawn before the library is unloaded, so that no
        // pointer into it remains registered.
        SetResampleProc(nullptr);
        SetResampleModule(nullptr);
        FreeLibrary(m_hResample);
        m_hResample = nullptr;
    }
    DeleteManagers();
    // Plug-ins and the scanner link go while the window system is still there.
    deleteAndClear(m_pEffectPluginManager);
    deleteAndClear(m_pTwainAcquire);
    return CWinApp::ExitInstance();
}
