// The first start on a machine, and every start after an update of the installed data set:
// writes the profile values that an installation provides, where the profile lacks them, and
// puts the installed data set into the user's data folder as files the user can change.
//
// The installed data set carries "dataset.lst", one line per file (relative path, CRC-32, size).
// A copy of it in the user's folder records what was copied last; a file the user has changed
// since is never replaced, and a file the user has deleted is not brought back.
#pragma once

#include "platform/mfc/String.h"

#include <string>

class CFirstStart
{
public:
    // The program folder holds the installed data set below "DataPath".
    explicit CFirstStart(const CString& strProgramFolder);

    // Profile defaults, then the data set. False when the data set could not be put in place; the
    // user's folder then holds what it held before (a first copy leaves no folder behind).
    bool Run();

    // Writes each installation value that the profile lacks; values already there stay.
    void WriteProfileDefaults();
    // Copies or updates the user's data set from the installed one.
    bool SyncDataSet();

    CString GetInstalledDataFolder() const;
    CString GetUserDataFolder() const;
    // What went wrong, for the log; empty after success.
    const std::string& GetError() const { return m_error; }

    // The name of the list of installed files, in both folders.
    static const char* const kListName;

private:
    bool CopyFresh(const std::string& from, const std::string& to);
    bool Update(const std::string& from, const std::string& to);
    void WriteProjectTypeInstallKeys();

    CString m_strProgramFolder;
    std::string m_error;
};
