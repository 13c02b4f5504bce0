// "Clipart Info": a clipart's file, title and category with its picture, and the object's
// rotation (locked objects show it only).
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "platform/user/Static.h"

class CClipart;

class CClipartInfoDlg : public CDialog
{
public:
    CClipartInfoDlg(CClipart* pClipart, int nAngle, bool bLocked, CWnd* pParent);
    ~CClipartInfoDlg() override = default;

    int GetAngle() const { return m_nRotation; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    void OnChangeRotation();
    DECLARE_MESSAGE_MAP()

private:
    CClipart* m_pClipart;
    CFont m_labelFont;
    bool m_bLocked;
    CSpinButtonCtrl m_rotationSpin;
    CEdit m_rotationEdit;
    CStatic m_categoryLabel;
    CStatic m_category;
    CStatic m_titleLabel;
    CStatic m_fileLabel;
    CStatic m_title;
    CStatic m_file;
    int m_nRotation;
    bool m_bReady = false;
};
