// Profile values of the application: the registry key
// HKEY_CURRENT_USER\Software\<publisher>\<application>, one subkey per section ("Settings",
// "Settings\ScratchFiles" ...). Usable with or without an application object; the application's
// SetRegistryKey sets the root. Until then the publisher is "Ostravel" and the application the
// application's name.
#pragma once

#include "platform/base/Registry.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

void ProfileSetRoot(LPCTSTR lpszPublisher, LPCTSTR lpszApplication);
// "Software\<publisher>\<application>", below HKEY_CURRENT_USER.
CString ProfileGetRoot();

// The application's key and a section's key, created when missing; null when that fails.
// The caller closes them.
HKEY ProfileOpenAppKey();
HKEY ProfileOpenSectionKey(LPCTSTR lpszSection);

// A REG_DWORD value, or a text that is a whole decimal number; the default otherwise.
UINT ProfileGetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
CString ProfileGetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
// A REG_BINARY value in a new block that the caller frees with delete[]; FALSE (null, 0) when missing.
BOOL ProfileGetBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes);

// Each gives TRUE when the value reached the profile file.
BOOL ProfileWriteInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
// A null entry deletes the section with everything below it; a null value deletes the entry.
BOOL ProfileWriteString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
BOOL ProfileWriteBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes);
