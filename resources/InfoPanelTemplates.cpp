/*
 * Describes the picture panel and the text panel as constant item tables and wraps each in a
 * DialogTemplate on first request. MakeTemplate gives both the same size, style and font, so they
 * can take the same place. The getters return pointers to function-local statics, which stay valid
 * and are not the caller's to free.
 */
#include "resources/InfoPanelTemplates.h"

#include "platform/user/Controls.h"
#include "platform/user/DialogApi.h"
#include "platform/user/WinUser.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kValue = kChild | SS_RIGHT;

// The bits per pixel stand beside "BPP:", the file size beside "Größe".
const DialogItemTemplate kPictureItems[] = {
    {"Static", "Titel", 0, -1, kLabel, 0, 7, 6, 14, 8, 0},
    {"Edit", "", 0, IDC_INFO_TITLE, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 29, 4, 206, 12, 0},
    {"Static", "Pfad", 0, -1, kLabel, 0, 7, 21, 16, 8, 0},
    {"Static", "Breite", 0, -1, kLabel, 0, 4, 37, 24, 8, 0},
    {"Static", "Höhe", 0, -1, kLabel, 0, 4, 47, 18, 8, 0},
    {"Static", "BPP:", 0, -1, kLabel, 0, 74, 37, 24, 8, 0},
    {"Static", "", 0, IDC_INFO_WIDTH, kValue, 0, 32, 37, 19, 8, 0},
    {"Static", "", 0, IDC_INFO_HEIGHT, kValue, 0, 32, 47, 19, 8, 0},
    {"Static", "", 0, IDC_INFO_BPP, kValue, 0, 98, 36, 19, 8, 0},
    {"Static", "Größe", 0, -1, kLabel, 0, 74, 47, 20, 8, 0},
    {"Static", "", 0, IDC_INFO_FILESIZE, kValue, 0, 98, 46, 35, 8, 0},
    {"Edit", "", 0, IDC_INFO_PATH, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, 29, 19, 206, 14,
     0},
    {"Button", "Minibilder prüfen", 0, IDC_INFO_CHECK, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 178, 44, 57, 12, 0},
};

// The title label and edit lack WS_VISIBLE and lie where the text label and edit are, so they stay
// hidden unless code shows them. IDC_INFO_TEXT has the same number as IDC_INFO_WIDTH, which works
// because neither table uses both.
const DialogItemTemplate kTextItems[] = {
    {"Static", "Titel", 0, -1, WS_CHILD | SS_LEFT, 0, 6, 4, 14, 8, 0},
    {"Edit", "", 0, IDC_INFO_TITLE, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 29, 2, 202, 12, 0},
    {"Static", "Text", 0, -1, kLabel, 0, 6, 4, 15, 8, 0},
    {"Edit", "", 0, IDC_INFO_TEXT,
     kChild | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, 29, 2, 202, 54,
     0},
};

DialogTemplate MakeTemplate(const DialogItemTemplate* items, UINT count)
{
    // Only the pointer to the items is stored, so the array must outlive the template; the tables
    // here have static storage.
    DialogTemplate t{};
    t.style = WS_CHILD | DS_SETFONT | DS_CONTROL;
    t.cx = 235;
    t.cy = 58;
    t.caption = "";
    t.pointSize = 6;
    t.faceName = "MS Sans Serif";
    t.itemCount = count;
    t.items = items;
    return t;
}

} // namespace

const DialogTemplate* GetPictureInfoPanelTemplate()
{
    // The count comes from the array size, so a new row needs no other change.
    static const DialogTemplate t = MakeTemplate(kPictureItems, sizeof kPictureItems / sizeof kPictureItems[0]);
    return &t;
}

const DialogTemplate* GetTextInfoPanelTemplate()
{
    static const DialogTemplate t = MakeTemplate(kTextItems, sizeof kTextItems / sizeof kTextItems[0]);
    return &t;
}
