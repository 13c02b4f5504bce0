// The diagnostic log, on only when the command line holds "-log" (any case, also inside a word).
// Lines go to $XDG_DATA_HOME/Ostravel/<title>/<title>.log (~/.local/share when not set), a file
// readable by the user only; the first line of a run empties it.
#pragma once

#include "platform/mfc/String.h"

// Looks at the application's command line once per run.
void InitLogSwitch();
// printf-style; lines are cut to 1023 bytes. Nothing happens when logging is off or the file
// cannot be opened.
void WriteLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
CString GetLogFilePath();
// Back to the state at the start of a run: switch not looked at, nothing written.
void ResetLogSwitch();
