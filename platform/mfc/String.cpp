/*
 * Implements the string operations on one std::string, along with the process-wide table that maps
 * ids to texts. Positions and counts are in bytes and are mostly clamped to the string instead of
 * being rejected. Searches turn npos into -1. Formatting by id and LoadString fetch their text
 * through AfxFindString, so the table has to be registered before they run. The table is guarded
 * by a mutex, whereas the strings themselves have no locking.
 */
#include "platform/mfc/String.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The mutex guards the map. The map holds bare pointers, so the registered texts must outlive
// their use.
struct StringTable
{
    std::mutex mutex;
    std::unordered_map<UINT, const char*> entries;
};

StringTable& stringTable()
{
    // Created on first use, so tables can register from static initialisers in whatever order
    // those run.
    static StringTable table;
    return table;
}

// Compares with fixed ASCII characters and ignores the locale; bytes of multi-byte UTF-8
// characters do not match.
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

int CString::Compare(const char* psz) const
{
    int r = m_s.compare(psz ? psz : "");
    // Reduces the result to -1, 0 or 1, because std::string promises only the sign.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const char* psz) const { return Utf8CompareNoCase(m_s, psz ? psz : ""); }

int CString::Compare(const CString& s) const
{
    int r = m_s.compare(s.m_s);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const CString& s) const { return Utf8CompareNoCase(m_s, s.m_s); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - std::max(nFirst, 0)); }

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    int len = GetLength();
    if (nFirst > len) nFirst = len;
    // nFirst is already within 0..len, so the difference cannot be negative, and no sum of nFirst
    // and nCount can overflow. "hello" with Mid(3, 10) cuts the count to 2 and gives "lo".
    if (nCount > len - nFirst) nCount = len - nFirst;
    return CString(m_s.substr((size_t)nFirst, (size_t)nCount));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    if (nCount < 0) nCount = 0;
    int len = GetLength();
    if (nCount > len) nCount = len;
    return CString(m_s.substr((size_t)(len - nCount)));
}

