// Secret profile values (passwords): kept in the desktop keyring through the Secret Service
// when one answers, else only in this process, so that they are asked for again after a
// restart. A secret never reaches the profile file or any other file.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

// TRUE when the secret went to the keyring; FALSE when it is kept for this run only. An empty
// value removes the secret.
BOOL ProfileWriteSecret(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
// The secret, or empty when none is known in this run or in the keyring.
CString ProfileGetSecret(LPCTSTR lpszSection, LPCTSTR lpszEntry);
// Whether a Secret Service answers on the session bus.
bool ProfileSecretServiceAvailable();
// Forgets what this run keeps in memory (the keyring is not touched); for tests of a restart.
void ProfileForgetRunSecrets();
