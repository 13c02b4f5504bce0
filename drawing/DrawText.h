// A text in a rectangle: one CTextObject, optionally fitted to its rectangle (justified) and
// optionally framed by a mat whose inner window then receives the text. The object's angle and
// the font's escapement describe the same rotation.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/TextObject.h"

class CFont;

class CDrawText : public CDrawObj
{
    DECLARE_SERIAL(CDrawText)
public:
    CDrawText();
    explicit CDrawText(const CRect& position);
    CDrawText(const CRect& position, const CString& strText);
    ~CDrawText() override;

    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    COLORREF GetFillColor() override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    CMat* GetFrame() override { return m_pFrame; }
    void DeleteFrame() override;
    bool HasFrame() override { return m_pFrame != nullptr; }
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    void CommitAngle() override;
    bool ContainsText(CStringList& texts) override;
    bool CollectTexts(CStringList& texts) override;
    // The whole text with the device context's current font and colours at the rectangle's
    // top-left corner, clipped to it.
    virtual void DrawPlainText(CDC* pDC, const CRect* pRect);
    virtual CDrawObj* CloneForPage(CXmlPage* pPage);
    // Gives the frame to the caller.
    virtual CMat* DetachFrame();
    // Takes the frame (deleting the old one) and lays it out.
    virtual void SetFrame(CMat* pFrame);
    // The printer renderer: pDevice is the position in printer pixels (with the bleed), the band
    // mapping goes through origin y, scale y and the printer's resolution; the frame is left out.
    virtual void DrawForPrint(CDC* pDC, const CRect* pDevice, int nOriginX, int nOriginY, double dScaleX,
                              double dScaleY, CRect rcPage, int nBleed);

    CTextObject* GetTextObject() const { return m_pText; }
    void SetText(const CString& strText) { m_pText->SetText(strText); }
    CString GetText() const { return m_pText->GetText(); }
    void SetLogFont(const LOGFONT* pFont) { m_pText->SetLogFont(pFont); }
    LOGFONT* GetLogFont() const { return m_pText->GetLogFont(); }
    // Cut to 31 bytes at a character boundary.
    void SetFontFaceName(const CString& strName) { CTextInfo::SetFaceName(*GetLogFont(), strName); }
    CString GetFontFaceName() const { return CTextInfo::GetFaceName(*GetLogFont()); }
    void SetFontHeight(int nHeight);
    // The leading integer of the text as points.
    void SetFontPointSize(const CString& strPoints);
    // Whole points of the measured character height (truncated); a height of 0 or above as is.
    int GetFontPointSize() const;
    void SetBold(bool bBold) { GetLogFont()->lfWeight = bBold ? 700 : 400; }
    bool IsBold() const { return GetLogFont()->lfWeight == 700; }
    void SetItalic(bool b) { GetLogFont()->lfItalic = b ? 1 : 0; }
    bool IsItalic() const { return GetLogFont()->lfItalic == 1; }
    void SetUnderline(bool b) { GetLogFont()->lfUnderline = b ? 1 : 0; }
    bool IsUnderline() const { return GetLogFont()->lfUnderline == 1; }
    COLORREF SetTextColor(const COLORREF& color);
    COLORREF SetOutlineColor(const COLORREF& color);
    COLORREF GetOutlineColor() const { return m_pText->GetOutlineColor(); }
    void SetTextEffect(const DWORD& dwEffect) { m_pText->SetTextEffect(dwEffect); }
    DWORD GetTextEffect() const { return m_pText->GetTextEffect(); }
    void SetHAlign(const int& n) { m_pText->SetHAlign(n); }
    int GetHAlign() const { return m_pText->GetHAlign(); }
    void SetVAlign(const int& n) { m_pText->SetVAlign(n); }
    int GetVAlign() const { return m_pText->GetVAlign(); }
    void SetJustified(bool b) { m_bJustified = b; }
    bool IsJustified() const { return m_bJustified; }
    bool SetFittedFont(LOGFONT lf)
    {
        m_fittedFont = lf;
        return true;
    }
    void GetFittedFont(LOGFONT* pFont) const { *pFont = m_fittedFont; }
    const CStringList& GetLines() const { return m_lines; }

    // Normalises into 0..3599 and stores it as escapement and committed angle.
    void SetTextAngle(int nAngle);
    void CopyFrom(const CDrawText* pOther);
    bool ReplaceText(const CStringList& search, const CStringList& replace);
    // The rectangle the text needs as one line plus |lfHeight|, placed by the alignments.
    CRect GetFittedRect() const;

    // The layout of the text: the fitted font of a justified text, the lines of the text.
    LOGFONT* FitFont();
    void BreakLines();
    // One line written with the rotated font into its band, turned about the centre's middle.
    void DrawRotatedLine(CDC* pDC, CRect band, CRect centre, double dEscapement, CString line, CFont* pFont);

    // Helpers the renderers share, all measuring on hdcMeasure with lf's height in its units.
    // The font at which text fits into rect, from the rectangle's height down in steps of 5.
    static LOGFONT FitLogFont(HDC hdcMeasure, const LOGFONT& lf, const CString& text, int nHAlign, int nVAlign,
                              const CRect& rect);
    // The text's paragraphs cut into lines no wider than nWidth with the selected font.
    static void BreakInto(HDC hdcMeasure, const CString& text, int nWidth, CStringList& lines);

protected:
    // The layout rectangle: the frame's inner window when a loaded frame is attached, else the
    // normalised position; bElliptic tells whether the frame's window is an ellipse.
    CRect GetLayoutRect(bool* pElliptic) const;
    // The attributes' font with width 0 (the fitted one when justified); a non-zero escapement
    // sets the object's angle.
    LOGFONT GetLineFont();
    void LayOutFrame();
    // Refills the line list for a layout width with the given line font.
    void BreakLinesWith(const LOGFONT& lineFont, int nWidth);
    // The screen layout's line breaking, called with the line font selected into the DC being
    // drawn into: measured on the desktop, so that the breaks do not follow the zoom.
    virtual void BreakLinesForDrawing(HDC, const LOGFONT& lineFont, int nWidth) { BreakLinesWith(lineFont, nWidth); }
    void CopyTextFields(CDrawText* pTo) const;
    // The screen layout's vertical centring offset for the free height (rounded), and the
    // rectangle its turned clip is made from (the layout rectangle).
    virtual int CentringOffset(double dFree) const;
    virtual CRect TextClipRect(const CRect& layout) const { return layout; }
    // The turned clip of an unframed or rectangular framed text (the caller deletes it).
    virtual HRGN CreateTextClipRegion(CDC* pDC, const CRect& layout);
    // The printer renderer's clip: the device position turned by the angle (the caller deletes it).
    virtual HRGN CreatePrintClipRegion(const CRect& device);
    // Whether a turned line is anchored at the middle of its box instead of at half its ascent.
    virtual bool AnchorsTurnedLinesAtBoxMiddle() const { return false; }

    LOGFONT m_fittedFont;
    bool m_bJustified = false;
    CTextObject* m_pText = nullptr;
    CMat* m_pFrame = nullptr;
    CStringList m_lines;
};
