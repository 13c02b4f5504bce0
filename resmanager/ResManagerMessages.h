// The private messages the panes of the resource manager send to their frame, and the result
// codes the frame and the panes share.
#pragma once

#include "platform/user/WinUser.h"
#include "res/resource.h"

enum : UINT {
    RMM_SHOW_RES_TYPE = WM_USER + 1,
    RMM_SHOW_ALBUM = WM_USER + 2,
    RMM_NEW = WM_USER + 3,
    RMM_ALBUM_TEXT_CHANGED = WM_USER + 4,
    RMM_OBJECT_TEXT_CHANGED = WM_USER + 5,
    RMM_SET_VIEW_FLAG = WM_USER + 6,
    RMM_CANCEL_VIEW_DRAG = WM_USER + 7,
    RMM_SELECT_ALBUM = WM_USER + 101,
    RMM_ALBUM_UPDATED = WM_USER + 102,
    RMM_ALBUM_REMOVED = WM_USER + 103,
    RMM_TREE_DRAG_OVER = WM_USER + 104,
    RMM_TREE_DROP = WM_USER + 105,
    RMM_SORT_ALBUM_ITEMS = WM_USER + 106,
    RMM_PROGRESS_SETUP = WM_USER + 201,
    RMM_PROGRESS_ADVANCE = WM_USER + 202,
    RMM_BAR_TEXT = WM_USER + 203,
    RMM_SHOW_DETAILS = WM_USER + 301,
    RMM_FILL_SORT_MODES = WM_USER + 402,
    RMM_GET_SORT_MODE = WM_USER + 403,
    RMM_SORT_ASCENDING = WM_USER + 404,
    RMM_SORT_DESCENDING = WM_USER + 405,
    RMM_VIEW_SETTINGS = WM_USER + 406,
    RMM_VIEW_INTERNET = WM_USER + 407,
};

enum : LRESULT {
    RMR_SUCCESS = 0,
    RMR_FAILED = 0x20000000,
    RMR_NO_ARGUMENT = 0x20000001,
    RMR_INSERT_FAILED = 0x20000002,
    RMR_NO_SELECTION = 0x20000004,
    RMR_NOT_A_TYPE_ITEM = 0x20000005,
};

// The resource manager's commands besides those of the resource file.
enum : UINT {
    ID_RM_MOVE_FIRST = 32884,
    ID_RM_MOVE_FORWARD = 32885,
    ID_RM_MOVE_BACK = 32886,
    ID_RM_MOVE_LAST = 32887,
    ID_RM_SORT_DESCENDING = 32889,
    ID_RM_SORT_ASCENDING = 32890,
    ID_RM_SETTINGS = 32896,
};
