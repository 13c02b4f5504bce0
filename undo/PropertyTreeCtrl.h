// A self-drawn tree list: a column of rows, each an item with a label, a description and the
// caller's data; items nest and an item with children has an expand box. Rows below the top
// level have a value column right of a movable divider. An optional pane below the list shows
// the focused item's description. The control tells a chosen window of insertions, deletions,
// focus changes and of actions it may refuse, through WM_NOTIFY with an NMPROPTREE record.
#pragma once

#include "undo/PropertyTreeInfoPane.h"
#include "undo/PropertyTreeItem.h"
#include "undo/PropertyTreeListPane.h"

#include "platform/user/Wnd.h"

// Control flags.
enum : UINT {
    PTS_SHOWINFO = 1,    // the info pane is shown
    PTS_NOTIFY = 2,      // notifications are on
    PTS_INFOHINT = 4,    // the info pane shows a hint when no item is focused
    PTS_COLORMARGIN = 8, // the left margin strip takes the control's background colour
    PTS_COLORITEMS = 16, // row labels are painted on their item's back colour
};

// Notification codes.
constexpr int PTN_INSERTITEM = -1101;
constexpr int PTN_DELETEITEM = -1102;
constexpr int PTN_SELCHANGE = -1107;
constexpr int PTN_ITEMEXPANDING = -1108;   // non-zero answer: no expanding or collapsing
constexpr int PTN_COLUMNCLICK = -1109;     // non-zero answer: no dragging of the divider
constexpr int PTN_ITEMBUTTONCLICK = -1110; // non-zero answer: no activation

// Hit-test codes.
constexpr int HTPT_LABEL = 2024;
constexpr int HTPT_COLUMN = 2025;
constexpr int HTPT_EXPAND = 2026;
constexpr int HTPT_VALUE = 2027;
constexpr int HTPT_NOWHERE = 2028;

struct NMPROPTREE
{
    NMHDR hdr;
    CPropertyTreeItem* pItem;
};

class CPropertyTreeCtrl : public CWnd
{
public:
    CPropertyTreeCtrl();
    ~CPropertyTreeCtrl() override;

    // Stores the flags, then creates the control as a child window that clips its siblings and
    // children.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nFlags, UINT nID);

    // Appends the item (now owned by the control) as the last child of the parent (the root when
    // null); null when the item is null.
    CPropertyTreeItem* InsertItem(CPropertyTreeItem* pItem, CPropertyTreeItem* pParent = nullptr);
    // Deletes the item with its children (everything below the root when null), freeing their
    // data with free() when asked.
    void DeleteItem(CPropertyTreeItem* pItem, bool bFreeData = false);
    CPropertyTreeItem* FindItem(int nID) const;
    // Selects or deselects the item and its subtree (every item when null).
    void SelectItems(CPropertyTreeItem* pItem, bool bSelect);
    // Makes the item the focused one, scrolls it into view and redraws; tells no one.
    void SetFocusedItem(CPropertyTreeItem* pItem);
    CPropertyTreeItem* GetFocusedItem() const { return m_pFocus; }
    void EnsureVisible(CPropertyTreeItem* pItem);
    void SetNotify(bool bNotify, CWnd* pTarget);
    void SetBackColor(COLORREF c) { m_crBack = c; }
    COLORREF GetBackColor() const { return m_crBack; }
    // The divider at x, kept at least 16 and at most the list's width less 16.
    void SetColumn(int x);
    int GetColumn() const { return m_nColumn; }
    // What lies at a point of the list pane's client area (HTPT_*).
    int HitTest(CPoint pt) const;
    // The item whose row holds the point, or null.
    CPropertyTreeItem* ItemAt(CPoint pt) const;

    UINT GetFlags() const { return m_nFlags; }
    CPropertyTreeItem* GetRootItem() { return &m_root; }
    CPropertyTreeItem* GetFirstVisible() const { return m_pFirstVisible; }
    bool IsItemVisible(const CPropertyTreeItem* pItem) const;
    int GetScrollPosition() const { return m_nScrollPos; }
    CPropertyTreeListPane& GetListPane() { return m_list; }
    CPropertyTreeInfoPane& GetInfoPane() { return m_info; }
    // Redraws both panes at once.
    void RedrawNow();

    // Sends a notification to the target; 0 when notifications are off or there is no target.
    LRESULT Notify(int nCode, CPropertyTreeItem* pItem);

    // The four shared fonts, made from the menu font.
    static HFONT GetNormalFont();
    static HFONT GetBoldFont();
    static HFONT GetItalicFont();
    static HFONT GetBoldItalicFont();
    static HFONT FontFor(bool bBold, bool bItalic);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyTreeListPane;
    friend class CPropertyTreeItem;
    void layout(int cx, int cy);
    void deleteTree(CPropertyTreeItem* pItem, bool bFreeData, bool bNotify);
    // Appends the item to the visible list the paint is building.
    void addVisible(CPropertyTreeItem* pItem);
    int totalHeight(const CPropertyTreeItem* pItem) const;
    bool enabledNow() const;
    static void createFonts();
    static void deleteFonts();

    UINT m_nFlags = 0;
    CPropertyTreeInfoPane m_info;
    CPropertyTreeItem m_root;
    CPropertyTreeItem* m_pFirstVisible = nullptr;
    CPropertyTreeItem* m_pLastVisible = nullptr;
    CPropertyTreeItem* m_pFocus = nullptr;
    int m_nColumn = 150;
    int m_nScrollPos = 0;
    CPropertyTreeListPane m_list;
    int m_nLastID = 0;
    CWnd* m_pNotify = nullptr;
    COLORREF m_crBack = RGB(255, 255, 255);
};
