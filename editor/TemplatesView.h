// The editing view of a project's pages (UI mode 5). So far it holds the selection of draw
// objects, the page offset, the drag start point, the tracking flag and the zoom that the draw
// objects read while the user drags them.
#pragma once

#include "platform/mfc/Rect.h"
#include "ui/XMLScrollView.h"

#include <vector>

class CDC;
class CDrawObj;
struct CRuntimeClass;

class CTemplatesView : public CXMLScrollView
{
    DECLARE_DYNCREATE(CTemplatesView)
public:
    CTemplatesView();
    ~CTemplatesView() override;

    // Adds the object to the selection, or makes it the only selected one; null clears the
    // selection.
    void Select(CDrawObj* pObj, bool bAdd = false);
    // Takes the object out of the selection and redraws it.
    void Deselect(CDrawObj* pObj);
    int GetSelectedCount() const { return int(m_selection.size()); }
    bool IsSelected(const CDrawObj* pObj) const;
    // Whether the first selected object is of that class (or derived from it).
    bool IsFirstSelectedKindOf(const CRuntimeClass* pClass) const;

    // True while the select tool drags an object or a handle.
    bool IsTracking() const { return m_bTracking; }
    void SetTracking(bool bTracking) { m_bTracking = bTracking; }
    int GetZoom() const { return m_nZoom; }
    void SetZoom(int nZoom) { m_nZoom = nZoom > 0 ? nZoom : 100; }
    // The logical point at which the page is drawn.
    CPoint GetPageOffset() const { return m_ptPageOffset; }
    void SetPageOffset(CPoint offset) { m_ptPageOffset = offset; }
    // Reset to (-1000, -1000) at every left-button press; the first move of a handle drag fills it.
    CPoint& DragStart() { return m_ptDragStart; }
    void ResetDragStart() { m_ptDragStart = CPoint(-1000, -1000); }

    // Isotropic mapping of the zoom (y grows downward), scrolled by the view's scroll position.
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    // Invalidates the object's area with a margin, and its handles when it is selected.
    void InvalidateObject(CDrawObj* pObj);

protected:
    std::vector<CDrawObj*> m_selection; // not owned
    bool m_bTracking = false;
    int m_nZoom = 100;
    CPoint m_ptPageOffset{100, 100};
    CPoint m_ptDragStart{-1000, -1000};
};
