/*
 * Splits a command line into arguments and turns them into a shell command, a file name and a
 * print target. ParseCommandLine passes the arguments on in order, and ParseParam keeps its state
 * in the members between calls, so the meaning of a plain argument depends on what came before it.
 */
#include "platform/mfc/CommandLineInfo.h"

#include "platform/mfc/WinApp.h"

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    CString p = pszParam ? pszParam : "";
    if (bFlag) {
        if (p.CompareNoCase("log") == 0)
            m_bLog = TRUE;
        else if (p.CompareNoCase("p") == 0)
            m_nShellCommand = FilePrint;
        else if (p.CompareNoCase("pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (p.CompareNoCase("nologo") == 0)
            m_bShowSplash = FALSE;
        else if (p.CompareNoCase("embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (p.CompareNoCase("automation") == 0)
            m_bRunAutomated = TRUE;
        // Unknown flags are ignored.
        return;
    }
    // For "-pt a.txt P D X" the file is a.txt, the printer P, the driver D and the port X; further
    // plain arguments are dropped.
    if (m_nShellCommand == FilePrintTo && !m_strFileName.IsEmpty()) {
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = p;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = p;
        else if (m_strPortName.IsEmpty())
            m_strPortName = p;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = p;
        // Only the default command changes, so "-p a.txt" still prints.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    }
}

std::vector<CString> AfxSplitCommandLine(LPCTSTR lpszCmdLine)
{
    std::vector<CString> out;
    const char* s = lpszCmdLine ? lpszCmdLine : "";
    while (*s) {
        while (*s == ' ' || *s == '\t') ++s;
        if (!*s) break;
        std::string arg;
        bool quoted = false;
        // Blanks end an argument only outside quotes: -p "my file.txt" gives two arguments. An
        // unclosed quote runs to the end of the line, and "" gives an empty argument.
        for (; *s && (quoted || (*s != ' ' && *s != '\t')); ++s) {
            // A backslash before any other character is kept as it is.
            if (*s == '\\' && s[1] == '"') {
                arg += '"';
                ++s;
            } else if (*s == '"') {
                quoted = !quoted;
            } else {
                arg += *s;
            }
        }
        out.emplace_back(arg.c_str());
    }
    return out;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    std::vector<CString> args = AfxSplitCommandLine(m_lpCmdLine);
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        // A lone "-" is too short to be a flag and is passed as a plain argument.
        BOOL flag = a.GetLength() > 1 && a[0] == '-';
        rCmdInfo.ParseParam(flag ? (LPCTSTR)a + 1 : (LPCTSTR)a, flag, i + 1 == args.size());
    }
}
