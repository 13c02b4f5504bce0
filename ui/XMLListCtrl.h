// The one-column, owner-drawn list of the skinned windows: rows painted over the element's zones
// with its colours, scrolled a row at a time by a skinned scroll bar placed inside it.
#pragma once

#include "platform/user/ListCtrl.h"
#include "ui/XMLZoneSet.h"

#include <vector>

class CXMLListCtrl : public CListCtrl, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CXMLListCtrl)
public:
    CXMLListCtrl() = default;
    ~CXMLListCtrl() override;

    static CXMLListCtrl* CreateFromXML(CWnd* pParent, IXMLElement* pElement);

    void SetRowHeight(int nHeight) { m_nRowHeight = nHeight; }
    int GetRowHeight() const { return m_nRowHeight; }
    // Shows the scroll bar and sets its range and position from the rows; the owner calls it
    // after filling or emptying the list.
    void UpdateScrollBar();
    // Mode 1 enlarges the window by the native scroll bars and clips them off; mode 2 only
    // records the request.
    void ClipScrollBars(int nMode, int nWhich);
    bool HasClipRequest() const { return m_bClipRequest; }
    // The row whose label lies under the client point (1, 1), or -1.
    int GetTopRow() const;

    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetHighlightTextColor() const { return m_crTextHighlight; }
    COLORREF GetHighlightBkColor() const { return m_crBkHighlight; }
    const std::vector<CWnd*>& GetChildren() const { return m_children; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    virtual BOOL CreateChildren();
    virtual CWnd* CreateChild(IXMLElement* pElement, bool bChild);

    // Row and column under a point, with the cell rectangle; -1 when there is no row.
    int CellRectFromPoint(CPoint point, RECT* pCell, int* pColumn) const;

protected:
    // Creation shared with the multi-state list: the object is freed once when creation fails.
    static bool CreateList(CXMLListCtrl* pList, CWnd* pParent, IXMLElement* pElement);
    void ReadColors();
    void DrawBackground(CDC* pDC, const RECT& rcClip);
    // Draws one row with the given colours and font (null: the DC's).
    void DrawRow(LPDRAWITEMSTRUCT d, COLORREF crText, COLORREF crTextHighlight, COLORREF crBkHighlight, HFONT hFont);

    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int m_nRowHeight = 0;
    COLORREF m_crText = 0;
    COLORREF m_crTextHighlight = 0;
    COLORREF m_crBkHighlight = 0;
    bool m_bClipRequest = false;
    int m_nClipWhich = 0;
    // The row that became the chosen one since the last press of the left button, or -1: the
    // press that began a double click chose it, and its owner has acted on it already.
    int m_nChosenSincePress = -1;
    std::vector<CWnd*> m_children; // the skinned scroll bars; not owned
};
