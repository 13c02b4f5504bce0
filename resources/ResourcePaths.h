// Path rules of the resource data: stored parts carry their own leading backslash and are joined
// by concatenation; relative resource paths never leave the folder they are relative to.
#pragma once

#include "platform/mfc/String.h"

// The user's writable data folder: $XDG_DATA_HOME/Ostravel/<application title>
// (~/.local/share when XDG_DATA_HOME is not set), without a trailing separator.
CString GetUserDataFolder();

// The text after the last "/" or "\", or the empty string when the path holds neither.
CString PathFileNamePart(const CString& strPath);

// True when the path lies below the folder (PathBelowFolder gives a part). Letter case is ignored,
// as the stored data comes from a system that ignores it.
bool IsPathBelowFolder(const CString& strFolder, const CString& strPath);

// folder + relative part, or the empty string when the relative part would leave the folder
// (".." steps) or is empty. A part without its own leading separator gets one.
CString JoinBelowFolder(const CString& strFolder, const CString& strRelative);

// True when a file or folder of that name exists (the one find-first-file test).
bool ResourceFileExists(const CString& strPath);

// True when the name leads to a regular file (symbolic links followed): the only kind of file a
// resource is read from, so that a FIFO, a device or a folder is never opened.
bool IsRegularResourceFile(const CString& strPath);

// Makes the folder and the folders above it; true when it exists afterwards.
bool MakeFolderPath(const CString& strFolder);
