// A mail message: sender, recipients, subject and body, composed into a header block and a body
// text ready for the SMTP dialogue.
#pragma once

#include "platform/Afx.h"

#include <cstdint>
#include <vector>

struct MailRecipient
{
    CString address;
    CString name;
};

class CMailMessage
{
public:
    CMailMessage();
    virtual ~CMailMessage();

    BOOL AddRecipient(const char* pszAddress, const char* pszName = "");
    // Entries separated by ";", each "address" or "name <address>"; blanks around entries, names
    // and addresses are trimmed and empty entries skipped. FALSE at an entry with "<" and no
    // ">" after it (GetBadRecipientEntry names it); the recipients before it stay.
    BOOL AddRecipientList(const char* pszList);
    int GetRecipientCount() const;
    BOOL GetRecipient(CString& strAddress, CString& strName, int nIndex) const;
    const CString& GetBadRecipientEntry() const { return m_badEntry; }

    void SetLineLength(int nLength);
    int GetLineLength() const;

    // Builds m_headerText and turns m_body into the text to send; FALSE when a part could not
    // be written (GetComposeError tells which).
    BOOL Compose();
    const CString& GetComposeError() const { return m_composeError; }

    CString m_from;
    CString m_subject;
    CString m_mailer;
    CString m_headerText;
    int64_t m_date = 0;
    CString m_body;

protected:
    virtual void WriteHeaders();
    virtual BOOL WriteBody();
    virtual void EndHeaders();
    virtual void BeginHeaders();
    virtual void AddHeaderLine(const char* pszLine);

    int m_lineLength = 76;
    std::vector<MailRecipient> m_recipients;
    CString m_badEntry;
    CString m_composeError;
};

// Header helpers shared by the message and its parts.
namespace MailText {
// The text with CR, LF and other control characters turned into blanks.
CString HeaderSafe(const CString& strText);
// The text as it stands when it is plain ASCII, else as RFC 2047 encoded words (UTF-8, Base64).
CString EncodeWord(const CString& strText);
// "Sun, 27 Dec 2026 06:57:58 +0100" for the local time of the given moment.
CString DateHeader(int64_t tTime);
} // namespace MailText
