// A closed figure through a list of points in page units. Each vertex is a handle; the position
// is always the points' bounding box. Polygons are never turned.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/DrawTools.h"

#include <vector>

class CDrawPoly : public CDrawObj
{
    DECLARE_SERIAL(CDrawPoly)
public:
    // The most points a polygon holds.
    enum { kMaxPoints = 65535 };

    CDrawPoly();
    explicit CDrawPoly(const CRect& position);
    ~CDrawPoly() override;

    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    int GetHandleCount() override;
    CPoint GetHandle(int nHandle) override;
    HCURSOR GetHandleCursor(int nHandle) override;
    bool Intersects(const CRect& rect) override;
    void MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawShape(CDC* pDC) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    void DrawTracking(CTemplatesView* pView) override;
    void TrackTo(const CRect& rect, CTemplatesView* pView) override;
    void MoveTo(const CRect& rect, CTemplatesView* pView) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    void DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions) override;
    void SetTrackRect(const CRect& rect) override;
    void CommitTrackRect() override;
    bool IsSizingHandle(int nHandle) override;
    bool ShowsTrackerMarks() override;
    bool IsRotateHandle(int nHandle) override;
    virtual void DrawInRect(CDC* pDC, const CRect& rect);

    // Appends a vertex (a repeat of the last one is dropped); the arrays grow by 10 slots.
    void AddPoint(CPoint point, CTemplatesView* pView = nullptr);
    // Drops the last vertex (nothing without one) and fits the bounds to the rest.
    void RemoveLastPoint(CTemplatesView* pView = nullptr);
    // Position and track rectangle := the points' box; false when empty or unchanged.
    bool RecalcBounds(CTemplatesView* pView = nullptr);
    // Track rectangle := the tracking points' box; false when empty.
    bool RecalcTrackBounds(CTemplatesView* pView = nullptr);
    // The vertices (and tracking points) replaced by these; the bounds follow.
    void SetPoints(const std::vector<POINT>& points);
    int GetPointCount() const { return m_nPoints; }
    int GetAllocCount() const { return m_nAllocPoints; }
    const POINT* GetPoints() const { return m_pPoints; }
    const POINT* GetTrackPoints() const { return m_pTrackPoints; }

    // The figure on the screen (through Draw).
    bool Render(CDC* pDC);
    // The figure at printer resolution: page units to device dots, shifted by the offset and
    // grown outwards by the growth (device units).
    void DrawForPrint(CDC* pDC, const CRect* pDevice, int nOffsetX, int nOffsetY, int nGrowX, int nGrowY);
    // The rubber band through the points into a prepared device context (inverting; a second call erases it).
    static void DrawTrackingPoints(CDC* pDC, const POINT* pts, int count, CPoint offset);

private:
    enum Mode { modeRender, modeContent, modeScaled };
    void paint(CDC* pDC, Mode mode, float sx, float sy);
    void paintPolygon(CDC* pDC, Mode mode, float sx, float sy);
    // The path of the drawing with offset and scale, filled with the page's gradient when the
    // polygon has one, then stroked and filled with the selected pen and brush.
    void fillPath(CDC* pDC, const std::vector<POINT>& pts);
    // Runs draw with the polygon's brush (a hollow one when it is not filled or filled with a
    // gradient) and its pen at the given width (a null pen for width 0) selected, then puts the
    // DC's own back and frees them; runs nothing when the brush cannot be made.
    template <class Fn> void DrawWithPolyTools(HDC hdc, const LOGPEN& pen, int nPenWidth, Fn draw) const;
    // Both arrays with room for capacity points, zeroed; the old points are dropped.
    void allocate(int capacity);
    CRect boxOf(const POINT* pts) const;

    int m_nPoints = 0;
    int m_nAllocPoints = 0;
    int m_nFillMode = WINDING;
    POINT* m_pPoints = nullptr;
    POINT* m_pTrackPoints = nullptr;
    mutable CDrawTools m_tools;
};
