// The common controls: list views, tree views, tab controls, up-down controls, progress bars,
// sliders, tooltips and date pickers, with their class names, styles, messages, notifications and
// structures, and image lists.
#pragma once

#include "platform/user/StandardControls.h"

// ---- class names ---------------------------------------------------------------------------------
#define WC_LISTVIEW "SysListView32"
// These strings are the window class names under which the controls are created, so they must
// match the registered names exactly.
#define WC_TREEVIEW "SysTreeView32"
#define WC_TABCONTROL "SysTabControl32"
#define WC_HEADER "SysHeader32"
#define UPDOWN_CLASS "msctls_updown32"
#define PROGRESS_CLASS "msctls_progress32"
#define TRACKBAR_CLASS "msctls_trackbar32"
#define TOOLTIPS_CLASS "tooltips_class32"
#define DATETIMEPICK_CLASS "SysDateTimePick32"

// The caller sets dwSize to the size of the structure before the call; dwICC is an OR of the ICC_
// bits below.
struct INITCOMMONCONTROLSEX
{
    DWORD dwSize;
    DWORD dwICC;
};
// Covers eight class bits at once (0x01 to 0x80), so it is a union of groups and not a single
// flag.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_STANDARD_CLASSES 0x00004000
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
// Registers every control class once; creating a window does it on its own.
void RegisterStandardControlClasses();

// ---- common notifications ------------------------------------------------------------------------------
#define NM_FIRST 0U
// Notification codes count downwards from an unsigned base and wrap: NM_CLICK is 0U - 2 =
// 0xFFFFFFFE. Compare them with the unsigned code in NMHDR, not with a negative number in a wider
// signed type.
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
// A marker, not an address: it tells the control to ask for the text by notification when it needs
// it. Code that reads pszText has to check for it before following the pointer.
#define LPSTR_TEXTCALLBACK ((LPSTR)-1)
// The image counterpart of the text marker; -1 is therefore not available as an ordinary image
// index.
#define I_IMAGECALLBACK (-1)

// The low values are numbered stages, not independent bits: CDDS_PREERASE (3) contains both
// CDDS_PREPAINT (1) and CDDS_POSTPAINT (2). Compare the whole stage for equality.
#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
// Added to an item stage for one cell of a report list: CDDS_ITEMPREPAINT | CDDS_SUBITEM is
// 0x00030001.
#define CDDS_SUBITEM 0x00020000
// The CDRF_ values are what the handler returns. Later stages arrive only if asked for, so a
// handler that wants CDDS_ITEMPREPAINT must answer CDDS_PREPAINT with CDRF_NOTIFYITEMDRAW.
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
// Shares its value with CDRF_NOTIFYITEMDRAW; the stage being answered decides the meaning: items
// at CDDS_PREPAINT, subitems at CDDS_ITEMPREPAINT.
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_HOT 0x0040

// NMHDR must stay the first member, here and in the other notification structures: the WM_NOTIFY
// parameter points at the header and is cast to the full type once the code is known.
struct NMCUSTOMDRAW
{
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    // What identifies the item depends on the control: an index in a list view, an HTREEITEM in a
    // tree view.
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

// ---- image lists -------------------------------------------------------------------------------------------
DECLARE_HANDLE(HIMAGELIST);
// ILC_MASK is a flag to be combined with one colour depth. From ILC_COLOR4 to ILC_COLOR32 the
// value equals the bits per pixel, for example 0x0018 = 24.
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_FOCUS 0x0002
// The blend names are aliases of the focus and selected styles, so changing one value changes
// both.
#define ILD_BLEND25 ILD_FOCUS
#define ILD_SELECTED 0x0004
#define ILD_BLEND50 ILD_SELECTED
#define ILD_MASK 0x0010
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

// The caller owns the returned list and releases it with ImageList_Destroy. cx and cy are the size
// of one image and apply to every image in the list.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
// Returns the index of the first image added, or -1 on failure. A strip holds several images: with
// cx = 16 a bitmap 64 pixels wide adds four.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// Pixels of colour crMask become transparent, so that colour must not occur inside the visible
// picture.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// An index of -1 appends instead of replacing, which is what ImageList_AddIcon relies on.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// Images behind the removed one move down by one, so indices stored in items must be adjusted.
// Index -1 empties the list, as ImageList_RemoveAll does.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// Makes image iImage overlay number iOverlay (1 to 15); items ask for it with INDEXTOOVERLAYMASK.
BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
// Drag images: a picture of the dragged thing follows the mouse over every window of the program.
BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot);
// Closes the sequence BeginDrag, DragEnter, DragMove, DragLeave; only one drag image can be active
// at a time.
void ImageList_EndDrag();
// The position counts from the upper left corner of hwndLock's window, not of its client area, so
// client coordinates have to be converted first.
BOOL ImageList_DragEnter(HWND hwndLock, int x, int y);
BOOL ImageList_DragLeave(HWND hwndLock);
BOOL ImageList_DragMove(int x, int y);
// Hide the image before repainting beneath it and show it again afterwards; otherwise traces of it
// stay behind.
BOOL ImageList_DragShowNolock(BOOL fShow);

