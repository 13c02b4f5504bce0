// Shows and edits the position, size and rotation of one draw object (dialog "Position des
// Objekts"); the opener reads the values after OK and applies them.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"

class CDrawObj;

class CObjectPositionDlg : public CDialog
{
public:
    CObjectPositionDlg(CDrawObj* pObj, CWnd* pParent = nullptr);

    // Page units (tenths of a millimetre) and tenths of a degree.
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nRotation = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnChangeRotation();
    DECLARE_MESSAGE_MAP()

    CEdit m_editHeight;
    CEdit m_editWidth;
    CEdit m_editRotation;
    CSpinButtonCtrl m_spin;
    CDrawObj* m_pObj; // not owned
    bool m_bReady = false;
};
