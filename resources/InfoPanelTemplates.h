// The dialog templates of the two info panels of album objects.
#pragma once

#include "platform/user/Resource.h"

#define IDD_PICTURE_INFO_PANEL 6021
#define IDD_TEXT_INFO_PANEL 6022

#define IDC_INFO_PATH 1234
#define IDC_INFO_TITLE 1360
#define IDC_INFO_WIDTH 1362
#define IDC_INFO_TEXT 1362
#define IDC_INFO_HEIGHT 1363
#define IDC_INFO_FILESIZE 1364
#define IDC_INFO_BPP 1365
#define IDC_INFO_CHECK 1367

const DialogTemplate* GetPictureInfoPanelTemplate();
const DialogTemplate* GetTextInfoPanelTemplate();
