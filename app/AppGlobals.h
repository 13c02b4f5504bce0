// The main program's globals with fixed or run-time contents that several parts share.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

// The application's title (profile key, message-box caption) and its publisher (profile root).
extern const char g_szAppTitle[];
extern const char g_szPublisher[];

// Set before returning to the editing mode so that the category action skips the picture
// sources once; the category action reads and clears it.
extern int g_bSkipSourceAction;

// The words behind a project type's name in project and template file filters, and the names of
// the picture effects as the effect records look their parameters up; the main window's
// constructor loads them from the string table.
extern CString g_ProjectFilesWord;
extern CString g_TemplateFilesWord;
extern CString g_strEffectFisheye, g_strEffectWaves, g_strEffectNegative, g_strEffectOilPaint, g_strEffect3DBorder,
    g_strEffectSolarize, g_strEffectScatter, g_strEffectSwirl, g_strEffectMosaic, g_strEffectColorNoise,
    g_strEffectContours, g_strEffectRelief, g_strEffectCone, g_strEffectRedEye;

// The drawing colour of the picture editor's tools.
extern COLORREF g_PictureColor;
