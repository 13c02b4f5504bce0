// The base of every object that lies on a page: its place in page units (tenths of a millimetre)
// and its angle in tenths of a degree (counterclockwise on the screen), border pen, fill brush,
// fill flag and fill effect, the owning page, the lock and rotate flags, and the working copies of
// place and angle (the tracking state) that the editor changes while the user drags. Outside a
// drag the working copies equal the committed values.
#pragma once

#include "drawing/FillEffectInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"

#include <algorithm>

class CArchive;
class CDC;
class CFillEffect;
class CMat;
class CRgn;
class CTemplatesView;
class CXmlPage;
class CZipArchive;
class IXMLDocument;
class IXMLElement;

class CDrawObj : public CObject
{
    DECLARE_SERIAL(CDrawObj)
public:
    // Radius of the rotation handle, for drawing and hit-testing.
    enum { kRotateHandleRadius = 10 };
    // Stored positions lie within this many page units of the origin (about 1.6 km); a coordinate
    // beyond is damage, and sizes and centres of what lies within still fit an int.
    static constexpr int kMaxCoordinate = 1 << 24;
    static bool IsStorableCoordinate(long long v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; }
    // A coordinate as it is written: one that grew beyond the range (an object that sizes itself
    // to its content) is written at the range's edge, so that what is saved reads back.
    static LONG StorableCoordinate(long long v)
    {
        return LONG(std::clamp<long long>(v, -kMaxCoordinate, kMaxCoordinate));
    }

    CDrawObj();
    explicit CDrawObj(const CRect& position);
    ~CDrawObj() override;

    void Serialize(CArchive& ar) override;
    virtual bool IsPointInShape(const CPoint& point);
    virtual bool Draw(const CRect& clip, CDC* pDC);
    virtual int GetHandleCount();
    virtual CPoint GetHandle(int nHandle);
    virtual HCURSOR GetHandleCursor(int nHandle);
    virtual void SetLineColor(COLORREF color);
    virtual COLORREF GetLineColor();
    virtual void SetFillColor(COLORREF color);
    virtual COLORREF GetFillColor();
    virtual bool Intersects(const CRect& rect);
    virtual int GetMinWidth();
    virtual int GetMinHeight();
    virtual void MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions);
    virtual void DrawContent(CDC* pDC, const CRect& rect, int nFlag);
    virtual void DrawShape(CDC* pDC);
    virtual void DrawScaled(CDC* pDC, float fScaleX, float fScaleY);
    virtual void DrawTracking(CTemplatesView* pView);
    virtual void TrackTo(const CRect& rect, CTemplatesView* pView);
    virtual void MoveTo(const CRect& rect, CTemplatesView* pView);
    virtual int HitTest(CPoint point, CTemplatesView* pView);
    virtual void DrawTracker(CDC* pDC, int nState);
    virtual CDrawObj* Clone();
    virtual bool ResizeContent(const CRect& rect);
    virtual bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset);
    virtual bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset);
    // A new element "object" not attached anywhere (the caller appends and releases it), or
    // null when the document refuses it.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive);
    virtual void ReadXml(IXMLElement* pElement);
    // Draws through an explicit mapping: device = page × scale + the destination's left and top;
    // option 1 mirrors at the destination's right edge, option 4 turns by half a turn about its
    // centre.
    virtual void DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions);
    virtual CMat* GetFrame();
    virtual void DeleteFrame();
    virtual bool HasFrame();
    virtual bool LoadResources();
    virtual CRect GetRotatedPositionRect();
    virtual CRect GetRotatedTrackRect();
    virtual bool SetAngle(int nAngle);
    virtual bool SetTrackAngle(int nAngle);
    virtual void SetTrackRect(const CRect& rect);
    virtual int GetBorderWidth();
    virtual void SetPosition(const CRect& rect);
    virtual void CommitTrackRect();
    virtual void CommitAngle();
    virtual void SetPage(CXmlPage* pPage);
    virtual CRect GetInvalidRect();
    virtual bool IsRotatable();
    virtual bool ContainsText(CStringList& texts);
    virtual bool CollectTexts(CStringList& texts);
    // Tracker details: which handles get a square, whether the rotation circle and the centre
    // cross are shown, whether the object has a roundness handle, and whether a handle turns it.
    virtual bool IsSizingHandle(int nHandle);
    virtual bool ShowsTrackerMarks();
    virtual bool HasRoundnessHandle();
    virtual bool IsRotateHandle(int nHandle);

    const CRect& GetPosition() const { return m_position; }
    CRect GetTrackRect() const { return m_trackRect; }
    int GetAngle() const { return m_nAngle; }
    int GetTrackAngle() const { return m_nTrackAngle; }
    // The normalised position turned by the tracking angle.
    CRect GetBoundingRect() const;
    CFillEffectInfo GetFillEffect() const { return m_fillEffect; }
    // Only the description; the page's shared records are kept by CXmlPage::SetObjectFillEffect.
    void SetFillEffect(const CFillEffectInfo& info) { m_fillEffect = info; }
    bool IsFilled() const { return m_bFilled; }
    void SetFilled(bool bFilled) { m_bFilled = bFilled; }
    void SetBorderWidth(int nWidth);
    LOGPEN GetLogPen() const { return m_logPen; }
    LOGBRUSH GetLogBrush() const { return m_logBrush; }
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }
    void SetRotatable(bool bRotatable) { m_bRotatable = bRotatable; }
    CXmlPage* GetPage() const { return m_pPage; }
    void SetObjectId(int nId) { m_nObjectId = nId; }
    int GetObjectId() const { return m_nObjectId; }
    // The print mark: set only while the project computes the print bands of the object's page.
    bool IsMarked() const { return m_bMark; }
    void SetMarked(bool bMark) { m_bMark = bMark; }
    bool IsTrackingShown() const { return m_bTrackingShown; }
    void SetTrackingShown(bool bShown) { m_bTrackingShown = bShown; }
    // The position turned by the tracking angle in whole degrees as a clip region in the
    // device's units (the caller deletes it).
    HRGN CreateRotatedRectRegion(CDC* pDC) const;
    // The corners that region is made from, in the device's units; the fifth is the first.
    void RotatedRectDevicePoints(CDC* pDC, POINT pts[5]) const;

    // The hit rectangle of a handle in page units.
    CRect GetHandleRect(int nHandle, CTemplatesView* pView);
    // As MoveHandleTo, but the grabbed handle's place is taken anew at every call.
    void MoveHandleFromCurrent(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions);
    // One step of turning by the rotation handle.
    void TrackRotation(CPoint point, CTemplatesView* pView);

    // The system cursor id (IDC_SIZE..., as a number) for a sizing handle at a tracking angle,
    // or 0 for the rotation and roundness handles, which show "CURSOR_ROTATE".
    static int HandleCursorId(int nHandle, int nTrackAngle);
    // The dotted tracking outline of a turned rectangle into a prepared device context, shifted
    // by offset. The dots invert what lies under them, so that a second call erases them (a
    // black pen in exclusive-or mode would leave nothing to see).
    static void DrawTrackingRect(CDC* pDC, const CRect& rect, int nAngle, CPoint offset);
    // A device context of the view prepared by the view, for outlines drawn straight into it.
    static CDC* OpenViewDC(CTemplatesView* pView);
    static void CloseViewDC(CTemplatesView* pView, CDC* pDC);
    // The handle point of a rectangle turned by the angle (handles 1 to 9).
    static CPoint HandleOf(const CRect& rect, int nAngle, int nHandle);
    // The four corners of a rectangle turned by the angle (tenths), from the top-left one on,
    // computed with the given pi.
    static void RectCorners(const CRect& rect, int nAngle, POINT out[4], double pi);

