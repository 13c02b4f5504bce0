// Splits a text into pieces at a delimiter character, one piece per call. Multi-line texts are
// split into lines with the line feed as delimiter and no length limit.
#pragma once

#include "platform/mfc/String.h"

class CStringTokenizer
{
public:
    explicit CStringTokenizer(const CString& text);
    virtual ~CStringTokenizer();

    // The piece from the read position to the next delimiter (or the end), cut to nMaxLength
    // bytes unless that is -1; the read position then moves past the piece and one character
    // more (the delimiter, or the character after the cut).
    void GetNextToken(CString& out, int nMaxLength, char chDelimiter);
    bool IsAtEnd() const;

private:
    int m_nPos = 0;
    CString m_text;
};
