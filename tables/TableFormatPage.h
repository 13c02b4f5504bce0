// The font side of the format pages of the playlist and the folder list: the cells' background
// colour, the face, size, styles, text colour, effects and the rotation box. Only what the user
// touched of background and weight reaches the object on apply.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/SpinButtonCtrl.h"
#include "tables/TablePropertyPage.h"
#include "ui/ColorPicker.h"

class CTableBackground;

class CTableFormatPage : public CTablePropertyPage
{
    DECLARE_DYNAMIC(CTableFormatPage)
public:
    CComboBox& GetSizeList() { return m_sizeList; }
    CColorPicker& GetBackColor() { return m_backColor; }

    afx_msg void OnChange();
    afx_msg void OnChangeRange(UINT nId);
    afx_msg void OnBold();
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);

protected:
    CTableFormatPage(UINT nIDTemplate, int nPageNumber, int nBackColorId, int nTextColorId,
                     CLineStylePicker* pLineStyle = nullptr);

    // The rotation box comes last, for a range check right after it.
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

    // Before UpdateData(FALSE): the background (a picture one shows as no fill), the lists and the
    // font's fields, its colour, effects and rotation.
    void LoadFormat(const CTableBackground* pBackground, const LOGFONT& lf, COLORREF textColor, DWORD dwEffect,
                    int nAngle, bool bRotation);
    // After UpdateData(FALSE): the font's size and face shown in the lists.
    void ShowFont(const LOGFONT& lf);
    // The fields written back, after UpdateData(TRUE).
    void ApplyBackground(CTableBackground* pBackground) const;
    LOGFONT ApplyFont(LOGFONT lf);
    DWORD ApplyEffects(DWORD dwEffect) const;

    CColorPicker m_backColor;
    CColorPicker m_textColor;
    CComboBox m_faceList;
    CComboBox m_sizeList;
    CSpinButtonCtrl m_rotationSpin;
    CString m_strSize;
    CString m_strFace;
    int m_nBold = 0, m_nItalic = 0, m_nUnderline = 0;
    int m_nAngle = 0;
    bool m_bBackChanged = false;
    bool m_bBoldChanged = false;

private:
    int m_nBackColorId;
    int m_nTextColorId;
};
