// "Text-Eigenschaften": the text of a text object with its font, size, styles, effects, colour,
// alignments, rotation and "Angepasst" flag. Every change reaches the text attributes at once;
// with "Vorschau" ticked the view repaints the object. Undo steps and putting the object back
// on Cancel are the opener's business.
#pragma once

#include "editor/TextAttributesDlg.h"

class CDrawText;
class CTextObject;

class CFontPropertiesDlg : public CTextAttributesDlg
{
    DECLARE_DYNCREATE(CFontPropertiesDlg)
public:
    CFontPropertiesDlg();
    CFontPropertiesDlg(CDrawObj* pObject, CTextObject* pText, CTemplatesView* pView);
    ~CFontPropertiesDlg() override;

protected:
    CTextInfo* Attributes() const override;
    CDrawObj* TurnedObject() const override;
    void SetJustified(bool bJustified) override;
    void InitOwnControls() override;
    void ExchangeOwnFields(CDataExchange* pDX) override;

    void OnChangeText();
    DECLARE_MESSAGE_MAP()

private:
    // The object when it is a plain text, else null.
    CDrawText* Text() const;

    CString m_strText;
    CTextObject* m_pText = nullptr;
};
