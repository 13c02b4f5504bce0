// The counter draw object: a fixed text with a running value, produced by its counter item, printed
// at a character position of the text. Font, effects, alignment and colour live in its text
// attributes.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/TextInfo.h"
#include "platform/mfc/String.h"

class CCounterItem;
class CMat;

class CDrawCounter : public CDrawObj
{
    DECLARE_DYNAMIC(CDrawCounter)
public:
    CDrawCounter() = default;
    ~CDrawCounter() override;
    CDrawCounter(const CDrawCounter&) = delete;
    CDrawCounter& operator=(const CDrawCounter&) = delete;

    void SetFillColor(COLORREF color) override { m_textInfo.SetFillColor(color); }
    COLORREF GetFillColor() override { return m_textInfo.GetFillColor(); }
    CMat* GetFrame() override { return m_pFrame; }
    CDrawObj* Clone() override;
    // Takes the other counter's attributes, text, counter item values and frame.
    void CopyFrom(const CDrawCounter* pOther);
    bool HasFrame() override { return m_pFrame != nullptr; }

    CCounterItem* GetCounterItem() const { return m_pItem; }
    // Takes the item out without deleting it.
    CCounterItem* DetachCounterItem();
    // Replaces the item, deleting the old one.
    void SetCounterItem(CCounterItem* pItem);
    void StepCounter(int nSteps);
    void ResetCounter();

    CString GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    int GetCounterPos() const { return m_nCounterPos; }
    void SetCounterPos(int nPos) { m_nCounterPos = nPos; }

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
    void SetFrame(CMat* pFrame);

private:
    CTextInfo m_textInfo;
    CString m_strText;
    int m_nCounterPos = 0;
    bool m_bJustified = false;
    CCounterItem* m_pItem = nullptr;
    CMat* m_pFrame = nullptr;
};
