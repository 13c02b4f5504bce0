// The application-wide mail service: the mail settings from the profile and the sending of one
// composed message through an SMTP client made for that mail.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CMimeMessage;
class CWnd;

// Progress of a send: a non-empty text is a status line, an empty one a step of the progress bar.
// The two contexts come back as the caller gave them.
typedef void (*MailProgressCallback)(void* context1, void* context2, const char* text);

class CMailSender : public CObject
{
public:
    CMailSender();
    ~CMailSender() override;

    // Reads "SMTPServer", "MailSender", "SMTPUser", "SMTPAllowUnencrypted" and "EmailHelpFile" of
    // "Settings"; the password comes from the keyring or what this run was told. Always true.
    bool LoadSettings();
    // Writes "SMTPServer" and "MailSender". Always true.
    bool SaveSettings();
    // Sends the message; true when it left (a null message counts as sent). A failure has been
    // shown in a message box with the client's text.
    bool Send(CMimeMessage* pMessage, MailProgressCallback callback, void* context1, void* context2);

    CString GetServer() const { return m_server; }
    CString GetSender() const { return m_sender; }
    void SetServer(const CString& server) { m_server = server; }
    void SetSender(const CString& sender) { m_sender = sender; }
    int GetProgressSteps() const { return m_progressSteps; }
    CString GetHelpFile() const { return m_helpFile; }
    CString GetUser() const { return m_user; }
    bool GetAllowUnencrypted() const { return m_allowUnencrypted; }

    // The SMTP password, kept for this run or in the keyring; never in the profile file.
    static CString LoadPassword();
    static void SavePassword(const CString& password);

    // The help file's full path when it is a regular file inside the program's "doc" folder,
    // else empty.
    CString GetHelpFilePath() const;
    // The same for a help file name below a given program folder.
    static CString ResolveHelpFile(const CString& programFolder, const CString& helpFile);
    // Opens the help file for the user; a missing or misplaced file shows string 31304, a file
    // no program opens string 138.
    void OpenHelpFile(CWnd* pParent) const;

    // The host and port of "SMTPServer" ("host" or "host:port", port 25 by default); false when
    // the port is not a number from 1 to 65535.
    static bool SplitServer(const CString& server, CString& host, int& port);

private:
    int m_progressSteps = 20;
    CString m_server;
    CString m_sender;
    CString m_helpFile;
    CString m_user;
    bool m_allowUnencrypted = false;
};

extern CMailSender* theMailSender;
