// The error record of the XML document object: what went wrong in the last load or save.
#pragma once

#include "platform/mfc/String.h"

struct XML_ERROR
{
    UINT nLine = 0;   // 1-based line of the input; 0 when the error has no place in the text
    CString found;    // the text found at the error
    CString expected; // what the parser wanted there
    CString buffer;   // the text of that line (an excerpt of it when the line is long)
    UINT ich = 0;     // 0-based byte position of the error in buffer
};

class IXMLError
{
public:
    virtual HRESULT GetErrorInfo(XML_ERROR* pErrorReturn) = 0;

protected:
    ~IXMLError() = default;
};
