// Writes one body part of a MIME message for the content-type number it serves.
#pragma once

#include "platform/Afx.h"

#include <cstddef>

class CMimeContentAgent
{
public:
    explicit CMimeContentAgent(int nType) : m_type(nType) {}
    virtual ~CMimeContentAgent() = default;

    // Appends the part's headers and content to strOutput; FALSE when the content cannot be read.
    virtual BOOL AppendPart(const char* pszContent, const char* pszParam, int nPass1, int nPass2,
                            CString& strOutput) = 0;
    virtual CString GetContentType() const = 0;
    virtual CString GetPartHeaders(const char* pszContent, const char* pszParam, int nPass1, BOOL bFlag) const = 0;

    // About how many characters AppendPart will add, so the message can make room at once; 0 when
    // not known.
    virtual size_t GetLengthHint(const char* pszContent) const
    {
        (void)pszContent;
        return 0;
    }

    BOOL HandlesType(int nType) const { return nType == m_type; }

protected:
    int m_type;
};
