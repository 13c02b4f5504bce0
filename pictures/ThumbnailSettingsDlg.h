// "Vorschaubilder Einstellungen": the thumbnail size (square, 32 to 100 pixels), the gap between
// thumbnails (20 to 50 pixels each way) and the list's colours. The caller fills the values and
// reads them back after OK; only "Einstellungen speichern" writes them to the profile section.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/SliderCtrl.h"
#include "ui/ColorPicker.h"
#include "ui/StaticThmbSize.h"

class CListCtrl;

// How a thumbnail list looks: the thumbnail size, the gap added to it and the list's colours.
struct ThumbnailLook
{
    int nWidth = 90, nHeight = 90, nSpacingX = 0, nSpacingY = 0;
    COLORREF crBack = 0, crText = 0;
};

class CThumbnailSettingsDlg : public CDialog
{
public:
    explicit CThumbnailSettingsDlg(CWnd* pParent = nullptr);

    enum Change : UINT { kColours = 1, kSpacing = 2, kSize = 4 };
    // Runs the dialog on the look; after OK the look holds what it ended with. The parts that
    // changed, 0 after Cancel.
    static UINT Run(ThumbnailLook& look, const char* pszSection, CWnd* pParent = nullptr);
    // The list's background, text background and text colours from the look, repainted.
    static void ApplyColours(CListCtrl& list, const ThumbnailLook& look);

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