CString CString::SpanIncluding(const char* set) const
{
    size_t n = m_s.find_first_not_of(set ? set : "");
    return CString(m_s.substr(0, n == std::string::npos ? m_s.size() : n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = m_s.find_first_of(set ? set : "");
    return CString(m_s.substr(0, n == std::string::npos ? m_s.size() : n));
}

CString& CString::MakeUpper()
{
    m_s = Utf8ToUpper(m_s);
    return *this;
}
CString& CString::MakeLower()
{
    m_s = Utf8ToLower(m_s);
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverses characters, not bytes, so that UTF-8 sequences stay whole.
    std::vector<char32_t> cps;
    // The loop has no increment of its own: Utf8Decode moves i past the character it reads.
    for (size_t i = 0; i < m_s.size();) cps.push_back(Utf8Decode(m_s, i));
    std::string out;
    out.reserve(m_s.size());
    for (auto it = cps.rbegin(); it != cps.rend(); ++it) Utf8AppendDecoded(out, *it);
    m_s = std::move(out);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_s)
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    return n;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty search text would match at every position without advancing pos, so the loop below
    // would not end.
    if (!pszOld || !*pszOld) return 0;
    std::string_view from(pszOld);
    std::string_view to(pszNew ? pszNew : "");
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(m_s, pos, hit - pos);
        out += to;
        // The search goes on behind the match in the source, so inserted text is not searched
        // again. Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
        pos = hit + from.size();
        ++n;
    }
    // Without a match the string is left as it is.
    if (n) {
        out.append(m_s, pos, std::string::npos);
        m_s = std::move(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return (int)(before - m_s.size());
}

int CString::Insert(int nIndex, char ch)
{
    // A position outside the string moves to the nearest end: -1 inserts at the front, 99 in "abc"
    // appends.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_s.insert((size_t)nIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz) m_s.insert((size_t)nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0) nIndex = 0;
    // erase limits the count to what is left: "hello" with Delete(3, 10) becomes "hel".
    if (nCount > 0 && nIndex < GetLength()) m_s.erase((size_t)nIndex, (size_t)nCount);
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && isWhite(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && isWhite(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimLeft(const char* t)
{
    size_t i = m_s.find_first_not_of(t ? t : "");
    // npos means that the whole string consists of characters from the set, so everything goes.
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight(const char* t)
{
    size_t i = m_s.find_last_not_of(t ? t : "");
    m_s.resize(i == std::string::npos ? 0 : i + 1);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    // Builds a one-character set. A NUL gives an empty set, which trims nothing.
    char t[2] = {ch, 0};
    return TrimLeft(t);
}
CString& CString::TrimRight(char ch)
{
    char t[2] = {ch, 0};
    return TrimRight(t);
}
// Trimming the right end first leaves fewer bytes to move when the front is erased.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* t) { return TrimRight(t).TrimLeft(t); }

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength()) return -1;
    size_t p = m_s.find(ch, (size_t)nStart);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::Find(const char* sub, int nStart) const
{
    // Unlike the search for a character, a start equal to the length is allowed, where an empty
    // sub is found.
    if (!sub || nStart < 0 || nStart > GetLength()) return -1;
    size_t p = m_s.find(sub, (size_t)nStart);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::FindOneOf(const char* set) const
{
    if (!set) return -1;
    size_t p = m_s.find_first_of(set);
    return p == std::string::npos ? -1 : (int)p;
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    if (iStart < 0) return CString();
    std::string_view delims(pszTokens ? pszTokens : "");
    // With no delimiters the whole rest is one token.
    if (delims.empty()) {
        if (iStart < GetLength()) {
            CString r(m_s.substr((size_t)iStart));
            iStart = GetLength() + 1;
            return r;
        }
    } else if (iStart < GetLength()) {
        size_t from = m_s.find_first_not_of(delims, (size_t)iStart);
        if (from != std::string::npos) {
            size_t to = m_s.find_first_of(delims, from);
            if (to == std::string::npos) to = m_s.size();
            // Points past the delimiter that ended the token. For "a,,b" and ",", the calls return
            // "a" with iStart 2, then "b" with 5, then an empty string with -1. The last token
            // therefore does not yet set -1; callers test iStart after each call.
            iStart = (int)to + 1;
            return CString(m_s.substr(from, to - from));
        }
    }
    iStart = -1;
    return CString();
}

void CString::FormatV(const char* fmt, va_list args)
{
    m_s.clear();
    AppendFormatV(fmt, args);
}

void CString::AppendFormatV(const char* fmt, va_list args)
{
    if (!fmt) return;
    char small[512];
    va_list copy;
    // The first vsnprintf uses up its argument list, and a long result needs a second pass over
    // args.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminating NUL, so 511 bytes still fit and 512 take the path below.
    if ((size_t)n < sizeof small) {
        m_s.append(small, (size_t)n);
        return;
    }
    size_t old = m_s.size();
    // One byte more than the text, because vsnprintf also writes a NUL; the final resize drops it
    // again.
    m_s.resize(old + (size_t)n + 1);
    std::vsnprintf(&m_s[old], (size_t)n + 1, fmt, args);
    m_s.resize(old + (size_t)n);
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

void CString::Format(UINT nFormatId, ...)
{
    const char* fmt = AfxFindString(nFormatId);
    va_list args;
    va_start(args, nFormatId);
    if (fmt)
        FormatV(fmt, args);
    else
        m_s.clear();
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    const char* text = AfxFindString(nID);
    if (!text) {
        m_s.clear();
        return FALSE;
    }
    m_s = text;
    return TRUE;
}

char* CString::GetBuffer(int nMinBufLength)
{
    // Grows but does not shrink. The added bytes are NUL, and GetLength counts them until
    // ReleaseBuffer sets the real length.
    if (nMinBufLength > GetLength()) m_s.resize((size_t)nMinBufLength);
    return m_s.data();
}

char* CString::GetBufferSetLength(int nNewLength)
{
    m_s.resize(nNewLength > 0 ? (size_t)nNewLength : 0);
    return m_s.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0) nNewLength = (int)strnlen(m_s.c_str(), m_s.size());
    // A length beyond the current size is ignored, so the string does not grow here.
    if (nNewLength <= GetLength()) m_s.resize((size_t)nNewLength);
}

void AfxRegisterStringTable(const StringTableEntry* entries, size_t count)
{
    auto& t = stringTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    // A later entry with the same id replaces the earlier one.
    for (size_t i = 0; i < count; ++i) t.entries[entries[i].id] = entries[i].text;
}

const char* AfxFindString(UINT nID)
{
    auto& t = stringTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find(nID);
    // The pointer stays usable after the lock is released, because it refers to the registered
    // text and not to storage of the map.
    return it == t.entries.end() ? nullptr : it->second;
}

int AfxLoadString(UINT nID, char* buffer, UINT nMaxBuf)
{
    if (!buffer || nMaxBuf == 0) return 0;
    const char* text = AfxFindString(nID);
    if (!text) {
        buffer[0] = 0;
        return 0;
    }
    // One byte of the buffer is kept back for the NUL.
    size_t n = Utf8CutLength(text, (size_t)nMaxBuf - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return (int)n;
}
