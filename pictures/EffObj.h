// A layer object of the picture-editing project: a rectangle in picture pixels with an angle, its
// handles and the tracking state of a drag, as the page editor's draw objects have them. The
// editor makes none; the project's layer list keeps any that are added.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"

class CArchive;
class CDC;
class CEffProject;
class CRgn;

class CEffObj : public CObject
{
    DECLARE_SERIAL(CEffObj)
public:
    static constexpr int kHandleCount = 9;

    CEffObj() = default;
    explicit CEffObj(const CRect& rc);

    // Reduces an angle in tenths of a degree into 0 ... 3599.
    static int ReduceAngle(int nAngle);

    void Serialize(CArchive& ar) override;
    virtual BOOL HitTest(CPoint) const { return TRUE; }
    virtual BOOL HitTestRect(const CRect&) const { return TRUE; }
    virtual int GetHandleCount() const { return kHandleCount; }
    // Handles 1 (top left) to 8 (left) clockwise, rotated with the object; 9 the rotation handle.
    virtual CPoint GetHandle(int nHandle) const;
    virtual HCURSOR GetHandleCursor(int nHandle) const;
    // Whether the rotated tracking position meets the rectangle in a non-empty area.
    virtual BOOL Intersects(const CRect& rc) const;
    virtual int GetMinWidth() const { return 20; }
    virtual int GetMinHeight() const { return 20; }
    virtual void Draw(CDC*, const CRect&, BOOL, BOOL) {}
    virtual void DrawScaled(CDC*, float, float) {}
    virtual void DrawHandles(CDC*, int) {}
    virtual CEffObj* Clone() const;
    virtual BOOL IsReady() const { return TRUE; }
    // The bounding rectangle of the position (tracking rectangle) turned by the angle (tracking
    // angle) about its centre.
    virtual CRect GetBoundingRect() const;
    virtual CRect GetTrackBoundingRect() const;
    // True when the angle changed.
    virtual BOOL SetAngle(int nAngle);
    virtual BOOL SetTrackAngle(int nAngle);
    virtual void SetTrackRect(const CRect& rc) { m_rcTrack = rc; }
    virtual void SetPosition(const CRect& rc);
    virtual void CommitTrackRect();
    virtual void CommitAngle();
    virtual void SetProject(CEffProject* pProject) { m_pProject = pProject; }
    virtual CRect GetRotatedPositionRect() const;

    void SetNumber(int nNumber) { m_nNumber = nNumber; }
    int GetNumber() const { return m_nNumber; }
    CRect& GetPosition() { return m_rcPosition; }
    CRect GetTrackRect() const { return m_rcTrack; }
    int GetAngle() const { return m_nAngle; }
    int GetTrackAngle() const { return m_nTrackAngle; }
    // The position turned by the tracking angle; the plain normalised position at angle 0.
    CRect GetRotatedPosition() const;
    CEffProject* GetProject() const { return m_pProject; }
    // The rectangle's corners turned by the angle, in device units of the DC; the caller owns it.
    CRgn* CreateRotatedRegion(CDC* pDC, const CRect& rc) const;

private:
    static CRect RotatedBounds(CRect rc, int nAngle);
    void MarkModified();

    CEffProject* m_pProject = nullptr;
    CRect m_rcSecond{0, 0, 0, 0};
    CRect m_rcPosition{0, 0, 0, 0};
    CRect m_rcTrack{0, 0, 0, 0};
    [[maybe_unused]] bool m_bFlag = false; // kept with the record, read by nothing
    int m_nTrackAngle = 0;
    int m_nAngle = 0;
    CPoint m_point{0, 0};
    int m_nNumber = 0;
};
