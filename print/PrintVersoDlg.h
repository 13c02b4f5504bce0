// The turn-over dialog between the front and the back sides of a two-sided job: a picture
// telling how to put the printed sheets back into the printer, with OK and "Abbrechen".
#pragma once

#include "platform/user/Dialog.h"

class CBitmap;
class CDC;

class CPrintVersoDlg : public CDialog
{
public:
    enum { IDD = 466 };
    explicit CPrintVersoDlg(CWnd* pParent = nullptr);
    ~CPrintVersoDlg() override;

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CDC* m_pMemDC = nullptr;
    CBitmap* m_pBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nWindowWidth = 491;
    int m_nWindowHeight = 342;
};
