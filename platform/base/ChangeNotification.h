// Folder change notifications over inotify: a handle that becomes signalled when a name (of a
// file or of a subfolder, as the filter asks) is created, removed or renamed in the folder, or
// when the folder itself goes. It is waited on with WaitForSingleObject/WaitForMultipleObjects
// and stays signalled until FindNextChangeNotification re-arms it. Only the folder itself is
// watched; subfolders are not followed.
#pragma once

#include "platform/base/Win32Types.h"

#define FILE_NOTIFY_CHANGE_FILE_NAME 0x00000001
#define FILE_NOTIFY_CHANGE_DIR_NAME 0x00000002
#define FILE_NOTIFY_CHANGE_ATTRIBUTES 0x00000004
#define FILE_NOTIFY_CHANGE_SIZE 0x00000008
#define FILE_NOTIFY_CHANGE_LAST_WRITE 0x00000010

// INVALID_HANDLE_VALUE when the folder cannot be watched (the last error tells why).
HANDLE FindFirstChangeNotification(LPCTSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter);
BOOL FindNextChangeNotification(HANDLE hChangeHandle);
BOOL FindCloseChangeNotification(HANDLE hChangeHandle);