// ---- list views -------------------------------------------------------------------------------------------
#define LVS_ICON 0x0000
// The four view types are numbers in the two low bits. Test (style & LVS_TYPEMASK) == LVS_REPORT:
// a plain bit test would also accept LVS_LIST, as 3 & 1 is 1.
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
// Without this style the control destroys its image lists together with itself; set it when a list
// is used by several controls or owned by the program.
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNLEFT 0x0800
// The control stores no items of its own: the count comes from LVM_SETITEMCOUNT and the contents
// are requested through LVN_GETDISPINFO.
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
// Extended styles are not window style bits; they travel through LVM_SETEXTENDEDLISTVIEWSTYLE and
// have no effect when given at window creation.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_FULLROWSELECT 0x00000020

// Message numbers are unique only within a window class. DTM_FIRST has the same base, so 0x1001 is
// LVM_SETBKCOLOR for a list view but DTM_GETSYSTEMTIME for a date picker.
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEM (LVM_FIRST + 5)
#define LVM_SETITEM (LVM_FIRST + 6)
#define LVM_INSERTITEM (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
// The search begins after the given item, so starting at -1 includes item 0; feeding each result
// back in walks the whole selection until -1 comes back.
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEM (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_EDITLABEL (LVM_FIRST + 23)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMN (LVM_FIRST + 25)
#define LVM_SETCOLUMN (LVM_FIRST + 26)
#define LVM_INSERTCOLUMN (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
// The header control of a report list.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
// Uses only state and stateMask of the LVITEM passed; bits outside the mask keep their value.
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXT (LVM_FIRST + 45)
#define LVM_SETITEMTEXT (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
// The first parameter is a mask of the styles to change, zero meaning all of them, so single
// styles can be switched without reading the others first.
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_ARRANGE (LVM_FIRST + 22)
// The comparison receives the items' lParam values, not their indices, so each item needs a
// meaningful lParam before sorting.
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_SETICONSPACING (LVM_FIRST + 53)
#define LVM_CREATEDRAGIMAGE (LVM_FIRST + 33)
#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
// Compare the arrange codes as whole values: 0x0005 includes the bit of LVA_ALIGNLEFT.
#define LVA_SNAPTOGRID 0x0005
// The comparison of a sort: the two items' data and the caller's value; negative puts the first
// one before the second.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

// The base wraps to 0xFFFFFF9C, and LVN_ITEMCHANGED lies one below it at 0xFFFFFF9B. Spaced bases
// keep the controls' codes apart.
#define LVN_FIRST (0U - 100U)
// Sent before the change, and a nonzero answer prevents it; LVN_ITEMCHANGED comes afterwards and
// can only react.
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDIT (LVN_FIRST - 5)
#define LVN_ENDLABELEDIT (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_GETDISPINFO (LVN_FIRST - 50)
#define LVN_KEYDOWN (LVN_FIRST - 55)
// Strings are char here, so the names with A stand for the same codes.
#define LVN_BEGINLABELEDITA LVN_BEGINLABELEDIT
#define LVN_ENDLABELEDITA LVN_ENDLABELEDIT
#define LVN_GETDISPINFOA LVN_GETDISPINFO

// The mask bits say which LVITEM members count: on setting, the others are ignored; on reading,
// only the requested ones are filled.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
// Zero, so it sets no condition; the other LVNI_ bits narrow the search and can be combined.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_BELOW 0x0200
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// For LVM_GETITEMRECT this code goes into rect.left before the call, and the same RECT then
// receives the result.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
// Comes to 0x000E, covering icon, label and state icon in one test.
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2
// Negative widths are requests: -1 fits the column to its contents, -2 takes the header text into
// account as well.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)
#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002

// Used both for passing and for fetching items; iItem and iSubItem pick the cell, with subitem 0
// being the item itself.
struct LVITEM
{
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    // Selects the bits of state that are meant. To clear the selection, set state = 0 and
    // stateMask = LVIS_SELECTED.
    UINT stateMask;
    LPSTR pszText;
    // Size of the buffer at pszText when text is fetched; it plays no part when text is set.
    int cchTextMax;
    int iImage;
    // Belongs to the whole row, so it is set with iSubItem = 0.
    LPARAM lParam;
    int iIndent;
};
typedef LVITEM LV_ITEM;
typedef LVITEM* LPLVITEM;

struct LVCOLUMN
{
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
typedef LVCOLUMN LV_COLUMN;
typedef LVCOLUMN* LPLVCOLUMN;

// An iItem of -1 means that the change applies to all items, so check it before using it as an
// index.
struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // An item was newly selected only if LVIS_SELECTED is set here and clear in uOldState; one
    // click may report several changes.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
typedef NMLISTVIEW NM_LISTVIEW;
typedef NMLISTVIEW* LPNMLISTVIEW;

// For LVN_GETDISPINFO the handler fills the members named in item.mask. For LVN_ENDLABELEDIT a
// null pszText means that editing was cancelled.
struct NMLVDISPINFO
{
    NMHDR hdr;
    LVITEM item;
};
typedef NMLVDISPINFO LV_DISPINFO;

struct NMLVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// The caller fills pt in client coordinates; the control returns flags and the item, with iItem =
// -1 where there is none.
struct LVHITTESTINFO
{
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

struct LVFINDINFO
{
    UINT flags;
    LPCSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};

// Extends NMCUSTOMDRAW, which stays first so that the same pointer serves for both. Colours
// written by the handler apply to the item or subitem about to be drawn.
struct NMLVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};

// ---- tree views ---------------------------------------------------------------------------------------------
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_FULLROWSELECT 0x1000
#define TVS_INFOTIP 0x0800

// TVI_ROOT to TVI_SORT are reserved marker values in the handle type, not items; they are meant
// for the parent or the position of an insertion and must not be followed as pointers.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

#define TVM_FIRST 0x1100
#define TVM_INSERTITEM (TVM_FIRST + 0)
#define TVM_DELETEITEM (TVM_FIRST + 1)
#define TVM_EXPAND (TVM_FIRST + 2)
#define TVM_GETITEMRECT (TVM_FIRST + 4)
#define TVM_GETCOUNT (TVM_FIRST + 5)
#define TVM_GETINDENT (TVM_FIRST + 6)
#define TVM_SETINDENT (TVM_FIRST + 7)
#define TVM_GETIMAGELIST (TVM_FIRST + 8)
#define TVM_SETIMAGELIST (TVM_FIRST + 9)
#define TVM_GETNEXTITEM (TVM_FIRST + 10)
#define TVM_SELECTITEM (TVM_FIRST + 11)
#define TVM_GETITEM (TVM_FIRST + 12)
#define TVM_SETITEM (TVM_FIRST + 13)
#define TVM_EDITLABEL (TVM_FIRST + 14)
#define TVM_GETEDITCONTROL (TVM_FIRST + 15)
#define TVM_HITTEST (TVM_FIRST + 17)
#define TVM_SORTCHILDREN (TVM_FIRST + 19)
#define TVM_ENSUREVISIBLE (TVM_FIRST + 20)
#define TVM_ENDEDITLABELNOW (TVM_FIRST + 22)
#define TVM_SORTCHILDRENCB (TVM_FIRST + 21)

#define TVN_FIRST (0U - 400U)
// A nonzero answer keeps the old selection; TVN_SELCHANGED reports a change that has already
// happened.
#define TVN_SELCHANGING (TVN_FIRST - 1)
#define TVN_SELCHANGED (TVN_FIRST - 2)
#define TVN_GETDISPINFO (TVN_FIRST - 3)
#define TVN_ITEMEXPANDING (TVN_FIRST - 5)
#define TVN_ITEMEXPANDED (TVN_FIRST - 6)
#define TVN_BEGINDRAG (TVN_FIRST - 7)
#define TVN_BEGINRDRAG (TVN_FIRST - 8)
#define TVN_DELETEITEM (TVN_FIRST - 9)
#define TVN_BEGINLABELEDIT (TVN_FIRST - 10)
#define TVN_ENDLABELEDIT (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
// Marks hItem as valid. Reading or changing an item needs the handle, since a tree has no item
// indices.
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_OVERLAYMASK 0x0F00
// Moves the overlay number into the four bits of TVIS_OVERLAYMASK: 3 becomes 0x0300, and 15, the
// largest that fits, becomes 0x0F00.
#define INDEXTOOVERLAYMASK(i) ((UINT)(i) << 8)
// These are codes, not flags, so one call asks for one relation. TVGN_CARET stands for the
// selected item, both in queries and in TVM_SELECTITEM.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMSTATEICON 0x0040
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL)

struct TVITEM
{
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    // Lets a tree show an expand button before the children exist: set 1 and insert them on
    // TVN_ITEMEXPANDING.
    int cChildren;
    LPARAM lParam;
};
typedef TVITEM TV_ITEM;
typedef TVITEM* LPTVITEM;

// hParent chooses the branch and hInsertAfter the place among its children: either an existing
// sibling or one of the TVI_ markers.
struct TVINSERTSTRUCT
{
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};
typedef TVINSERTSTRUCT TV_INSERTSTRUCT;

typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM, LPARAM, LPARAM);
// Sorts only the direct children of hParent; lpfnCompare gets two items' lParam values and then
// this lParam.
struct TVSORTCB
{
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};
typedef TVSORTCB* LPTVSORTCB;

