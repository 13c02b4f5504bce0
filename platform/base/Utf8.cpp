/*
 * Decodes, encodes, compares and changes the case of UTF-8 text, and turns Windows-1252 bytes into
 * UTF-8. Decoding rests on Utf8WellFormedLength; bytes it rejects travel as escape values from
 * 0xDC80 to 0xDCFF, which Utf8AppendDecoded turns back into the same bytes. Case mapping,
 * comparison and keys share the same per-character tables, so they agree on which letters are
 * equal. LegacyTextToUtf8 uses the escapes as its sign that a text is not UTF-8.
 */
#include "platform/base/Utf8.h"

char32_t Utf8Decode(std::string_view s, size_t& i)
{
    // Only well-formed sequences are characters: an over-long form, a surrogate or a cut
    // sequence is kept byte by byte, so that writing it back gives the same bytes.
    char32_t cp = 0;
    const size_t len = Utf8WellFormedLength(s, i, cp);
    // A rejected byte is at least 0x80, so 0xFF becomes 0xDCFF, for example. Encoded surrogates
    // are themselves rejected, so no well-formed character can be mistaken for an escape.
    if (len == 0) return 0xDC00 + (unsigned char)s[i++];
    i += len;
    return cp;
}

// The caller must pass i below s.size(), as s[i] is read unchecked. cp may hold a partial value
// when the result is 0.
size_t Utf8WellFormedLength(std::string_view s, size_t i, char32_t& cp)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // 0xC0 and 0xC1 could start only over-long forms, and 0xF5 upwards only values beyond
    // U+10FFFF, so none of them counts as a lead byte.
    const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : (c & 0xF0) == 0xE0 ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. E2 82
    // AC starts as 0x2, grows to 0x82 and ends as 0x20AC.
    cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Two-byte forms need no test, because the lead byte check has already excluded the over-long
    // ones. E0 80 80 decodes to 0 and fails here.
    const bool shortest = len == 2 || (len == 3 && cp >= 0x800) || (len == 4 && cp >= 0x10000);
    return shortest && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) ? len : 0;
}

void Utf8Append(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += (char)cp;
    else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

void Utf8AppendDecoded(std::string& out, char32_t cp)
{
    // Utf8Append would write an escape as a three-byte surrogate, so the original byte would be
    // lost.
    if (cp >= 0xDC80 && cp <= 0xDCFF)
        out += (char)(cp - 0xDC00);
    else
        Utf8Append(out, cp);
}

namespace {

// Latin Extended-A (the Central European letters) pairs its letters; in two runs the capital is odd.
bool extendedAUpperIsOdd(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }
// The gaps matter: 0x138 and 0x149 have no partner here, and 0x178 pairs with 0xFF outside this
// block.
bool inExtendedAPairs(char32_t c)
{
    return (c >= 0x100 && c <= 0x137) || (c >= 0x139 && c <= 0x148) || (c >= 0x14A && c <= 0x177) ||
           (c >= 0x179 && c <= 0x17E);
}

char32_t upperOf(char32_t c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, not a letter; lowerOf likewise passes over the multiplication
    // sign 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (inExtendedAPairs(c)) {
        // In most runs the odd code is the small letter, so 0x101 gives 0x100. In the two
        // odd-capital runs the even one is, so 0x13A gives 0x139.
        bool isLower = extendedAUpperIsOdd(c) ? !(c & 1) : (c & 1);
        return isLower ? c - 1 : c;
    }
    return c;
}

char32_t lowerOf(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (inExtendedAPairs(c)) {
        bool isUpper = extendedAUpperIsOdd(c) ? (c & 1) : !(c & 1);
        return isUpper ? c + 1 : c;
    }
    return c;
}

template <class F> std::string mapCase(std::string_view s, F f)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        // ASCII maps to ASCII, so one byte can be written without decoding. The other mappings
        // stay within two-byte sequences, so the result is as long as the input.
        if (c < 0x80) {
            out += (char)f(c);
            ++i;
            continue;
        }
        Utf8AppendDecoded(out, f(Utf8Decode(s, i)));
    }
    return out;
}

} // namespace

std::string Utf8ToUpper(std::string_view s) { return mapCase(s, upperOf); }
std::string Utf8ToLower(std::string_view s) { return mapCase(s, lowerOf); }

int Utf8CompareNoCase(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = lowerOf(Utf8Decode(a, i));
        char32_t cb = lowerOf(Utf8Decode(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::u32string Utf8NoCaseKey(std::string_view s)
{
    std::u32string key;
    key.reserve(s.size());
    for (size_t i = 0; i < s.size();) key.push_back(lowerOf(Utf8Decode(s, i)));
    return key;
}

size_t Utf8CutLength(std::string_view s, size_t maxBytes)
{
    if (s.size() <= maxBytes) return s.size();
    // s[n] is the first byte that would be cut off. While it is a continuation byte, the cut would
    // split a character and moves back: C3 A9 limited to 1 byte gives 0.
    size_t n = maxBytes;
    while (n > 0 && ((unsigned char)s[n] & 0xC0) == 0x80) --n;
    return n;
}

std::string Windows1252ToUtf8(std::string_view s)
{
    static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    // Outside 0x80 to 0x9F a byte's value is already its code point; inside that range the table
    // supplies it.
    for (unsigned char c : s) Utf8Append(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    return out;
}

std::string LegacyTextToUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        char32_t cp = Utf8Decode(s, i);
        // A single malformed byte makes the whole text Windows-1252, including any parts that
        // would have been valid UTF-8.
        if (cp >= 0xDC80 && cp <= 0xDCFF) return Windows1252ToUtf8(s);
    }
    return std::string(s);
}
