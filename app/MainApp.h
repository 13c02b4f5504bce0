// The application object: exactly one exists for the run. It starts the program in its fixed
// order, owns every application-wide manager, the current project, the picture-editing project
// and the stored master template, keeps the settings many parts read, and shuts down in order.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/mfc/WinApp.h"

class CDataManager;
class CEffProject;
class CEffectPluginManager;
class CMainWnd;
class CMailSender;
class CPicturePluginManager;
class CProjectList;
class CScratchFileManager;
class CSkinManager;
class CTwainAcquire;
class CWiaDeviceManager;
class CUndoManager;
class CUserDataStore;
class CXMLUIManager;
class CCategory;
class CXmlProject;

class CMainApp : public CWinApp
{
public:
    CMainApp();
    ~CMainApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;

    // ---- owned objects ----
    CXmlProject* GetCurrentProject() const { return m_pCurrentProject; }
    // Deletes the project it replaces; the project already held stays.
    void SetCurrentProject(CXmlProject* pProject);
    // A new empty project of the category, with a copy of the current user's record, becomes
    // current; false (nothing changed) without a category or when it makes none.
    bool SetCurrentProjectWithUser(CCategory* pCategory);
    CEffProject* GetEffProject() const { return m_pEffProject; }
    void SetEffProject(CEffProject* pProject);
    CXmlProject* GetStoredMaster() const { return m_pStoredMaster; }
    void SetStoredMaster(CXmlProject* pProject);
    // Loads the file with its resources into a new project that becomes current; false (the
    // current project kept) when it does not load. Shows no message.
    bool OpenProjectFile(LPCTSTR lpszPath);

    CDataManager* GetDataManager() const { return m_pDataManager; }
    CSkinManager* GetSkinManager() const { return m_pSkinManager; }
    CXMLUIManager* GetUIManager() const { return m_pUIManager; }
    CPicturePluginManager* GetPicturePluginManager() const { return m_pPicturePluginManager; }
    CEffectPluginManager* GetEffectPluginManager() const { return m_pEffectPluginManager; }
    CScratchFileManager* GetScratchFileManager() const { return m_pScratchFileManager; }
    CWiaDeviceManager* GetWiaDeviceManager() const { return m_pWiaDeviceManager; }
    CUserDataStore* GetUserDataStore() const { return m_pUserDataStore; }
    CTwainAcquire* GetTwainAcquire() const { return m_pTwainAcquire; }
    CProjectList* GetProjectList() const { return m_pProjectList; }
    CUndoManager* GetUndoManager() const { return m_pUndoManager; }
    CMailSender* GetMailSender() const { return m_pMailSender; }
    HMODULE GetResampleModule() const { return m_hResample; }
    CMainWnd* GetMainWindow() const;

    // ---- settings ----
    CString GetHelpFile() const { return m_strHelpFile; }
    CString GetWebAddress() const { return m_strWebAddress; }
    CString GetSaveProjectPath() const { return m_strSaveProjectPath; }
    CSize GetPreviewSize() const { return CSize(m_nPreviewWidth, m_nPreviewHeight); }
    void SetInitUserData(bool bInit);
    bool IsInitUserData() const { return m_bInitUserData; }
    // The version of the program's own data formats; archives carry the version they are read in.
    CString GetFormatVersion() const { return m_strFormatVersion; }

    // Profile integers of sections built from printer names, which may hold backslashes.
    UINT GetProfileIntEscaped(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileIntEscaped(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    // ---- checks and steps of start-up ----
    // The program folder (the program file's folder).
    static CString GetModulePath();
    // False, after telling the user (string 126), for a screen below 800 x 600 or with 8 or fewer
    // bits per pixel.
    static bool CheckScreenMode(int nBitsPerPixel, int nWidth, int nHeight);
    // Waits until "label.tst" is found below the install path, asking for the medium; false when
    // the user gives up. Passes at once while no install path is set.
    bool CheckInstallCD();
    HICON LoadAppIcon(LPCTSTR lpszName);
    bool SetupSaveFolder();
    void ReadPreviewSettings();
    // "Web" of section "Settings": the address of the album " aus dem Internet".
    void ReadWebAddress();
    bool ReadInitUserData();

    // The folder start-up takes as the program folder (skins, plug-ins, data); the program's own
    // folder unless set.
    void SetProgramFolder(LPCTSTR lpszFolder) { m_strProgramFolder = lpszFolder; }
    CString GetProgramFolder() const;

protected:
    // The desktop's size and colour depth, as the screen check reads them.
    virtual void GetScreenMode(int& nBitsPerPixel, int& nWidth, int& nHeight);
    // Reads the project types into the data manager.
    virtual void LoadProjectTypes();
    // Start-up ends at the command-line file; the file name the parser gave.
    bool OpenCommandLineFile(const CString& strFile);
    void LoadResampler();

private:
    void DeleteManagers();

    CString m_strHelpFile;
    CDataManager* m_pDataManager = nullptr;
    CPicturePluginManager* m_pPicturePluginManager = nullptr;
    CEffectPluginManager* m_pEffectPluginManager = nullptr;
    CXMLUIManager* m_pUIManager = nullptr;
    CUndoManager* m_pUndoManager = nullptr;
    CSkinManager* m_pSkinManager = nullptr;
    CScratchFileManager* m_pScratchFileManager = nullptr;
    CWiaDeviceManager* m_pWiaDeviceManager = nullptr;
    CUserDataStore* m_pUserDataStore = nullptr;
    CTwainAcquire* m_pTwainAcquire = nullptr;
    CProjectList* m_pProjectList = nullptr;
    CMailSender* m_pMailSender = nullptr;
    CXmlProject* m_pStoredMaster = nullptr;
    HMODULE m_hResample = nullptr;
    CXmlProject* m_pCurrentProject = nullptr;
    CEffProject* m_pEffProject = nullptr;
    CString m_strSaveProjectPath;
    CString m_strFormatVersion = "4.0";
    CString m_strWebAddress;
    bool m_bInitUserData = false;
    int m_nPreviewWidth = 250;
    int m_nPreviewHeight = 250;
    CString m_strProgramFolder;
};

// The application object (null outside a run).
CMainApp* GetMainApp();

// The text after the last "." anywhere in the name, or empty; folders are not looked at.
CString GetFileExtension(const CString& strFileName);
