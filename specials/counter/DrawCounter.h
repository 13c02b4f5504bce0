// The counter draw object: a fixed text with a running value, produced by its counter item, printed
// at a character position of the text. Font, effects, alignment and colour live in its text
// attributes.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/TextInfo.h"
#include "platform/mfc/String.h"

class CCounterItem;
class CMat;
class CCounterType;
class CDrawText;

class CDrawCounter : public CDrawObj
{
    DECLARE_SERIAL(CDrawCounter)
public:
    CDrawCounter();
    explicit CDrawCounter(const CRect& position);
    // The item is the one the preset makes (none for a null preset).
    CDrawCounter(const CRect& position, const CCounterType* pPreset);
    ~CDrawCounter() override;
    CDrawCounter(const CDrawCounter&) = delete;
    CDrawCounter& operator=(const CDrawCounter&) = delete;

    void SetFillColor(COLORREF color) override { m_textInfo.SetFillColor(color); }
    COLORREF GetFillColor() override { return m_textInfo.GetFillColor(); }
    CMat* GetFrame() override { return m_pFrame; }
    CMat* GetCounterFrame() const { return m_pFrame; }
    void DeleteFrame() override { SetFrame(nullptr); }
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    void CommitAngle() override;
    bool ContainsText(CStringList& texts) override;
    void Serialize(CArchive& ar) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    // The printer drawing: pDevice is the position in printer pixels (with the enlargement), the
    // line bands map through origin y, scale y and the printer's resolution; no frame.
    void DrawForPrint(CDC* pDC, const CRect* pDevice, int nOriginX, int nOriginY, double dScaleX, double dScaleY,
                      CRect rcPage, int nEnlargePercent);
    CDrawObj* Clone() override;
    CDrawObj* CloneForPage(CXmlPage* pPage);
    // Takes the other counter's attributes, text, counter item values and frame.
    void CopyFrom(const CDrawCounter* pOther);
    bool HasFrame() override { return m_pFrame != nullptr; }

    CCounterItem* GetCounterItem() const { return m_pItem; }
    // Takes the item out without deleting it.
    CCounterItem* DetachCounterItem();
    // Replaces the item, deleting the old one.
    void SetCounterItem(CCounterItem* pItem);
    void AdvanceCounter(int nSteps);
    void ResetCounter();
    // The text with the running value inserted at the counter position.
    CString GetDisplayText() const;
    // True when the text holds two spaces in a row or a line feed: XML then carries it in Base64.
    bool NeedsTextEncoding() const;

    CString GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    int GetCounterPos() const { return m_nCounterPos; }
    void SetCounterPos(int nPos) { m_nCounterPos = nPos; }
    // The position held to 0 through the text's length in characters, as it is shown and saved.
    int GetClampedCounterPos() const;

    LOGFONT GetLogFont() const { return *m_textInfo.GetLogFont(); }
    void SetLogFont(const LOGFONT& lf) { m_textInfo.SetLogFont(&lf); }
    void SetFontFaceName(const CString& strName) { CTextInfo::SetFaceName(*m_textInfo.GetLogFont(), strName); }
    void SetFontHeight(int nHeight)
    {
        m_textInfo.GetLogFont()->lfHeight = nHeight;
        m_textInfo.GetLogFont()->lfWidth = 0;
    }
    void SetBold(bool b) { m_textInfo.GetLogFont()->lfWeight = b ? 700 : 400; }
    void SetItalic(bool b) { m_textInfo.GetLogFont()->lfItalic = b ? 1 : 0; }
    void SetUnderline(bool b) { m_textInfo.GetLogFont()->lfUnderline = b ? 1 : 0; }
    DWORD GetTextEffect() const { return m_textInfo.GetTextEffect(); }
    void SetTextEffect(DWORD dwEffect) { m_textInfo.SetTextEffect(dwEffect); }
    int GetHAlign() const { return m_textInfo.GetHAlign(); }
    void SetHAlign(int n) { m_textInfo.SetHAlign(n); }
    int GetVAlign() const { return m_textInfo.GetVAlign(); }
    void SetVAlign(int n) { m_textInfo.SetVAlign(n); }
    bool IsJustified() const { return m_bJustified; }
    void SetJustified(bool b) { m_bJustified = b; }
    CTextInfo& GetTextInfo() { return m_textInfo; }

    // The mat frame, or none; detaching forgets it without deleting it.
    CMat* DetachFrame();
    // Takes a mat (or null, deleting the frame) and lays it out; other objects are refused.
    void SetFrame(CMat* pFrame);

private:
    // A text object that draws this counter's display text in the given position.
    CDrawText* MakeRenderer(const CRect& position) const;
    void RefitFrame();

    CTextInfo m_textInfo;
    CString m_strText;
    int m_nCounterPos = 0;
    bool m_bJustified = false;
    CCounterItem* m_pItem = nullptr;
    CMat* m_pFrame = nullptr;
};
