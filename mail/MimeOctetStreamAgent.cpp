#include "mail/MimeOctetStreamAgent.h"

#include "core/Base64.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

namespace fs = std::filesystem;

namespace {

// Lines of 52 characters: 13 groups.
const int kLineLength = 54;
// No attachment comes near 4 GB.
const uintmax_t kMaxFileSize = uintmax_t(1) << 32;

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

size_t CMimeOctetStreamAgent::GetLengthHint(const char* pszContent) const
{
    std::error_code error;
    const uintmax_t size = pszContent && *pszContent ? fs::file_size(pszContent, error) : 0;
    // Nothing for a file too large to attach (AppendEncodedFile refuses it).
    return error || size >= kMaxFileSize ? 0 : Base64EncodedLength(size_t(size), kLineLength) + 1024;
}

BOOL CMimeOctetStreamAgent::AppendPart(const char* pszContent, const char* pszParam, int nPass1, int,
                                       CString& strOutput)
{
    if (!pszContent || !*pszContent) return FALSE;
    FILE* f = std::fopen(pszContent, "rb");
    if (!f) return FALSE;
    const size_t before = strOutput.str().size();
    strOutput += GetPartHeaders(pszContent, pszParam, nPass1, TRUE);
    const BOOL ok = AppendEncodedFile(f, 4, strOutput);
    std::fclose(f);
    // A file that fails part-way leaves no half part behind.
    if (!ok) strOutput.str().resize(before);
    return ok;
}

BOOL CMimeOctetStreamAgent::AppendEncodedFile(FILE* pFile, int, CString& strOutput)
{
    if (!pFile || std::fseek(pFile, 0, SEEK_END) != 0) return FALSE;
    const long size = std::ftell(pFile);
    // A folder opens too, with a size of its own.
    if (size < 0 || uintmax_t(size) >= kMaxFileSize || std::fseek(pFile, 0, SEEK_SET) != 0) return FALSE;
    std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[size_t(size) + 1]);
    if (!data || std::fread(data.get(), 1, size_t(size), pFile) != size_t(size)) return FALSE;
    // Encoded straight onto the end of the output.
    std::string& out = strOutput.str();
    const size_t at = out.size();
    try {
        out.resize(at + Base64EncodedLength(size_t(size), kLineLength) + 2);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    const size_t n = Base64Encode(data.get(), size_t(size), &out[at], kLineLength);
    out.resize(at + n);
    out += "\r\n";
    return TRUE;
}
