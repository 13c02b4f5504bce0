// The small skinned window that shows one album object in the album browsers: the object's
// preview over the skin's zones, a highlight under the mouse, a mark for a missing file, and
// clicks that apply the object to the page's selection or start inserting it.
#pragma once

#include "ui/XMLDibWnd.h"

class COVObj;
class CTemplatesView;

class COVObjWnd : public CXMLDibWnd
{
public:
    explicit COVObjWnd(COVObj* pObject = nullptr) : m_pObject(pObject) {}

    // Hands the previous object back to the data manager.
    void SetObject(COVObj* pObject);
    COVObj* GetObject() const { return m_pObject; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    void DrawSelectionFrame(CDC* pDC);
    virtual bool IsObjectFileMissing();
    bool IsFileMarkedMissing() const { return m_nMissingFile != 0; }
    bool IsHover() const { return m_bHover; }
    CRect GetInnerArea() const { return m_rcInner; }

    // The thumbnail's rectangle in the inner area, proportions kept; empty for a side of 0.
    static CRect FitThumbnail(const CRect& inner, int nThumbWidth, int nThumbHeight);
    // The half size of a new picture object: the picture's limiting side takes a quarter of the
    // page's; (0, 0) for a picture or page without size.
    static CSize PictureInsertSize(CSize picture, CSize page);

    // Registers the class "ovobjwnd" with the UI manager's window factory.
    static void Register();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    // The click's action on the page-editing view by the object's kind.
    void ApplyToView(CTemplatesView* pView);
    // A clone of the background as the current page's background, one undo step.
    bool ApplyBackground(CTemplatesView* pView);

    bool m_bSelected = false;
    COVObj* m_pObject = nullptr;
    CRect m_rcInner{0, 0, 0, 0};
    bool m_bTracking = false;
    bool m_bHover = false;
    int m_nMissingFile = 0;
};
