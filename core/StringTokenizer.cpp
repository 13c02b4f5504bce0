#include "core/StringTokenizer.h"

#include <string_view>

namespace {

// The byte length of the UTF-8 sequence that starts with the byte c (1 for a stray byte).
int sequenceLength(unsigned char c)
{
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

} // namespace

CStringTokenizer::CStringTokenizer(const CString& text) : m_text(text) {}

CStringTokenizer::~CStringTokenizer() = default;

void CStringTokenizer::GetNextToken(CString& out, int nMaxLength, char chDelimiter)
{
    const int len = m_text.GetLength();
    if (m_nPos >= len) {
        out.Empty();
        return;
    }
    int found = m_text.Find(chDelimiter, m_nPos);
    int count = found < 0 ? len - m_nPos : found - m_nPos;
    // A negative limit other than -1 would move the read position backwards: no limit either.
    if (nMaxLength >= 0 && nMaxLength < count) {
        // A cut keeps whole characters; the character after it is skipped whole as well.
        std::string_view rest(m_text.GetString() + m_nPos, size_t(count));
        count = int(Utf8CutLength(rest, size_t(nMaxLength)));
        out = m_text.Mid(m_nPos, count);
        m_nPos += count + sequenceLength((unsigned char)m_text[m_nPos + count]);
        return;
    }
    out = m_text.Mid(m_nPos, count);
    m_nPos += count + 1;
}

bool CStringTokenizer::IsAtEnd() const { return m_nPos >= m_text.GetLength(); }
