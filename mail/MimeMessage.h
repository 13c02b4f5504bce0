// A multipart MIME mail: the body text first, then one part per picture or attachment, each
// written by the content agent of its type.
#pragma once

#include "mail/MailMessage.h"

#include <list>

struct MimePart
{
    int passThrough1 = 0;
    int type = 0;
    CString param;
    int passThrough2 = 0;
    CString content;
};

class CMimeMessage : public CMailMessage
{
public:
    enum ContentType { TEXT_PLAIN = 0, TEXT_HTML = 1, APPLICATION_OCTETSTREAM = 2, IMAGE_JPEG = 3 };

    CMimeMessage();
    ~CMimeMessage() override;

    void SetContentType(const char* pszType);
    // Text parts go to the front of the part list, all others to its end.
    BOOL AddPart(const char* pszContent, int nType, const char* pszParam, int nPass1, int nPass2);

    CString m_preamble;
    CString m_boundary;
    CString m_contentType;

protected:
    void WriteHeaders() override;
    BOOL WriteBody() override;
    virtual BOOL AppendParts();

    std::list<MimePart> m_parts;
};
