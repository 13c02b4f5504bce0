// CString: the class library's string, holding UTF-8 text.
// Pass a CString to printf-style functions as (LPCTSTR)s or s.GetString().
#pragma once

#include "platform/base/Utf8.h"
#include "platform/base/Win32Types.h"

#include <cstdarg>
#include <string>
#include <string_view>

// Wraps a single std::string. Lengths and positions count bytes, not characters, so a two-byte
// UTF-8 letter counts as 2. Embedded NULs can be stored, but functions that take only a const
// char* stop at the first one.
class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // The pointer may be a resource id in disguise, as made by MAKEINTRESOURCE: a value that fits
    // in 16 bits is looked up in the string table, anything else is copied as text. Null and an
    // unknown id leave the string empty.
    CString(const char* psz)
    {
        if (psz) {
            if (IS_INTRESOURCE(psz))
                LoadString((UINT)(UINT_PTR)psz);
            else
                m_s = psz;
        }
    }
    // Takes exactly nLength bytes, so p needs no terminating NUL; a negative length counts as 0.
    CString(const char* p, int nLength) : m_s(p ? std::string(p, nLength > 0 ? (size_t)nLength : 0) : std::string()) {}
    CString(char ch, int nRepeat = 1) : m_s(nRepeat > 0 ? (size_t)nRepeat : 0, ch) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    // Expects real text: unlike the constructor it does not resolve resource ids.
    CString& operator=(const char* psz)
    {
        m_s = psz ? psz : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        m_s.assign(1, ch);
        return *this;
    }
    CString& operator=(const std::string& s)
    {
        m_s = s;
        return *this;
    }

    // access
    int GetLength() const { return (int)m_s.size(); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // An index outside the string yields NUL, so a scan may run one past the end.
    char GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[(size_t)i] : '\0'; }
    // Indexes outside the string are ignored; the string does not grow.
    void SetAt(int i, char ch)
    {
        if (i >= 0 && i < GetLength()) m_s[(size_t)i] = ch;
    }
    // Returns a copy of the character, so changing one goes through SetAt.
    char operator[](int i) const { return GetAt(i); }
    // The pointer belongs to this string and is valid only until the string is changed or
    // destroyed.
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    // concatenation
    CString& operator+=(const CString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* psz)
    {
        // A null pointer appends nothing.
        if (psz) m_s += psz;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_s += ch;
        return *this;
    }
    CString& Append(const char* psz) { return *this += psz; }
    CString& Append(const char* p, int n)
    {
        if (p && n > 0) m_s.append(p, (size_t)n);
        return *this;
    }
    CString& AppendChar(char ch)
    {
        m_s += ch;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b)
    {
        // Goes through the const char* constructor, so a resource id on the left is resolved to
        // its text.
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, char b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(char a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }

    // comparison: Compare is byte-wise, CompareNoCase folds letters (ASCII and Latin-1 umlauts)
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    // Whole strings, bytes after an embedded NUL included.
    int Compare(const CString& s) const;
    int CompareNoCase(const CString& s) const;
    // Plain byte order; the locale plays no part.
    int Collate(const char* psz) const { return Compare(psz); }
    int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    // An exact match for text operands. Without it, s == "x" would be ambiguous between turning
    // the text into a CString and turning s into a pointer.
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    friend bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
    // Compares bytes as unsigned values, which for UTF-8 equals the order of the code points.
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

    // extraction (byte positions, clamped as the class library does)
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;

    // changes
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* pszTargets);
    // Only shortens; a negative or larger length changes nothing.
    void Truncate(int nNewLength)
    {
        if (nNewLength >= 0 && nNewLength < GetLength()) m_s.resize((size_t)nNewLength);
    }

    // searching; -1 when not found
    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    // Takes the next token after iStart, skipping leading delimiters; iStart becomes -1 at the end.
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // formatting with printf rules
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args);
    // The implicit this counts as argument 1, so the format is number 2 and the values start at 3.
    // The attribute lets the compiler check the values against the format.
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormatV(const char* pszFormat, va_list args);
    // The format text is found only at run time, so the compiler cannot check these arguments;
    // they have to fit the table's text. An unknown id empties the string.
    void Format(UINT nFormatId, ...);

    // string table
    BOOL LoadString(UINT nID);

    // raw buffer access
    char* GetBuffer(int nMinBufLength = 0);
    char* GetBufferSetLength(int nNewLength);
    // The default of -1 measures the text up to its first NUL. Pass a length when the buffer holds
    // NULs that belong to the data.
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength)
    {
        // Reserves capacity only; the length stays the same.
        if (nLength > 0) m_s.reserve((size_t)nLength);
    }
    void FreeExtra() { m_s.shrink_to_fit(); }
    // Null or a count of 0 or less empties the string. NULs within the n bytes are kept.
    void SetString(const char* p, int n) { m_s.assign(p ? p : "", p && n > 0 ? (size_t)n : 0); }

private:
    std::string m_s;
};

// Hashes the whole std::string, as operator== between two CStrings compares it, so equal keys get
// equal hashes in unordered containers.
template <> struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// String table of the program's resources. The resource compiler's output registers its
// entries at start-up; LoadString finds them by id.
struct StringTableEntry
{
    UINT id;
    // Stored by pointer in the table, so it has to stay valid as long as lookups can happen.
    const char* text;
};
void AfxRegisterStringTable(const StringTableEntry* entries, size_t count);
const char* AfxFindString(UINT nID); // null when the table has no such id
// Copies at most nMaxBuf - 1 bytes plus a NUL and returns the bytes copied without the NUL. An
// unknown id gives 0 and an empty buffer.
int AfxLoadString(UINT nID, char* buffer, UINT nMaxBuf);
