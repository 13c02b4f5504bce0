/*
 * Keeps the pointer to the application object and the data handed to it at start-up. The
 * constructor registers the object, and AfxWinInit, which needs it to exist, then fills in the
 * instance, show state and command line. Profile calls go straight on to the Profile functions,
 * whose root SetRegistryKey sets. The public string pointers point into private CString members,
 * so a change to such a string must be followed by fetching its pointer again.
 */
#include "platform/mfc/WinApp.h"

#include "platform/base/MessageBox.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // The name is set before it is read back, so the members take the name in force whether or not
    // one was passed.
    if (lpszAppName) AfxSetAppName(lpszAppName);
    m_strAppName = AfxGetAppName();
    m_pszAppName = m_strAppName;
    m_strProfileName = m_strAppName;
    m_pszProfileName = m_strProfileName;
    m_lpCmdLine = m_strCmdLine.GetBuffer();
    // The object constructed last becomes the current one.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // An object that has been replaced as the current one must not clear its successor's entry.
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }
int CWinApp::Run() { return CWinThread::Run(); }
BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // The profile name goes back to the application name, replacing whatever m_pszProfileName
    // pointed to. ProfileSetRoot comes last because it needs both fresh pointers.
    m_strProfileName = m_strAppName;
    m_pszProfileName = m_strProfileName;
    ProfileSetRoot(m_pszRegistryKey, m_pszProfileName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey() { return ProfileOpenAppKey(); }
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) { return ProfileOpenSectionKey(lpszSection); }

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return ProfileGetInt(lpszSection, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return ProfileGetString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return ProfileGetBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return ProfileWriteInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return ProfileWriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return ProfileWriteBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::SetCommandLine(LPCTSTR lpszCmdLine)
{
    m_strCmdLine = lpszCmdLine ? lpszCmdLine : "";
    // The assignment may have moved the text, so the old pointer cannot be kept.
    m_lpCmdLine = m_strCmdLine.GetBuffer();
}

CWinApp* AfxGetApp() { return g_pApp; }

HINSTANCE AfxGetInstanceHandle() { return g_pApp ? g_pApp->m_hInstance : nullptr; }

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nShowCmd)
{
    CWinApp* app = AfxGetApp();
    if (!app) return FALSE;
    app->m_hInstance = hInstance;
    app->m_nCmdShow = nShowCmd;
    app->SetCommandLine(lpCmdLine);
    return TRUE;
}

CString AfxCommandLineFromArgs(int argc, char** argv)
{
    CString line;
    for (int i = 1; i < argc; ++i) {
        // The arguments "a b", an empty one and c give "a b" "" c; a null pointer counts as empty.
        if (i > 1) line += ' ';
        CString arg = argv[i] ? argv[i] : "";
        if (arg.IsEmpty() || arg.Find(' ') >= 0 || arg.Find('\t') >= 0)
            line += '"' + arg + '"';
        else
            line += arg;
    }
    return line;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    if (!text.LoadString(nIDPrompt)) text.Format("Meldung %u", nIDPrompt);
    return AfxMessageBox(text, nType);
}