struct NMTREEVIEW
{
    NMHDR hdr;
    UINT action;
    // Which of the two items is filled depends on the notification: a selection change uses both,
    // a deletion the old one, a drag or an expansion the new one.
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
typedef NMTREEVIEW NM_TREEVIEW;
typedef NMTREEVIEW* LPNMTREEVIEW;

struct NMTVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

struct NMTVDISPINFO
{
    NMHDR hdr;
    TVITEM item;
};
typedef NMTVDISPINFO TV_DISPINFO;

struct TVHITTESTINFO
{
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};

// ---- tab controls ----------------------------------------------------------------------------------------------
#define TCS_BOTTOM 0x0002
#define TCS_MULTILINE 0x0200
#define TCS_BUTTONS 0x0100
#define TCS_FIXEDWIDTH 0x0400
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_FOCUSNEVER 0x8000

#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEM (TCM_FIRST + 5)
#define TCM_SETITEM (TCM_FIRST + 6)
#define TCM_INSERTITEM (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
// Converts both ways: with TRUE from the page area to the whole control, with FALSE from the
// control to the area left for the page.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)

#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
// Comes before the switch, and a nonzero answer keeps the current tab; TCN_SELCHANGE follows it.
// Selecting by TCM_SETCURSEL sends neither, so the program has to switch the page itself.
#define TCN_SELCHANGING (TCN_FIRST - 2)

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
// Differs from the lParam bit of lists and trees (0x0004), so the masks of the controls must not
// be interchanged.
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

struct TCITEM
{
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
typedef TCITEM TC_ITEM;

struct TCHITTESTINFO
{
    POINT pt;
    UINT flags;
};
#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

// ---- up-down controls -------------------------------------------------------------------------------------------
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100
// The limit of 32767 lets both ends of a range fit the 16-bit halves of UDM_SETRANGE; larger
// ranges need UDM_SETRANGE32.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// Sent before the position changes: iPos = 5 with iDelta = 1 proposes 6. The handler may alter
// iDelta, or return nonzero to refuse the step.
struct NMUPDOWN
{
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN NM_UPDOWN;
typedef NMUPDOWN* LPNMUPDOWN;

// One step of an acceleration table: after nSec seconds of holding the arrow the position moves by
// nInc. The entries are given in ascending order of nSec.
struct UDACCEL
{
    UINT nSec;
    UINT nInc;
};

// ---- progress bars -------------------------------------------------------------------------------------------------
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
// WM_USER numbers are private to each class: WM_USER + 1 also means TBM_GETRANGEMIN to a slider
// and TTM_ACTIVATE to a tooltip.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

struct PBRANGE
{
    int iLow;
    int iHigh;
};

// ---- sliders (trackbars) ----------------------------------------------------------------------------------------------
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
// Styles with value 0 are defaults and cannot be tested with &. TBS_TOP and TBS_LEFT share 0x0004;
// the orientation decides which side is meant.
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080
#define TBS_TOOLTIPS 0x0100

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)

// A slider reports through WM_HSCROLL or WM_VSCROLL with these codes in the low word. The high
// word holds a position only for the two thumb codes; otherwise ask with TBM_GETPOS.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---- tooltips ---------------------------------------------------------------------------------------------------------
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40

// With this flag uId holds a window handle and the whole window is the tool; without it uId is a
// number and rect bounds the area.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
// The tooltip watches the tool's mouse messages itself; without this the program passes them on
// with TTM_RELAYEVENT.
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOL (WM_USER + 4)
#define TTM_DELTOOL (WM_USER + 5)
#define TTM_NEWTOOLRECT (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFO (WM_USER + 8)
#define TTM_SETTOOLINFO (WM_USER + 9)
#define TTM_HITTEST (WM_USER + 10)
#define TTM_GETTEXT (WM_USER + 11)
#define TTM_UPDATETIPTEXT (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLS (WM_USER + 14)
#define TTM_GETCURRENTTOOL (WM_USER + 15)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
// Setting a width also allows several lines; without one, line breaks in the text do not take
// effect.
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)

#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFO (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
// A separate code for wide text: its structure holds wide characters, so it must not be handled
// through NMTTDISPINFO, whose buffer is char.
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_NEEDTEXT TTN_GETDISPINFO
#define TTN_NEEDTEXTA TTN_GETDISPINFO
#define TTN_NEEDTEXTW TTN_GETDISPINFOW

// cbSize is set by the caller before use. hwnd and uId together identify the tool, so later calls
// must repeat the pair used for TTM_ADDTOOL.
struct TOOLINFO
{
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
typedef TOOLINFO* LPTOOLINFO;
typedef TOOLINFO TTTOOLINFO;

struct NMTTDISPINFO
{
    NMHDR hdr;
    LPSTR lpszText;
    // Room for 79 characters and the terminating zero. Longer text goes through lpszText, whose
    // buffer must outlive the handler's return.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef NMTTDISPINFO TOOLTIPTEXT;
typedef NMTTDISPINFO TOOLTIPTEXTA;

struct TTHITTESTINFO
{
    HWND hwnd;
    POINT pt;
    TOOLINFO ti;
};

// ---- date and time pickers --------------------------------------------------------------------------------------------
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_LONGDATEFORMAT 0x0004
// Contains the bit of DTS_UPDOWN (0x0009 = 0x0008 | 0x0001), so a time picker has arrows instead
// of a calendar.
#define DTS_TIMEFORMAT 0x0009
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMAT (DTM_FIRST + 5)
#define GDT_ERROR (-1)
#define GDT_VALID 0
// Possible only with DTS_SHOWNONE, when the box is unchecked; the accompanying SYSTEMTIME then
// carries no date.
#define GDT_NONE 1
// The flags say which entries of a two-element SYSTEMTIME array are valid: the first is the lower
// limit, the second the upper.
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#define DTN_FIRST (0U - 740U)
#define DTN_DATETIMECHANGE (DTN_FIRST - 19)
#define DTN_DROPDOWN (DTN_FIRST - 14)
#define DTN_CLOSEUP (DTN_FIRST - 13)

struct NMDATETIMECHANGE
{
    NMHDR nmhdr;
    // Check for GDT_VALID before reading st.
    DWORD dwFlags;
    SYSTEMTIME st;
};
typedef NMDATETIMECHANGE* LPNMDATETIMECHANGE;

#define ODT_HEADER 100
#define ODT_TAB 101
#define ODT_LISTVIEW 102

// Starts with the same members in the same order as NMLISTVIEW and adds the key state at the end;
// keep the two in step.
struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;
