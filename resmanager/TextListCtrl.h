// The one-column list of the text container: one row per text of a text album, the whole text
// as tooltip, and the click, double click and drag that put a text onto the page.
#pragma once

#include "platform/user/ListCtrl.h"
#include "platform/user/ToolTipCtrl.h"

class COVText;

class CTextListCtrl : public CListCtrl
{
public:
    CTextListCtrl() = default;

    // A row's text: line breaks shown as "¶", tabs as blanks.
    static CString RowText(const CString& strText);
    int CellRectFromPoint(CPoint point, RECT* pCell, int* pColumn) const;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    COVText* GetSelectedText() const;
    // The tooltip text of a tool id (row × 1024 + column + 1); empty for none.
    CString TooltipTextFor(UINT_PTR nId) const;

    // The measured size of the text in the editing view's device context with the font of a
    // new text object (height 36, default weight); false when there is no view.
    static bool MeasureText(const CString& strText, CSize& size);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CString m_strTooltip;
    CToolTipCtrl m_toolTip;
};
