// The four shapes that live in a rectangle: rectangle (0), round rectangle (1), ellipse (2) and
// line (3, from the position's top-left to its bottom-right corner, never turned).
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/DrawTools.h"
#include "drawing/FillEffectInfo.h"

#include <memory>

class CPictureInfo;

class CDrawRect : public CDrawObj
{
    DECLARE_SERIAL(CDrawRect)
public:
    enum Shape { rectangle = 0, roundRectangle = 1, ellipse = 2, line = 3 };

    CDrawRect();
    explicit CDrawRect(const CRect& position);
    ~CDrawRect() override;

    void Serialize(CArchive& ar) override;
    bool IsPointInShape(const CPoint& point) override;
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
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    void DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions) override;
    bool SetAngle(int nAngle) override;
    void SetTrackRect(const CRect& rect) override;
    void CommitTrackRect() override;
    bool IsRotatable() override;
    bool IsSizingHandle(int nHandle) override;
    bool ShowsTrackerMarks() override;
    bool HasRoundnessHandle() override;
    // The shape unturned in rect with the object's pen and brush, no fill effect.
    virtual void DrawInRect(CDC* pDC, const CRect& rect);

    bool IsLine() const { return m_nShape == line; }
    bool IsRoundRectangle() const { return m_nShape == roundRectangle; }
    bool IsEllipse() const { return m_nShape == ellipse; }
    int GetShape() const { return m_nShape; }
    void SetShape(int nShape) { m_nShape = nShape; }
    // "Rectangle", "RoundRectangle", "Ellipse", "Line"; empty for other numbers.
    CString GetShapeName() const;
    CPoint GetRoundness() const { return m_roundness; }
    CDrawRect* SetRoundness(int x, int y)
    {
        m_roundness = CPoint(x, y);
        return this;
    }
    CPoint GetTrackRoundness() const { return m_trackRoundness; }
    void SetTrackRoundness(int x, int y) { m_trackRoundness = CPoint(x, y); }

    // The screen painter behind Draw; false when the brush cannot be made.
    bool Render(CDC* pDC, const CRect* pUnused = nullptr);
    // The printer painter: rect is the object's rectangle in device units.
    void DrawForPrint(CDC* pDC, const CRect* pDevice);
    // The rubber band of a shape into a prepared device context (inverting; a second call
    // erases it). The rectangle shape uses the base outline.
    static void DrawTrackingShape(CDC* pDC, int nShape, const CRect& rect, int nAngle, CPoint roundness, CPoint offset);

private:
    enum Mode { modeRender, modeContent, modeScaled };
    bool paint(CDC* pDC, Mode mode, float sx, float sy);
    void roundnessRatios(double& rx, double& ry) const;
    void trackRoundnessFor(const CRect& rect, double rx, double ry);
    // The gradient fitted to size and turned by angle (content: made as the editing view makes
    // it), kept for the next draw; null when it cannot be made.
    const CPictureInfo* fittedFill(const CPictureInfo* gradient, const CFillEffectInfo& info, bool content, SIZE size,
                                   int angle);

    // The last fitted gradient and what it was made from; any change makes it anew.
    struct FittedFill
    {
        const CPictureInfo* gradient = nullptr;
        CFillEffectInfo info;
        bool content = false;
        int shape = 0;
        SIZE size{0, 0};
        int angle = 0;
        std::unique_ptr<CPictureInfo> picture;
    };
    FittedFill m_fitted;
    CDrawTools m_tools;

    double m_dRoundRatioX = 0;
    double m_dRoundRatioY = 0;
    int m_nShape = rectangle;
    CPoint m_roundness{10, 10};
    CPoint m_trackRoundness{10, 10};
};
