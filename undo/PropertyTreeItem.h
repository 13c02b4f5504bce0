// One row of the property-tree control: a label, a description, the caller's data and its
// children. The plain item draws nothing in its value column; derived items draw a value there
// and react to the hooks below.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/String.h"

#include <string>

class CDC;
class CPropertyTreeCtrl;

class CPropertyTreeItem
{
public:
    CPropertyTreeItem();
    virtual ~CPropertyTreeItem();
    CPropertyTreeItem(const CPropertyTreeItem&) = delete;
    CPropertyTreeItem& operator=(const CPropertyTreeItem&) = delete;

    // Draws the value column; the device context is clipped to the rectangle.
    virtual void DrawValue(CDC* pDC, const RECT& rc);
    // A click on the value column (or Tab, Enter) activated the item.
    virtual void OnActivate() {}
    // The list was resized or the divider moved.
    virtual void OnRefresh() {}
    virtual void OnCommit() {}
    virtual void OnRevert() {}
    // The item is about to be deleted by its control.
    virtual void OnDelete() {}
    virtual void OnDeselect() {}
    virtual void OnSelect() {}
    // The item or one of its ancestors was expanded or collapsed.
    virtual void OnExpand(bool bExpanded);

    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& s) { m_strLabel = s; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& s) { m_strDescription = s; }
    int GetID() const { return m_nID; }
    DWORD_PTR GetItemData() const { return m_dwData; }
    void SetItemData(DWORD_PTR d) { m_dwData = d; }
    COLORREF GetBackColor() const { return m_crBack; }
    void SetBackColor(COLORREF c) { m_crBack = c; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF c) { m_crText = c; }
    bool IsBold() const { return m_bBold != 0; }
    void SetBold(bool b) { m_bBold = b; }
    bool IsItalic() const { return m_bItalic != 0; }
    void SetItalic(bool b) { m_bItalic = b; }
    int GetHeight() const { return m_nHeight; }

    CPropertyTreeItem* GetParent() const { return m_pParent; }
    CPropertyTreeItem* GetSibling() const { return m_pSibling; }
    CPropertyTreeItem* GetChild() const { return m_pChild; }
    CPropertyTreeItem* GetNextVisible() const { return m_pNextVisible; }
    CPropertyTreeCtrl* GetOwner() const { return m_pOwner; }
    POINT GetLocation() const { return m_loc; }
    const RECT& GetTextRect() const { return m_rcText; }
    const RECT& GetExpandBox() const { return m_rcExpand; }
    const RECT& GetValueRect() const { return m_rcValue; }

    bool IsSelected() const { return m_bSelected != 0; }
    bool IsExpanded() const { return m_bExpanded != 0; }
    // Sets the selected state and calls the select or deselect hook.
    void Select(bool bSelect = true);
    // Only with an owner: sets the expanded state and tells this item and its descendants.
    void Expand(bool bExpand = true);
    bool IsTopLevel() const;

    // Draws the row at (x, y) of the unscrolled list and, when expanded, its children below it;
    // returns the height used.
    int Draw(CDC* pDC, const RECT& rcClient, int x, int y);
    // The text as it fits into the width in the context's font: whole, or its longest prefix
    // (at least one character) followed by "...".
    static std::string FitText(HDC hdc, const std::string& text, int width);

private:
    friend class CPropertyTreeCtrl;
    friend class CPropertyTreeListPane;
    void expandHooks(bool bExpanded);

    CString m_strLabel;
    CString m_strDescription;
    int m_nID = 0;
    CPropertyTreeItem* m_pParent = nullptr;
    CPropertyTreeItem* m_pSibling = nullptr;
    CPropertyTreeItem* m_pChild = nullptr;
    CPropertyTreeItem* m_pNextVisible = nullptr;
    RECT m_rcExpand{0, 0, 0, 0};
    CPropertyTreeCtrl* m_pOwner = nullptr;
    POINT m_loc{0, 0};
    RECT m_rcValue{0, 0, 0, 0};
    DWORD_PTR m_dwData = 0;
    int m_nHeight = 21;
    RECT m_rcText{0, 0, 0, 0};
    BOOL m_bSelected = FALSE;
    BOOL m_bExpanded = FALSE;
    COLORREF m_crBack;
    COLORREF m_crText;
    BYTE m_bItalic = 0;
    BYTE m_bBold = 0;
};
