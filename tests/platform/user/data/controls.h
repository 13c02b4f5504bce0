// Ids of the window-system tests' own resources.
#pragma once
#define IDD_TEST_FORM 9001
#define IDD_TEST_PAGE1 9002
#define IDD_TEST_PAGE2 9003
#define IDD_TEST_FILE_EXTRA 9004
#define IDR_TEST_MENU 9010
#define IDR_TEST_ACCEL 9011
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_SPIN 1003
#define IDC_AGREE 1004
#define IDC_KIND 1005
#define IDC_COLOR 1006
#define IDC_TITLE 1007
// Control and command ids both arrive in the low word of WM_COMMAND, so the two ranges must not
// overlap; 40004 still fits 16 bits.
#define ID_CMD_OPEN 40001
#define ID_CMD_SAVE 40002
#define ID_CMD_CLOSE 40003
#define ID_CMD_ZOOM 40004
