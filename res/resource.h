// Ids of the program's resources, shared by the resource scripts and the C++ code.
#pragma once

// dialogs
#define IDD_XMLDIALOG 503   // the empty template of the skinned dialogs
#define IDD_INSERTCD 385    // asks for the installation CD

// menus and their commands
#define IDR_NEWBUTTON_MENU 534
#define IDR_MASTER_TEMPLATE_MENU 638   // the skin's menus: the design generator's proposals
#define ID_MAKE_MASTER_TEMPLATE 32910
#define ID_MODE_VARIANTS 32914
#define ID_MODE_MASTER 32915
#define ID_MODE_MAINMENU 32916

// bitmaps
#define IDB_FLATCHECK 739   // six 13 x 13 check-box images
#define IDB_THUMB_SAMPLE 6008  // the 100 x 100 sample of the thumbnail size preview

// strings
#define IDS_SCREEN_MODE 126
#define IDS_TIP_MAXIMIZE 136
#define IDS_TIP_RESTORE 137
#define IDS_DONT_SHOW_AGAIN 336
#define IDS_FILE_NOT_FOUND 31304
#define IDS_SELECT_TEMPLATE_FIRST 31318
#define IDS_APPLY_EFFECTS 31325
#define IDS_OPEN_FILE_FAILED 31334
#define IDS_SAVE_BEFORE_MODE_CHANGE 31406
#define IDS_PROJECT_FILES_WORD 31435
#define IDS_TEMPLATE_FILES_WORD 31436
#define IDS_EFFECT_FISHEYE 31530
#define IDS_EFFECT_WAVES 31531
#define IDS_EFFECT_NEGATIVE 31532
#define IDS_EFFECT_OILPAINT 31533
#define IDS_EFFECT_3DBORDER 31534
#define IDS_EFFECT_SOLARIZE 31535
#define IDS_EFFECT_SCATTER 31536
#define IDS_EFFECT_SWIRL 31537
#define IDS_EFFECT_MOSAIC 31542
#define IDS_EFFECT_COLORNOISE 31543
#define IDS_EFFECT_CONTOURS 31544
#define IDS_EFFECT_RELIEF 31545
#define IDS_EFFECT_CONE 31546
#define IDS_EFFECT_REDEYE 31547
#define IDS_COLOR_DEFAULT 31524
#define IDS_SAVE_FAILED 61523
#define IDS_COLOR_AUTOMATIC 61526
#define IDS_COLOR_NOFILL 61527
#define IDS_COLOR_CUSTOM 61528
#define IDS_COUNTER_INTEGER 65527
#define IDS_COUNTER_DECIMAL 65528
#define IDS_COUNTER_DATE 65529
#define IDS_COUNTER_LETTER 65530
