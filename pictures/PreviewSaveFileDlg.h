// The save dialog of the picture editor: the class library's file dialog that also knows the
// picture's size, a preview and the ratio of its sides, and answers the size, colour depth and
// quality to save with. This is the least the picture editing view calls; the picture editor
// adds its own template with the size, depth and quality controls.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/FileDialog.h"

class CPictureInfo;

class CPreviewSaveFileDlg : public CFileDialog
{
public:
    CPreviewSaveFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                        LPCTSTR lpszFilter, CWnd* pParentWnd);

    void SetPictureWidth(int nWidth) { m_nPictureWidth = nWidth; }
    void SetPictureHeight(int nHeight) { m_nPictureHeight = nHeight; }
    // The caller keeps the preview.
    void SetPreview(const CPictureInfo* pPreview) { m_pPreview = pPreview; }
    void SetAspectRatio(double dRatio) { m_dAspectRatio = dRatio; }

    // The size to save a picture of that size with; unchanged until the dialog offers sizes.
    CSize GetOutputSize(int nWidth, int nHeight) const { return CSize(nWidth, nHeight); }
    int GetResampleMode() const { return m_nResampleMode; }

    int m_nBitsPerPixel = 24;
    int m_nQuality = 75;

protected:
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    const CPictureInfo* m_pPreview = nullptr; // not owned
    double m_dAspectRatio = 1.0;
    int m_nResampleMode = 0;
};
