// The details of one album object in one of its dialogs (for design-paper backgrounds "Design
// Papier Info", 582): the object's path, its title and what the preview shows. The dialog
// changes no data.
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/Dialog.h"

class COVObj;

class CResDetailInfoDlg : public CDialog
{
public:
    // The object stays its album's.
    CResDetailInfoDlg(COVObj* pObject, UINT nTemplateId, CWnd* pParent = nullptr);
    ~CResDetailInfoDlg() override = default;

    CString GetPathText() const { return m_strPath; }
    CString GetInfoText() const { return m_strInfo; }
    CString GetTypeText() const { return m_strType; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A background's preview, fitted into the preview area with its aspect kept, on grey in a
    // sunken frame.
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strPath;
    CString m_strInfo;
    CString m_strType;
    COVObj* m_pObject;
};
