// The "Outline Info" dialog: an outline's file, title and category beside its picture. The page
// editor opens it for the selected outline; it changes nothing.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/Dialog.h"

class COutline;

class COutlineInfoDlg : public CDialog
{
public:
    COutlineInfoDlg(COutline* pOutline, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    COutline* m_pOutline;
    CFont m_font;
};
