// The FTP upload dialog: logs in to a server, shows its folders and files, lets the user make,
// rename and delete them, and uploads the picture it was given. The command log lists every
// command sent, the password masked.
#pragma once

#include "mail/FtpTreeCtrl.h"
#include "platform/mfc/String.h"
#include "platform/net/FtpSession.h"
#include "platform/user/Button.h"
#include "platform/user/Dialog.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/ToolTipCtrl.h"

#include <string>
#include <vector>

struct FtpLoginData
{
    CString server;
    CString user;
    CString password;
};

// The text after the last "." of the whole text; empty without one.
CString GetFileExt(const CString& path);
// The text after the last "/" or "\"; empty when there is neither.
CString GetFileNameFromPath(const CString& path);
// 1 when the host has a public IPv4 address, else 2 with a private one, else 0.
int GetLocalAddressKind();
// The same over a list of dotted IPv4 addresses.
int AddressKindOf(const std::vector<std::string>& addresses);

class CFtpUploadDlg : public CDialog
{
    DECLARE_DYNAMIC(CFtpUploadDlg)

public:
    CFtpUploadDlg(const CString& filePath, CWnd* pParent = nullptr);
    ~CFtpUploadDlg() override;

    void SetLoginData(const FtpLoginData* pData);
    CString GetServer() const { return m_server; }
    CString GetUser() const { return m_user; }
    CString GetPassword() const { return m_password; }
    CString GetUploadedPath() const { return m_uploadedPath; }
    void SetPassiveMode(bool passive) { m_ftp.SetPassive(passive); }
    void AddLogLine(const CString& text);
    // Certificates are checked against the system's store; tests trust their own authority.
    void SetCaFile(const std::string& path) { m_ftp.SetCaFile(path); }

    CFtpSession& GetSession() { return m_ftp; }
    CFtpTreeCtrl& GetTree() { return m_tree; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnConnect();
    void OnDisconnect();
    void OnNewFolder();
    void OnDelete();
    void OnUpload();
    void OnRename();
    void ShowConnected(bool connected);
    void WriteProfile();

    DECLARE_MESSAGE_MAP()

private:
    CProgressCtrl m_progress;
    CButton m_btnUpload;
    CButton m_btnRename;
    CButton m_btnDelete;
    CButton m_btnNewFolder;
    CButton m_btnDisconnect;
    CButton m_btnConnect;
    CListCtrl m_log;
    CFtpTreeCtrl m_tree;
    CString m_password;
    CString m_server;
    CString m_user;
    int m_allowUnencrypted = 0;
    CToolTipCtrl m_toolTips;
    CString m_uploadedPath;
    CString m_filePath;
    CFtpSession m_ftp;
};
