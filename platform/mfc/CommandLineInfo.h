// The class library's command-line parser: CWinApp::ParseCommandLine hands every argument of the
// application's command line to ParseParam, flags without their leading "-". On Linux only "-"
// marks a flag, since "/" begins every absolute path.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <vector>

class CCommandLineInfo
{
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // The first argument that is no flag is the file; "p" and "pt" print it.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bLog = FALSE; // "-log" (any case): the diagnostic log is on
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

// The arguments of a Windows command line: separated by blanks and tabs, double quotes group, and
// a backslash escapes a quote.
std::vector<CString> AfxSplitCommandLine(LPCTSTR lpszCmdLine);
