// A "text/plain" or "text/html" part in UTF-8, quoted-printable when it is not short ASCII lines.
#pragma once

#include "mail/MimeContentAgent.h"

class CMimeTextPart : public CMimeContentAgent
{
public:
    CMimeTextPart(int nType, int nLineLength = 76);

    BOOL AppendPart(const char* pszContent, const char* pszParam, int nPass1, int nPass2, CString& strOutput) override;
    CString GetContentType() const override;
    CString GetPartHeaders(const char* pszContent, const char* pszParam, int nPass1, BOOL bFlag) const override;

    // Breaks lines longer than the line length at the last blank seen before.
    CString WrapLines(const char* pszText) const;
    // Whether the wrapped text has to go quoted-printable (non-ASCII bytes or long lines).
    bool NeedsQuotedPrintable(const CString& strWrapped) const;
    static CString QuotedPrintable(const CString& strText);

protected:
    int m_lineLength;
};
