// Where the sender's and the occasions' data files ("users_2.dat", "events_2.dat") live: they are
// written to the user's data folder, and read from there first, then from the program folder.
// They hold personal data, so new ones are readable by the user only.
#pragma once

#include "platform/mfc/String.h"

// The file to read: the user's copy, else the one beside the program, else (neither exists) the
// user's path.
CString FindUserDataFile(LPCTSTR lpszName);
// The file to write, in the user's data folder (made when missing).
CString UserDataFileTarget(LPCTSTR lpszName);
// Replaces the file by the bytes through a new file renamed over it, so a failed write leaves the
// old one whole. A new file is readable by the user only; an existing one keeps its mode. Answers
// 0 or an errno value; EROFS for a read-only file, which is never replaced.
int WriteUserDataFile(LPCTSTR lpszPath, const void* pData, size_t nSize);
