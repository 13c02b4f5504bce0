/*
 * Turns command lines into a file name, a log flag and a shell command. Each row goes into its own
 * CWinApp, is parsed into its own CCommandLineInfo and is then compared field by field, so no
 * state passes from row to row.
 */
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/WinApp.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, FirstArgumentThatIsNoFlagIsTheFile)
{
    // Flags match as whole words without regard to case: -LOG sets the log flag, while -logfile is
    // skipped and karte.tpl is still the file.
    struct Case
    {
        const char* line;
        const char* file;
        bool log;
        int command;
    } cases[] = {
        {"", "", false, CCommandLineInfo::FileNew},
        {"/home/anna/karte.tpl", "/home/anna/karte.tpl", false, CCommandLineInfo::FileOpen},
        {"-log", "", true, CCommandLineInfo::FileNew},
        {"-LOG \"/home/anna/meine karte.tpl\" zweite.tpl", "/home/anna/meine karte.tpl", true,
         CCommandLineInfo::FileOpen},
        {"  -logfile karte.tpl", "karte.tpl", false, CCommandLineInfo::FileOpen},
        {"-p karte.tpl", "karte.tpl", false, CCommandLineInfo::FilePrint},
        {"- karte.tpl", "-", false, CCommandLineInfo::FileOpen},
        {"\"a \\\"b\\\".tpl\"", "a \"b\".tpl", false, CCommandLineInfo::FileOpen},
    };
    for (const Case& c : cases) {
        CWinApp app("Orvik Kommandozeile");
        app.SetCommandLine(c.line);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_strFileName, c.file) << c.line;
        EXPECT_EQ(info.m_bLog != FALSE, c.log) << c.line;
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.line;
    }
}

} // namespace
