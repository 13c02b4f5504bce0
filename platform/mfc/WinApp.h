// The application object, without its window part: name, command line, instance handle and the
// profile calls. Exactly one exists while the program runs; AfxGetApp gives it.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/String.h"
#include "platform/mfc/WinThread.h"

class CCommandLineInfo;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // A name sets the application's name (profile key, log file, message-box caption); without
    // one the name already set stays.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr; // the publisher, null until SetRegistryKey
    LPCTSTR m_pszProfileName = nullptr;
    LPTSTR m_lpCmdLine = nullptr; // the text after the program name
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = 1;

    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;

    // Roots the profile at HKEY_CURRENT_USER\Software\<publisher>\<application name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Created when missing; the caller closes them. Null on failure.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // The block is the caller's, freed with delete[].
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A null entry deletes the section, a null value the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // Hands each argument of the command line to the parser (CommandLineInfo.h).
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);

    // Takes over the instance and a copy of the command line (done by the program's entry point).
    void SetCommandLine(LPCTSTR lpszCmdLine);

private:
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    CString m_strCmdLine;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
// Sets up the application object before InitInstance: instance handle, command line, show state.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nShowCmd);
// The command line of a Windows program from the arguments after the program name: separated by
// blanks, an argument that holds a blank or is empty in double quotes.
CString AfxCommandLineFromArgs(int argc, char** argv);
// A box with the string-table text of nIDPrompt ("Meldung <id>" when the table has none).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
