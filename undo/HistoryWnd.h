// The history window: a small skinned tool window of project editing that lists the undo
// manager's steps in a property tree: a head entry for the state before the oldest step, the
// done steps oldest first, then the undone steps in the order they would be redone. The newest
// done step is the current entry. Picking another entry undoes or redoes steps until it is the
// current state. The manager tells the window of every change of its stacks through Update.
#pragma once

#include "app/ToolbarBaseWnd.h"
#include "undo/PropertyTreeCtrl.h"

class CCommand;

// What each entry of the list carries, allocated with malloc and freed by the tree.
struct HistoryItemData
{
    enum : BYTE { Done = 0, Undone = 1, DoneMember = 2, UndoneMember = 3 };
    BYTE kind;
    CCommand* command; // not owned; null for the head entry
};

class CHistoryWnd : public CToolbarBaseWnd
{
public:
    static constexpr UINT kTreeId = 1053;
    static constexpr COLORREF kUndoText = RGB(0, 0, 0);
    static constexpr COLORREF kUndoBack = RGB(120, 144, 166);
    static constexpr COLORREF kRedoText = RGB(221, 221, 221);
    static constexpr COLORREF kRedoBack = RGB(150, 174, 196);
    static constexpr UINT kTreeFlags = PTS_SHOWINFO | PTS_COLORMARGIN | PTS_COLORITEMS;

    CHistoryWnd();
    ~CHistoryWnd() override;

    // A change of the undo manager's stacks: -1 fills the list from both stacks; 0 a command was
    // pushed onto the undo stack, 1 onto the redo stack; 2 the undo stack, 3 the redo stack was
    // emptied; 4 the oldest done step was dropped.
    virtual void Update(int nCode, CCommand* pCommand);

    CPropertyTreeCtrl& GetTree() { return m_tree; }
    int GetCurrentItemId() const { return m_nCurrentId; }
    static HistoryItemData* DataOf(const CPropertyTreeItem* pItem);

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // A new entry for a command (the head entry for null) below the parent (top level for null).
    CPropertyTreeItem* addEntry(CCommand* pCommand, BYTE kind, CPropertyTreeItem* pParent);
    void addStep(CCommand* pCommand, bool bDone);
    void makeCurrent(CPropertyTreeItem* pItem);
    void fill();

    CPropertyTreeCtrl m_tree;
    int m_nCurrentId = -1;
    COLORREF m_crUndoText = kUndoText;
    COLORREF m_crUndoBack = kUndoBack;
    COLORREF m_crRedoText = kRedoText;
    COLORREF m_crRedoBack = kRedoBack;
};
