// The preview of the insert-picture dialog: a static control that loads one picture file and
// draws it centred, at its own size when it is smaller than the control, else fitted. Without a
// picture it shows a white area with a cross.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Static.h"

class CPictureInfo;

class CPicturePreviewStatic : public CStatic
{
public:
    CPicturePreviewStatic() = default;
    ~CPicturePreviewStatic() override;

    // Loads through the picture plug-ins; a file none of them reads leaves no picture. 0.
    int LoadPicture(const CString& strPath);
    const CPictureInfo* GetPicture() const { return m_pPicture; }
    void Redraw();
    // In click mode the empty area is light grey and a double click is told to the parent.
    void SetClickMode(BOOL bClickMode) { m_bClickMode = bClickMode ? 1 : 0; }
    void PostDoubleClick();

    // Where a picture of the size is drawn in the area.
    static CRect PlacePicture(const CRect& rcArea, CSize sizePicture);

protected:
    void Draw(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CPictureInfo* m_pPicture = nullptr;
    BYTE m_bClickMode = 0;
};
