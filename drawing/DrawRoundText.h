// A text along the circle inscribed in the position: the characters one by one just inside
// the rim, each turned to follow the curve, along the upper (orientation true) or the lower
// part of the circle. Alignments, effects and the justified flag do not apply; a frame is kept
// but not painted.
#pragma once

#include "drawing/DrawText.h"

class CDrawRoundText : public CDrawText
{
    DECLARE_SERIAL(CDrawRoundText)
public:
    CDrawRoundText();
    explicit CDrawRoundText(const CRect& position);
    CDrawRoundText(const CRect& position, const CString& strText);
    ~CDrawRoundText() override;

    void Serialize(CArchive& ar) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawTracking(CTemplatesView* pView) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    bool ContainsText(CStringList& texts) override;
    CDrawObj* CloneForPage(CXmlPage* pPage) override;
    // On its circle at printer resolution, the letters sized in whole points as straight text.
    void DrawForPrint(CDC* pDC, const CRect* pDevice, int nOriginX, int nOriginY, double dScaleX, double dScaleY,
                      CRect rcPage, int nBleed) override;

    bool GetOrientation() const { return m_bOrientation; }
    void SetOrientation(bool b) { m_bOrientation = b; }
    void CopyFrom(const CDrawRoundText* pOther);

    // Places the characters on the circle in rect with the letter font lf (its height in the
    // device's units); false when nothing was drawn.
    bool DrawOnCircle(CDC* pDC, const CRect& rect, const LOGFONT& lf);

private:
    bool m_bOrientation = true;
};
