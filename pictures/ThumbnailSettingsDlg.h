// "Vorschaubilder Einstellungen": the thumbnail size (square, 32 to 100 pixels), the gap between
// thumbnails (20 to 50 pixels each way) and the list's colours. The caller fills the values and
// reads them back after OK; only "Einstellungen speichern" writes them to the profile section.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/SliderCtrl.h"
#include "ui/ColorPicker.h"
#include "ui/StaticThmbSize.h"

class CThumbnailSettingsDlg : public CDialog
{
public:
    explicit CThumbnailSettingsDlg(CWnd* pParent = nullptr);

    CColorPicker m_btnTextColor;
    CColorPicker m_btnBkColor;
    CStaticThmbSize m_spacingPreview;
    CStaticThmbSize m_sizePreview;
    CSliderCtrl m_sliderHeight;
    CSliderCtrl m_sliderWidth;
    int m_nThumbHeight = 0;
    int m_nThumbWidth = 0;
    CSliderCtrl m_sliderSpacingHeight;
    CSliderCtrl m_sliderSpacingWidth;
    int m_nSpacingHeight = 0;
    int m_nSpacingWidth = 0;
    CString m_strSection;
    COLORREF m_crBackground;
    COLORREF m_crText;

    enum { kMinThumb = 32, kMaxThumb = 100, kMinSpacing = 20, kMaxSpacing = 50 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSaveSettings();
    DECLARE_MESSAGE_MAP()

    void SliderMoved(HWND hSlider);
};
