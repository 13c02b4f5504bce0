// Sends one composed mail to the mail server in one SMTP transfer, reporting progress through
// the caller's callback and keeping the last failure as an English text.
#pragma once

#include "platform/Afx.h"

#include <vector>

class CMailMessage;

// A non-empty text is a status line, an empty one a step of progress.
typedef void (*MailProgressCallback)(void* pContext1, void* pContext2, const char* pszText);

class CSmtpClient
{
public:
    CSmtpClient(const char* pszServer = "", int nPort = 25);
    virtual ~CSmtpClient();

    // "host:port" in the server name overrides the port; null changes nothing.
    void SetServer(const char* pszServer, int nPort);
    CString GetServer() const { return m_server; }
    int GetPort() const { return m_port; }
    // An empty user name means no login. The password goes only over TLS unless allowed.
    void SetLogin(const char* pszUser, const char* pszPassword);
    void SetAllowUnencrypted(BOOL bAllow) { m_allowUnencrypted = bAllow; }
    // Certificates to trust instead of the system's store (a test's own authority).
    void SetTrustedCertificates(const char* pszFile) { m_caFile = pszFile ? pszFile : ""; }
    // Seconds for building the connection and for a dialogue step without progress.
    void SetTimeouts(int nConnect, int nIdle);

    BOOL Connect();
    BOOL Disconnect();
    BOOL SendMessage(CMailMessage& message, int nChunks, MailProgressCallback pCallback, void* pContext1,
                     void* pContext2);
    BOOL SendMessage(CMailMessage* pMessage, int nChunks, MailProgressCallback pCallback, void* pContext1,
                     void* pContext2);
    CString GetLastError() const { return m_lastError; }
    // The recipients the server refused in the last transfer, in the order sent.
    const std::vector<CString>& GetRefusedRecipients() const { return m_refused; }

protected:
    virtual BOOL CheckRecipients(CMailMessage& message);
    virtual BOOL Transmit(CMailMessage& message, int nChunks, MailProgressCallback pCallback, void* pContext1,
                          void* pContext2);

    CString m_lastError = "OK";
    BOOL m_connected = FALSE;
    int m_port = 25;
    CString m_server;
    CString m_user;
    CString m_password;
    BOOL m_allowUnencrypted = FALSE;
    CString m_caFile;
    int m_connectTimeout = 30;
    int m_idleTimeout = 60;
    // The server's answer to QUIT in the last transfer; -1 when none was sent.
    int m_quitCode = -1;
    std::vector<CString> m_refused;
};
