// An inline "image/jpeg" picture read from a file, referred to by the HTML body as "cid:" + id.
#pragma once

#include "mail/MimeOctetStreamAgent.h"

class CMimeJpegAgent : public CMimeOctetStreamAgent
{
public:
    CMimeJpegAgent() : CMimeOctetStreamAgent(3) {}

    CString GetContentType() const override;
    CString GetPartHeaders(const char* pszContent, const char* pszParam, int nPass1, BOOL bFlag) const override;
};
