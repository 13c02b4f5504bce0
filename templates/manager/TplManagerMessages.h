// The private messages between the template manager's views and its frame, and the record that
// names one template of a family.
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/WinUser.h"

class CXmlTplFamily;

#define WM_TPLMGR_THUMBSETTINGS (WM_USER + 1)
#define WM_TPLMGR_FILLSORTMODES (WM_USER + 2)
#define WM_TPLMGR_GETSORTMODE (WM_USER + 3)
#define WM_TPLMGR_SORTASCENDING (WM_USER + 4)
#define WM_TPLMGR_SORTDESCENDING (WM_USER + 5)
#define WM_TPLMGR_UPDATEPREVIEWS (WM_USER + 6)
#define WM_TPLMGR_IMPORT (WM_USER + 7)
#define WM_TPLMGR_TREE_SELECTCHILD (WM_USER + 101)
#define WM_TPLMGR_TREE_UPDATECHILD (WM_USER + 102)
#define WM_TPLMGR_TREE_REMOVECHILD (WM_USER + 103)
#define WM_TPLMGR_TREE_RESORT (WM_USER + 104)
#define WM_TPLMGR_TREE_SELECTPARENT (WM_USER + 105)
#define WM_TPLMGR_THUMBS_SHOW (WM_USER + 201)
#define WM_TPLMGR_THUMBS_NEW (WM_USER + 202)
#define WM_TPLMGR_THUMBS_UPDATEITEM (WM_USER + 203)
#define WM_TPLMGR_PROGRESS_BEGIN (WM_USER + 301)
#define WM_TPLMGR_PROGRESS_ADVANCE (WM_USER + 302)
#define WM_TPLMGR_INFOTEXT (WM_USER + 303)
#define WM_TPLMGR_SHOWDETAILS (WM_USER + 401)

// Panel kinds of WM_TPLMGR_SHOWDETAILS.
enum { kTplPanelNone = 0, kTplPanelAlbum = 1, kTplPanelFamily = 2, kTplPanelTemplate = 3, kTplPanelCategory = 4 };

// One template: its family and the text of its path as the family's list holds it.
struct TplRecord
{
    CXmlTplFamily* pFamily = nullptr;
    LPCTSTR lpszPath = nullptr;
};
