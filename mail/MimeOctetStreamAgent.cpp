#include "mail/MimeOctetStreamAgent.h"

#include "core/Base64.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

std::string fileNameOf(const char* pszPath)
{
    std::string s = pszPath ? pszPath : "";
    const size_t slash = s.find_last_of("/\\");
    if (slash != std::string::npos) s.erase(0, slash + 1);
    return s;
}

} // namespace

CString CMimeOctetStreamAgent::FileNameParameter(const char* pszKey, const char* pszPath)
{
    const std::string name = fileNameOf(pszPath);
    bool ascii = true, plain = true;
    for (unsigned char c : name) {
        if (c < 0x20 || c >= 0x7f) ascii = false;
        if (!std::isalnum(c) && !std::strchr("!#$&+-.^_`|~", c)) plain = false;
    }
    std::string out = pszKey;
    if (!ascii) {
        // RFC 2231: charset, empty language, percent-coded bytes.
        static const char kHex[] = "0123456789ABCDEF";
        out += "*=UTF-8''";
        for (unsigned char c : name) {
            if (std::isalnum(c) || std::strchr("!#$&+-.^_`|~", c)) {
                out += char(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    } else if (plain && !name.empty()) {
        out += "=" + name;
    } else {
        out += "=\"";
        for (char c : name) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return CString(out);
}

CString CMimeOctetStreamAgent::GetContentType() const { return "application/octet-stream"; }

CString CMimeOctetStreamAgent::GetPartHeaders(const char* pszContent, const char*, int, BOOL bFlag) const
{
    CString s = "Content-Type: " + GetContentType();
    if (bFlag) s += "; " + FileNameParameter("file", pszContent);
    s += "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; ";
    s += FileNameParameter("filename", pszContent) + "\r\n\r\n";
    return s;
}

BOOL CMimeOctetStreamAgent::AppendPart(const char* pszContent, const char* pszParam, int nPass1, int,
                                       CString& strOutput)
{
    if (!pszContent || !*pszContent) return FALSE;
    FILE* f = std::fopen(pszContent, "rb");
    if (!f) return FALSE;
    // Encoded first, so a file that fails part-way leaves no half part behind.
    CString encoded;
    const BOOL ok = AppendEncodedFile(f, 4, encoded);
    std::fclose(f);
    if (!ok) return FALSE;
    strOutput += GetPartHeaders(pszContent, pszParam, nPass1, TRUE);
    strOutput += encoded;
    return TRUE;
}

BOOL CMimeOctetStreamAgent::AppendEncodedFile(FILE* pFile, int, CString& strOutput)
{
    if (!pFile || std::fseek(pFile, 0, SEEK_END) != 0) return FALSE;
    const long size = std::ftell(pFile);
    if (size < 0 || std::fseek(pFile, 0, SEEK_SET) != 0) return FALSE;
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, size_t(size) + 1);
    if (!data) return FALSE;
    void* p = GlobalLock(data);
    const bool read = p && std::fread(p, 1, size_t(size), pFile) == size_t(size);
    if (p) GlobalUnlock(data);
    if (!read) {
        GlobalFree(data);
        return FALSE;
    }
    DWORD n = 0;
    HGLOBAL coded = Base64EncodeGlobal(data, DWORD(size), &n, 54);
    GlobalFree(data);
    if (!coded) return FALSE;
    strOutput.Append(static_cast<const char*>(GlobalLock(coded)), int(n));
    GlobalUnlock(coded);
    GlobalFree(coded);
    strOutput += "\r\n";
    return TRUE;
}
