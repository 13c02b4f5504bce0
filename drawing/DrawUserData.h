// A page object that shows the current value of one user field (the sender's, the occasion's or
// the participant's data) as formatted text, looked up at every drawing; a composite field joins
// its parts with the object's separator. It has the text attributes of a text object, a
// justified flag that fits the font to the box, and an optional mat frame around the text. The
// committed angle and the font's escapement always hold the same value.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/TextInfo.h"
#include "platform/mfc/String.h"

#include <functional>

class CDrawText;
class CFont;
class CUserData;

class CDrawUserData : public CDrawObj
{
    DECLARE_SERIAL(CDrawUserData)
public:
    CDrawUserData();
    explicit CDrawUserData(const CRect& position);
    CDrawUserData(const CRect& position, int nFieldId);
    ~CDrawUserData() override;

    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    // The text colour; setting it does not mark the page.
    void SetFillColor(COLORREF color) override { m_textInfo.SetFillColor(color); }
    COLORREF GetFillColor() override { return m_textInfo.GetFillColor(); }
    // Draws nothing without a page, project or user record.
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    // Previews: position and font scaled for the call, then put back without marking the page.
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    void DeleteFrame() override;
    bool HasFrame() override { return m_pFrame != nullptr; }
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    void CommitAngle() override;
    // A copy on the given page without the angles; null for a null page.
    virtual CDrawObj* CloneForPage(CXmlPage* pPage);

    // Prints like a text object, with the display text of the moment: the justified font is
    // fitted to that text (each participant's own in serial printing).
    void DrawForPrint(CDC* pDC, const CRect* pDevice, int nOriginX, int nOriginY, double dScaleX, double dScaleY,
                      CRect rcPage, int nBleed);

    // One turned line as a text object writes it, anchored at the middle of the line's box.
    void DrawRotatedLine(CDC* pDC, CRect band, CRect centre, double dEscapement, CString line, CFont* pFont);

    void CopyFrom(const CDrawUserData* pOther);
    int GetFieldId() const { return m_nFieldId; }
    void SetFieldId(int nId) { m_nFieldId = nId; }
    CString GetFieldName() const;
    CUserData* GetFieldDescriptor() const;
    // The first old id equal to the field id turns it into the new id at the same index.
    bool ReplaceFieldId(const CArray<int, int>& oldIds, const CArray<int, int>& newIds);
    CString GetSeparator() const { return m_strSeparator; }
    void SetSeparator(const CString& s) { m_strSeparator = s; }
    // The field's current text from the page's project's user record and the store's occasion
    // and participant; empty when one of page, project, user record or store is missing.
    CString GetDisplayText() const;
    // The rectangle the display text needs as one line plus |lfHeight|, placed in the position by
    // the alignments.
    CRect CalcTextRect() const;
    // Fits the font to the display text and the layout rectangle; the fitted font.
    LOGFONT* FitFont();
    // The clip of the unturned, not elliptic text: the layout rectangle widened on the left and
    // on the right by half the font's point size.
    CRect GetTextClipRect(const CRect& layout) const;
    void GetFittedFont(LOGFONT* pFont) const { *pFont = m_fittedFont; }
    // A copy of the polygon region of these device corners (the caller deletes it): the region
    // is made once for them, the text's clip being the same from one drawing to the next.
    HRGN CopyClipRegion(const POINT pts[5]) const;

    LOGFONT* GetLogFont() { return m_textInfo.GetLogFont(); }
    const LOGFONT* GetLogFont() const { return m_textInfo.GetLogFont(); }
    CTextInfo& GetTextInfo() { return m_textInfo; }
    CString GetFontFaceName() const { return CTextInfo::GetFaceName(*GetLogFont()); }
    void SetFontFaceName(const CString& strName) { CTextInfo::SetFaceName(*GetLogFont(), strName); }
    void SetFontHeight(int nHeight);
    void SetFontPointSize(const CString& strPoints);
    int GetFontPointSize() const;
    bool IsBold() const { return GetLogFont()->lfWeight == 700; }
    bool IsItalic() const { return GetLogFont()->lfItalic == 1; }
    bool IsUnderline() const { return GetLogFont()->lfUnderline == 1; }
    void SetBold(bool b) { GetLogFont()->lfWeight = b ? 700 : 400; }
    void SetItalic(bool b) { GetLogFont()->lfItalic = b ? 1 : 0; }
    void SetUnderline(bool b) { GetLogFont()->lfUnderline = b ? 1 : 0; }
    DWORD GetTextEffect() const { return m_textInfo.GetTextEffect(); }
    void SetTextEffect(DWORD dwEffect) { m_textInfo.SetTextEffect(dwEffect); }
    int GetHAlign() const { return m_textInfo.GetHAlign(); }
    void SetHAlign(int n) { m_textInfo.SetHAlign(n); }
    int GetVAlign() const { return m_textInfo.GetVAlign(); }
    void SetVAlign(int n) { m_textInfo.SetVAlign(n); }
    bool IsJustified() const { return m_bJustified; }
    void SetJustified(bool b) { m_bJustified = b; }
    // Normalises into 0..3599 and stores it as escapement and committed angle.
    void SetTextAngle(int nAngle);

    CMat* GetFrame() override { return m_pFrame; }
    // Takes over the frame (null removes it) and lays it out.
    void SetFrame(CMat* pFrame);
    CMat* DetachFrame();
    void UpdateFrameLayout();

private:
    void SetDefaults();
    // A text object with this one's attributes, place, angle and frame (borrowed) showing text.
    void DrawAsText(const CString& text, const std::function<void(CDrawText&)>& draw);

    CTextInfo m_textInfo;
    int m_nFieldId = -1;
    LOGFONT m_fittedFont;
    bool m_bJustified = false;
    CString m_strSeparator = " ";
    CMat* m_pFrame = nullptr;
    // The point size of a negative height, with the font it was measured for.
    mutable LOGFONT m_keptPointFont{};
    mutable int m_nKeptPoints = -1;
    mutable HRGN m_hKeptClip = nullptr;
    mutable POINT m_keptClipCorners[5]{};
};
