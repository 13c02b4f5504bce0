// The save dialog of the picture editor: the class library's file dialog with a child template
// (6019) in which the user chooses a new size (a percentage, or width and height in pixels with
// or without the picture's proportions), the resampling method, a quality step and a colour
// depth. The depths and the quality switch come from the picture plug-in of the chosen file type.
// The dialog only collects the choices; the picture view scales and saves.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Button.h"
#include "platform/user/ComboBox.h"
#include "platform/user/FileDialog.h"

class CPreviewSaveFileDlg : public CFileDialog
{
public:
    CPreviewSaveFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                        LPCTSTR lpszFilter, CWnd* pParentWnd);

    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    void SetHeight(int nHeight) { m_nHeight = nHeight; }
    void SetColorCount(int nColors) { m_nColorCount = nColors; }
    void SetAspectRatio(double dRatio) { m_dAspectRatio = dRatio; }

    // The size to save a picture of w × h with; never below one pixel.
    CSize GetNewSize(int w, int h) const;
    int GetResizeMethod() const { return m_nResizeMethod; }
    int GetPercent() const { return m_nPercent; }
    BOOL IsPercentMode() const { return m_nSizeMode == 0; }
    BOOL GetKeepProportions() const { return m_bKeepProportions; }
    // The extension of the file type chosen now: "jpg" for "*.jpg".
    CString GetCurrentExtension() const;

    CComboBox m_cbColorDepth;
    CComboBox m_cbMethod;
    CComboBox m_cbQuality;
    CButton m_btnPixel;
    CButton m_btnPercent;
    // Set by the caller to the picture's own depth; a type offering depths replaces it.
    int m_nBitsPerPixel = 0;
    int m_nResizeMethod = 0;
    int m_nQuality = 2;
    int m_bKeepProportions = 1;
    int m_nSizeMode = 0;
    int m_nPercent = 100;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dAspectRatio = 1.0;
    int m_nColorCount = 0;

    BOOL OnInitDialog() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    afx_msg void OnColorDepthChange();
    afx_msg void OnQualityChange();
    afx_msg void OnMethodChange();
    afx_msg void OnPercentChange();
    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    DECLARE_MESSAGE_MAP()

    void FillColorDepths();
    void UpdateQualitySwitch();
    void EnableSizeControls();
    // Follows one side from the other in pixel mode with the proportions kept.
    void FollowSide(bool bFromWidth);

private:
    bool m_bWriting = false; // the edits are being written back
};
