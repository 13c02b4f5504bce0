#include "mail/MimeJpegAgent.h"

#include "mail/MailMessage.h"

CString CMimeJpegAgent::GetContentType() const { return "image/jpeg"; }

CString CMimeJpegAgent::GetPartHeaders(const char* pszContent, const char* pszParam, int, BOOL) const
{
    CString id = MailText::HeaderSafe(CString(pszParam ? pszParam : ""));
    id.Remove('<');
    id.Remove('>');
    CString s = "Content-Type: " + GetContentType() + "; " + FileNameParameter("name", pszContent);
    s += "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; ";
    s += FileNameParameter("filename", pszContent) + "\r\nContent-ID: <" + id + ">\r\n\r\n";
    return s;
}
