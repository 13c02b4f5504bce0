// "Foto Info": the file path, category and description of a photo and of the passe-partout and
// frame that belong to it, each with a thumbnail, and the rotation of the picture object. It
// changes nothing itself; the opener reads the rotation after OK.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"

class CPicture;

class CPhotoInfoDlg : public CDialog
{
public:
    // The rotation in tenths of a degree (0 to 3599); a locked object's rotation is read-only.
    CPhotoInfoDlg(CPicture* pPicture, int nAngle, bool bLocked, CWnd* pParent = nullptr);

    int GetAngle() const { return m_nAngle; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnChangeRotation();
    DECLARE_MESSAGE_MAP()

private:
    void DrawThumbnail(CDC& dc, int nPlaceholder, const class CPictureInfo* pPicture);

    CPicture* m_pPicture; // not owned
    int m_nAngle;
    bool m_bLocked;
    bool m_bReady = false;
    CEdit m_editRotation;
    CSpinButtonCtrl m_spin;
    CFont m_font;
};
