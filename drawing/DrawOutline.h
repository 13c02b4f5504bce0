// An outline on a page: a contour drawing whose closed areas the user colours in. The outline
// resource keeps the areas fitted to the object's size, one pixel per page unit; the object keeps
// it fitted, draws it, hit-tests its areas, flips it and asks before a resize that would lose the
// colouring. It cannot be turned.
#pragma once

#include "drawing/DrawObj.h"

class COutline;

class CDrawOutline : public CDrawObj
{
    DECLARE_SERIAL(CDrawOutline)
public:
    CDrawOutline();
    // Takes over the outline (null allowed); it is fitted when the resources load.
    CDrawOutline(const CRect& position, COutline* pOutline);
    ~CDrawOutline() override;

    void Serialize(CArchive& ar) override;
    // Inside an area other than the contour and the background.
    bool IsPointInShape(const CPoint& point) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    int GetHandleCount() override { return 8; }
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawShape(CDC* pDC) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    CDrawObj* Clone() override;
    // Asks before a resize that would lose the colouring; false when the user declines.
    bool ResizeContent(const CRect& rect) override;
    bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset) override;
    bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    void CommitTrackRect() override;
    virtual CDrawObj* CloneForPage(CXmlPage* pPage);

    COutline* GetOutline() const { return m_pOutline; }
    void SetOutline(COutline* pOutline);
    COutline* DetachOutline();
    void FlipHorizontal();
    void FlipVertical();
    void SetContourOnly(bool bOnly);
    bool IsContourOnly() const;
    bool SetAreaColorAt(CPoint point, COLORREF color);
    bool ClearAreaColorAt(CPoint point);
    bool FitOutline();

private:
    bool OutlineLoaded() const;
    void DrawPlaceholder(CDC* pDC);

    COutline* m_pOutline = nullptr;
};
