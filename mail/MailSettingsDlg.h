// The mail settings dialog: the sender's address, the outgoing server and its login. The
// address, server and user go to the profile; the password to the keyring (or this run only).
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/Dialog.h"

class CMailSettingsDlg : public CDialog
{
public:
    explicit CMailSettingsDlg(CWnd* pParent = nullptr);
    ~CMailSettingsDlg() override;

    CString m_sender;
    CString m_server;
    CString m_user;
    CString m_password;
    int m_allowUnencrypted = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
