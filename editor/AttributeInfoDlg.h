// "Attribut Info": the font, size, styles, effect, colour, alignments, rotation, "Angepasst" flag
// and, for fields of several parts, the separator of a user-data field. Changes reach the object
// at once; with "Vorschau" ticked the view repaints it. Putting it back on Cancel is the opener's.
#pragma once

#include "editor/TextAttributesDlg.h"

class CDrawUserData;

class CAttributeInfoDlg : public CTextAttributesDlg
{
    DECLARE_DYNCREATE(CAttributeInfoDlg)
public:
    CAttributeInfoDlg();
    CAttributeInfoDlg(CDrawObj* pObject, CTemplatesView* pView);
    ~CAttributeInfoDlg() override;

protected:
    CTextInfo* Attributes() const override;
    void SetJustified(bool bJustified) override;
    void InitOwnControls() override;
    // Only the low group has buttons here, and a click sets the whole word; "Kontur" is not offered.
    DWORD ShownEffect(DWORD dwEffect) const override;
    DWORD ClickedEffect(DWORD dwEffect, int nId) const override;
    // Rotation first, then the field name, styles, size, preview and "Angepasst".
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSelchangeSeparator();
    DECLARE_MESSAGE_MAP()

private:
    CDrawUserData* Field() const;
    void FillSeparators();

    CString m_strFieldName;
    CComboBox m_separatorBox;
};
