// Ids of the program's resources, shared by the resource scripts and the C++ code.
#pragma once

// dialogs
#define IDD_XMLDIALOG 503   // the empty template of the skinned dialogs
#define IDD_INSERTCD 385    // asks for the installation CD
#define IDD_ROUNDTEXT_PROPERTIES 6011  // properties of a round text

// controls of the round-text properties
#define IDC_RT_COLOR 1003
#define IDC_RT_BOLD 1024
#define IDC_RT_ROTATION_SPIN 1055
#define IDC_RT_TEXT 1060
#define IDC_RT_ROTATION 1123
#define IDC_RT_FACE 1126
#define IDC_RT_FACE_LABEL 1127
#define IDC_RT_SIZE 1128
#define IDC_RT_SIZE_LABEL 1129
#define IDC_RT_STYLE 1130
#define IDC_RT_ITALIC 1131
#define IDC_RT_UNDERLINE 1132
#define IDC_RT_PREVIEW 1137
#define IDC_RT_ORIENTATION 1138

// menus and their commands
#define IDR_NEWBUTTON_MENU 534
#define ID_MODE_VARIANTS 32914
#define ID_MODE_MASTER 32915
#define ID_MODE_MAINMENU 32916

// bitmaps
#define IDB_FLATCHECK 739   // six 13 x 13 check-box images
#define IDB_THUMB_SAMPLE 6008  // the 100 x 100 sample of the thumbnail size preview

// strings
#define IDS_DONT_SHOW_AGAIN 336
#define IDS_FILE_NOT_FOUND 31304
#define IDS_COLOR_DEFAULT 31524
#define IDS_TEXT_DEFAULT 31569    // the text of a new text object
#define IDS_COLOR_AUTOMATIC 61526
#define IDS_COLOR_NOFILL 61527
#define IDS_COLOR_CUSTOM 61528
#define IDS_COUNTER_INTEGER 65527
#define IDS_COUNTER_DECIMAL 65528
#define IDS_COUNTER_DATE 65529
#define IDS_COUNTER_LETTER 65530
