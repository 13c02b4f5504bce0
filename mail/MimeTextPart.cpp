#include "mail/MimeTextPart.h"

#include <algorithm>
#include <string>

namespace {

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Every lone CR or LF becomes CR LF.
std::string crlfLines(const char* psz)
{
    std::string out;
    for (const char* p = psz; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p[1] == '\n') ++p;
            out += "\r\n";
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace

CMimeTextPart::CMimeTextPart(int nType, int nLineLength) : CMimeContentAgent(nType), m_lineLength(nLineLength) {}

CString CMimeTextPart::GetContentType() const { return m_type == 1 ? "text/html" : "text/plain"; }

CString CMimeTextPart::GetPartHeaders(const char* pszContent, const char* pszParam, int, BOOL) const
{
    const bool qp = NeedsQuotedPrintable(WrapLines(crlfLines(pszContent ? pszContent : "").c_str()));
    CString s;
    s.Format("Content-Type: %s%s; charset=UTF-8\r\nContent-Transfer-Encoding: %s\r\n\r\n", GetContentType().GetString(),
             pszParam ? pszParam : "", qp ? "quoted-printable" : "7Bit");
    return s;
}

BOOL CMimeTextPart::AppendPart(const char* pszContent, const char* pszParam, int nPass1, int, CString& strOutput)
{
    const CString wrapped = WrapLines(crlfLines(pszContent ? pszContent : "").c_str());
    strOutput += GetPartHeaders(pszContent, pszParam, nPass1, FALSE);
    strOutput += NeedsQuotedPrintable(wrapped) ? QuotedPrintable(wrapped) : wrapped;
    return TRUE;
}

CString CMimeTextPart::WrapLines(const char* pszText) const
{
    if (!pszText) return CString();
    // The text as a gap buffer: the characters before the gap in order, those after it reversed.
    // A break swaps the blanks around the last blank seen for a line end; as that blank lies a
    // line or less behind the scan, a break moves about a line instead of the whole text.
    std::string before;
    std::string after(pszText);
    std::reverse(after.begin(), after.end());
    auto size = [&] { return before.size() + after.size(); };
    auto at = [&](size_t k) { return k < before.size() ? before[k] : after[after.size() - 1 - (k - before.size())]; };
    auto moveGap = [&](size_t k) {
        for (; before.size() > k; before.pop_back()) after.push_back(before.back());
        for (; before.size() < k; after.pop_back()) before.push_back(after.back());
    };
    size_t count = 0, blank = 0;
    for (size_t i = 0; i < size(); ++i) {
        if (at(i) == ' ') blank = i;
        if (at(i) == '\r' && i + 1 < size() && at(i + 1) == '\n') count = 0;
        if (count > size_t(m_lineLength)) {
            size_t head = blank;
            while (head > 0 && isWhite(at(head - 1))) --head;
            size_t tail = blank;
            while (tail < size() && isWhite(at(tail))) ++tail;
            // A break already made at that blank stays as it is.
            if (tail - head != 2 || at(head) != '\r' || at(head + 1) != '\n') {
                moveGap(head);
                after.resize(after.size() - (tail - head));
                before += "\r\n";
            }
            count = 0;
        } else {
            ++count;
        }
    }
    moveGap(size());
    return CString(before);
}

bool CMimeTextPart::NeedsQuotedPrintable(const CString& strWrapped) const
{
    const std::string& s = strWrapped.str();
    size_t line = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((unsigned char)s[i] >= 0x80) return true;
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            line = 0;
            ++i;
        } else if (++line > 76) {
            return true;
        }
    }
    return false;
}

CString CMimeTextPart::QuotedPrintable(const CString& strText)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string& s = strText.str();
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    size_t lineStart = 0;
    while (lineStart <= s.size()) {
        size_t lineEnd = s.find("\r\n", lineStart);
        const bool last = lineEnd == std::string::npos;
        if (last) lineEnd = s.size();
        size_t column = 0;
        for (size_t i = lineStart; i < lineEnd; ++i) {
            const unsigned char c = (unsigned char)s[i];
            const bool atEnd = i + 1 == lineEnd;
            char piece[4] = {char(c), 0, 0, 0};
            size_t n = 1;
            if (c == '=' || c < 0x20 || c >= 0x7f || ((c == ' ' || c == '\t') && atEnd)) {
                piece[0] = '=';
                piece[1] = kHex[c >> 4];
                piece[2] = kHex[c & 15];
                n = 3;
            }
            // Soft break so no encoded line is longer than 76 characters with its "=".
            if (column + n > (atEnd ? 76 : 75)) {
                out += "=\r\n";
                column = 0;
            }
            out.append(piece, n);
            column += n;
        }
        if (last) break;
        out += "\r\n";
        lineStart = lineEnd + 2;
    }
    return CString(out);
}
