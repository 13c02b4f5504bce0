// An "application/octet-stream" attachment read from a file, Base64 in lines of 52 characters.
#pragma once

#include "mail/MimeContentAgent.h"

#include <cstdio>

class CMimeOctetStreamAgent : public CMimeContentAgent
{
public:
    CMimeOctetStreamAgent() : CMimeContentAgent(2) {}

    BOOL AppendPart(const char* pszContent, const char* pszParam, int nPass1, int nPass2, CString& strOutput) override;
    CString GetContentType() const override;
    CString GetPartHeaders(const char* pszContent, const char* pszParam, int nPass1, BOOL bFlag) const override;
    size_t GetLengthHint(const char* pszContent) const override;

protected:
    explicit CMimeOctetStreamAgent(int nType) : CMimeContentAgent(nType) {}
    // FALSE when the file cannot be read to its end or encoded.
    virtual BOOL AppendEncodedFile(FILE* pFile, int nUnused, CString& strOutput);
    // The file's name for a header parameter: "name=value" quoted, or RFC 2231 for non-ASCII.
    static CString FileNameParameter(const char* pszKey, const char* pszPath);
};
