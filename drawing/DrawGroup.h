// A group of draw objects that is selected, moved, sized, copied, drawn and saved as one. It owns
// its members; list order is drawing order. Members keep their own angles: resizing the group
// maps each member's turned bounds proportionally onto the new rectangle.
#pragma once

#include "drawing/DrawObj.h"

class CDrawGroup : public CDrawObj
{
    DECLARE_SERIAL(CDrawGroup)
public:
    // Deeper nesting is not read back from XML or archives.
    enum { kMaxNesting = 64 };
    // The smallest track rectangle a member may have after a resize.
    static constexpr int kMinMemberWidth = 20;
    static constexpr int kMinMemberHeight = 20;

    CDrawGroup();
    explicit CDrawGroup(const CRect& position);
    // Takes the objects (in drawing order) as members; the position is the union of their
    // turned bounds.
    explicit CDrawGroup(CDrawObjList& objects);
    ~CDrawGroup() override;

    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    HCURSOR GetHandleCursor(int nHandle) override;
    bool Intersects(const CRect& rect) override;
    int GetMinWidth() override;
    int GetMinHeight() override;
    void MoveHandleTo(int nHandle, CPoint point, CTemplatesView* pView, bool bKeepProportions) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawShape(CDC* pDC) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    void DrawTracking(CTemplatesView* pView) override;
    void TrackTo(const CRect& rect, CTemplatesView* pView) override;
    CDrawObj* Clone() override;
    bool ResizeContent(const CRect& rect) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    void DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions) override;
    bool LoadResources() override;
    CRect GetRotatedPositionRect() override;
    void SetTrackRect(const CRect& rect) override;
    int GetBorderWidth() override;
    void SetPosition(const CRect& rect) override;
    void CommitTrackRect() override;
    void SetPage(CXmlPage* pPage) override;
    bool ShowsTrackerMarks() override;
    virtual void DrawInRect(CDC* pDC, const CRect& rect);

    CDrawObjList& GetObjects() { return m_objects; }
    // Replaces the member list (nothing deleted).
    void SetObjects(const CDrawObjList& objects);
    // Empties the member list without deleting the members.
    void RemoveAllObjects() { m_objects.RemoveAll(); }
    void CopyObjectsTo(CDrawObjList* pList) const;
    POSITION GetFirstObjectPosition() const { return m_objects.GetHeadPosition(); }
    // The font of the head member when it is a text or user field (through nested groups);
    // all zero otherwise.
    LOGFONT GetFirstMemberFont() const;
    // The text forms of the format commands: they reach every text and user-field member,
    // nested groups included, through the members' own setters (no redraw, nothing marked
    // modified).
    bool ContainsOnlyTextObjects() const;
    bool IsAllBold() const;
    bool IsAllItalic() const;
    bool IsAllUnderline() const;
    void SetBold(bool bBold);
    void SetItalic(bool bItalic);
    void SetUnderline(bool bUnderline);
    void SetTextEffect(DWORD dwEffect);
    void SetHAlign(int nAlign);
    void SetVAlign(int nAlign);
    void SetFontFaceName(const CString& strName);
    void SetFontHeight(int nHeight);
    void SetTextColor(COLORREF color);
    // The value all text and user-field members share: the head member's, or 0, empty and -1
    // when the members differ or the head member is neither.
    DWORD GetTextEffect() const;
    CString GetFontFaceName() const;
    int GetFontPointSize() const;
    // The user-data members, for the page's pass of their own.
    void DrawUserDataContent(CDC* pDC, const CRect& rect);

    // Several objects read from one archive: between the two calls every object handed out (the
    // groups' members, and what the reader notes) may be handed out once only, so that a
    // reference to one read before is refused; Note answers false for one noted already.
    static void BeginArchiveRead();
    static void EndArchiveRead();
    static bool NoteArchiveObject(const CObject* pObj);

    // Takes over the tracking state of a copy of this group (same members, same shape).
    void CopyTrackStateFrom(CDrawGroup* pOther);
    void CommitMemberRoundness();
    // False when a member (lines aside) would be smaller than the minimum member size.
    bool IsTrackSizeValid();
    // Commits the members' angles and makes the rectangles the union of their bounds.
    void UpdateBoundsFromMembers();

private:
    void transformMembers(const CRect& N, CTemplatesView* pView, bool bTrack);
    // A member's position mapped from the group's position onto N, in integers.
    CRect mapInteger(const CRect& p, const CRect& N) const;

    CDrawObjList m_objects;
};