protected:
    // Draws with the object's own pen and brush selected into the DC, and frees them afterwards;
    // draws nothing when either cannot be made.
    template <class Draw> void DrawWithPenAndBrush(HDC hdc, Draw draw) const
    {
        LOGBRUSH lb = m_logBrush;
        HBRUSH brush = ::CreateBrushIndirect(&lb);
        HPEN pen = ::CreatePenIndirect(&m_logPen);
        if (brush && pen) {
            HGDIOBJ ob = ::SelectObject(hdc, brush), op = ::SelectObject(hdc, pen);
            draw();
            ::SelectObject(hdc, ob);
            ::SelectObject(hdc, op);
        }
        if (brush) ::DeleteObject(brush);
        if (pen) ::DeleteObject(pen);
    }
    // Marks the page modified when the object has one.
    void MarkModified();
    // The page's rendered gradient for this object's description, or null.
    const CFillEffect* FindPageFillEffect() const;
    // Copies pen, brush, fill flag, angles and fill effect (the attributes every clone takes).
    void CopyBaseAttributesTo(CDrawObj* pClone) const;
    void MoveHandle(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions, bool bAnchorFromCurrent);
    // The grey hatched placeholder of an object whose resource is not loaded: the brush over the
    // bounding rectangle, clipped to the turned position; the caller's clip comes back.
    void DrawTurnedPlaceholder(CDC* pDC);
    // The thin black frame and grey cross-hatch of objects whose picture is not there (yet).
    void SetPlaceholderPenAndBrush();
    // Whether the object is one of several selected in the main window's editing view.
    bool IsOneOfSeveralSelected(CTemplatesView* pView);

    bool m_bLocked = false;
    bool m_bRotatable = true;
    CXmlPage* m_pPage = nullptr;
    LOGPEN m_logPen;
    LOGBRUSH m_logBrush;
    CRect m_position;
    CRect m_trackRect;
    bool m_bFilled = true;
    bool m_bTrackingShown = false;
    int m_nTrackAngle = 0;
    int m_nAngle = 0;
    CFillEffectInfo m_fillEffect;
    CPoint m_dragAnchor;
    int m_nObjectId = 0;
    bool m_bMark = false;
};

// The draw objects held by a page or a group, in drawing order.
typedef CTypedPtrList<CObList, CDrawObj*> CDrawObjList;
